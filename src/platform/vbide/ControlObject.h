#pragma once
// The live object behind a designer control (VBControl::ControlObject), for the common controls
// whose items code reads or edits at design time: a TabStrip's tabs, an ImageList's pictures, a
// Toolbar's buttons (read only: nothing edits them). Each reads the control's block as it stands
// and writes every change straight back into it, so the form saves what code set; it is the same
// object for as long as the designer holds the control. A control no longer on its form raises 91.
#include <memory>
#include <string>

#include "platform/vbide/PropertyGroup.h"
#include "platform/vbide/PropertyValue.h"

namespace vbide {

class VBControl;

class ControlObject {
public:
    explicit ControlObject(std::weak_ptr<VBControl> control) : control_(std::move(control)) {}
    virtual ~ControlObject() = default;

    // A design-time property of the control, Empty when unset.
    PropertyValue Value(const std::string& name) const;
    // A member's text; "" when the group does not hold it.
    static std::string TextOf(const PropertyValue& value);

protected:
    std::shared_ptr<VBControl> Control() const;
    // The collection group of the control's bag ("Tabs", "Images", "Buttons").
    PropertyGroup Items(const char* group) const;
    // Raises 35600 (index out of bounds) unless `index` is 1 to `count`.
    static void CheckIndex(long index, long count);
    // The designer control an image-list property ("ImageList") names; nullptr for none.
    std::shared_ptr<VBControl> NamedImageList() const;

private:
    std::weak_ptr<VBControl> control_;
};

}  // namespace vbide
