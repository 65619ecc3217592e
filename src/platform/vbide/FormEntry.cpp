/*
 * Turns one entry of a form block back into text. Write copies a line that still has its text as
 * read and otherwise builds it from the entry's fields, so whoever changes a field must clear raw
 * for the change to reach the output. Nested blocks are handed to FormObject::Write, which calls
 * back here for its own entries, and groups recurse into their members.
 */
#include "platform/vbide/FormEntry.h"

#include "platform/vbide/FormObject.h"

namespace vbide {

namespace {

// The IDE lines property names up in a column: "Caption         =   ", "StartUpPosition =   ".
constexpr std::size_t kNameColumn = 16;

// "Caption" gets 9 blanks to reach column 16; a name of 16 characters or more gets one, so the
// equals sign stays apart from it.
std::string PaddedName(const std::string& name) {
    if (name.size() >= kNameColumn) return name + " ";
    return name + std::string(kNameColumn - name.size(), ' ');
}

// A True/False comment follows the value padded to four columns ("-1  'True", "0   'False");
// any other comment (an enumeration's name) follows two blanks ("3  'Windows Default").
std::string CommentGap(const std::string& value, const std::string& comment) {
    // The size test also keeps the unsigned subtraction from wrapping on long values.
    if ((comment == "'True" || comment == "'False") && value.size() < 3) return std::string(4 - value.size(), ' ');
    return "  ";
}

}  // namespace

FormEntry FormEntry::Property(std::string indent, std::string name, std::string value, std::string comment) {
    FormEntry entry;
    entry.kind = Kind::Property;
    entry.indent = std::move(indent);
    entry.name = std::move(name);
    entry.value = std::move(value);
    entry.comment = std::move(comment);
    return entry;
}

FormEntry FormEntry::Group(std::string indent, std::string name, std::string tail) {
    FormEntry entry;
    entry.kind = Kind::Group;
    entry.indent = std::move(indent);
    entry.name = std::move(name);
    entry.tail = std::move(tail);
    return entry;
}

void FormEntry::Write(std::string& out, std::string_view eol) const {
    switch (kind) {
        case Kind::Object:
            object->Write(out, eol);
            return;
        case Kind::Other:
            out += raw;
            return;
        case Kind::Property:
            if (!raw.empty()) {
                out += raw;
                return;
            }
            out += indent + PaddedName(name) + "=   " + value;
            if (!comment.empty()) out += CommentGap(value, comment) + comment;
            out += eol;
            return;
        case Kind::Group:
            // The first and last lines are kept or rebuilt separately, and members choose for
            // themselves, so a new tail leaves the other lines as read.
            if (!raw.empty()) {
                out += raw;
            } else {
                out += indent + "BeginProperty " + name + " ";
                if (!tail.empty()) out += tail + " ";
                out += eol;
            }
            for (const FormEntry& member : entries) member.Write(out, eol);
            if (!endRaw.empty()) {
                out += endRaw;
            } else {
                out += indent;
                out += "EndProperty";
                out += eol;
            }
            return;
    }
}

}  // namespace vbide
