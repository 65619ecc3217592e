#pragma once
// VB's string routines on single-byte ANSI text in the machine's code page (CodePage.h). Positions count from 1 and 0 means
// "not found", as in VB; an invalid position or length raises error 5.
#include <string>
#include <string_view>
#include <vector>

namespace vb {

// vbBinaryCompare compares bytes; vbTextCompare ignores letter case, as the machine's code page
// pairs its letters (Greek, Cyrillic and the accented letters included).
enum class CompareMethod { Binary = 0, Text = 1 };

// Position of `find` in `text` at or after `start`; 0 when absent, when `text` is empty or when
// `start` lies past the text. An empty `find` is found at `start` (up to one past the end).
long InStr(std::string_view text, std::string_view find, CompareMethod compare = CompareMethod::Binary);
long InStr(long start, std::string_view text, std::string_view find,
           CompareMethod compare = CompareMethod::Binary);

// Position of the last `find` in `text` that ends at or before `start` (-1: the end of the text).
// 0 when absent, when `text` is empty or when `start` lies past the text; an empty `find` gives
// `start`. A start of 0 or below -1 raises 5.
long InStrRev(std::string_view text, std::string_view find, long start = -1,
              CompareMethod compare = CompareMethod::Binary);

// Mid$: from `start` to the end, or at most `length` characters; "" when `start` is past the end.
std::string Mid(std::string_view text, long start);
std::string Mid(std::string_view text, long start, long length);
std::string Left(std::string_view text, long length);
std::string Right(std::string_view text, long length);

// Replace$: the text from `start` on (VB drops what lies before `start`), with at most `count`
// occurrences of `find` (-1: all) replaced, scanned left to right without overlap.
std::string Replace(std::string_view text, std::string_view find, std::string_view replaceWith,
                    long start = 1, long count = -1, CompareMethod compare = CompareMethod::Binary);

// Split: the parts between the delimiters, at most `limit` of them (-1: all; the last part keeps
// the rest of the text). An empty text gives no parts at all, an empty delimiter the whole text as
// one part, a limit of 0 no parts; a limit below -1 raises 5.
std::vector<std::string> Split(std::string_view text, std::string_view delimiter = " ", long limit = -1,
                               CompareMethod compare = CompareMethod::Binary);
std::string Join(const std::vector<std::string>& parts, std::string_view delimiter = " ");

// Trim$, LTrim$, RTrim$ remove blanks (character 32) only, not tabs.
std::string Trim(std::string_view text);
std::string LTrim(std::string_view text);
std::string RTrim(std::string_view text);

std::string UCase(std::string_view text);
std::string LCase(std::string_view text);

// -1, 0 or 1 as `a` sorts before, equal to or after `b`. Text compare orders by the upper-case forms.
int StrComp(std::string_view a, std::string_view b, CompareMethod compare = CompareMethod::Binary);

std::string Space(long count);
// String$: `count` copies of `character`, or of the first character of `text` (empty: error 5).
std::string String(long count, char character);
std::string String(long count, std::string_view text);

// Asc: the code (0-255) of the first character; error 5 for an empty string.
int Asc(std::string_view text);
// Chr$: the character of a code 0-255; error 5 for any other.
std::string Chr(long code);

}  // namespace vb
