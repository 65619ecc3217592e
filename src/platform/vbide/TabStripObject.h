#pragma once
// The live object of a designer TabStrip: its tabs, read from and written to the control's
// `BeginProperty Tabs` group (one `TabN` group a tab with `Caption`, `Key` and `Object.Tag`; an
// empty text is not written), its design-time properties, and the image list it names.
//
// Keys compare without regard to letter case; a key another tab has raises 35602 ("Key is not
// unique in collection") and changes nothing. Which tab is selected is the designer's state,
// not the form's: the first tab until code selects another, kept while the designer holds the
// control.
#include <memory>
#include <string>

#include "platform/vbide/ControlObject.h"

namespace vbide {

class VBControl;
class TabStripObject;

class TabObject {
public:
    TabObject(TabStripObject& strip, long index) : strip_(strip), index_(index) {}

    long Index() const { return index_; }
    std::string Caption() const;
    void SetCaption(const std::string& caption);
    std::string Key() const;
    void SetKey(const std::string& key);
    std::string Tag() const;
    void SetTag(const std::string& tag);
    bool Selected() const;
    // Selecting a tab unselects the others; unselecting the selected tab selects the first.
    void SetSelected(bool selected);

private:
    PropertyGroup Group() const;
    void SetText(const char* member, const std::string& text);

    TabStripObject& strip_;
    long index_;
};

class TabStripObject : public ControlObject {
public:
    static constexpr long KeyNotUnique = 35602;

    using ControlObject::ControlObject;

    long Count() const;
    // Tab `index` (from 1); 35600 (index out of bounds) for another.
    TabObject Item(long index);
    // A new last tab.
    TabObject Add(const std::string& key, const std::string& caption);
    // Removes tab `index`; the later tabs move down.
    void Remove(long index);
    void Clear();
    // The selected tab's index; 0 without tabs.
    long SelectedIndex() const;

    // The designer control of the image list the strip names; nullptr for none.
    std::shared_ptr<VBControl> ImageList() const { return NamedImageList(); }

private:
    friend class TabObject;
    PropertyGroup Tabs() const { return Items("Tabs"); }
    void CheckIndex(long index) const;
    void CheckKeyFree(const std::string& key, long except) const;

    long selected_ = 1;
};

}  // namespace vbide
