#pragma once
// The DAO type Jet gives a computed query column, worked out from the expression: the type of
// each column it names, of each literal and function, and VBA's rules for operators. Arithmetic
// takes the more precise operand in the order Byte, Integer, Long, Single, Double, Currency
// (so a Currency times a Single stays Currency), where the type must hold every value a row can
// give: + - * of Yes/No, Byte and Integer, and their Sum, give a Long (16 * 3000 is 48000);
// "/" gives a Double; "\" and Mod a Long; "&", and + of two texts, text; CCur, CDbl, CLng ...
// their own type; Min, Max, First and Last keep the type of what they read, Sum too beyond
// Integer, Count gives a Long and Avg a Double (a Currency for Currency). Text read as a
// number (by - * /, a minus sign, Sum) gives a Double.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/dao/JetLexer.h"
#include "platform/dao/JetSelect.h"

namespace dao {

class JetExpressionType {
public:
    // The type of a column named by `source` (empty when unqualified) and `column`; nullopt
    // when no source has it.
    using ColumnType = std::function<std::optional<int>(const std::string& source, const std::string& column)>;

    // The type of tokens [first, end) of `tokens`; dbText when nothing tells.
    static int Of(const std::vector<JetToken>& tokens, size_t first, size_t end, const ColumnType& columnType);

    // The type of a column of a source among `sources` (JetComparisons::ColumnType's form).
    using SourceColumnType = std::function<std::optional<int>(const std::vector<SelectSource>& sources,
                                                              const std::string& source, const std::string& column)>;
    // The same, a subquery ((SELECT Max(D) FROM S)) typed as its one item over its own sources.
    static int Of(const std::vector<JetToken>& tokens, size_t first, size_t end, const ColumnType& columnType,
                  const SourceColumnType& sourceColumnType);
    // The type of the column Jet names `column` (JetSelect) of the SELECT at token `select`, as
    // a saved query or a derived table shows it: its expression's type, the columns it names
    // typed by `sourceColumnType` over that SELECT's sources (a column * brings, the type it has
    // there); nullopt when the SELECT has no column of the name.
    static std::optional<int> OfSelectColumn(const std::vector<JetToken>& tokens, size_t select, const std::string& column,
                                             const SourceColumnType& sourceColumnType);
};

}  // namespace dao
