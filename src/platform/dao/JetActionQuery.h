#pragma once
// The action queries as the Access designer writes them, put in forms SQLite runs:
// - UPDATE t SET t.col = ...: the field set is named without its table;
// - UPDATE a INNER JOIN b ON ... SET b.col = ... WHERE ...: an UPDATE of the one table whose
//   fields are set, of the rows whose record takes part in a row of the join that meets the
//   WHERE (by rowid); setting fields of two tables is refused with 3073, as a query Jet cannot
//   update. A value read from another table of the join (SET b.col = a.other) is read from the
//   join's row of the record set, where the join is one Jet updates (each join of two tables'
//   fields keyed on one side); over any other join such a query is refused with 3073. A saved
//   query or derived table of the join is there the table Jet writes it to (JoinedQueryTables);
//   a join that reads one Jet cannot update (grouping, aggregates, DISTINCT, union) is refused
//   with 3073 whatever the UPDATE sets, and so is setting a derived table's fields; UPDATE
//   DISTINCTROW is the same UPDATE;
// - UPDATE a, b SET ... WHERE a.k = b.k AND ...: tables listed with commas are the inner join
//   the WHERE makes, each joined to those before it by the terms ANDed at the WHERE's top that
//   compare a field of it with one of theirs (the WHERE kept as it is); tables the WHERE does
//   not so join are every row of one with every row of the other, whose values no SET reads;
// - DELETE t.* FROM t WHERE ..., DELETE * FROM t, DELETE DISTINCTROW t.*, f FROM ...: the
//   list is dropped; over a join the records of the table whose "t.*" is listed are deleted
//   where they take part in a row of the join that meets the WHERE (3128 when the list names
//   no one table);
// - SELECT ... INTO t FROM ...: the SELECT without INTO, to be run as CREATE TABLE t AS.
#include <optional>
#include <string>
#include <vector>

#include "platform/dao/JetLexer.h"
#include "platform/dao/JetSelect.h"
#include "platform/dao/JetSql.h"

namespace dao {

class JetActionQuery {
public:
    // Rewrites the UPDATE or DELETE beginning at token `start` (after a PARAMETERS clause) in
    // place; any other statement is left as it is. The context's `isField` finds which table of
    // a join has a field named without its table, its `joinUpdatable` whether a join can be
    // written through, its `joinTables` the join with its saved queries and derived tables as tables.
    static void Rewrite(std::vector<JetToken>& tokens, size_t start, const TranslationContext& context);
    // For a make-table query, removes its "INTO table" and gives the table; nullopt (and the
    // tokens untouched) for anything else.
    static std::optional<std::string> TakeMakeTable(std::vector<JetToken>& tokens, size_t start);
};

}  // namespace dao
