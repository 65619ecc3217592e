#pragma once
// Reading the result columns and parameters of a saved query of a Jet file, for the ADO code
// wizard: the file the ADO connection names ("Data Source") is opened through DAO with ";pwd="
// and the connection's "Jet OLEDB:Database Password", and the query definition of the record's
// name is read. Given the wizard's kept database, the file is opened through it (once for the run,
// again when the file changed) and left open; else it is opened for the reading and closed. Fields and parameters are numbered from 0 (the table readers count from 1);
// types are converted from DAO's to ADO's; a column that comes from no table field is marked
// calculated. A field without a "Description" property is described
// by its name. Errors are reported as "ADOViewReadFieldsMDB" and "ADOViewReadParametersMDB"; a
// cancelled report leaves what was added.
#include <memory>

namespace ado {
class Connection;
}

namespace qv {

class clsRecordset;
class UserDatabase;

namespace AdoJetQueryReader {

void ReadFields(const std::shared_ptr<ado::Connection>& connection, clsRecordset& rs, UserDatabase* kept = nullptr);
void ReadParameters(const std::shared_ptr<ado::Connection>& connection, clsRecordset& rs, UserDatabase* kept = nullptr);

}  // namespace AdoJetQueryReader
}  // namespace qv
