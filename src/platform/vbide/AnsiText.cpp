#include "platform/vbide/AnsiText.h"

namespace vbide {

char ToLowerAnsi(char c) {
    auto b = static_cast<unsigned char>(c);
    if (b >= 'A' && b <= 'Z') return static_cast<char>(b + 32);
    // Latin capitals with their small forms 32 places up; 0xD7 is the multiplication sign.
    if (b >= 0xC0 && b <= 0xDE && b != 0xD7) return static_cast<char>(b + 32);
    return c;
}

std::string ToLowerAnsi(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) c = ToLowerAnsi(c);
    return lower;
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (ToLowerAnsi(a[i]) != ToLowerAnsi(b[i])) return false;
    return true;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && EqualsNoCase(text.substr(0, prefix.size()), prefix);
}

std::string_view TrimBlanks(std::string_view text) {
    size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    size_t last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

bool IsIdentifierStart(char c) {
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
