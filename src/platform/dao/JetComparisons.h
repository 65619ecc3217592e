#pragma once
// Comparisons as the engine makes them, written into a statement's tokens before it is
// translated (SQLite compares by its own rules: a number is less than any text, text in bytes):
// - text compared with a number or a date (=, <>, <, >, <=, >=, IN, BETWEEN) is read as one:
//   the text operand becomes a call of JetAsNumber or JetAsDate (JetTextConversion), which
//   refuses text that reads as none with 3464. Month(d) = '1', d >= '12/1/2022' and
//   Format(d, 'yyyy') = 2022 compare values;
// - text compared with text, and the terms of ORDER BY and GROUP BY, go by the engine's text
//   order (JetTextOrder): "COLLATE JETTEXT" follows the left operand or the term;
// - SELECT DISTINCT makes one row of the rows equal in that order: it groups by every column
//   (a list with * or with aggregates, or grouped already, is left as it is);
// - LIKE's pattern is followed by "ESCAPE" and the wildcards it uses (JetSql::LikeEscape).
// The types come from JetExpressionType, with the fields of the statement's sources; a name of
// no known type counts as text, which the conversions take as it is when it holds a number or
// a date after all.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/dao/JetLexer.h"
#include "platform/dao/JetSelect.h"

namespace dao {

enum class LikeWildcards;

class JetComparisons {
public:
    // The DAO type of `column` of the source labelled `source` (any source when empty) among
    // `sources`; nullopt when none has it.
    using ColumnType = std::function<std::optional<int>(const std::vector<SelectSource>& sources,
                                                        const std::string& source, const std::string& column)>;

    // Rewrites the query beginning at token `start` (after a PARAMETERS clause); a statement
    // that defines tables or indexes is left as it is.
    static void Rewrite(std::vector<JetToken>& tokens, size_t start, const ColumnType& columnType,
                        LikeWildcards wildcards);
};

}  // namespace dao
