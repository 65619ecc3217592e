#pragma once
// Matching a search text inside one line, as the IDE's Find does: plain or with the pattern
// characters of VB's Like (? any character, * any run, # a digit, [list] and [!list] with
// ranges), with or without letter case, and optionally whole words only.
#include <optional>
#include <string_view>

namespace vbide {

struct TextMatch {
    size_t begin = 0;
    size_t end = 0;  // one past the last character
};

class TextSearch {
public:
    TextSearch(std::string_view target, bool wholeWord, bool matchCase, bool pattern);
    // The first match that starts at or after `from` and ends at or before `to`.
    std::optional<TextMatch> FindIn(std::string_view line, size_t from, size_t to) const;
    // The length of the search text (of a plain search, the length of every match).
    size_t Length() const { return target_.size(); }

private:
    std::optional<size_t> MatchAt(std::string_view line, size_t at, size_t to) const;
    std::optional<size_t> PatternAt(std::string_view line, size_t at, size_t to, size_t p) const;
    bool SameChar(char a, char b) const;
    bool InList(char c, size_t& p, bool& ok) const;

    std::string_view target_;
    bool wholeWord_;
    bool matchCase_;
    bool pattern_;
};

}  // namespace vbide
