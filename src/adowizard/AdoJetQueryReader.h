#pragma once
// Reading the result columns and parameters of a saved query of a Jet file, for the ADO code
// wizard: the file the ADO connection names ("Data Source") is opened through DAO with ";pwd="
// and the connection's "Jet OLEDB:Database Password", and the query definition of the record's
// name is read. Fields and parameters are numbered from 0 (the table readers count from 1);
// types are converted from DAO's to ADO's. A field without a "Description" property is described
// by its name. Errors are reported as "ADOViewReadFieldsMDB" and "ADOViewReadParametersMDB"; a
// cancelled report leaves what was added.
#include <memory>

namespace ado {
class Connection;
}

namespace qv {

class clsRecordset;

namespace AdoJetQueryReader {

void ReadFields(const std::shared_ptr<ado::Connection>& connection, clsRecordset& rs);
void ReadParameters(const std::shared_ptr<ado::Connection>& connection, clsRecordset& rs);

}  // namespace AdoJetQueryReader
}  // namespace qv
