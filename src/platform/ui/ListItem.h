#pragma once
// An entry of a list view (ListItems): its text, Key, Tag, SubItems (the texts of columns 2 and
// on), icons (an image list's index or key, as text) and selection.
#include <any>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/KeyedList.h"

namespace ui {

class ListView;

class ListItem : public KeyedItem {
public:
    void Init(std::string text, std::string icon = {}, std::string smallIcon = {});

    const std::string& Text() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }
    // Column `index` + 1; raises 380 for an index below 1 or beyond the list's last column.
    std::string SubItems(int index) const;
    void SetSubItems(int index, std::string text);
    const std::string& Icon() const { return icon_; }
    void SetIcon(std::string icon) { icon_ = std::move(icon); }
    const std::string& SmallIcon() const { return smallIcon_; }
    void SetSmallIcon(std::string smallIcon) { smallIcon_ = std::move(smallIcon); }
    bool Checked() const { return checked_; }
    void SetChecked(bool checked) { checked_ = checked; }
    bool Ghosted() const { return ghosted_; }
    void SetGhosted(bool ghosted) { ghosted_ = ghosted; }

    // Whether the entry is selected; selecting it from code makes it the list's SelectedItem
    // (raising nothing, as in VB).
    bool Selected() const { return selected_; }
    void SetSelected(bool selected);
    bool EnsureVisible() const { return true; }
    // The colour the entry's text is drawn in: its own when one was set, else the list's.
    long ForeColor() const;
    // Raises 380 for a value that is no colour.
    void SetForeColor(long color);
    // An object the entry's Tag holds (VB's Tag is a Variant and may hold an object): empty
    // until one is set; a null pointer held stands for Nothing.
    const std::any& TagObject() const { return tagObject_; }
    void SetTagObject(std::any object) { tagObject_ = std::move(object); }

private:
    friend class ListView;
    void CheckSubItem(int index) const;

    ListView* owner_ = nullptr;
    std::string text_;
    std::vector<std::string> subItems_;
    std::string icon_;
    std::string smallIcon_;
    bool checked_ = false;
    bool ghosted_ = false;
    bool selected_ = false;
    std::optional<long> foreColor_;
    std::any tagObject_;
};

}  // namespace ui
