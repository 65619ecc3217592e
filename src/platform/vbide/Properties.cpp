/*
 * Passes reads and writes on to the control under a stored property name, so a handle holds no
 * value of its own and shows whatever the control has at that moment. The list side builds such
 * handles from the control's PropertyNames, by name, by position or all at once. Each handle
 * shares ownership of the control and so keeps it alive.
 */
#include "platform/vbide/Properties.h"

#include "platform/vb/Error.h"
#include "platform/vb/Strings.h"
#include "platform/vbide/ControlClass.h"
#include "platform/vbide/FormObject.h"
#include "platform/vbide/StdFont.h"
#include "platform/vbide/VBControl.h"

namespace vbide {

PropertyValue Property::Value() const { return control_->Value(name_); }

void Property::SetValue(const PropertyValue& value) { control_->SetValue(name_, value); }

std::shared_ptr<StdFont> Property::Object() const {
    const PropertySpec* spec = control_->Class().Property(name_);
    if (!spec || spec->type != PropertyType::Font) vb::Raise(vb::err::ObjectVariableNotSet);
    return control_->Font();
}

PropertyGroup Property::Group() const {
    const PropertySpec* spec = control_->Class().Property(name_);
    // A group the class declares is handed out even when the block has no entry for it yet. The
    // fallback below needs an existing entry and passes no collection spec, so Count, Item and Add
    // raise on its result.
    if (spec && spec->type == PropertyType::Group) return {control_, {name_}, {spec->group.classId}, spec->group};
    const FormEntry* entry = control_->Node()->Find(name_);
    if (!entry || !entry->IsGroup()) vb::Raise(vb::err::ObjectVariableNotSet);
    return {control_, {name_}, {entry->tail}};
}

std::string Property::Picture() const { return control_->Picture(name_); }

void Property::SetPicture(std::string_view picture) { control_->SetPicture(name_, picture); }

long Properties::Count() const { return static_cast<long>(control_->PropertyNames().size()); }

vbide::Property Properties::Item(std::string_view name) const {
    // The handle takes the control's spelling of the name, not the caller's.
    for (const std::string& known : control_->PropertyNames())
        if (vb::StrComp(known, name, vb::CompareMethod::Text) == 0) return {control_, known};
    vb::Raise(vb::err::SubscriptOutOfRange);
}

vbide::Property Properties::Item(long position) const {
    const auto names = control_->PropertyNames();
    if (position < 1 || position > static_cast<long>(names.size())) vb::Raise(vb::err::SubscriptOutOfRange);
    return {control_, names[static_cast<std::size_t>(position - 1)]};
}

std::vector<vbide::Property> Properties::Items() const {
    std::vector<vbide::Property> items;
    for (const std::string& name : control_->PropertyNames()) items.emplace_back(control_, name);
    return items;
}

}  // namespace vbide
