/*
 * Cuts, counts, joins and pads strings by plain position searches, with no state between calls.
 * The cutting routines share one way of finding the first match, and several build on others:
 * TextBetween ends in TextBefore, and WordN hands its remainder to FirstWord. Where case is to be
 * ignored, both strings are upper-cased for the search, while the results are still cut from the
 * original text.
 */
#include "host/basStringFunctions.h"

#include "platform/vb/Error.h"
#include "platform/vb/Strings.h"

namespace qv::basStringFunctions {

namespace {

constexpr auto npos = std::string::npos;

// `at` must not exceed the text's length, or compare throws; TextBetween tests this first. Near
// the end the shorter remainder simply compares unequal.
bool StandsAt(const std::string& text, std::size_t at, const std::string& search) {
    return text.compare(at, search.size(), search) == 0;
}

// Position (0-based) of the first occurrence of a non-empty search text; npos when missing.
// An empty search text stands first, as VB's InStr has it.
std::size_t FirstAt(const std::string& text, const std::string& search) {
    return text.find(search);
}

}  // namespace

std::string BinaryString(long value, int width) {
    std::string digits;
    // Peels off the lowest bit and puts it in front, leaving the leading 1 to the line after the
    // loop: 6 gives "0", then "10", then "110".
    while (value > 1) {
        digits.insert(digits.begin(), value % 2 == 1 ? '1' : '0');
        value /= 2;
    }
    if (value != 0) digits.insert(digits.begin(), '1');
    // The length is compared as int, so a negative width pads nothing instead of turning into a
    // huge unsigned count.
    if (static_cast<int>(digits.size()) < width)
        digits.insert(0, static_cast<std::size_t>(width) - digits.size(), '0');
    return digits;
}

std::string TextBetween(const std::string& text, const std::string& startDelimiter,
                        const std::string& endDelimiter, int stopCount) {
    std::string copy = text;
    int found = 0;
    // The scan position is not reset when the copy is cut: it goes on counting in the copy.
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (startDelimiter.empty() || at >= copy.size() || !StandsAt(copy, at, startDelimiter))
            continue;
        // Everything up to and including the delimiter goes, while `at` moves on. With "a(b(c)d",
        // "(" and ")", the match at 1 leaves "b(c)d" and the scan resumes at 2, past the second
        // "(", so the result is "b(c".
        copy.erase(0, at + startDelimiter.size());
        if (++found == stopCount) break;
    }
    if (copy.empty()) return "";
    return TextBefore(copy, endDelimiter);
}

std::string Capitalise(const std::string& text) {
    if (text.empty()) return "";
    std::string result = text;
    result[0] = vb::UCase(std::string(1, result[0]))[0];
    if (result.size() > 2) {
        for (std::size_t at = 1; at < result.size(); ++at) {
            char before = result[at - 1];
            if (before == ' ' || before == '_') result[at] = vb::UCase(std::string(1, result[at]))[0];
        }
    }
    return result;
}

std::string FirstWord(const std::string& text) {
    std::string trimmed = vb::Trim(text);
    std::size_t blank = trimmed.find(' ');
    if (blank == npos) return trimmed;
    // The blank stays on the word: " Sub Main" gives "Sub ", so a caller that compares the word
    // must allow for it.
    return trimmed.substr(0, blank + 1);
}

std::string TextBefore(const std::string& text, const std::string& search) {
    std::size_t at = FirstAt(text, search);
    if (at == npos || at == 0) return "";
    return text.substr(0, at);
}

std::string TextLeftOf(const std::string& text, const std::string& search) {
    return TextBefore(text, search);
}

std::string TextAfter(const std::string& text, const std::string& search) {
    std::size_t at = FirstAt(text, search);
    if (at == npos) return "";
    // One character is skipped whatever the length of `search`: "a::b" with "::" gives ":b".
    return at + 1 < text.size() ? text.substr(at + 1) : "";
}

std::string TextWithin(const std::string& text, const std::string& delimiter) {
    if (delimiter.empty()) return text;
    std::size_t first = text.find(delimiter);
    if (first == npos) return text;
    std::size_t start = first + delimiter.size();
    std::size_t next = text.find(delimiter, start);
    if (next == npos) return text.substr(start);
    return text.substr(start, next - start);
}

