#pragma once
// Reading the columns and input parameters of views and stored procedures through the provider,
// for the ADO code wizard (Jet files are read through DAO instead, see AdoJetQueryReader).
//
//   ViewFields            the columns rowset of the view ("ADOViewReadFieldsADOX", reported)
//   Parameters            the provider's parameter discovery on a stored-procedure command (the
//                         name before a ";1" suffix; a routine listed with its argument types
//                         keeps them), input and input/output parameters; when it
//                         fails or finds none, the procedure-parameters rowset (full listed name),
//                         pure input parameters only. Nothing reported.
//   ProcedureFields       SQL Server only (SQLOLEDB, or ODBC to a "Microsoft SQL Server"): a
//                         metadata-only run of the procedure with a Null for each parameter; when it
//                         fails, and on every other server, the procedure-columns rowset. No
//                         procedure is ever really executed. Nothing reported.
//
// Every reader returns at once when the collection it fills already holds entries; a fallback
// starts on an emptied collection, so a path that failed half-way leaves nothing twice. Every
// parameter added sets HasParameters. Columns are keyed by name, parameters are not.
#include <memory>
#include <string>

namespace ado {
class Connection;
}

namespace qv {

class clsRecordset;

namespace AdoProcedureReader {

void ViewFields(const std::shared_ptr<ado::Connection>& connection, clsRecordset& rs);
void Parameters(const std::shared_ptr<ado::Connection>& connection, clsRecordset& rs);
void ParametersSchema(const std::shared_ptr<ado::Connection>& connection, clsRecordset& rs);
void ProcedureFields(const std::shared_ptr<ado::Connection>& connection, clsRecordset& rs);
void ProcedureFieldsSchema(const std::shared_ptr<ado::Connection>& connection, clsRecordset& rs);

// The routine's name as a command calls it (adCmdStoredProc): as listed in the connection's own
// schema (without a ";n" suffix), quoted part by part in another; with its argument types where
// it is listed with them, so that the call reaches that overload.
std::string CommandName(const clsRecordset& rs);

// The metadata-only run of procedure `name` (a ";n" suffix dropped, brackets around a name with a
// blank) with `parameters` Null arguments: "SET FMTONLY ON", "exec name args", "SET FMTONLY OFF".
std::string MetadataRunText(const std::string& name, long parameters);
// The connection reaches SQL Server, which knows "SET FMTONLY".
bool IsSqlServer(ado::Connection& connection);

}  // namespace AdoProcedureReader
}  // namespace qv
