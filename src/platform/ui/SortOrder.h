#pragma once
// The order of a sorted list box or combo box: text as Windows sorts it, letter case aside
// (punctuation and symbols first, then digits, then letters, then the rest of the code page).
// A caller that adds many entries to a sorted list sorts them this way first, so that each one
// lands at the end.
#include <string>

namespace ui {

// Below 0, 0 or above 0 as `a` goes before, with or after `b`.
int CompareListText(const std::string& a, const std::string& b);
inline bool SortsBefore(const std::string& a, const std::string& b) { return CompareListText(a, b) < 0; }

}  // namespace ui
