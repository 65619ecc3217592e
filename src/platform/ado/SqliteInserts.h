#pragma once
// An INSERT of one row into a table of SQLite, through any provider that reaches the file (ours,
// or the SQLite ODBC driver): the row is read back by the number SQLite gave it, under a name
// for it that no column of the table takes, so that its new key (an INTEGER PRIMARY KEY, an
// AUTOINCREMENT column) and its defaults are the recordset's. An insert that wrote no row while
// its triggers wrote some (a BEFORE trigger that stores the row in another table, then ignores
// the insert) stored the row elsewhere; one that wrote none at all was cancelled.
#include <string>

#include "platform/ado/Session.h"

namespace ado {

class ObjectName;

class SqliteInserts {
public:
    static InsertedRow Run(Session& session, const RowInsert& insert);

    // The name under which SQLite gives the row number of `table` ("rowid", else "_rowid_" or
    // "oid" where a column takes that name); empty when every one is taken.
    static std::string UnshadowedRowid(Session& session, const ObjectName& table);
};

}  // namespace ado
