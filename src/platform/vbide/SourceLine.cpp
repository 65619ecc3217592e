#include "platform/vbide/SourceLine.h"

#include <algorithm>
#include <array>
#include <cstring>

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

std::vector<LineView> SplitLineViews(std::string_view bytes) {
    std::vector<LineView> lines;
    // Room for every line ended by LF (the most there are, but for lone CRs) before the first one,
    // so that the lines of a large file are not copied again and again as the vector grows.
    lines.reserve(static_cast<size_t>(std::count(bytes.begin(), bytes.end(), '\n')) + 1);
    const char* at = bytes.data();
    const char* const end = at + bytes.size();
    while (at < end) {
        const char* lf = static_cast<const char*>(std::memchr(at, '\n', static_cast<size_t>(end - at)));
        const char* stop = lf ? lf : end;
        // A lone CR ends a line too; most files have none, so one more scan finds out.
        const char* cr = static_cast<const char*>(std::memchr(at, '\r', static_cast<size_t>(stop - at)));
        if (cr && cr + 1 < stop) {
            lines.push_back({std::string_view(at, static_cast<size_t>(cr - at)), Eol::Cr});
            at = cr + 1;
            continue;
        }
        if (!lf) {
            if (cr) lines.push_back({std::string_view(at, static_cast<size_t>(cr - at)), Eol::Cr});
            else lines.push_back({std::string_view(at, static_cast<size_t>(end - at)), Eol::None});
            break;
        }
        if (cr) lines.push_back({std::string_view(at, static_cast<size_t>(cr - at)), Eol::CrLf});
        else lines.push_back({std::string_view(at, static_cast<size_t>(lf - at)), Eol::Lf});
        at = lf + 1;
    }
    return lines;
}

void CodeLine::SetText(std::string text) {
    ownText = std::make_shared<const std::string>(std::move(text));
    this->text = *ownText;
}

void CodeLine::ShareText(std::shared_ptr<const std::string> block, std::string_view text) {
    ownText = std::move(block);
    this->text = text;
}

void CodeLine::SetHiddenAsRead(std::string_view hidden) {
    if (hidden.empty()) {
        hidden_.reset();
        return;
    }
    if (!hidden_) hidden_ = std::make_unique<HiddenLines>();
    hidden_->own.reset();
    hidden_->view = hidden;
}

void CodeLine::SetHidden(std::string lines) {
    if (lines.empty()) {
        hidden_.reset();
        return;
    }
    if (!hidden_) hidden_ = std::make_unique<HiddenLines>();
    hidden_->own = std::make_unique<std::string>(std::move(lines));
    hidden_->view = *hidden_->own;
}

std::vector<std::string> SplitTextLines(std::string_view text) {
    std::vector<std::string> lines;
    for (const SourceLine& line : SplitSourceLines(text)) lines.push_back(line.text);
    if (lines.empty()) lines.emplace_back();
    return lines;
}

namespace {

Eol MostUsed(const std::array<size_t, 4>& counts) {
    Eol best = Eol::CrLf;
    for (Eol eol : {Eol::Lf, Eol::Cr})
        if (counts[static_cast<size_t>(eol)] > counts[static_cast<size_t>(best)]) best = eol;
    return best;
}

template <class Lines>
Eol MostUsedEol(const Lines& lines) {
    std::array<size_t, 4> counts{};
    for (const auto& line : lines) ++counts[static_cast<size_t>(line.eol)];
    return MostUsed(counts);
}

}  // namespace

Eol DominantEol(const std::vector<SourceLine>& lines) { return MostUsedEol(lines); }

Eol DominantEol(const std::vector<LineView>& lines) { return MostUsedEol(lines); }

Eol DominantEolIn(std::string_view bytes) {
    // A CR followed by an LF ends a line with CR LF; any other CR a line with CR, any other LF a
    // line with LF. The loops are plain so that the compiler runs them many bytes at a time.
    size_t crs = 0, lfs = 0, pairs = 0;
    for (char c : bytes) {
        crs += c == '\r';
        lfs += c == '\n';
    }
    for (size_t i = 1; i < bytes.size(); ++i) pairs += bytes[i - 1] == '\r' && bytes[i] == '\n';
    std::array<size_t, 4> counts{};
    counts[static_cast<size_t>(Eol::CrLf)] = pairs;
    counts[static_cast<size_t>(Eol::Lf)] = lfs - pairs;
    counts[static_cast<size_t>(Eol::Cr)] = crs - pairs;
    return MostUsed(counts);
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
