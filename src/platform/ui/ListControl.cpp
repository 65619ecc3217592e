/*
 * Keeps the chosen index pointing at the same entry while entries come and go, and gives derived
 * lists hooks to follow it.
 */
#include "platform/ui/ListControl.h"

#include "platform/ui/Errors.h"

namespace ui {

void ListControl::AddItem(std::string text, int index) {
    int added = items_.Add(std::move(text), index, sorted_);
    newIndex_ = added;
    // An entry placed at or before the chosen one pushes it down: with 2 chosen, adding at 1 makes
    // it 3.
    if (listIndex_ >= added) ++listIndex_;
}

void ListControl::RemoveItem(int index) {
    items_.Remove(index);
    if (index > listIndex_) return;
    listIndex_ = index == listIndex_ ? -1 : listIndex_ - 1;
    ListIndexMoved();
}

void ListControl::Clear() {
    items_.Clear();
    newIndex_ = -1;
    listIndex_ = -1;
    ListIndexMoved();
}

void ListControl::SetListIndex(int index) {
    CheckRange(index, -1, items_.Count() - 1);
    listIndex_ = index;
    // The hook runs before Click, so handlers already see the derived list's updated state.
    ListIndexSet();
    OnClick();
}

std::vector<std::string> ListControl::DescribeItems() const {
    std::vector<std::string> lines;
    for (int i = 0; i < items_.Count(); ++i) {
        lines.push_back((Chosen(i) ? "* " : "  ") + items_.Text(i));
    }
    return lines;
}

}  // namespace ui