long StringCount(const std::string& text, const std::string& search) {
    if (search.empty()) return 0;
    std::string upperText = vb::UCase(text);
    std::string upperSearch = vb::UCase(search);
    long count = 0;
    // Stepping on by the whole search length keeps matches from overlapping: "aaa" holds "aa"
    // once. The test for an empty search above is what guarantees that the position advances.
    for (std::size_t at = upperText.find(upperSearch); at != npos;
         at = upperText.find(upperSearch, at + upperSearch.size()))
        ++count;
    return count;
}

std::string LastWord(const std::string& text, std::string& head) {
    // Works on a trimmed copy, so `text` and `head` may be the same string. "Begin VB.Form Main"
    // gives "Main" and leaves "Begin VB.Form " in `head`.
    std::string trimmed = vb::Trim(text);
    std::size_t blank = trimmed.rfind(' ');
    if (blank == npos) {
        head = trimmed;
        return "";
    }
    head = trimmed.substr(0, blank + 1);
    return trimmed.substr(blank + 1);
}

int StringSplit(const std::string& text, const std::string& delimiter,
                std::vector<std::string>& parts) {
    int index = 0;
    std::size_t start = 0;
    auto write = [&](std::string part) {
        // Checked before each write, so a vector that is too small raises the error instead of
        // being written past its end.
        if (static_cast<std::size_t>(index) >= parts.size()) vb::Raise(vb::err::SubscriptOutOfRange);
        parts[static_cast<std::size_t>(index)] = std::move(part);
    };
    if (!delimiter.empty()) {
        for (std::size_t at = text.find(delimiter); at != npos;
             at = text.find(delimiter, start)) {
            write(text.substr(start, at - start));
            ++index;
            start = at + delimiter.size();
        }
    }
    // The remainder is written even when it is empty, so `parts` needs at least one element: "a,"
    // fills "a" and "" and returns 1.
    write(text.substr(start));
    return index;
}

std::string StringReplace(const std::string& text, const std::string& search,
                          const std::string& replacement) {
    if (search.empty()) return text;
    std::size_t at = text.find(search);
    if (at == npos) return text;
    std::string result;
    result.reserve(text.size());
    std::size_t copied = 0;
    // The search goes on in the source text, not in the result, so a replacement that contains the
    // search text is not replaced again.
    for (; at != npos; at = text.find(search, copied)) {
        result.append(text, copied, at - copied);
        result += replacement;
        copied = at + search.size();
    }
    result.append(text, copied, npos);
    return result;
}

std::string TextAfterLast(const std::string& text, const std::string& search) {
    // The position found in the upper-cased copy is used on the original, which relies on UCase
    // keeping the length.
    std::size_t at = search.empty() ? npos : vb::UCase(text).rfind(vb::UCase(search));
    if (at != npos) return text.substr(at + search.size());
    // Not found: the characters that the search text's length leaves from the right.
    if (search.size() > text.size() + 1) vb::Raise(vb::err::InvalidProcedureCall);
    // The check above keeps `skip` within the text. For "ab", a missing search of three characters
    // skips 2 and gives "", while one of four raises the error.
    std::size_t skip = search.empty() ? 0 : search.size() - 1;
    return text.substr(skip);
}

std::string LeadingSpaces(const std::string& text) {
    // A text of blanks alone finds no other character, and its whole length counts.
    std::size_t count = text.find_first_not_of(' ');
    return std::string(count == npos ? text.size() : count, ' ');
}

std::string WordN(const std::string& text, int n) {
    std::string rest = text;
    // Each blank counts as a word end, but FirstWord trims what is left: in "a  b", with two
    // blanks, both word 2 and word 3 are "b".
    for (int word = 1; word < n; ++word) {
        std::size_t blank = rest.find(' ');
        if (blank == npos) return "";
        rest.erase(0, blank + 1);
    }
    return FirstWord(rest);
}

}  // namespace qv::basStringFunctions
