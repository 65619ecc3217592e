#pragma once
// The lines of a project file (.vbp), every one kept in its order with its own ending. Lines
// before the first "[section]" line are the project's `Key=Value` entries; the model reads them
// and changes only the lines it must (a component, reference or toolbox entry added or removed,
// the name changed), so the file is written back unchanged but for that.
#include <list>
#include <optional>
#include <string>
#include <string_view>

#include "platform/vbide/SourceLine.h"

namespace vbide {

class ProjectFile {
public:
    using Line = std::list<SourceLine>::iterator;

    static ProjectFile Parse(std::string_view bytes);
    // A new project file with the given entries, CR LF endings.
    static ProjectFile Create(std::initializer_list<std::string> entries);
    std::string Serialize() const;

    // Entry lines, in file order, up to the first section.
    template <class Visit>
    void ForEachEntry(Visit&& visit) {
        for (Line line = lines_.begin(); line != lines_.end() && !IsSection(*line); ++line) {
            size_t equals = line->text.find('=');
            if (equals == std::string::npos) continue;
            visit(line, std::string_view(line->text).substr(0, equals),
                  std::string_view(line->text).substr(equals + 1));
        }
    }
    // The first entry's value, or nothing.
    std::optional<std::string> Value(std::string_view key);
    // Replaces the first entry of `key`, or adds one.
    void SetValue(std::string_view key, std::string_view value);
    // Adds `key=value` after the entries of its group (component, reference and toolbox entries
    // keep the order the IDE writes them in) and returns its line.
    Line Insert(std::string_view key, std::string_view value);
    void Replace(Line line, std::string text);
    void Erase(Line line);

    bool Changed() const { return changed_; }
    void ClearChanged() { changed_ = false; }

    static std::string KeyOf(const SourceLine& line);

private:
    static bool IsSection(const SourceLine& line);
    Line EndOfEntries();

    std::list<SourceLine> lines_;
    Eol eol_ = Eol::CrLf;
    bool changed_ = false;
};

}  // namespace vbide
