/*
 * Finds a text or pattern in one line by trying each start position from left to right. FindIn
 * applies the whole-word rule around MatchAt, which compares plain text itself and hands patterns
 * to PatternAt. PatternAt recurses for `*` and uses InList for brackets. The object only views the
 * search text, which must outlive it.
 */
#include "platform/vbide/TextSearch.h"

#include "platform/vb/CodePage.h"
#include "platform/vbide/AnsiText.h"

namespace vbide {

TextSearch::TextSearch(std::string_view target, bool wholeWord, bool matchCase, bool pattern)
    : target_(target), wholeWord_(wholeWord), matchCase_(matchCase), pattern_(pattern) {}

namespace {

// Letters without their case, as VB's text compare folds them: to the capital, so that a final
// sigma and a sigma are one letter.
char Fold(char c) { return vb::CodePage::Machine().Upper(c); }

}  // namespace

bool TextSearch::SameChar(char a, char b) const { return matchCase_ ? a == b : Fold(a) == Fold(b); }

std::optional<TextMatch> TextSearch::FindIn(std::string_view line, size_t from, size_t to) const {
    if (target_.empty()) return std::nullopt;
    to = std::min(to, line.size());
    for (size_t at = from; at < to; ++at) {
        // A start is refused only between two identifier characters: `Count` in `lCount = Count`
        // is found at 9, not at 1.
        if (wholeWord_ && at > 0 && IsIdentifierChar(line[at - 1]) && IsIdentifierChar(line[at])) continue;
        std::optional<size_t> end = MatchAt(line, at, to);
        if (!end) continue;
        // An empty match, as `*` alone gives, has no last character; `*end > at` keeps the test
        // from reading before the line.
        if (wholeWord_ && *end < line.size() && *end > at && IsIdentifierChar(line[*end - 1]) &&
            IsIdentifierChar(line[*end]))
            continue;
        return TextMatch{at, *end};
    }
    return std::nullopt;
}

std::optional<size_t> TextSearch::MatchAt(std::string_view line, size_t at, size_t to) const {
    if (pattern_) return PatternAt(line, at, to, 0);
    if (at + target_.size() > to) return std::nullopt;
    for (size_t i = 0; i < target_.size(); ++i)
        if (!SameChar(line[at + i], target_[i])) return std::nullopt;
    return at + target_.size();
}

// Reads a [list] or [!list] whose "[" is at target_[p]; leaves p after the "]".
bool TextSearch::InList(char c, size_t& p, bool& ok) const {
    size_t i = p + 1;
    bool negate = i < target_.size() && target_[i] == '!';
    if (negate) ++i;
    bool found = false;
    ok = false;
    while (i < target_.size() && target_[i] != ']') {
        char low = target_[i];
        char high = low;
        // A `-` just before the `]` is no range, so `[a-]` lists the two characters `a` and `-`.
        if (i + 2 < target_.size() && target_[i + 1] == '-' && target_[i + 2] != ']') {
            high = target_[i + 2];
            i += 2;
        }
        char lc = matchCase_ ? c : Fold(c);
        char ll = matchCase_ ? low : Fold(low);
        char lh = matchCase_ ? high : Fold(high);
        // Compared as unsigned bytes, so that characters above 127 sort after ASCII. A range
        // written backwards, such as `[z-a]`, holds nothing.
        if (static_cast<unsigned char>(lc) >= static_cast<unsigned char>(ll) &&
            static_cast<unsigned char>(lc) <= static_cast<unsigned char>(lh))
            found = true;
        ++i;
    }
    if (i >= target_.size()) return false;  // no closing bracket: the pattern never matches
    ok = true;
    p = i + 1;
    return found != negate;
}

// Shortest match of the pattern from target_[p] against line[at, to).
std::optional<size_t> TextSearch::PatternAt(std::string_view line, size_t at, size_t to, size_t p) const {
    while (p < target_.size()) {
        char pc = target_[p];
        if (pc == '*') {
            // The shortest run is tried first, so `a*c` in `abcabc` ends at 3. `k` may equal `to`,
            // which lets the run reach the limit.
            for (size_t k = at; k <= to; ++k)
                if (auto end = PatternAt(line, k, to, p + 1)) return end;
            return std::nullopt;
        }
        // Each pattern element other than `*` takes exactly one character, so reaching the limit
        // here is a failure.
        if (at >= to) return std::nullopt;
        char c = line[at];
        if (pc == '?') {
            ++p;
        } else if (pc == '#') {
            if (c < '0' || c > '9') return std::nullopt;
            ++p;
        } else if (pc == '[') {
            bool ok = false;
            if (!InList(c, p, ok) || !ok) return std::nullopt;
        } else {
            if (!SameChar(c, pc)) return std::nullopt;
            ++p;
        }
        ++at;
    }
    return at;
}

}  // namespace vbide
