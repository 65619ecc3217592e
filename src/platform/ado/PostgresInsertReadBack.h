#pragma once
// An INSERT of one row into a relation of PostgreSQL whose trigger or rule stores the row itself
// and gives none back to the INSERT: a view's INSTEAD OF trigger or rule, or a BEFORE INSERT
// trigger of a table without a primary key that stores the row in a table inheriting from it
// (partitioning as it was done before PostgreSQL 10) and returns NULL. What was stored, and as
// what, only the relation's rows say (a table shows the rows of the tables that inherit from
// it): the rows holding the values given are read before the insert and after it, and the one
// row more is the row added. No row more: the trigger refused the row (or stored it where the
// relation does not show it), and the insert is reported as writing none.
#include <string>
#include <vector>

#include "platform/ado/Session.h"

namespace ado {

class ObjectName;

class PostgresInsertReadBack {
public:
    // Reads the rows before the insert: `lookup` is a SELECT of the row's columns from the
    // relation where the columns given hold their values (bound to `bound`).
    PostgresInsertReadBack(Session& session, std::string lookup, std::vector<Variant> bound);

    // What the insert did, which the engine says wrote `written` rows: the row it added.
    InsertedRow After(long written);

    // Whether an insert into table `table` needs its row read back so: it has no primary key to
    // find the row by, and a BEFORE INSERT trigger for each row, which may store the row
    // elsewhere.
    static bool NeededFor(Session& session, const ObjectName& table);

private:
    Session& session_;
    std::string lookup_;
    std::vector<Variant> bound_;
    RowSet before_;
    bool read_ = false;  // the rows before were read
};

}  // namespace ado
