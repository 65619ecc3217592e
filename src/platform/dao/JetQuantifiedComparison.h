#pragma once
// A comparison with the rows of a subquery, "x op ANY (SELECT ...)" (SOME is the same) and
// "x op ALL (SELECT ...)": true when the comparison holds for some row, or for every row. SQLite
// has neither, so they are written as what it has, before the comparisons are made to compare
// as the engine compares (JetComparisons):
//     x = ANY (S)    ->  x IN (S)
//     x <> ALL (S)   ->  x NOT IN (S)
//     x op ANY (S)   ->  EXISTS (SELECT * FROM (S') AS [qv_rows] WHERE x op [qv_rows].[qv_value])
//     x op ALL (S)   ->  NOT EXISTS (SELECT * FROM (S') AS [qv_rows]
//                                     WHERE IIf(x op [qv_rows].[qv_value], False, True))
// S' being S with its one column named qv_value, so that a name in x still means what it meant
// outside. A row whose comparison is unknown (a Null) counts as one where it does not hold: no
// row of ALL may be one. An x holding an aggregate (in HAVING) cannot stand inside the subquery:
// there x > ANY (S) compares x with the least value of S (the greatest for <), x > ALL (S) with
// the greatest where S has rows, and = ALL and <> ANY ask whether S's values are all x. A
// subquery whose list is a star is left as it is.
#include <cstddef>
#include <vector>

#include "platform/dao/JetLexer.h"

namespace dao {

class JetQuantifiedComparison {
public:
    static void Rewrite(std::vector<JetToken>& tokens, size_t start);
};

}  // namespace dao
