#pragma once
// The criteria of Recordset.Find: one comparison "Column op value" with op one of = <> < > <= >=
// LIKE, the value a number, a text in single quotes (a quote doubled inside) or a date between
// "#" signs. A number compares with a numeric field exactly, as written (a Double field as its
// shortest text, so that 2^53 and 2^53 + 1 differ as the source holds them). LIKE takes "*" or "%" at the start and/or end of the text. Text compares without
// regard to case (every letter of the code page). The criteria are evaluated in memory, never
// passed to the source as SQL.
#include <string>

#include "platform/ado/Variant.h"

namespace ado {

class FindCriteria {
public:
    // Raises 3001 (arguments in conflict) for criteria it cannot read.
    static FindCriteria Parse(const std::string& criteria);

    const std::string& Column() const { return column_; }
    bool Matches(const Variant& value) const;

private:
    std::string column_;
    std::string op_;
    Variant value_;
    std::string numberText_;  // a number as the criteria write it, compared exactly where the field is exact
};

}  // namespace ado
