#pragma once
// The column of its table each field of a plain SELECT over one table reads, where an alias
// names another column of that table ("SELECT name AS district, district AS name ...").
//
// A provider describes a field's base column, but a driver may give the field's label there (the
// SQLite ODBC driver does, and the SQLite and Jet engines give none): a write to the field
// "district" would then change the table's column "district", not the column "name" the field
// shows. The select list says which column each aliased item reads; where it cannot be matched
// to the fields one for one, nothing may be written through them.
#include <string>
#include <vector>

#include "platform/ado/RowSet.h"

namespace ado {

class SelectColumns {
public:
    // Sets the base column of each field of `sql`'s result that an aliased item of its select
    // list reads plainly ("t.name AS district"), where the provider gave none or the alias; false when the list cannot be read or does not
    // match `columns` one for one (a "*" stands for the fields no item accounts for). Columns
    // of a text that is no plain SELECT are left as they are (true). A field whose item is no
    // plain column (Qty * 2 AS Twice, 'x' AS Tag) is marked computed.
    static bool MapAliases(const std::string& sql, std::vector<ColumnInfo>& columns);
};

}  // namespace ado
