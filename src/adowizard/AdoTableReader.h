#pragma once
// Reading a table's columns and indexes into its record, probing whether a view or procedure can
// be updated, and naming an index's columns, for the ADO code wizard.
//
// The columns are read from a recordset opened on the whole table (static, read-only, the source
// a table name, written in brackets when it holds "$" or a blank); when that fails the ADOX
// catalog's columns are read instead, into an emptied Fields, so a partial first read leaves
// nothing twice. Columns are numbered from 1. Only the catalog reader reports its errors (as
// "frmCodeWizardADO", "ADOTableReadFieldsADOX"); its failure is the wizard's ReadError.
#include <memory>
#include <string>
#include <vector>

#include "platform/ado/Variant.h"

namespace ado {
class Connection;
}

namespace qv {

class clsRecordset;

namespace AdoTableReader {

// The catalog, schema and name restrictions of the schema rowsets on object `name` (as
// clsRecordset::ObjectText writes it): its own schema where it names one, else the connection's.
std::vector<ado::Variant> ObjectRestrictions(ado::Connection& connection, const std::string& name);

// "[name]" when `name` holds a blank (or a "$", when `dollar`), else `name`.
std::string SourceName(const std::string& name, bool dollar);

// Reads the columns unless Fields already holds some; false when neither reader could.
bool ReadFields(const std::shared_ptr<ado::Connection>& connection, clsRecordset& rs);
// The catalog reader alone; false on an error (reported).
bool ReadFieldsADOX(const std::shared_ptr<ado::Connection>& connection, clsRecordset& rs);
// Adds the table's index names, unless Indexes already holds some. Errors are reported as
// "ADOTableReadIndexes".
void ReadIndexes(const std::shared_ptr<ado::Connection>& connection, clsRecordset& rs);
// ReturnsRecords and Updatable of a view or procedure: a record with fields returns records; it
// is updatable when it takes parameters (it is not opened then), or when a recordset opened on it
// with a keyset cursor and an optimistic lock supports updates (a lock left unspecified is
// read-only, which would make every view "not updatable"); a procedure is opened as a call of
// itself (adCmdStoredProc, an overload by its argument types). Errors are reported as
// "RecordsetSupports", with what the provider or server said, and leave Updatable as it was.
void Supports(const std::shared_ptr<ado::Connection>& connection, clsRecordset& rs);

// The variable names (or, with `declare`, the declarations) of the columns of index `index` of
// table `table`, joined by ","; the convention's Variant variable "Find" when the table, the index
// or the provider's support is missing (3265, 3251). Other errors are reported as
// "ADOTableIndexFields"; a cancelled report returns what was built so far.
std::string IndexFields(const std::shared_ptr<ado::Connection>& connection, const std::string& table,
                        const std::string& index, bool declare);

}  // namespace AdoTableReader
}  // namespace qv
