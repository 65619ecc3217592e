#pragma once
// The entries of a list box or combo box: text, ItemData and the selected flag of each, with
// VB's rules for adding (at an index, or in sorted place), removing and reading them. It raises
// no events; its owner does.
#include <string>
#include <vector>

namespace ui {

class ItemList {
public:
    int Count() const { return static_cast<int>(items_.size()); }

    // VB's List(i): the text of entry i; "" for an index past the end; raises 381 below -1.
    std::string Text(int index) const;
    // Raises 381 for an index that is no entry.
    void SetText(int index, std::string text);
    long Data(int index) const;
    void SetData(int index, long data);
    bool Selected(int index) const;
    void SetSelected(int index, bool selected);
    int SelectedCount() const;
    void SelectOnly(int index);

    // Adds `text` at `index` (-1: at the end, or in sorted place when `sorted`); raises 5 for an
    // index below -1 or past the end. Returns the new entry's index (VB's NewIndex).
    int Add(std::string text, int index, bool sorted);
    // Raises 5 for an index that is no entry.
    void Remove(int index);
    void Clear() { items_.clear(); }
    // The first entry whose text equals `text` ignoring letter case; -1 when none does.
    int Find(const std::string& text) const;

private:
    struct Item {
        std::string text;
        long data = 0;
        bool selected = false;
    };
    const Item& At(int index) const;
    Item& At(int index);

    std::vector<Item> items_;
};

}  // namespace ui
