/*
 * Keeps the entries in one vector and applies the index rules of each operation. Access to data
 * and flags goes through At, which raises for an index that is no entry, while reading a text is
 * more lenient. Sorted adding and Find share one comparison, so both treat the same texts as
 * equal.
 */
#include "platform/ui/ItemList.h"

#include <algorithm>

#include "platform/ui/Errors.h"
#include "platform/ui/SortOrder.h"

namespace ui {

const ItemList::Item& ItemList::At(int index) const {
    if (index < 0 || index >= Count()) Raise(err::InvalidPropertyArrayIndex);
    return items_[static_cast<size_t>(index)];
}

// Reuses the range check of the const overload; the cast only restores the write access this list
// already gives.
ItemList::Item& ItemList::At(int index) {
    return const_cast<Item&>(static_cast<const ItemList&>(*this).At(index));
}

std::string ItemList::Text(int index) const {
    if (index < -1) Raise(err::InvalidPropertyArrayIndex);
    if (index == -1 || index >= Count()) return {};
    return items_[static_cast<size_t>(index)].text;
}

void ItemList::SetText(int index, std::string text) { At(index).text = std::move(text); }
long ItemList::Data(int index) const { return At(index).data; }
void ItemList::SetData(int index, long data) { At(index).data = data; }
bool ItemList::Selected(int index) const { return At(index).selected; }
void ItemList::SetSelected(int index, bool selected) { At(index).selected = selected; }

int ItemList::SelectedCount() const {
    return static_cast<int>(
        std::count_if(items_.begin(), items_.end(), [](const Item& i) { return i.selected; }));
}

// No entry has index -1, so passing -1 clears every flag.
void ItemList::SelectOnly(int index) {
    for (size_t i = 0; i < items_.size(); ++i) items_[i].selected = static_cast<int>(i) == index;
}

int ItemList::Add(std::string text, int index, bool sorted) {
    // An index equal to Count() is allowed and appends. An explicit index is used even when
    // `sorted` is set.
    if (index < -1 || index > Count()) Raise(err::InvalidProcedureCall);
    if (index == -1 && sorted) {
        // Finds the first entry that sorts after the text, so a duplicate goes behind its equals:
        // adding "b" to a, b, c gives index 2. The binary search relies on the entries being in
        // order already.
        auto place = std::upper_bound(items_.begin(), items_.end(), text,
                                      [](const std::string& t, const Item& item) {
                                          return CompareListText(t, item.text) < 0;
                                      });
        index = static_cast<int>(place - items_.begin());
    } else if (index == -1) {
        index = Count();
    }
    items_.insert(items_.begin() + index, Item{std::move(text), 0, false});
    return index;
}

void ItemList::Remove(int index) {
    if (index < 0 || index >= Count()) Raise(err::InvalidProcedureCall);
    items_.erase(items_.begin() + index);
}

int ItemList::Find(const std::string& text) const {
    for (size_t i = 0; i < items_.size(); ++i)
        if (CompareListText(items_[i].text, text) == 0) return static_cast<int>(i);
    return -1;
}

}  // namespace ui
