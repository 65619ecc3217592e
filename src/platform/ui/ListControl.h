#pragma once
// What list boxes and combo boxes share: their entries (AddItem at an index or in sorted place,
// RemoveItem, Clear, List, ItemData, ListCount, NewIndex) and ListIndex.
//
// Setting ListIndex from code raises Click, as the user's choice does, synchronously and once;
// it does so even when the value does not change, as VB does (code relies on
// `List1.ListIndex = List1.ListIndex` to refresh what depends on the choice). An index outside
// -1 to ListCount - 1 raises 380 and changes nothing. AddItem, RemoveItem and Clear raise no
// event: removing the chosen entry leaves ListIndex at -1, removing one before it moves it up.
#include "platform/ui/Control.h"
#include "platform/ui/ItemList.h"

namespace ui {

class ListControl : public Control {
public:
    bool CanFocus() const override { return true; }

    // Raises 5 for an index below -1 or past the end.
    void AddItem(std::string text, int index = -1);
    // Raises 5 for an index that is no entry.
    void RemoveItem(int index);
    void Clear();

    // "" for an index past the end; raises 381 below -1.
    std::string List(int index) const { return items_.Text(index); }
    void SetList(int index, std::string text) { items_.SetText(index, std::move(text)); }
    long ItemData(int index) const { return items_.Data(index); }
    void SetItemData(int index, long data) { items_.SetData(index, data); }
    int ListCount() const { return items_.Count(); }
    // The index of the entry added last; -1 before any.
    int NewIndex() const { return newIndex_; }
    bool Sorted() const { return sorted_; }
    void SetSorted(bool sorted) { sorted_ = sorted; }

    int ListIndex() const { return listIndex_; }
    void SetListIndex(int index);

    std::vector<std::string> DescribeItems() const override;

protected:
    ListControl() { SetDefaultColors(color::WindowBackground, color::WindowText); }
    ItemList& Items() { return items_; }
    const ItemList& Items() const { return items_; }
    // Called when ListIndex has been set, before Click is raised.
    virtual void ListIndexSet() {}
    // Called when ListIndex changed because entries were removed (no event is raised).
    virtual void ListIndexMoved() {}
    // Whether the rendering marks entry `index` as chosen.
    virtual bool Chosen(int index) const { return index == listIndex_; }
    // Sets ListIndex without raising anything.
    void StoreListIndex(int index) { listIndex_ = index; }

private:
    ItemList items_;
    int listIndex_ = -1;
    int newIndex_ = -1;
    bool sorted_ = false;
};

}  // namespace ui
