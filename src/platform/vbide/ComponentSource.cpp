#include "platform/vbide/ComponentSource.h"

#include "platform/vbide/AnsiText.h"

namespace vbide {

namespace {

bool IsBlockBegin(std::string_view trimmed) {
    for (std::string_view word : {"BeginProperty", "Begin"}) {
        if (StartsWithNoCase(trimmed, word) &&
            (trimmed.size() == word.size() || trimmed[word.size()] == ' ' || trimmed[word.size()] == '\t'))
            return true;
    }
    return false;
}

bool IsBlockEnd(std::string_view trimmed) {
    return EqualsNoCase(trimmed, "End") || EqualsNoCase(trimmed, "EndProperty");
}

// Index of the first line after the description block that starts at line 0, or nothing when
// a Begin block in it never closes. A description without any Begin block ends at the first
// attribute line.
std::optional<size_t> DescriptionEnd(const std::vector<LineView>& lines) {
    int depth = 0;
    for (size_t i = 1; i < lines.size(); ++i) {
        std::string_view trimmed = TrimBlanks(lines[i].text);
        if (IsBlockBegin(trimmed)) {
            ++depth;
        } else if (IsBlockEnd(trimmed)) {
            if (--depth < 0) return std::nullopt;
            if (depth == 0) return i + 1;
        } else if (depth == 0 && IsAttributeLine(lines[i].text)) {
            return i;
        }
    }
    return std::nullopt;
}

std::string_view AttributeName(std::string_view text) {
    std::string_view rest = TrimBlanks(text.substr(10));
    size_t end = rest.find_first_of(" \t=");
    return rest.substr(0, end);
}

// Where a line as read ends in its file, hidden lines included; nullptr for a line that was
// changed or was given other hidden lines.
const char* RawEnd(const CodeLine& line) {
    if (!line.AsRead()) return nullptr;
    const char* end = line.text.data() + line.text.size() + EolText(line.eol).size();
    const std::string_view hidden = line.Hidden();
    if (hidden.empty()) return end;
    return hidden.data() == end ? hidden.data() + hidden.size() : nullptr;
}

template <class Lines>
void WriteLines(LineWriter& writer, const Lines& lines) {
    const char* runStart = nullptr;
    const char* runEnd = nullptr;
    auto flush = [&] {
        if (runStart) writer.Raw(std::string_view(runStart, static_cast<size_t>(runEnd - runStart)));
        runStart = runEnd = nullptr;
    };
    for (size_t i = 0; i < lines.size(); ++i) {
        const CodeLine& line = lines[i];
        const char* end = RawEnd(line);
        if (end && runStart && runEnd == line.text.data()) {
            runEnd = end;
            continue;
        }
        flush();
        if (end) {
            runStart = line.text.data();
            runEnd = end;
        } else {
            writer.Line(line.text, line.eol);
            writer.Raw(line.Hidden());
        }
    }
    flush();
}

}  // namespace

std::string_view AttributeMember(std::string_view text) {
    std::string_view name = AttributeName(text);
    size_t dot = name.find('.');
    return dot == std::string_view::npos ? std::string_view{} : name.substr(0, dot);
}

bool IsAttributeLine(std::string_view text) {
    if (!text.starts_with("Attribute ")) return false;
    std::string_view name = AttributeName(text);
    size_t dot = name.find('.');
    std::string_view key = dot == std::string_view::npos ? name : name.substr(dot + 1);
    return StartsWithNoCase(key, "VB_");
}

namespace {

// The code lines from `next` on, each with the hidden lines that follow it; hidden lines ahead of
// the first code line stay visible.
std::vector<CodeLine> CodeLinesFrom(const std::vector<LineView>& lines, size_t next) {
    std::vector<CodeLine> code;
    code.reserve(lines.size() - next);
    for (; next < lines.size(); ++next) {
        const LineView& line = lines[next];
        if (code.empty() || !IsAttributeLine(line.text)) {
            CodeLine& added = code.emplace_back();
            added.text = line.text;
            added.eol = line.eol;
            continue;
        }
        // Hidden lines follow each other in the file: the view grows over them.
        CodeLine& owner = code.back();
        const std::string_view hidden = owner.Hidden();
        const char* start = hidden.empty() ? line.text.data() : hidden.data();
        const char* end = line.text.data() + line.text.size() + EolText(line.eol).size();
        owner.SetHiddenAsRead(std::string_view(start, static_cast<size_t>(end - start)));
    }
    return code;
}

// The lines of a file's start that hold at least its description and module attributes, when
// the code is left unsplit: the lines of its first `Leading` bytes, up to their last line break,
// or all lines when those are not enough.
constexpr size_t Leading = 16384;

struct LeadingLines {
    std::vector<LineView> lines;
    bool all = false;  // every line of the file
};

LeadingLines SplitLeading(std::string_view bytes, bool splitAll) {
    if (splitAll || bytes.size() <= Leading) return {SplitLineViews(bytes), true};
    size_t cut = bytes.find_last_of('\n', Leading - 1);
    if (cut == std::string_view::npos) return {SplitLineViews(bytes), true};
    return {SplitLineViews(bytes.substr(0, cut + 1)), false};
}

std::optional<ComponentSource> ParseSource(std::string bytes, std::string& error, bool splitCode, bool mayBeUnnamed) {
    if (bytes.find('\0') != std::string::npos) {
        error = "not a Visual Basic source file (it holds binary data)";
        return std::nullopt;
    }
    ComponentSource source;
    source.bytes = std::make_shared<const std::string>(std::move(bytes));
    LeadingLines leading;
    bool described = false;
    std::optional<size_t> descriptionEnd;
    for (bool all = splitCode;; all = true) {
        leading = SplitLeading(*source.bytes, all);
        const std::vector<LineView>& lines = leading.lines;
        described = !lines.empty() && StartsWithNoCase(lines[0].text, "VERSION ");
        descriptionEnd = described ? DescriptionEnd(lines) : std::nullopt;
        size_t next = descriptionEnd.value_or(0);
        while (next < lines.size() && IsAttributeLine(lines[next].text)) ++next;
        // Leading lines that end inside the description or the attributes are not enough.
        if (leading.all || (!(described && !descriptionEnd) && next < lines.size())) break;
    }
    const std::vector<LineView>& lines = leading.lines;
    size_t next = 0;
    source.eol = leading.all ? DominantEol(lines) : DominantEolIn(*source.bytes);
    if (described) {
        if (!descriptionEnd) {
            error = "the file is damaged or cut short: its Begin ... End description does not close";
            return std::nullopt;
        }
        LineWriter writer(source.header, source.eol);
        for (; next < *descriptionEnd; ++next) writer.Line(lines[next].text, lines[next].eol);
    }
    for (; next < lines.size() && IsAttributeLine(lines[next].text); ++next)
        source.attributes.push_back({std::string(lines[next].text), lines[next].eol});
    if (source.Name().empty() && (described || !mayBeUnnamed)) {
        error = described ? "the file is damaged or cut short: it has no Attribute VB_Name line"
                          : "not a Visual Basic source file (no Attribute VB_Name line)";
        return std::nullopt;
    }
    source.codeStart = next < lines.size() ? static_cast<size_t>(lines[next].text.data() - source.bytes->data())
                                           : source.bytes->size();
    if (splitCode) source.code = CodeLinesFrom(lines, next);
    else source.codeUnsplit = true;
    return source;
}

}  // namespace

std::optional<ComponentSource> ComponentSource::Parse(std::string bytes, std::string& error, bool mayBeUnnamed) {
    return ParseSource(std::move(bytes), error, true, mayBeUnnamed);
}

std::optional<ComponentSource> ComponentSource::ParseLeavingCode(std::string bytes, std::string& error,
                                                                 bool mayBeUnnamed) {
    return ParseSource(std::move(bytes), error, false, mayBeUnnamed);
}

std::vector<CodeLine> ComponentSource::SplitCode(std::string_view code) { return CodeLinesFrom(SplitLineViews(code), 0); }

std::string ComponentSource::Serialize() const {
    std::string out;
    LineWriter writer(out, eol);
    writer.Raw(header);
    for (const SourceLine& line : attributes) writer.Line(line);
    if (codeUnsplit) writer.Raw(std::string_view(*bytes).substr(codeStart));
    else WriteCodeLines(writer, code);
    return out;
}

void WriteCodeLines(LineWriter& writer, const std::vector<CodeLine>& code) { WriteLines(writer, code); }

void WriteCodeLines(LineWriter& writer, const LineStore& code) { WriteLines(writer, code); }

std::string ComponentSource::Name() const {
    for (const SourceLine& line : attributes) {
        if (!EqualsNoCase(AttributeName(line.text), "VB_Name")) continue;
        size_t open = line.text.find('"');
        size_t close = open == std::string::npos ? open : line.text.find('"', open + 1);
        if (close != std::string::npos) return line.text.substr(open + 1, close - open - 1);
    }
    return {};
}

}  // namespace vbide
