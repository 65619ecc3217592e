/*
 * Edits the tabs of a strip directly in its property group, with no second list to keep in step. A
 * TabObject is only a strip reference and a position: it looks its group up again on each access,
 * and after a removal it means whichever tab now has that position. The selection lives in the
 * strip alone and is adjusted as tabs go.
 */
#include "platform/vbide/TabStripObject.h"

#include "platform/vb/Error.h"
#include "platform/vbide/AnsiText.h"
#include "platform/vbide/Properties.h"
#include "platform/vbide/VBControl.h"
#include "platform/vbide/VBForm.h"

namespace vbide {

namespace {

// TabObject does not derive from ControlObject, so its methods convert values through this
// function.
std::string TextOf(const PropertyValue& value) { return ControlObject::TextOf(value); }

}  // namespace

PropertyGroup TabObject::Group() const {
    strip_.CheckIndex(index_);
    return strip_.Tabs().Item(index_);
}

void TabObject::SetText(const char* member, const std::string& text) {
    PropertyGroup tab = Group();
    if (text.empty())
        tab.Remove(member);
    else
        tab.SetValue(member, text);
}

std::string TabObject::Caption() const { return TextOf(Group().Value("Caption")); }
void TabObject::SetCaption(const std::string& caption) { SetText("Caption", caption); }
std::string TabObject::Key() const { return TextOf(Group().Value("Key")); }

void TabObject::SetKey(const std::string& key) {
    // The tab's own index is left out, so setting the key it already has is allowed.
    strip_.CheckKeyFree(key, index_);
    SetText("Key", key);
}

std::string TabObject::Tag() const { return TextOf(Group().Value("Object.Tag")); }
void TabObject::SetTag(const std::string& tag) { SetText("Object.Tag", tag); }
bool TabObject::Selected() const { return strip_.SelectedIndex() == index_; }

void TabObject::SetSelected(bool selected) {
    strip_.CheckIndex(index_);
    if (selected)
        strip_.selected_ = index_;
    else if (Selected())
        strip_.selected_ = 1;
}

long TabStripObject::Count() const { return Tabs().Count(); }

void TabStripObject::CheckIndex(long index) const { ControlObject::CheckIndex(index, Count()); }

void TabStripObject::CheckKeyFree(const std::string& key, long except) const {
    if (key.empty()) return;
    PropertyGroup tabs = Tabs();
    for (long i = 1; i <= tabs.Count(); ++i)
        if (i != except && EqualsNoCase(TextOf(tabs.Item(i).Value("Key")), key))
            vb::Raise(KeyNotUnique, "Key is not unique in collection");
}

TabObject TabStripObject::Item(long index) {
    CheckIndex(index);
    return TabObject(*this, index);
}

TabObject TabStripObject::Add(const std::string& key, const std::string& caption) {
    // Indexes start at 1, so 0 exempts no tab. The check precedes the new group, so a duplicate
    // key leaves no half-made tab.
    CheckKeyFree(key, 0);
    PropertyGroup tab = Tabs().Add();
    if (!caption.empty()) tab.SetValue("Caption", caption);
    if (!key.empty()) tab.SetValue("Key", key);
    return TabObject(*this, Count());
}

void TabStripObject::Remove(long index) {
    CheckIndex(index);
    Tabs().RemoveItem(index);
    // The selection follows its tab down: with tab 3 selected, removing tab 1 gives 2. Removing
    // the selected last tab selects the one before it; removing a selected middle tab selects its
    // successor.
    if (selected_ > index || selected_ > Count()) selected_ = std::max(1L, selected_ - 1);
}

void TabStripObject::Clear() {
    while (Count() > 0) Remove(Count());
    selected_ = 1;
}

long TabStripObject::SelectedIndex() const {
    const long count = Count();
    return count == 0 ? 0 : std::min(selected_, count);
}

}  // namespace vbide
