#pragma once
// A control's design-time properties as the Properties window lists them, and one of them.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/vbide/PropertyGroup.h"
#include "platform/vbide/PropertyValue.h"

namespace vbide {

class StdFont;
class VBControl;

class Property {
public:
    Property(std::shared_ptr<VBControl> control, std::string name)
        : control_(std::move(control)), name_(std::move(name)) {}

    const std::string& Name() const { return name_; }
    PropertyValue Value() const;
    void SetValue(const PropertyValue& value);
    // The object of an object property (the Font); error 91 for any other property.
    std::shared_ptr<StdFont> Object() const;
    // The group of a property written as a `BeginProperty` group (a toolbar's "Buttons"); error
    // 91 for any other property.
    PropertyGroup Group() const;
    // The picture a picture property points at in the binary companion ("" for none), and
    // storing one there (the bytes of a picture file; "" clears the property).
    std::string Picture() const;
    void SetPicture(std::string_view picture);

private:
    std::shared_ptr<VBControl> control_;
    std::string name_;
};

class Properties {
public:
    explicit Properties(std::shared_ptr<VBControl> control) : control_(std::move(control)) {}

    long Count() const;
    // By name in any letter case; error 9 for a property the control does not have.
    vbide::Property Item(std::string_view name) const;
    // By position, from 1.
    vbide::Property Item(long position) const;
    vbide::Property operator()(std::string_view name) const { return Item(name); }

    std::vector<vbide::Property> Items() const;

private:
    std::shared_ptr<VBControl> control_;
};

}  // namespace vbide
