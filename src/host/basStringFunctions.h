#pragma once
// Small text routines with which the add-in takes source lines, declarations, captions,
// connection strings, designer-file and registry lines apart. They keep no state, show nothing
// and trap nothing: an error goes to the caller's trap.
//
// Text is single-byte ANSI; positions count from 1 as in VB. Comparisons are exact
// (case-sensitive) except in StringCount and TextAfterLast, which ignore case. Texts of any
// length are handled. A routine whose loop walks over matches of a search text treats an empty
// search text as "no match" instead of looping on it.
#include <string>
#include <vector>

namespace qv::basStringFunctions {

// The binary digits of `value`, most significant first, padded on the left with "0" to `width`
// characters (a longer result is not cut). 0 gives `width` zeros.
std::string BinaryString(long value, int width);

// The text between a start delimiter and the next end delimiter. Every start delimiter that the
// scan meets cuts the text again (a stop count of 0 never ends the scan early); "" when the end
// delimiter is missing or stands first.
std::string TextBetween(const std::string& text, const std::string& startDelimiter,
                        const std::string& endDelimiter, int stopCount);

// Upper-cases the first character and, in a text longer than two characters, every character
// that follows a blank or an underscore. Nothing is lower-cased.
std::string Capitalise(const std::string& text);

// The trimmed text up to and including its first blank, or the whole trimmed text.
std::string FirstWord(const std::string& text);

// The text before the first occurrence of `search`; "" when it is missing or stands first.
std::string TextBefore(const std::string& text, const std::string& search);
std::string TextLeftOf(const std::string& text, const std::string& search);

// Everything after the first character of the first occurrence of `search`; "" when missing.
std::string TextAfter(const std::string& text, const std::string& search);

// The text between the first occurrence of `delimiter` and the next one; with one occurrence
// everything after it, with none the whole text.
std::string TextWithin(const std::string& text, const std::string& delimiter);

// Occurrences of `search` in `text`, ignoring case, counted left to right without overlap.
long StringCount(const std::string& text, const std::string& search);

// The word after the last blank of the trimmed text; writes the trimmed text up to and including
// that blank to `head`. Without a blank: "" and the whole trimmed text in `head`.
std::string LastWord(const std::string& text, std::string& head);

// Writes the parts of `text` between delimiters into parts[0], parts[1], ... and returns the
// index of the last part written (the number of delimiters). The caller sizes `parts`; too few
// elements raise error 9, the parts already written staying written.
int StringSplit(const std::string& text, const std::string& delimiter,
                std::vector<std::string>& parts);

// Every occurrence of `search`, left to right without overlap, replaced by `replacement`.
std::string StringReplace(const std::string& text, const std::string& search,
                          const std::string& replacement);

// The text after the last occurrence of `search`, ignoring case. When it does not occur, the
// text less its first (length of search - 1) characters; error 5 when `search` is longer than the
// text by two or more characters.
std::string TextAfterLast(const std::string& text, const std::string& search);

// The blanks the text begins with (a tab ends them).
std::string LeadingSpaces(const std::string& text);

// Word number n (from 1) of the text, as FirstWord gives it; "" when the text has fewer blanks.
std::string WordN(const std::string& text, int n);

}  // namespace qv::basStringFunctions
