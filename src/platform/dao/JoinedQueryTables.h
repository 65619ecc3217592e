#pragma once
// A join as the table records behind it: each saved query and derived table the join reads that
// Jet can update (a plain select of one table, no grouping, aggregate, DISTINCT or union, over a
// saved query only where that one is so too) put as its table under the same label, the fields
// the join names of it put as the table's columns they show. Jet writes through such a query to
// its table, so whether the join can be written through is then decided on tables alone: which
// side of each join holds a key. A query the join reads that Jet cannot update (qsum: SELECT id,
// Sum(amt) ... GROUP BY id) leaves nothing to decide: the join cannot be written through.
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/dao/JetLexer.h"
#include "platform/dao/JetSelect.h"

namespace dao {

class JoinedQueryTables {
public:
    // The SQL of a saved query of the name; nullopt for a name of no saved query.
    using SavedQuerySql = std::function<std::optional<std::string>(const std::string& name)>;
    // Whether Jet can update the rows of a SELECT (the saved queries it reads too).
    using UpdatableTest = std::function<bool(const std::string& select)>;

    JoinedQueryTables(SavedQuerySql savedQuerySql, UpdatableTest updatable)
        : savedQuerySql_(std::move(savedQuerySql)), updatable_(std::move(updatable)) {}

    // `joinSelect` ("SELECT * FROM a INNER JOIN qb ON a.bid = qb.id") with its queries put as
    // their tables ("SELECT * FROM a INNER JOIN [b] AS [qb] ON a.bid = qb.[id]"); nullopt when
    // a query it reads cannot be updated. A field the join names that the query computes (no
    // column of its table) is named "" so that it is no table's key.
    std::optional<std::string> AsTables(const std::string& joinSelect) const;

private:
    // The table a query's rows are records of, and the columns its fields show.
    struct QueryTable {
        std::string table;
        bool everyColumn = false;  // * or table.*: a field of a column's name shows that column
        std::vector<std::pair<std::string, std::string>> shown;  // a field, its column ("" when computed)
    };
    std::optional<QueryTable> TableOf(const std::string& select, int depth) const;
    static std::string ColumnOf(const QueryTable& query, const std::string& field);

    SavedQuerySql savedQuerySql_;
    UpdatableTest updatable_;
};

}  // namespace dao
