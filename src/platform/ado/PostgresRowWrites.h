#pragma once
// What an ODBC session finds out, on PostgreSQL, about the rows a write through a recordset
// reaches: what a view takes (by itself, by its rules, by its INSTEAD OF triggers), whether a row
// added through a view can be stored, and the row an insert stored where the server gives none
// back (a view written by a trigger or rule, a table whose BEFORE trigger stores the row
// elsewhere). The statements run on the session's own connection.
#include <string>
#include <vector>

#include "platform/ado/Session.h"

namespace ado {

class ObjectName;
class OdbcSession;
class PostgresInsertReadBack;

class PostgresRowWrites {
public:
    explicit PostgresRowWrites(OdbcSession& session) : session_(session) {}

    // What the server writes through view `view`: by itself, by its rules or by its INSTEAD OF
    // triggers (a server other than PostgreSQL says only whether it updates through it).
    struct ViewWrites {
        bool update = false;
        bool insert = false;
        bool remove = false;
        bool insertedByTrigger = false;
    };
    ViewWrites WritesThroughView(const ObjectName& view);
    // Whether a rule of view `view` does what an INSERT into it asks.
    bool InsertsByRule(const ObjectName& view);
    // The rows of view or table `relation` holding the values `insert` gives, read before it
    // runs, for a trigger or rule that stores the row itself (PostgresInsertReadBack).
    PostgresInsertReadBack ReadBeforeInsert(const RowInsert& insert, const ObjectName& relation, const std::string& names);
    // The row `insert` gave to a table whose trigger returned none.
    InsertedRow ReadBackRedirected(const RowInsert& insert, const ObjectName& table, const std::string& names);
    // The marker each of `columns` of `table` is compared with: a value compared with a column
    // of a composite type is cast to that type, as the server reads an untyped one as an
    // anonymous record, which it cannot take.
    std::vector<std::string> ComparedMarkers(const std::string& table, const std::vector<std::string>& columns);
    // Whether a row added through `source` can be stored (Session::AddsRows).
    bool AddsRows(const std::string& source);

private:
    // " WHERE a = ? AND b IS NULL" over `columns` of `table` for `values`, the values bound
    // appended to `bound`.
    std::string Condition(const std::string& table, const std::vector<std::string>& columns,
                          const std::vector<Variant>& values, std::vector<Variant>& bound);

    OdbcSession& session_;
};

}  // namespace ado
