#pragma once
// VB's ListBox: ListControl's entries and ListIndex, multi-select (0 none, 1 simple, 2
// extended) with Selected and SelCount, TopIndex, and the entry under a point.
//
// Setting Selected(i) from code raises Click as the user's click does; in a single-select list
// it moves ListIndex. A user's click on an entry (ClickItem) selects it and raises Click, also
// when it was selected already, as Windows reports every click on an entry.
#include "platform/ui/ListControl.h"

namespace ui {

class ListBox : public ListControl {
public:
    ListBox() { SetDefaultSize(1215, 1230); }
    std::string TypeName() const override { return "ListBox"; }

    int MultiSelect() const { return multiSelect_; }
    // 0, 1 or 2; others raise 380.
    void SetMultiSelect(int multiSelect);
    // Raises 381 for an index that is no entry.
    bool Selected(int index) const { return Items().Selected(index); }
    void SetSelected(int index, bool selected);
    int SelCount() const { return Items().SelectedCount(); }
    // The chosen entry's text; "" when none is.
    std::string Text() const { return List(ListIndex()); }

    int TopIndex() const { return topIndex_; }
    // Raises 380 outside 0 to ListCount - 1 (0 for an empty list).
    void SetTopIndex(int index);
    // The height of one entry in twips (13 pixels).
    static constexpr double ItemHeight = 195;
    // The entry under a point `y` units below the list's top edge (in the container's scale);
    // -1 when no entry is there.
    int ItemAt(double y) const;
    // An automatic drag carries the chosen entry's text.
    std::string DragText() const override { return Text(); }

    // User actions: a click on entry `index` (with Shift/Ctrl for extended selection), a
    // double-click on it.
    void ClickItem(int index, int shift = 0);
    void DoubleClickItem(int index);
    bool PressKey(int keyCode, int shift) override;

protected:
    void ListIndexSet() override;
    bool Chosen(int index) const override { return Items().Selected(index); }

private:
    int multiSelect_ = 0;
    int topIndex_ = 0;
};

}  // namespace ui
