#pragma once
// A money amount as a server writes it for people: a currency sign before or after, thousands
// separators, and a minus sign, a trailing minus or parentheses for a negative amount
// ("$1,234.56", "-$1,234.56", "($1,234.56)", "1.234,56 €"). PostgreSQL's drivers give its money
// columns so, in the server's lc_monetary. The amount's own digits are read back from it.
//
// The decimal separator is the last "." or "," when both appear, or when only one of them
// appears once and is not followed by exactly three digits; every other "." "," "'" or blank
// between digits groups thousands.
#include <optional>
#include <string>

namespace ado {

class CurrencyText {
public:
    // The plain decimal digits of `text` ("-1234.56"); nothing when it holds no amount, or
    // anything besides an amount, its signs and a currency symbol of letters or signs.
    static std::optional<std::string> Digits(const std::string& text);
};

}  // namespace ado
