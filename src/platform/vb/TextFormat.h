#pragma once
// VB's Format$ of a text, and the test for a pattern that formats texts. The number and Date
// forms of Format$ (Format.h) format a value shown as CStr shows it by such a pattern too; all
// are made in Format.cpp, which reads the patterns of each kind.
#include <string>
#include <string_view>

namespace vb {

// Format$ of a text by a pattern for texts: one with any of @ & < > ! outside quotes. "@" shows
// a character or a blank, "&" a character or nothing; the placeholders take the characters from
// the right, so that Format("ab", "@@@@") is "  ab" and Format("12345", "@@@-@@") "123-45", or
// from the left after "!" ("ab  "); characters beyond the placeholders show before the first
// (after the last with "!"). ">" shows the text in capitals, "<" in small letters; other
// characters, "\x" and "quoted text" are copied. A second section (after ";") formats an empty
// text. Any other pattern leaves the text as it is.
std::string Format(std::string_view text, std::string_view pattern);

// Whether `pattern` is one for texts (above).
bool IsTextPattern(std::string_view pattern);

}  // namespace vb
