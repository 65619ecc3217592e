/*
 * Edits nested groups inside a control's entry tree, where a group is known by its path of names
 * and no pointer to an entry is kept between calls. Reads go through Find, which gives null when a
 * step of the path is absent; SetValue, SetPicture, Add and RemoveItem go through Ensure, which
 * creates the absent steps and raises once the control has left its form. Edits end in Changed,
 * which notifies the form. Items of a collection are ordinary nested groups whose names are built
 * from the spec's item name and a number, with the count kept in a member beside them.
 */
#include "platform/vbide/PropertyGroup.h"

#include <algorithm>

#include "platform/vb/Error.h"
#include "platform/vbide/AnsiText.h"
#include "platform/vbide/FormObject.h"
#include "platform/vbide/PropertyCodec.h"
#include "platform/vbide/VBControl.h"
#include "platform/vbide/VBForm.h"

namespace vbide {

namespace {

bool IsNamed(const FormEntry& entry) { return entry.IsProperty() || entry.IsGroup(); }

// Finds the first property or group of that name in any letter case. Both kinds share one set of
// names, so callers check which kind they got.
std::vector<FormEntry>::iterator NamedEntry(std::vector<FormEntry>& entries, std::string_view name) {
    return std::find_if(entries.begin(), entries.end(),
                        [&](const FormEntry& e) { return IsNamed(e) && EqualsNoCase(e.name, name); });
}

FormEntry* FindGroup(std::vector<FormEntry>& entries, std::string_view name) {
    auto it = NamedEntry(entries, name);
    return it != entries.end() && it->IsGroup() ? &*it : nullptr;
}

}  // namespace

PropertyGroup::PropertyGroup(std::shared_ptr<VBControl> control, std::vector<std::string> path,
                             std::vector<std::string> classIds, GroupSpec collection)
    : control_(std::move(control)), path_(std::move(path)), classIds_(std::move(classIds)),
      collection_(std::move(collection)) {}

// The first step is looked up in the control's node, the later ones in the entries of the group
// before. The pointer is good only until the entries around it are changed.
FormEntry* PropertyGroup::Find() const {
    FormEntry* group = control_->Node()->Find(path_.front());
    if (!group || !group->IsGroup()) return nullptr;
    for (std::size_t i = 1; i < path_.size() && group; ++i) group = FindGroup(group->entries, path_[i]);
    return group;
}

FormEntry& PropertyGroup::Ensure() {
    if (!control_->Designer()) vb::Raise(vb::err::ObjectVariableNotSet, "The control is no longer on its form");
    FormObject& node = *control_->Node();
    FormEntry* group = node.Find(path_.front());
    // A first step that is absent, or is there but not as a group, is set on the node with the
    // first class id; deeper steps take the class id at their own index, so classIds_ must be as
    // long as path_.
    if (!group || !group->IsGroup()) group = &node.SetGroup(path_.front(), classIds_.front());
    for (std::size_t i = 1; i < path_.size(); ++i) {
        FormEntry* nested = FindGroup(group->entries, path_[i]);
        if (!nested) {
            group->entries.push_back(FormEntry::Group(group->indent + "   ", path_[i], classIds_[i]));
            // Taken after push_back, since growing the vector may move its entries.
            nested = &group->entries.back();
        }
        group = nested;
    }
    return *group;
}

void PropertyGroup::Changed() const {
    if (VBForm* form = control_->Designer()) form->Changed();
}

std::vector<std::string> PropertyGroup::Names() const {
    std::vector<std::string> names;
    if (FormEntry* group = Find())
        for (const FormEntry& entry : group->entries)
            if (IsNamed(entry)) names.push_back(entry.name);
    return names;
}

const FormEntry* PropertyGroup::Member(std::string_view name) const {
    FormEntry* group = Find();
    if (!group) return nullptr;
    auto it = NamedEntry(group->entries, name);
    return it == group->entries.end() || !it->IsProperty() ? nullptr : &*it;
}

PropertyValue PropertyGroup::Value(std::string_view name) const {
    const FormEntry* member = Member(name);
    // No spec is known for members, so the kind is guessed from the text; a member that is absent
    // gives Empty.
    return member ? DecodeProperty(nullptr, member->value) : PropertyValue();
}

void PropertyGroup::SetValue(std::string_view name, const PropertyValue& value) {
    // Encoding comes before Ensure so that a value which cannot be encoded raises before any group
    // is created.
    EncodedProperty encoded = EncodeProperty(nullptr, value);
    FormEntry& group = Ensure();
    auto it = NamedEntry(group.entries, name);
    if (it != group.entries.end() && it->IsGroup())
        vb::Raise(vb::err::InvalidPropertyValue, "'" + std::string(name) + "' is a group");
    if (it != group.entries.end()) {
        // An equal value leaves the entry, with its raw text, as it was. When value or comment
        // differs, raw is cleared so that it cannot disagree with them.
        if (it->value != encoded.value || it->comment != encoded.comment) {
            it->value = std::move(encoded.value);
            it->comment = std::move(encoded.comment);
            it->raw.clear();
        }
    } else {
        // The count member goes to the very front. Other new members go before the first nested
        // group or object, or at the end when there is none.
        const bool isCount = !collection_.countName.empty() && EqualsNoCase(name, collection_.countName);
        auto place = isCount ? group.entries.begin()
                             : std::find_if(group.entries.begin(), group.entries.end(),
                                            [](const FormEntry& e) { return e.IsGroup() || e.IsObject(); });
        group.entries.insert(place, FormEntry::Property(group.indent + "   ", std::string(name), std::move(encoded.value),
                                                        std::move(encoded.comment)));
    }
    Changed();
}

bool PropertyGroup::Remove(std::string_view name) {
    FormEntry* group = Find();
    if (!group) return false;
    auto it = NamedEntry(group->entries, name);
    if (it == group->entries.end()) return false;
    group->entries.erase(it);
    Changed();
    return true;
}

// Goes by the group's own name, the last step of the path, so an item named ListImage3 qualifies.
bool PropertyGroup::HoldsListImages() const { return StartsWithNoCase(Name(), "ListImage"); }

std::string PropertyGroup::Picture(std::string_view name) const {
    const FormEntry* member = Member(name);
    if (!member || !control_->Designer()) return {};
    return control_->Designer()->CompanionPicture(member->value, HoldsListImages());
}

void PropertyGroup::SetPicture(std::string_view name, std::string_view picture) {
    VBForm* form = control_->Designer();
    if (!form) vb::Raise(vb::err::ObjectVariableNotSet, "The control is no longer on its form");
    // Clearing goes through Remove, which creates nothing when the group or member is absent.
    if (picture.empty()) {
        Remove(name);
        return;
    }
    // An image list's entry is read at fixed places by whoever reads it: always the one form.
    const PictureForm kind = HoldsListImages() ? PictureForm::ClassIdRecord
                                               : form->PictureFormFor(*control_->Node(), Member(name));
    const std::string reference = form->StoreCompanionPicture(picture, kind);
    FormEntry& group = Ensure();
    auto it = NamedEntry(group.entries, name);
    if (it != group.entries.end()) {
        it->value = reference;
        it->comment.clear();
        it->raw.clear();
    } else {
        auto place = std::find_if(group.entries.begin(), group.entries.end(), [](const FormEntry& e) { return e.IsGroup(); });
        group.entries.insert(place, FormEntry::Property(group.indent + "   ", std::string(name), reference));
    }
    Changed();
}

// Only extends the path and writes nothing; the entry appears when a member of the new group is
// set. No collection spec is passed on, so Count raises on the result.
PropertyGroup PropertyGroup::Group(std::string_view name, std::string classId) const {
    std::vector<std::string> path = path_;
    path.emplace_back(name);
    std::vector<std::string> classIds = classIds_;
    classIds.push_back(std::move(classId));
    return {control_, std::move(path), std::move(classIds)};
}

std::string PropertyGroup::ItemName(long index) const { return collection_.itemName + std::to_string(index); }

long PropertyGroup::Count() const {
    if (collection_.countName.empty()) vb::Raise(vb::err::InvalidProcedureCall, "'" + Name() + "' holds no items");
    const PropertyValue count = Value(collection_.countName);
    // A collection with no count member, or one not yet written, counts as empty.
    return std::holds_alternative<std::monostate>(count) ? 0 : PropertyLong(count);
}

PropertyGroup PropertyGroup::Item(long index) const {
    // Checked against the count member, not against the entries, so the group returned may not
    // exist yet.
    if (index < 1 || index > Count()) vb::Raise(vb::err::SubscriptOutOfRange);
    return Group(ItemName(index), collection_.itemClassId);
}

PropertyGroup PropertyGroup::Add() {
    const long count = Count() + 1;
    // The count is written first, which also creates the collection when it is absent. With two
    // items, 3 is stored and the new item's name ends in 3.
    SetValue(collection_.countName, count);
    PropertyGroup item = Group(ItemName(count), collection_.itemClassId);
    // Writes the item at once; otherwise the count would include an item with no entry until a
    // member was set.
    item.Ensure();
    return item;
}

void PropertyGroup::RemoveItem(long index) {
    const long count = Count();
    if (index < 1 || index > count) vb::Raise(vb::err::SubscriptOutOfRange);
    FormEntry& group = Ensure();
    group.entries.erase(NamedEntry(group.entries, ItemName(index)));
    // Runs upwards so that each new name is already free. After item 2 of 4 is removed, 3 becomes
    // 2 and then 4 becomes 3; the other way round, two items would be named 3 for a time and the
    // lookup by name would find the first.
    for (long later = index + 1; later <= count; ++later) {
        FormEntry* item = FindGroup(group.entries, ItemName(later));
        if (!item) continue;
        item->name = ItemName(later - 1);
        item->raw.clear();
    }
    SetValue(collection_.countName, count - 1);
}

}  // namespace vbide
