#pragma once
// Which schema readers fill the chosen object's record, by its kind and the connection's provider
// (compared exactly), in the order they run:
//
//   kind          provider                                  readers
//   0 table       any                                       ADOTableReadFields, ADOTableReadIndexes
//   1 view        Jet 3.51 / 4.0                            ADOViewReadFieldsMDB, ADOViewReadParametersMDB
//   1 view        any other                                 ADOViewReadFieldsADOX, ADOViewReadParametersADOX
//   2 procedure   Jet 3.51 / 4.0                            ADOViewReadFieldsMDB, ADOViewReadParametersMDB
//   2 procedure   SQLOLEDB(.1), MSDASQL(.1)                 ADOViewReadParametersADOX, ADOProcedureReadFields
//   2 procedure   any other                                 ADOViewReadParametersADOX (no columns)
//   3 command     not consulted                             CommandReadFields, CommandReadParameters
//   any other     -                                         none
//
// Procedure parameters are read before the result columns: the metadata-only run passes a Null
// for each of them.
#include <memory>
#include <string>
#include <vector>

namespace ado {
class Connection;
}

namespace qv {

class clsConnection;
class clsRecordset;
class UserDatabase;

// What the readers read from: the wizard's ADO connection and, for a command, the Data
// Environment connection chosen on the first page; a Jet file's saved queries through the
// wizard's kept database when it has one (else the file is opened for each reading).
struct SchemaSource {
    std::shared_ptr<ado::Connection> connection;
    std::shared_ptr<clsConnection> dataEnvironment;
    UserDatabase* jetFile = nullptr;
};

struct SchemaReader {
    const char* name;
    // False only when a table's columns could be read by neither reader (the wizard's ReadError).
    bool (*read)(const SchemaSource& source, clsRecordset& rs);
};

class AdoSchemaDispatch {
public:
    static std::vector<SchemaReader> ReadersFor(int kind, const std::string& provider);
};

}  // namespace qv
