/*
 * Runs a list view's selection, sorting, user input and label editing over its keyed items.
 * Clicks, keys and code all change the selection through Select, which raises nothing; the
 * user-action methods raise their events after it. The callbacks set up in the constructor tie
 * each item to its list and clear pointers to items that leave. Changing a sort setting reorders
 * the items at once while sorting is on.
 */
#include "platform/ui/ListView.h"

#include <cmath>

#include "platform/ui/Errors.h"
#include "platform/ui/Form.h"
#include "platform/ui/Keys.h"
#include "platform/ui/Scale.h"
#include "platform/vb/Strings.h"

namespace ui {

namespace {
constexpr double RowHeight = 17 * TwipsPerPixel;
constexpr double HeaderHeight = 20 * TwipsPerPixel;
}  // namespace

ListView::ListView() {
    SetDefaultColors(color::WindowBackground, color::WindowText);
    SetDefaultSize(2415, 1815);
    // The first callback gives the item its owner, which SubItems and the ownership checks depend
    // on. The second clears selected_ and editing_ when they point at the item, so neither is left
    // dangling.
    items_.Watch(
        [this](ListItem& item) {
            item.owner_ = this;
            if (sorted_) SortItems();
        },
                 [this](ListItem& item) {
                     if (selected_ == &item) selected_ = nullptr;
                     if (editing_ == &item) editing_ = nullptr;
                 });
}

void ListView::SetView(int view) {
    CheckRange(view, listview::Icon, listview::Report);
    view_ = view;
}

void ListView::SetSorted(bool on) {
    sorted_ = on;
    if (on) SortItems();
}

void ListView::SetSortKey(int key) {
    // Only the lower bound is checked; items without that sub-item sort as empty text.
    if (key < 0) Raise(err::InvalidPropertyValue);
    sortKey_ = key;
    if (sorted_) SortItems();
}

void ListView::SetSortOrder(int order) {
    CheckRange(order, 0, 1);
    sortOrder_ = order;
    if (sorted_) SortItems();
}

void ListView::SortItems() {
    auto keyOf = [this](const ListItem& item) -> std::string {
        if (sortKey_ == 0) return item.Text();
        size_t sub = static_cast<size_t>(sortKey_ - 1);
        // Reads the stored texts directly because SubItems would raise for a key beyond the last
        // column.
        return sub < item.subItems_.size() ? item.subItems_[sub] : std::string();
    };
    items_.Sort([&](const ListItem& a, const ListItem& b) {
        long order = vb::StrComp(keyOf(a), keyOf(b), vb::CompareMethod::Text);
        // Both directions compare strictly, so equal keys come before each other in neither; a
        // sort needs that to be consistent.
        return sortOrder_ == 0 ? order < 0 : order > 0;
    });
}

void ListView::ClickCheckBox(ListItem& item) {
    if (!TakesUserInput() || !checkboxes_) return;
    if (item.owner_ != this) Raise(err::InvalidPropertyValue);
    item.checked_ = !item.checked_;
    OnItemCheck(item);
}

void ListView::SetLabelEdit(int labelEdit) {
    CheckRange(labelEdit, 0, 1);
    labelEdit_ = labelEdit;
}

void ListView::Select(ListItem* item) {
    // With multi-select on, choosing an item keeps the other marks, while nullptr clears them all
    // in either mode.
    if (!multiSelect_ || !item)
        for (const auto& each : items_) each->selected_ = false;
    selected_ = item;
    if (item) item->selected_ = true;
}

void ListView::SetSelectedItem(ListItem* item) {
    if (item && item->owner_ != this) Raise(err::InvalidPropertyValue);
    Select(item);
}

ListItem* ListView::HitTest(double, double y) const {
    double twips = ContainerScale().HeightToTwips(y) - (view_ == listview::Report ? HeaderHeight : 0);
    if (twips < 0) return nullptr;
    // Rows count from 1. In report view a point 40 pixels down is 20 below the header; 20 / 17
    // rounds down to 1, giving row 2.
    int row = static_cast<int>(std::floor(twips / RowHeight)) + 1;
    return row <= items_.Count() ? &items_.Item(row) : nullptr;
}

void ListView::ClickItem(ListItem& item) {
    if (!TakesUserInput()) return;
    if (item.owner_ != this) Raise(err::InvalidPropertyValue);
    Form* form = ParentForm();
    // Focus moves before the selection changes, so events caused by the focus change come ahead of
    // ItemClick and Click.
    if (form && form->Visible() && Shown()) form->FocusControl(this);
    Select(&item);
    OnItemClick(item);
    OnClick();
}

void ListView::DoubleClickItem(ListItem& item) {
    ClickItem(item);
    DblClick();
}

void ListView::ClickColumn(ColumnHeader& column) {
    if (Usable()) OnColumnClick(column);
}

bool ListView::PressKey(int keyCode, int) {
    if (items_.Count() == 0) return false;
    // 0 stands for no selection, so both Up and Down then land on item 1. At either end the target
    // stays put, and ItemClick is raised all the same.
    int at = selected_ ? selected_->Index() : 0;
    int target;
    switch (keyCode) {
        case key::Up: target = std::max(1, at - 1); break;
        case key::Down: target = std::min(items_.Count(), at + 1); break;
        case key::Home: target = 1; break;
        case key::End: target = items_.Count(); break;
        default: return false;
    }
    ListItem& item = items_.Item(target);
    Select(&item);
    OnItemClick(item);
    return true;
}

bool ListView::StartLabelEdit() {
    if (!selected_) Raise(91);
    int cancel = 0;
    OnBeforeLabelEdit(cancel);
    if (cancel != 0) return false;
    // Set only after the event, so EditingItem does not report this edit while BeforeLabelEdit
    // runs, nor after a cancel.
    editing_ = selected_;
    return true;
}

void ListView::FinishLabelEdit(std::string newText) {
    ListItem* item = editing_;
    if (!item) return;
    // Cleared before the event, so a handler that calls FinishLabelEdit again finds no edit and
    // returns at once.
    editing_ = nullptr;
    int cancel = 0;
    // The handler gets newText by reference; what it leaves there is what gets stored.
    OnAfterLabelEdit(cancel, newText);
    if (cancel == 0) item->SetText(std::move(newText));
}

std::vector<std::string> ListView::DescribeItems() const {
    std::vector<std::string> lines;
    bool report = view_ == listview::Report && Columns() > 0;
    // Headers without a caption (a one-column list of names) would read as an empty first item.
    bool captions = false;
    for (const auto& column : columns_) captions = captions || !column->Text().empty();
    if (report && captions) {
        std::string header = "  ";
        for (const auto& column : columns_)
            header += (column->Index() > 1 ? " | " : "") + column->Text();
        lines.push_back(header);
    }
    for (const auto& item : items_) {
        std::string line = std::string(item->Selected() ? "* " : "  ") + (checkboxes_ ? (item->Checked() ? "[x] " : "[ ] ") : "") +
                           item->Text();
        // Stays below Columns() because SubItems raises beyond the last column. A checked,
        // selected item with three columns reads "* [x] a | b | c".
        if (report)
            for (int sub = 1; sub < Columns(); ++sub) line += " | " + item->SubItems(sub);
        lines.push_back(line);
    }
    return lines;
}

}  // namespace ui
