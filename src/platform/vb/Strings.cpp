/*
 * Implements the string routines over string_view, returning new strings and leaving the input
 * untouched. Callers count positions from 1 while string_view counts from 0, so the functions
 * subtract 1 on the way in and add 1 on the way out. Arguments are checked before they are cast to
 * size_t. Searches ignoring case and StrComp compare bytes through Fold, which consults the
 * machine's code page.
 */
#include "platform/vb/Strings.h"

#include <algorithm>
#include <string_view>

#include "platform/vb/CodePage.h"
#include "platform/vb/Error.h"

namespace vb {

namespace {

// The unsigned result makes codes 128 to 255 order after ASCII; as signed chars they would compare
// as negative.
unsigned char Fold(char c, CompareMethod compare) {
    return static_cast<unsigned char>(compare == CompareMethod::Text ? CodePage::Machine().Upper(c) : c);
}

// The caller must ensure that `at` plus the length of `find` stays within `text`, as nothing here
// checks it. An empty `find` matches anywhere.
bool MatchesAt(std::string_view text, std::size_t at, std::string_view find, CompareMethod compare) {
    for (std::size_t i = 0; i < find.size(); ++i)
        if (Fold(text[at + i], compare) != Fold(find[i], compare)) return false;
    return true;
}

// Zero-based index of the first `find` at or after `from`, or npos.
std::size_t FindFrom(std::string_view text, std::string_view find, std::size_t from,
                     CompareMethod compare) {
    if (compare == CompareMethod::Binary) return text.find(find, from);
    if (find.size() > text.size()) return std::string_view::npos;
    for (std::size_t at = from; at + find.size() <= text.size(); ++at)
        if (MatchesAt(text, at, find, compare)) return at;
    return std::string_view::npos;
}

template <typename Map>
std::string MapBytes(std::string_view text, Map map) {
    std::string result(text);
    for (char& c : result) c = map(c);
    return result;
}

// Guards the casts to size_t: a length of -1 would become a huge count, and Left would return the
// whole text.
void RequireNotNegative(long value) {
    if (value < 0) Raise(err::InvalidProcedureCall);
}

}  // namespace

long InStr(std::string_view text, std::string_view find, CompareMethod compare) {
    return InStr(1, text, find, compare);
}

long InStr(long start, std::string_view text, std::string_view find, CompareMethod compare) {
    if (start < 1) Raise(err::InvalidProcedureCall);
    auto length = static_cast<long>(text.size());
    // An empty text is ruled out before the empty `find`, so InStr(1, "", "") is 0, not 1. A start
    // of length + 1 goes on, so that an empty `find` can be reported there.
    if (text.empty() || start > length + 1) return 0;
    if (find.empty()) return start;
    std::size_t at = FindFrom(text, find, static_cast<std::size_t>(start - 1), compare);
    return at == std::string_view::npos ? 0 : static_cast<long>(at) + 1;
}

long InStrRev(std::string_view text, std::string_view find, long start, CompareMethod compare) {
    if (start == 0 || start < -1) Raise(err::InvalidProcedureCall);
    auto length = static_cast<long>(text.size());
    if (start == -1) start = length;
    if (text.empty() || start > length) return 0;
    if (find.empty()) return start;
    // For "bc" in "abcabc" with start 5, last is 3; the scan goes down to index 1 and returns 2.
    // When `find` is longer than `start`, last is negative and the loop never runs. The index is
    // signed so that it can pass below 0 and end the loop.
    auto last = start - static_cast<long>(find.size());  // zero-based latest possible match
    for (long at = last; at >= 0; --at)
        if (MatchesAt(text, static_cast<std::size_t>(at), find, compare)) return at + 1;
    return 0;
}

std::string Mid(std::string_view text, long start) {
    if (start < 1) Raise(err::InvalidProcedureCall);
    if (start > static_cast<long>(text.size())) return {};
    return std::string(text.substr(static_cast<std::size_t>(start - 1)));
}

// Cuts the tail that the other Mid returns: Mid("abcdef", 3, 2) takes "cdef" and keeps "cd". A
// length beyond the tail leaves it whole.
std::string Mid(std::string_view text, long start, long length) {
    RequireNotNegative(length);
    std::string rest = Mid(text, start);
    if (static_cast<std::size_t>(length) < rest.size()) rest.resize(static_cast<std::size_t>(length));
    return rest;
}

std::string Left(std::string_view text, long length) {
    RequireNotNegative(length);
    return std::string(text.substr(0, static_cast<std::size_t>(length)));
}

std::string Right(std::string_view text, long length) {
    RequireNotNegative(length);
    // Capped at the text's size, since the subtraction below would otherwise wrap around.
    auto count = std::min(text.size(), static_cast<std::size_t>(length));
    return std::string(text.substr(text.size() - count));
}

std::string Replace(std::string_view text, std::string_view find, std::string_view replaceWith,
                    long start, long count, CompareMethod compare) {
    if (start < 1 || count < -1) Raise(err::InvalidProcedureCall);
    std::string_view rest = start > static_cast<long>(text.size())
                                ? std::string_view{}
                                : text.substr(static_cast<std::size_t>(start - 1));
    // Must come before the loop: an empty `find` matches without moving `from`, so a count of -1
    // would never end.
    if (find.empty()) return std::string(rest);
    std::string result;
    std::size_t from = 0;
    for (long done = 0; count == -1 || done < count; ++done) {
        // Searches the source, not the result, so replaced text is never scanned again:
        // Replace("aaa", "aa", "a") gives "aa".
        std::size_t at = FindFrom(rest, find, from, compare);
        if (at == std::string_view::npos) break;
        result.append(rest.substr(from, at - from)).append(replaceWith);
        from = at + find.size();
    }
    result.append(rest.substr(from));
    return result;
}

std::vector<std::string> Split(std::string_view text, std::string_view delimiter, long limit,
                               CompareMethod compare) {
    if (limit < -1) Raise(err::InvalidProcedureCall);
    std::vector<std::string> parts;
    if (text.empty() || limit == 0) return parts;
    std::size_t from = 0;
    // Stops one part short of the limit, leaving the last for the remainder: "a,b,c" with limit 2
    // gives "a" and "b,c". A limit of 1 skips the loop and returns the whole text.
    while (!delimiter.empty() && (limit == -1 || static_cast<long>(parts.size()) < limit - 1)) {
        std::size_t at = FindFrom(text, delimiter, from, compare);
        if (at == std::string_view::npos) break;
        parts.emplace_back(text.substr(from, at - from));
        from = at + delimiter.size();
    }
    // Runs even when nothing remains, so "a," yields "a" and an empty part.
    parts.emplace_back(text.substr(from));
    return parts;
}

std::string Join(const std::vector<std::string>& parts, std::string_view delimiter) {
    std::string joined;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i > 0) joined.append(delimiter);
        joined.append(parts[i]);
    }
    return joined;
}

