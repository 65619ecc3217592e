#pragma once
// VB's ListView: ColumnHeaders and ListItems (keyed, 1-based), the views (0 icon, 1 small
// icon, 2 list, 3 report), the selected item, hit testing, and editing an item's label.
//
// The user's click on an item selects it and raises ItemClick, then Click; the arrow keys move
// the selection and raise ItemClick. Selecting from code (SelectedItem, ListItem.Selected)
// raises nothing, as in VB. Label editing: StartLabelEdit raises BeforeLabelEdit (which can
// cancel); the user's new text then arrives through FinishLabelEdit, which raises AfterLabelEdit
// (which can cancel or change the text) and stores it. An edit left with Esc raises nothing.
// Sorted keeps the items in order of SortKey (0 the text, n the n-th sub-item) and SortOrder (0
// ascending, 1 descending), comparing text without regard to case: at once when set, and as
// items are added. With Checkboxes on, the user's click on an item's box toggles Checked and
// raises ItemCheck; Checked set from code raises nothing.
#include <vector>

#include "platform/ui/ColumnHeader.h"
#include "platform/ui/Control.h"
#include "platform/ui/KeyedList.h"
#include "platform/ui/ListItem.h"

namespace ui {

namespace listview {
inline constexpr int Icon = 0;
inline constexpr int SmallIcon = 1;
inline constexpr int List = 2;
inline constexpr int Report = 3;
}  // namespace listview

class ListView : public Control {
public:
    ListView();
    std::string TypeName() const override { return "ListView"; }
    bool CanFocus() const override { return true; }

    KeyedList<ColumnHeader>& ColumnHeaders() { return columns_; }
    const KeyedList<ColumnHeader>& ColumnHeaders() const { return columns_; }
    KeyedList<ListItem>& ListItems() { return items_; }
    const KeyedList<ListItem>& ListItems() const { return items_; }

    int View() const { return view_; }
    // 0 to 3; others raise 380.
    void SetView(int view);
    // 0 automatic, 1 manual; others raise 380.
    int LabelEdit() const { return labelEdit_; }
    void SetLabelEdit(int labelEdit);
    bool FullRowSelect() const { return fullRowSelect_; }
    void SetFullRowSelect(bool on) { fullRowSelect_ = on; }
    bool HideSelection() const { return hideSelection_; }
    void SetHideSelection(bool on) { hideSelection_ = on; }
    bool MultiSelect() const { return multiSelect_; }
    void SetMultiSelect(bool on) { multiSelect_ = on; }
    bool Sorted() const { return sorted_; }
    void SetSorted(bool on);
    // 0 the item's text, n its n-th sub-item; below 0 raises 380.
    int SortKey() const { return sortKey_; }
    void SetSortKey(int key);
    // 0 ascending, 1 descending; others raise 380.
    int SortOrder() const { return sortOrder_; }
    void SetSortOrder(int order);
    bool Checkboxes() const { return checkboxes_; }
    void SetCheckboxes(bool on) { checkboxes_ = on; }
    // The image lists whose pictures the icons name.
    Control* SmallIcons() const { return smallIcons_; }
    void SetSmallIcons(Control* imageList) { smallIcons_ = imageList; }
    Control* Icons() const { return icons_; }
    void SetIcons(Control* imageList) { icons_ = imageList; }

    // nullptr when no item is selected. Setting one of this list's items (or nullptr) selects
    // it; an item of another list raises 380.
    ListItem* SelectedItem() const { return selected_; }
    void SetSelectedItem(ListItem* item);

    // The item at a point in the list (container units, from its top left); nullptr when none.
    // Items are 17 pixels high, below a 20-pixel column header row in report view.
    ListItem* HitTest(double x, double y) const;

    // User actions.
    void ClickItem(ListItem& item);
    void DoubleClickItem(ListItem& item);
    // The user clicks the check box of `item` (Checkboxes on).
    void ClickCheckBox(ListItem& item);
    void ClickColumn(ColumnHeader& column);
    bool PressKey(int keyCode, int shift) override;

    // Label editing of the selected item. StartLabelEdit raises 91 when no item is selected;
    // it returns false when BeforeLabelEdit cancelled.
    bool StartLabelEdit();
    ListItem* EditingItem() const { return editing_; }
    void FinishLabelEdit(std::string newText);
    void CancelLabelEdit() { editing_ = nullptr; }

    std::vector<std::string> DescribeItems() const override;

    Event<ListItem&> OnItemClick;
    Event<ListItem&> OnItemCheck;
    Event<ColumnHeader&> OnColumnClick;
    Event<int&> OnBeforeLabelEdit;                 // Cancel
    Event<int&, std::string&> OnAfterLabelEdit;    // Cancel, NewString

private:
    friend class ListItem;
    void Select(ListItem* item);
    void SortItems();
    int Columns() const { return columns_.Count(); }

    KeyedList<ColumnHeader> columns_;
    KeyedList<ListItem> items_;
    int view_ = listview::Icon;
    int labelEdit_ = 0;
    bool fullRowSelect_ = false;
    bool hideSelection_ = true;
    bool multiSelect_ = false;
    bool sorted_ = false;
    int sortKey_ = 0;
    int sortOrder_ = 0;
    bool checkboxes_ = false;
    Control* smallIcons_ = nullptr;
    Control* icons_ = nullptr;
    ListItem* selected_ = nullptr;
    ListItem* editing_ = nullptr;
};

}  // namespace ui
