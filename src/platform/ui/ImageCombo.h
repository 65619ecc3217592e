#pragma once
// VB's ImageCombo: keyed ComboItems with pictures, an editable text (unless Locked) and the
// selected item. A new selection, from code (SelectedItem, ComboItem.Selected) or by the user's
// choice, puts the item's text in Text and raises Click; choosing the selected item again raises
// nothing. Typing raises Change.
#include <vector>

#include "platform/ui/ComboItem.h"
#include "platform/ui/Control.h"
#include "platform/ui/EditText.h"
#include "platform/ui/KeyedList.h"

namespace ui {

class ImageCombo : public Control {
public:
    ImageCombo();
    std::string TypeName() const override { return "ImageCombo"; }
    bool CanFocus() const override { return true; }

    KeyedList<ComboItem>& ComboItems() { return items_; }
    const KeyedList<ComboItem>& ComboItems() const { return items_; }
    Control* ImageList() const { return imageList_; }
    void SetImageList(Control* imageList) { imageList_ = imageList; }
    bool Locked() const { return locked_; }
    void SetLocked(bool locked) { locked_ = locked; }

    ComboItem* SelectedItem() const { return selected_; }
    // An item of another combo raises 380.
    void SetSelectedItem(ComboItem* item);
    const std::string& Text() const { return edit_.Text(); }
    void SetText(std::string text);

    // User actions.
    void ChooseItem(ComboItem& item);
    bool TypeCharacter(int keyAscii) override;

    std::string Describe() const override;
    std::vector<std::string> DescribeItems() const override;

    Event<> OnChange;

private:
    friend class ComboItem;

    KeyedList<ComboItem> items_;
    Control* imageList_ = nullptr;
    bool locked_ = false;
    ComboItem* selected_ = nullptr;
    EditText edit_;
};

}  // namespace ui
