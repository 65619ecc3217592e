#pragma once
// Comparisons as the engine makes them, written into a statement's tokens before it is
// translated (SQLite compares by its own rules: a number is less than any text, text in bytes):
// - text compared with a number or a date (=, <>, <, >, <=, >=, IN, BETWEEN) is read as one:
//   the text operand becomes a call of JetAsNumber or JetAsDate (JetTextConversion), which
//   refuses text that reads as none with 3464. Month(d) = '1', d >= '12/1/2022' and
//   Format(d, 'yyyy') = 2022 compare values;
// - a date compared with a number compares as its day count (JetAsNumber around the date, and
//   around a text read as a date): d = -1.25 is 29 Dec 1899 6:00, d < 0 the days before 30 Dec 1899;
// - text compared with text, and the terms of ORDER BY and GROUP BY, go by the engine's text
//   order (JetTextOrder): "COLLATE JETTEXT" follows the left operand or the term; so does the
//   argument of Max and Min of text;
// - an equality of texts where an operand is a text column gets, beside it, the range of the
//   column's index that holds the equal texts (JetTextRange), so that an indexed lookup stays
//   one: "(t.name COLLATE JETTEXT = 'x' AND t.name COLLATE NOCASE >= JetTextFrom('x', 'T',
//   'name') AND ...)", the column's table or saved query named (empty when not one);
// - SELECT DISTINCT and UNION make one row of the rows equal in that order: they group by every
//   column (a star counts its sources' columns; a list with aggregates, or grouped already, or
//   whose sources' columns are unknown, is left as it is). The rows come in that order, each
//   group's first as read; SELECT DISTINCT then reads SELECT ALL unless TOP follows, as the
//   groups are distinct rows already;
// - LIKE's pattern is followed by "ESCAPE" and the wildcards it uses (JetSql::LikeEscape).
// - a + b joins texts as VBA's + does: unless both operands are numbers by their types, it
//   becomes a call of JetPlus, or of JetAdd where one is a number or a date (JetNumberFunctions);
//   a - b with a date becomes a call of JetSubtract; a date joined by &, given to a function of
//   text (Len, Left, InStr, Val, ...) or matched by LIKE becomes a call of JetDateText, written
//   as CStr writes it;
// - a truth read as a value (an operand of arithmetic, &, a comparison or an aggregate, a
//   column, an assigned value, a sort term) that a comparison or a logical operator gives is
//   Jet's, -1 for True (JetTruth), where SQLite's is 1: (L > 3) * 5 is -5, (L > 3) = True holds;
// - comparisons in a chain bind from left to right, each comparing the truth of those before
//   it: L > 3 = True holds, 1 = 1 < 0 is (-1 < 0) and holds;
// - in UPDATE's SET, only the first "=" of an assignment sets the field: SET f = a = b stores
//   the comparison of a and b.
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

    // The number of columns of a table or saved query; nullopt when it is not known.
    using SourceWidth = std::function<std::optional<size_t>(const std::string& source)>;

    // The first token of the operand that ends before token `end`: after the clause word, the
    // logical or comparison operator, "," or ";" before it, or after the "(" that encloses it.
    static size_t OperandStart(const std::vector<JetToken>& tokens, size_t end);

    // Rewrites the query beginning at token `start` (after a PARAMETERS clause); a statement
    // that defines tables or indexes is left as it is.
    static void Rewrite(std::vector<JetToken>& tokens, size_t start, const ColumnType& columnType,
                        LikeWildcards wildcards, const SourceWidth& width = {});
};

}  // namespace dao
