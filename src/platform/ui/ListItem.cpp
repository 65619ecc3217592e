/*
 * Holds one entry's data and defers to the owning list view for whatever depends on the list: the
 * column limit, the selection and the default text colour.
 */
#include "platform/ui/ListItem.h"

#include "platform/ui/Color.h"
#include "platform/ui/ListView.h"

namespace ui {

void ListItem::Init(std::string text, std::string icon, std::string smallIcon) {
    text_ = std::move(text);
    icon_ = std::move(icon);
    smallIcon_ = std::move(smallIcon);
}

void ListItem::CheckSubItem(int index) const {
    // Column 1 is the entry's own text, so three columns allow sub-items 1 and 2. An entry without
    // an owner has no columns to check against and raises too.
    if (!owner_ || index < 1 || index >= owner_->Columns()) Raise(err::InvalidPropertyValue);
}

std::string ListItem::SubItems(int index) const {
    CheckSubItem(index);
    size_t at = static_cast<size_t>(index - 1);
    return at < subItems_.size() ? subItems_[at] : std::string();
}

void ListItem::SetSubItems(int index, std::string text) {
    CheckSubItem(index);
    size_t at = static_cast<size_t>(index - 1);
    // Storage grows on demand; skipped sub-items become empty strings.
    if (subItems_.size() <= at) subItems_.resize(at + 1);
    subItems_[at] = std::move(text);
}

void ListItem::SetSelected(bool selected) {
    if (!owner_) return;
    if (selected)
        owner_->Select(this);
    else if (owner_->SelectedItem() == this)
        owner_->Select(nullptr);
    else
        selected_ = false;
}

long ListItem::ForeColor() const {
    if (foreColor_) return *foreColor_;
    return owner_ ? owner_->ForeColor() : color::WindowText;
}

void ListItem::SetForeColor(long color) {
    CheckColor(color);
    foreColor_ = color;
}

}  // namespace ui
