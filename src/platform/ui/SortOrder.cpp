#include "platform/ui/SortOrder.h"

#include <algorithm>

#include "platform/vb/CodePage.h"

namespace ui {

namespace {

// Where a character sorts as Windows sorts text: punctuation and symbols first, then digits,
// then letters (any case alike, as the machine's code page pairs them), then the rest of the
// code page, each group by its code.
int SortKey(const vb::CodePage& page, char c) {
    auto lower = static_cast<unsigned char>(page.Lower(page.Upper(c)));  // final sigma sorts as sigma
    auto byte = static_cast<unsigned char>(c);
    int group = page.IsLetter(c) ? 2 : byte >= 0x80 ? 3 : (byte >= '0' && byte <= '9') ? 1 : 0;
    return group * 256 + lower;
}

}  // namespace

int CompareListText(const std::string& a, const std::string& b) {
    const vb::CodePage& page = vb::CodePage::Machine();
    size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        int x = SortKey(page, a[i]);
        int y = SortKey(page, b[i]);
        if (x != y) return x < y ? -1 : 1;
    }
    if (a.size() == b.size()) return 0;
    return a.size() < b.size() ? -1 : 1;
}

}  // namespace ui
