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
std::optional<size_t> DescriptionEnd(const std::vector<SourceLine>& lines) {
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

}  // namespace

bool IsAttributeLine(std::string_view text) {
    if (!text.starts_with("Attribute ")) return false;
    std::string_view name = AttributeName(text);
    size_t dot = name.find('.');
    std::string_view key = dot == std::string_view::npos ? name : name.substr(dot + 1);
    return StartsWithNoCase(key, "VB_");
}

std::optional<ComponentSource> ComponentSource::Parse(std::string_view bytes, std::string& error) {
    if (bytes.find('\0') != std::string_view::npos) {
        error = "not a Visual Basic source file (it holds binary data)";
        return std::nullopt;
    }
    std::vector<SourceLine> lines = SplitSourceLines(bytes);
    ComponentSource source;
    source.eol = DominantEol(lines);
    size_t next = 0;
    bool described = !lines.empty() && StartsWithNoCase(lines[0].text, "VERSION ");
    if (described) {
        std::optional<size_t> end = DescriptionEnd(lines);
        if (!end) {
            error = "the file is damaged or cut short: its Begin ... End description does not close";
            return std::nullopt;
        }
        LineWriter writer(source.header, source.eol);
        for (; next < *end; ++next) writer.Line(lines[next]);
    }
    for (; next < lines.size() && IsAttributeLine(lines[next].text); ++next)
        source.attributes.push_back(std::move(lines[next]));
    if (source.Name().empty()) {
        error = described ? "the file is damaged or cut short: it has no Attribute VB_Name line"
                          : "not a Visual Basic source file (no Attribute VB_Name line)";
        return std::nullopt;
    }
    for (; next < lines.size(); ++next) {
        SourceLine& line = lines[next];
        if (!source.code.empty() && IsAttributeLine(line.text))
            source.code.back().hidden.push_back(std::move(line));
        else
            source.code.push_back({std::move(line.text), line.eol, {}});
    }
    return source;
}

std::string ComponentSource::Serialize() const {
    std::string out;
    LineWriter writer(out, eol);
    writer.Raw(header);
    for (const SourceLine& line : attributes) writer.Line(line);
    WriteCodeLines(writer, code);
    return out;
}

void WriteCodeLines(LineWriter& writer, const std::vector<CodeLine>& code) {
    for (const CodeLine& line : code) {
        writer.Line(line.text, line.eol);
        for (const SourceLine& hidden : line.hidden) writer.Line(hidden);
    }
}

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
