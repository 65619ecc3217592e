#include "platform/registry/KeyName.h"

#include <algorithm>

#include "platform/vb/CodePage.h"

namespace registry {

// Compares as vb::StrComp does with a text compare, with the machine's page looked up once per
// call rather than once per character: names are compared millions of times when a large hive
// is read and scanned.
int CompareNames(std::string_view a, std::string_view b) {
    const vb::CodePage& page = vb::CodePage::Machine();
    const std::size_t common = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < common; ++i) {
        if (a[i] == b[i]) continue;
        const auto x = static_cast<unsigned char>(page.Upper(a[i]));
        const auto y = static_cast<unsigned char>(page.Upper(b[i]));
        if (x != y) return x < y ? -1 : 1;
    }
    if (a.size() == b.size()) return 0;
    return a.size() < b.size() ? -1 : 1;
}

bool SameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && CompareNames(a, b) == 0;
}

std::vector<std::string> SplitKeyPath(std::string_view path) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = path.find('\\', start);
        if (end == std::string_view::npos) end = path.size();
        if (end > start) parts.emplace_back(path.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

}  // namespace registry
