#include "platform/registry/KeyName.h"

#include "platform/vb/Strings.h"

namespace registry {

int CompareNames(std::string_view a, std::string_view b) {
    return vb::StrComp(a, b, vb::CompareMethod::Text);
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
