/*
 * Cuts bytes into lines without losing a byte: joining the texts and endings in order gives back
 * the input.
 */
#include "projecttools/SourceLines.h"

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
        // CR LF is one ending, so "a\r\nb" gives two lines, not three.
        const std::size_t width = bytes.substr(end, 2) == "\r\n" ? 2 : 1;
        lines.push_back({std::string(bytes.substr(start, end - start)), std::string(bytes.substr(end, width))});
        start = end + width;
    }
    return lines;
}

}  // namespace qv
