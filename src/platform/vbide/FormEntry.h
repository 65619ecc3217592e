#pragma once
// One item inside a `Begin ... End` block of a form file: a property line, a `BeginProperty ...
// EndProperty` group, a nested control block, or any other line, kept as read.
//
// An entry read from a file keeps its line (`raw`, with its line ending) and is written back
// from it; an entry that was changed or added has an empty `raw` and is written the way the IDE
// writes it from its name, value and comment.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vbide {

class FormObject;

struct FormEntry {
    enum class Kind { Property, Group, Object, Other };

    Kind kind = Kind::Other;
    std::string raw;      // the line as read, with its ending; empty once rewritten
    std::string indent;   // the spaces in front of the line
    std::string name;     // property or group name
    std::string value;    // property value as written ("Form1" with its quotes, 120, &H8000000F&)
    std::string comment;  // the comment after the value, from its apostrophe ("'True")
    std::string tail;     // Group: what follows the group name on its first line (its GUID)
    std::string endRaw;   // Group: the EndProperty line as read
    std::vector<FormEntry> entries;      // Group: its members
    std::shared_ptr<FormObject> object;  // Object: the nested block

    bool IsProperty() const { return kind == Kind::Property; }
    bool IsGroup() const { return kind == Kind::Group; }
    bool IsObject() const { return kind == Kind::Object; }

    // A new property line or group, written the IDE's way.
    static FormEntry Property(std::string indent, std::string name, std::string value, std::string comment = {});
    static FormEntry Group(std::string indent, std::string name, std::string tail);

    // Appends the entry's text; lines written anew end with `eol`.
    void Write(std::string& out, std::string_view eol) const;
};

}  // namespace vbide
