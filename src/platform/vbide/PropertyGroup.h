#pragma once
// A `BeginProperty <Name> {class id} ... EndProperty` group of a control's block (a toolbar's
// buttons, an image list's images, one tab), read and edited through the control: its member
// properties by name, its nested groups and, for the collection groups of the common controls,
// its items (`Tab1`, `Tab2` ...) with the count member (`NumTabs`) kept in step.
//
// A group is found again by its path at each call, so it stays valid while the control changes.
// A group the block does not hold reads as empty and is written, with its class id, when one of
// its members is set. New members stand after the others and ahead of nested groups; the count
// member stands first. Pictures are stored in the form's binary companion (an image list's
// entries in the form of its records).
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/vbide/ControlClass.h"
#include "platform/vbide/PropertyValue.h"

namespace vbide {

struct FormEntry;
class VBControl;

class PropertyGroup {
public:
    // `classIds` holds the class id of each group along `path`, used when one must be written.
    PropertyGroup(std::shared_ptr<VBControl> control, std::vector<std::string> path, std::vector<std::string> classIds,
                  GroupSpec collection = {});

    const std::string& Name() const { return path_.back(); }
    bool Exists() const { return Find() != nullptr; }
    // The names of the members and nested groups, in file order.
    std::vector<std::string> Names() const;
    // A member's value; Empty when the group does not hold it.
    PropertyValue Value(std::string_view name) const;
    void SetValue(std::string_view name, const PropertyValue& value);
    // Removes a member or nested group; false when there was none.
    bool Remove(std::string_view name);
    // The bytes of the picture a member points at; "" when it holds none.
    std::string Picture(std::string_view name) const;
    // Stores the picture in the companion and points the member at it; "" clears the member. An
    // image list's entry is stored as one (PictureForm::ClassIdRecord), any other picture in the
    // form VBForm::PictureFormFor gives.
    void SetPicture(std::string_view name, std::string_view picture);
    // A nested group; `classId` is written when it is created.
    PropertyGroup Group(std::string_view name, std::string classId = {}) const;

    // For a collection group: the number of items, item `index` (from 1), a new last item, and
    // removing an item (the later ones move down and are renamed).
    long Count() const;
    PropertyGroup Item(long index) const;
    PropertyGroup Add();
    void RemoveItem(long index);

private:
    FormEntry* Find() const;
    FormEntry& Ensure();
    // The member's property line; nullptr when the group does not hold it.
    const FormEntry* Member(std::string_view name) const;
    void Changed() const;
    bool HoldsListImages() const;
    std::string ItemName(long index) const;

    std::shared_ptr<VBControl> control_;
    std::vector<std::string> path_;
    std::vector<std::string> classIds_;
    GroupSpec collection_;
};

}  // namespace vbide