// The temporary from RTrim lives until the full expression ends, and LTrim returns its own copy,
// so no view dangles.
std::string Trim(std::string_view text) { return LTrim(RTrim(text)); }

std::string LTrim(std::string_view text) {
    auto first = text.find_first_not_of(' ');
    // A text of blanks only gives npos, which substr would reject by throwing std::out_of_range.
    return first == std::string_view::npos ? std::string{} : std::string(text.substr(first));
}

std::string RTrim(std::string_view text) {
    auto last = text.find_last_not_of(' ');
    return last == std::string_view::npos ? std::string{} : std::string(text.substr(0, last + 1));
}

std::string UCase(std::string_view text) {
    const CodePage& page = CodePage::Machine();
    return MapBytes(text, [&](char c) { return page.Upper(c); });
}

std::string LCase(std::string_view text) {
    const CodePage& page = CodePage::Machine();
    return MapBytes(text, [&](char c) { return page.Lower(c); });
}

// The first differing byte decides; if the shared length is equal, the shorter text sorts first,
// so "ab" against "abc" is -1. Text compare can change the order as well as equality: "_" (95)
// sorts before "a" (97) in binary but after its capital (65).
int StrComp(std::string_view a, std::string_view b, CompareMethod compare) {
    std::size_t common = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < common; ++i) {
        unsigned char x = Fold(a[i], compare);
        unsigned char y = Fold(b[i], compare);
        if (x != y) return x < y ? -1 : 1;
    }
    if (a.size() == b.size()) return 0;
    return a.size() < b.size() ? -1 : 1;
}

std::string Space(long count) { return String(count, ' '); }

std::string String(long count, char character) {
    RequireNotNegative(count);
    return std::string(static_cast<std::size_t>(count), character);
}

std::string String(long count, std::string_view text) {
    if (text.empty()) Raise(err::InvalidProcedureCall);
    return String(count, text.front());
}

int Asc(std::string_view text) {
    if (text.empty()) Raise(err::InvalidProcedureCall);
    // Without the cast, codes above 127 would come out negative where char is signed.
    return static_cast<unsigned char>(text.front());
}

std::string Chr(long code) {
    if (code < 0 || code > 255) Raise(err::InvalidProcedureCall);
    return std::string(1, static_cast<char>(code));
}

}  // namespace vb
