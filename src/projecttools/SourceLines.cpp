#include "projecttools/SourceLines.h"

#include <map>

namespace qv {

std::vector<SourceLine> SplitSourceLines(std::string_view bytes) {
    std::vector<SourceLine> lines;
    std::size_t start = 0;
    while (start < bytes.size()) {
        const std::size_t end = bytes.find_first_of("\r\n", start);
        if (end == std::string_view::npos) {
            lines.push_back({std::string(bytes.substr(start)), ""});
            break;
        }
        const std::size_t width = bytes.substr(end, 2) == "\r\n" ? 2 : 1;
        lines.push_back({std::string(bytes.substr(start, end - start)), std::string(bytes.substr(end, width))});
        start = end + width;
    }
    return lines;
}

std::string CommonEnding(const std::vector<SourceLine>& lines) {
    std::map<std::string, std::size_t> counts;
    for (const SourceLine& line : lines)
        if (!line.ending.empty()) ++counts[line.ending];
    std::string common = "\r\n";
    std::size_t most = 0;
    for (const auto& [ending, count] : counts)
        if (count > most) {
            common = ending;
            most = count;
        }
    return common;
}

}  // namespace qv
