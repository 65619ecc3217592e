/*
 * Gives the common controls' live objects their shared access to the designer control they stand
 * for. Reads pass through Control(), which turns the weak reference into a usable control or
 * raises, so nothing is cached here and each call sees the control's current state. TextOf and
 * CheckIndex use no control at all.
 */
#include "platform/vbide/ControlObject.h"

#include "platform/vb/Error.h"
#include "platform/vbide/AnsiText.h"
#include "platform/vbide/Properties.h"
#include "platform/vbide/VBControl.h"
#include "platform/vbide/VBForm.h"

namespace vbide {

std::shared_ptr<VBControl> ControlObject::Control() const {
    // A control can outlive its place on the form while someone still holds it, so an expired
    // reference and a missing designer both raise.
    std::shared_ptr<VBControl> control = control_.lock();
    if (!control || !control->Designer())
        vb::Raise(vb::err::ObjectVariableNotSet, "The " + (control ? control->ClassName() : std::string("control")) +
                                                     " is no longer on its form");
    return control;
}

PropertyValue ControlObject::Value(const std::string& name) const {
    std::shared_ptr<VBControl> control = Control();
    return control->HasProperty(name) ? control->Value(name) : PropertyValue();
}

PropertyGroup ControlObject::Items(const char* group) const { return Control()->Properties().Item(group).Group(); }

std::string ControlObject::TextOf(const PropertyValue& value) {
    return std::holds_alternative<std::monostate>(value) ? std::string() : PropertyText(value);
}

void ControlObject::CheckIndex(long index, long count) {
    constexpr long IndexOutOfBounds = 35600;
    // Indexes are 1-based: with a count of 0, even index 1 raises.
    if (index < 1 || index > count) vb::Raise(IndexOutOfBounds, "Index out of bounds");
}

std::shared_ptr<VBControl> ControlObject::NamedImageList() const {
    const std::string name = TextOf(Value("ImageList"));
    if (name.empty()) return nullptr;
    // Elements of a control array share one name, so only a control whose index is -1 can match.
    for (const auto& control : Control()->Designer()->AllControls())
        if (EqualsNoCase(control->Name(), name) && control->Index() == -1) return control;
    return nullptr;
}

}  // namespace vbide
