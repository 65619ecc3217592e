/*
 * Reads and changes the font of a control's form node. Reading merges the `Font` groups from the
 * outermost container down to the node, so an attribute a group lacks comes from the nearest
 * container that has it. The setters go through Apply, which takes the merged font, changes it and
 * then writes a full group or removes it. No values are cached here, so each read walks the nodes
 * again.
 */
#include "platform/vbide/StdFont.h"

#include "platform/vb/Conversion.h"
#include "platform/vb/Error.h"
#include "platform/vb/Strings.h"
#include "platform/vbide/FormObject.h"
#include "platform/vbide/PropertyCodec.h"
#include "platform/vbide/VBControl.h"
#include "platform/vbide/VBForm.h"

namespace vbide {

namespace {

constexpr const char* kStdFontClass = "{0BE35203-8F91-11CE-9DE3-00AA004BB851}";

const FormEntry* FontProperty(const FormEntry& group, std::string_view name) {
    for (const FormEntry& entry : group.entries)
        if (entry.IsProperty() && vb::StrComp(entry.name, name, vb::CompareMethod::Text) == 0) return &entry;
    return nullptr;
}

// `values` arrives holding the container's font, and an attribute missing from the group keeps
// that value.
FontValues Read(const FormEntry& group, FontValues values) {
    if (const FormEntry* e = FontProperty(group, "Name")) values.name = Unquote(e->value);
    if (const FormEntry* e = FontProperty(group, "Size")) values.size = vb::Val(e->value);
    if (const FormEntry* e = FontProperty(group, "Charset")) values.charset = static_cast<long>(vb::Val(e->value));
    if (const FormEntry* e = FontProperty(group, "Weight")) values.weight = static_cast<long>(vb::Val(e->value));
    if (const FormEntry* e = FontProperty(group, "Underline")) values.underline = vb::Val(e->value) != 0;
    if (const FormEntry* e = FontProperty(group, "Italic")) values.italic = vb::Val(e->value) != 0;
    if (const FormEntry* e = FontProperty(group, "Strikethrough")) values.strikethrough = vb::Val(e->value) != 0;
    return values;
}

void Write(FormObject& node, const FontValues& values) {
    FormEntry& group = node.SetGroup("Font", kStdFontClass);
    const std::string indent = group.indent + "   ";
    auto flag = [&](const char* name, bool on) {
        group.entries.push_back(FormEntry::Property(indent, name, on ? "-1" : "0", on ? "'True" : "'False"));
    };
    group.entries.push_back(FormEntry::Property(indent, "Name", Quote(values.name)));
    group.entries.push_back(FormEntry::Property(indent, "Size", SingleText(values.size)));
    group.entries.push_back(FormEntry::Property(indent, "Charset", std::to_string(values.charset)));
    group.entries.push_back(FormEntry::Property(indent, "Weight", std::to_string(values.weight)));
    flag("Underline", values.underline);
    flag("Italic", values.italic);
    flag("Strikethrough", values.strikethrough);
}

}  // namespace

FontValues StdFont::Effective(const FormObject& node) {
    // The recursion ends at the node without a parent, which starts from the FontValues defaults.
    // With Size 12 on a form and only Italic in a label's group, the label gets size 12 and
    // italic.
    const FontValues inherited = node.Parent() ? Effective(*node.Parent()) : FontValues{};
    const FormEntry* group = node.Find("Font");
    return group && group->IsGroup() ? Read(*group, inherited) : inherited;
}

FontValues StdFont::Values() const { return Effective(*control_->Node()); }

template <class Change>
void StdFont::Apply(Change change) {
    FormObject& node = *control_->Node();
    FontValues values = Values();
    change(values);
    // Tested before anything is written, so setting a value already shown neither creates a group
    // nor reports a change to the form.
    if (values == Values()) return;
    const FontValues container = node.Parent() ? Effective(*node.Parent()) : FontValues{};
    // A node without a parent has nothing to inherit, so its group stays even when it equals the
    // defaults.
    if (values == container && node.Parent()) {
        node.Remove("Font");
    } else {
        // All seven attributes are written, so later changes to the container's font no longer
        // reach this node.
        Write(node, values);
    }
    if (VBForm* form = control_->Designer()) form->Changed();
}

void StdFont::SetName(const std::string& name) { Apply([&](FontValues& v) { v.name = name; }); }
// The negated test also refuses NaN, and it runs before Apply so that a refused size changes
// nothing.
void StdFont::SetSize(double size) {
    // The IDE takes sizes above 0 up to 2048 points.
    if (!(size > 0 && size <= 2048)) vb::Raise(vb::err::InvalidPropertyValue, "Invalid font size");
    Apply([&](FontValues& v) { v.size = static_cast<float>(size); });
}
void StdFont::SetBold(bool bold) { Apply([&](FontValues& v) { v.weight = bold ? 700 : 400; }); }
void StdFont::SetItalic(bool italic) { Apply([&](FontValues& v) { v.italic = italic; }); }
void StdFont::SetUnderline(bool underline) { Apply([&](FontValues& v) { v.underline = underline; }); }
void StdFont::SetStrikethrough(bool strikethrough) {
    Apply([&](FontValues& v) { v.strikethrough = strikethrough; });
}

}  // namespace vbide
