/*
 * Converts between a companion reference as written in a form file and its parts. Parse takes the
 * value apart from left to right and gives up at the first thing that does not fit, and ToString
 * writes it in one fixed style, so lower-case digits or extra leading zeros do not come back as
 * they were.
 */
#include "platform/vbide/FrxReference.h"

#include <cctype>

namespace vbide {

std::optional<FrxReference> FrxReference::Parse(std::string_view value) {
    FrxReference reference;
    if (!value.empty() && value.front() == '$') {
        reference.text = true;
        value.remove_prefix(1);
    }
    if (value.size() < 4 || value.front() != '"') return std::nullopt;
    const std::size_t close = value.find('"', 1);
    if (close == std::string_view::npos || close + 1 >= value.size() || value[close + 1] != ':') return std::nullopt;
    reference.fileName = std::string(value.substr(1, close - 1));
    std::string_view digits = value.substr(close + 2);
    if (digits.empty() || reference.fileName.empty()) return std::nullopt;
    // "01A4" adds up to 1 * 256 + 10 * 16 + 4 = 420. The limit is tested after each digit, so a
    // long run of digits cannot overflow the 64-bit sum.
    std::uint64_t offset = 0;
    for (char c : digits) {
        if (!std::isxdigit(static_cast<unsigned char>(c))) return std::nullopt;
        const int digit = std::isdigit(static_cast<unsigned char>(c)) ? c - '0' : std::toupper(c) - 'A' + 10;
        offset = offset * 16 + static_cast<std::uint64_t>(digit);
        if (offset > 0xFFFFFFFFull) return std::nullopt;
    }
    reference.offset = static_cast<std::uint32_t>(offset);
    return reference;
}

std::string FrxReference::ToString() const {
    static const char* hex = "0123456789ABCDEF";
    std::string digits;
    // Pads to four digits but never cuts: 0x1A4 gives 01A4, 0x12345 gives 12345.
    for (std::uint32_t rest = offset; rest != 0 || digits.size() < 4; rest /= 16) digits.insert(digits.begin(), hex[rest % 16]);
    return std::string(text ? "$" : "") + "\"" + fileName + "\":" + digits;
}

}  // namespace vbide
