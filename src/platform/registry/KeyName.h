#pragma once
// Registry names (keys and values) compare without regard to letter case, as Windows compares
// them: both sides upper-cased in the ANSI code page, as VB's text compare does. The case a name
// was created with is kept for display.
#include <string>
#include <string_view>
#include <vector>

namespace registry {

// -1, 0 or 1 as `a` sorts before, equal to or after `b` without regard to case.
int CompareNames(std::string_view a, std::string_view b);
bool SameName(std::string_view a, std::string_view b);

// Orders names case-insensitively; usable with heterogeneous lookup in ordered containers.
struct NameLess {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const { return CompareNames(a, b) < 0; }
};

// The parts of a key path split at its backslashes; empty parts (a leading, trailing or doubled
// backslash) are dropped, so "Software\Classes\" names the same key as "Software\Classes".
std::vector<std::string> SplitKeyPath(std::string_view path);

}  // namespace registry
