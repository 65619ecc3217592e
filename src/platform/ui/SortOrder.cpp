#include "platform/ui/SortOrder.h"

#include <algorithm>
#include <cctype>

namespace ui {

namespace {

// Where a character sorts as Windows sorts text: punctuation and symbols first, then digits,
// then letters (any case alike), then the rest of the code page, each group by its code.
int SortKey(unsigned char c) {
    int lower = std::tolower(c);
    int group = c >= 0x80 ? 3 : std::isalpha(c) ? 2 : std::isdigit(c) ? 1 : 0;
    return group * 256 + lower;
}

}  // namespace

int CompareListText(const std::string& a, const std::string& b) {
    size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        int x = SortKey(static_cast<unsigned char>(a[i]));
        int y = SortKey(static_cast<unsigned char>(b[i]));
        if (x != y) return x < y ? -1 : 1;
    }
    if (a.size() == b.size()) return 0;
    return a.size() < b.size() ? -1 : 1;
}

}  // namespace ui
