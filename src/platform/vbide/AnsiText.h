#pragma once
// Small text helpers for single-byte ANSI source text: case-insensitive comparison as VB's text
// compare does it, trimming, and the characters that make up a VB identifier.
#include <string>
#include <string_view>

namespace vbide {

char ToLowerAnsi(char c);
std::string ToLowerAnsi(std::string_view text);
bool EqualsNoCase(std::string_view a, std::string_view b);
bool StartsWithNoCase(std::string_view text, std::string_view prefix);
// Spaces and tabs removed at both ends.
std::string_view TrimBlanks(std::string_view text);
// Letters, digits, underscore and the bytes above 127 (accented letters in every ANSI page).
bool IsIdentifierChar(char c);
bool IsIdentifierStart(char c);
// A VB name: a letter first, then letters, digits or underscores, at most 40 characters.
bool IsValidVBName(std::string_view name);

}  // namespace vbide
