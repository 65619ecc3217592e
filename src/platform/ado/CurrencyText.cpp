#include "platform/ado/CurrencyText.h"

#include <algorithm>
#include <cctype>

namespace ado {

namespace {

bool IsDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

// The position of the decimal separator among the amount's digits, or npos when it has none.
size_t DecimalSeparator(const std::string& amount) {
    const size_t lastDot = amount.rfind('.'), lastComma = amount.rfind(',');
    if (lastDot != std::string::npos && lastComma != std::string::npos) return std::max(lastDot, lastComma);
    const size_t only = lastDot != std::string::npos ? lastDot : lastComma;
    if (only == std::string::npos || amount.find(amount[only]) != only) return std::string::npos;
    size_t digitsAfter = 0;
    while (only + 1 + digitsAfter < amount.size() && IsDigit(amount[only + 1 + digitsAfter])) ++digitsAfter;
    return digitsAfter == 3 ? std::string::npos : only;
}

}  // namespace

std::optional<std::string> CurrencyText::Digits(const std::string& text) {
    // The amount runs from the first digit (or a separator just before it: ".50") to the last;
    // around it stand only signs and symbols.
    const size_t first = text.find_first_of("0123456789");
    if (first == std::string::npos) return std::nullopt;
    const size_t last = text.find_last_of("0123456789");
    const size_t start = first > 0 && (text[first - 1] == '.' || text[first - 1] == ',') ? first - 1 : first;
    bool negative = false;
    for (size_t i = 0; i < text.size(); ++i) {
        if (i == start) i = last;  // the amount itself is read below
        else if (text[i] == '-' || text[i] == '(') negative = true;
        else if (IsDigit(text[i]) || text[i] == '.' || text[i] == ',') return std::nullopt;
    }
    const std::string amount = text.substr(start, last - start + 1);
    const size_t separator = DecimalSeparator(amount);
    std::string digits = negative ? "-" : "";
    if (separator == 0) digits += '0';
    for (size_t i = 0; i < amount.size(); ++i) {
        const char c = amount[i];
        if (IsDigit(c)) digits += c;
        else if (i == separator) digits += '.';
        else if (c != '.' && c != ',' && c != '\'' && c != ' ' && static_cast<unsigned char>(c) < 0x80) return std::nullopt;
    }
    return digits;
}

}  // namespace ado
