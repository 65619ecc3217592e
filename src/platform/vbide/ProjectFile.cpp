#include "platform/vbide/ProjectFile.h"

#include <array>

#include "platform/vbide/AnsiText.h"

namespace vbide {

namespace {

// The order in which the IDE writes the entries that come in groups. References and control
// libraries are one group: one sequence in the order of the project's References list, which is
// the priority between libraries that define one name.
struct Group {
    std::string_view key;
    int rank;
};
constexpr std::array<Group, 12> kGroupOrder = {{{"Type", 0},        {"Reference", 1},    {"Object", 1},
                                                {"Form", 2},        {"Module", 3},       {"Class", 4},
                                                {"UserControl", 5}, {"PropertyPage", 6}, {"UserDocument", 7},
                                                {"Designer", 8},    {"RelatedDoc", 9},   {"ResFile32", 10}}};

int GroupRank(std::string_view key) {
    for (const Group& group : kGroupOrder)
        if (EqualsNoCase(group.key, key)) return group.rank;
    return -1;
}

}  // namespace

ProjectFile ProjectFile::Parse(std::string_view bytes) {
    ProjectFile file;
    std::vector<SourceLine> lines = SplitSourceLines(bytes);
    file.eol_ = DominantEol(lines);
    file.lines_.assign(std::make_move_iterator(lines.begin()), std::make_move_iterator(lines.end()));
    return file;
}

ProjectFile ProjectFile::Create(std::initializer_list<std::string> entries) {
    ProjectFile file;
    for (const std::string& entry : entries) file.lines_.push_back({entry, Eol::CrLf});
    file.changed_ = true;
    return file;
}

std::string ProjectFile::Serialize() const {
    std::string out;
    LineWriter writer(out, eol_);
    for (const SourceLine& line : lines_) writer.Line(line);
    return out;
}

bool ProjectFile::IsSection(const SourceLine& line) { return TrimBlanks(line.text).starts_with("["); }

std::string ProjectFile::KeyOf(const SourceLine& line) {
    size_t equals = line.text.find('=');
    return equals == std::string::npos ? std::string() : std::string(TrimBlanks(line.text.substr(0, equals)));
}

std::optional<std::string> ProjectFile::Value(std::string_view key) {
    std::optional<std::string> found;
    ForEachEntry([&](Line, std::string_view k, std::string_view v) {
        if (!found && EqualsNoCase(TrimBlanks(k), key)) found = std::string(v);
    });
    return found;
}

ProjectFile::Line ProjectFile::EndOfEntries() {
    Line line = lines_.begin();
    while (line != lines_.end() && !IsSection(*line)) ++line;
    // Blank lines that separate the entries from the first section stay before it.
    while (line != lines_.begin() && line != lines_.end() && TrimBlanks(std::prev(line)->text).empty()) --line;
    return line;
}

void ProjectFile::SetValue(std::string_view key, std::string_view value) {
    std::string text = std::string(key) + "=" + std::string(value);
    std::optional<Line> existing;
    ForEachEntry([&](Line line, std::string_view k, std::string_view) {
        if (!existing && EqualsNoCase(TrimBlanks(k), key)) existing = line;
    });
    if (existing) Replace(*existing, std::move(text));
    else Insert(key, value);
}

ProjectFile::Line ProjectFile::Insert(std::string_view key, std::string_view value) {
    int rank = GroupRank(key);
    Line position = EndOfEntries();
    if (rank >= 0) {
        // After the last entry of this group or of a group before it; first when there is none.
        std::optional<Line> after;
        ForEachEntry([&](Line line, std::string_view k, std::string_view) {
            int other = GroupRank(TrimBlanks(k));
            if (other >= 0 && other <= rank) after = line;
        });
        position = after ? std::next(*after) : lines_.begin();
    }
    changed_ = true;
    return lines_.insert(position, {std::string(key) + "=" + std::string(value), eol_});
}

void ProjectFile::Replace(Line line, std::string text) {
    if (line->text == text) return;
    line->text = std::move(text);
    changed_ = true;
}

void ProjectFile::Erase(Line line) {
    lines_.erase(line);
    changed_ = true;
}

}  // namespace vbide
