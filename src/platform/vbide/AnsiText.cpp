/*
 * Compares, trims and classifies single-byte text. Case folding and text comparison go through the
 * vb layer, while the identifier tests use fixed byte ranges.
 */
#include "platform/vbide/AnsiText.h"

#include "platform/vb/CodePage.h"
#include "platform/vb/Strings.h"

namespace vbide {

char ToLowerAnsi(char c) { return vb::CodePage::Machine().Lower(c); }

std::string ToLowerAnsi(std::string_view text) { return vb::LCase(text); }

bool EqualsNoCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && vb::StrComp(a, b, vb::CompareMethod::Text) == 0;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && EqualsNoCase(text.substr(0, prefix.size()), prefix);
}

std::string_view TrimBlanks(std::string_view text) {
    size_t first = text.find_first_not_of(" \t");
    // Blank or empty text ends here, so the search from the end must find a character: " \tab "
    // gives first 2, last 3 and a length of 2.
    if (first == std::string_view::npos) return {};
    size_t last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

bool IsIdentifierStart(char c) {
    // Plain char may be signed; without the cast a byte such as 0xE9 would be negative and fail
    // the test against 0x80.
    auto b = static_cast<unsigned char>(c);
    return (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || b >= 0x80;
}

bool IsIdentifierChar(char c) {
    auto b = static_cast<unsigned char>(c);
    return IsIdentifierStart(c) || (b >= '0' && b <= '9') || b == '_';
}

bool IsValidVBName(std::string_view name) {
    if (name.empty() || name.size() > 40 || !IsIdentifierStart(name[0])) return false;
    for (char c : name)
        if (!IsIdentifierChar(c)) return false;
    return true;
}

}  // namespace vbide
