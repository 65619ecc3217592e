#pragma once
// An INSERT, UPDATE or DELETE whose target is a saved select query writes through the query to
// the table it reads, as Jet does; the statement is put as one on that table:
// - INSERT INTO q (c, ...) ...: into the table the columns c show fields of, those fields (no
//   list: every column of the query, in its order);
// - UPDATE q SET c = e WHERE w: an UPDATE of the query's FROM clause, setting the fields its
//   columns show, of the rows that meet the query's own WHERE and w;
// - DELETE FROM q WHERE w (and DELETE *, DELETE q.*): a DELETE of those rows, from the query's
//   one table, or over a join from the table whose "table.*" the query lists (3086 otherwise);
// - a name of e or w that is a column of the query (alone or as q.c) reads that column's
//   expression; the query's parameters are the statement's too; a TOP query is written only
//   in its top rows.
// A query over another query is followed down to its table. Where Jet cannot write through the
// query it refuses as Jet does: 3073 "Operation must use an updatable query." for a query that
// groups, aggregates, is DISTINCT, a union, a crosstab or a product of tables (FROM a, b), and for
// columns of two tables in one INSERT; 3113 for a column computed by an expression.
#include <functional>
#include <optional>
#include <string>

#include "platform/dao/JetSelect.h"

namespace dao {

class QueryWriteThrough {
public:
    // The SQL of the saved query named `name` (letter case aside); nullopt when no saved query
    // has the name (a table, a view of the file itself).
    using SavedQuery = std::function<std::optional<std::string>(const std::string& name)>;

    // `jetSql` aimed at the table under the saved queries it writes through; `jetSql` itself
    // when its target is no saved query (or it is no INSERT, UPDATE or DELETE). `isField` tells
    // which table of a join has a field named without its table.
    static std::string Rewrite(const std::string& jetSql, const SavedQuery& savedQuery,
                               const JetSelect::FieldTest& isField);
};

}  // namespace dao
