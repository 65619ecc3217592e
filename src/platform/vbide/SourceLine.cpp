#include "platform/vbide/SourceLine.h"

#include <array>

namespace vbide {

std::string_view EolText(Eol eol) {
    switch (eol) {
        case Eol::CrLf: return "\r\n";
        case Eol::Lf: return "\n";
        case Eol::Cr: return "\r";
        case Eol::None: break;
    }
    return {};
}

std::vector<SourceLine> SplitSourceLines(std::string_view bytes) {
    std::vector<SourceLine> lines;
    size_t start = 0;
    while (start < bytes.size()) {
        size_t end = bytes.find_first_of("\r\n", start);
        if (end == std::string_view::npos) {
            lines.push_back({std::string(bytes.substr(start)), Eol::None});
            break;
        }
        Eol eol = Eol::Lf;
        size_t next = end + 1;
        if (bytes[end] == '\r') {
            if (next < bytes.size() && bytes[next] == '\n') {
                eol = Eol::CrLf;
                ++next;
            } else {
                eol = Eol::Cr;
            }
        }
        lines.push_back({std::string(bytes.substr(start, end - start)), eol});
        start = next;
    }
    return lines;
}

std::vector<std::string> SplitTextLines(std::string_view text) {
    std::vector<std::string> lines;
    for (const SourceLine& line : SplitSourceLines(text)) lines.push_back(line.text);
    if (lines.empty()) lines.emplace_back();
    return lines;
}

Eol DominantEol(const std::vector<SourceLine>& lines) {
    std::array<size_t, 4> counts{};
    for (const SourceLine& line : lines) ++counts[static_cast<size_t>(line.eol)];
    Eol best = Eol::CrLf;
    for (Eol eol : {Eol::Lf, Eol::Cr})
        if (counts[static_cast<size_t>(eol)] > counts[static_cast<size_t>(best)]) best = eol;
    return best;
}

void LineWriter::Raw(std::string_view bytes) {
    if (bytes.empty()) return;
    if (open_) out_ += EolText(fallback_);
    out_ += bytes;
    char last = bytes.back();
    open_ = last != '\n' && last != '\r';
}

void LineWriter::Line(std::string_view text, Eol eol) {
    if (open_) out_ += EolText(fallback_);
    out_ += text;
    out_ += EolText(eol);
    open_ = eol == Eol::None;
}

}  // namespace vbide
