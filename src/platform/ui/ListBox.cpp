/*
 * Turns clicks, keys and property changes into changes of the list index and of the entries'
 * selected flags. With multiSelect_ 0 the flags follow the index; in the other modes several
 * entries can be flagged and the index is just the current one.
 */
#include "platform/ui/ListBox.h"

#include <cmath>

#include "platform/ui/Errors.h"
#include "platform/ui/Form.h"
#include "platform/ui/Keys.h"
#include "platform/ui/Scale.h"

namespace ui {

void ListBox::SetMultiSelect(int multiSelect) {
    CheckRange(multiSelect, 0, 2);
    multiSelect_ = multiSelect;
}

// With multiSelect_ 0, an index of -1 clears all flags. In the other modes the new entry's flag is
// added and the rest stay.
void ListBox::ListIndexSet() {
    if (multiSelect_ == 0)
        Items().SelectOnly(ListIndex());
    else if (ListIndex() >= 0)
        Items().SetSelected(ListIndex(), true);
}

void ListBox::SetSelected(int index, bool selected) {
    if (multiSelect_ == 0) {
        Items().Selected(index);  // raises for an index that is no entry
        if (selected)
            SetListIndex(index);
        else if (index == ListIndex())
            SetListIndex(-1);
        return;
    }
    Items().SetSelected(index, selected);
    OnClick();
}

void ListBox::SetTopIndex(int index) {
    CheckRange(index, 0, std::max(0, ListCount() - 1));
    topIndex_ = index;
}

int ListBox::ItemAt(double y) const {
    double twips = ContainerScale().HeightToTwips(y);
    if (twips < 0) return -1;
    // Counts whole rows down from the top entry: with topIndex_ 3, a point two and a half rows
    // down falls on entry 5.
    int index = topIndex_ + static_cast<int>(std::floor(twips / ItemHeight));
    return index < ListCount() ? index : -1;
}

void ListBox::ClickItem(int index, int shift) {
    if (!Usable()) return;
    CheckRange(index, 0, ListCount() - 1);
    Form* form = ParentForm();
    if (form && form->Visible() && Shown()) form->FocusControl(this);
    // Mode 1 toggles on a plain click, mode 2 only with Ctrl held.
    bool toggle = multiSelect_ == 1 || (multiSelect_ == 2 && (shift & shift::Ctrl));
    if (toggle) {
        Items().SetSelected(index, !Items().Selected(index));
        StoreListIndex(index);
        OnClick();
        return;
    }
    // A plain click in mode 2 drops the earlier selection first, because ListIndexSet only adds a
    // flag in this mode.
    if (multiSelect_ == 2) Items().SelectOnly(-1);
    SetListIndex(index);
}

void ListBox::DoubleClickItem(int index) {
    ClickItem(index);
    DblClick();
}

bool ListBox::PressKey(int keyCode, int) {
    int last = ListCount() - 1;
    int target;
    switch (keyCode) {
        // From an index of -1, both Up and Down lead to entry 0.
        case key::Up: target = std::max(0, ListIndex() - 1); break;
        case key::Down: target = std::min(last, ListIndex() + 1); break;
        case key::Home: target = 0; break;
        case key::End: target = last; break;
        default: return false;
    }
    // In an empty list last is -1 and there is no entry to go to, yet the key still returns true.
    if (last >= 0) SetListIndex(target);
    return true;
}

}  // namespace ui
