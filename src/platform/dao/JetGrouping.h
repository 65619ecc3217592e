#pragma once
// A SELECT that groups its rows (GROUP BY, or an aggregate in its list, HAVING or ORDER BY) gives
// one row a group: a column of its sources that is neither grouped by nor inside an aggregate has
// no one value there, and Jet refuses the query with 3122, naming the column ("You tried to execute
// a query that does not include the specified expression 'ename' as part of an aggregate
// function."), where SQLite would give some row's value. A column is grouped when a GROUP BY
// expression names it (with or without its table) or when it stands inside an expression that is
// grouped by as a whole (Year(d) under GROUP BY Year(d)). Not columns: literals, the statement's
// parameters, names of the list's aliases, references with "!" (a form's control) and names of a
// table that is not among the SELECT's sources (an outer query's, in a subquery). The ORDER BY of a
// union orders the union's rows and is not the SELECT's own.
#include <string>
#include <vector>

namespace dao {

class JetGrouping {
public:
    // Raises 3122 for the first column of any SELECT of `jetSql` (subqueries too) that its
    // grouping leaves without one value. `parameters` are the names that are the statement's
    // parameters. Text that does not tokenize is left to the translation, which refuses it.
    static void Check(const std::string& jetSql, const std::vector<std::string>& parameters);
};

}  // namespace dao
