/*
 * Holds a combo entry's data and leaves selection to the owning ImageCombo, which is asked each
 * time, so no flag here can go stale.
 */
#include "platform/ui/ComboItem.h"

#include "platform/ui/ImageCombo.h"

namespace ui {

void ComboItem::Init(std::string text, std::string image, std::string selImage,
                     int indentation) {
    text_ = std::move(text);
    image_ = std::move(image);
    selImage_ = std::move(selImage);
    SetIndentation(indentation);
}

void ComboItem::SetIndentation(int indentation) {
    if (indentation < 0) Raise(err::InvalidPropertyValue);
    indentation_ = indentation;
}

bool ComboItem::Selected() const { return owner_ && owner_->SelectedItem() == this; }

void ComboItem::SetSelected(bool selected) {
    // An entry without an owner ignores the request.
    if (!owner_) return;
    // Deselecting acts only if this entry is the selected one, so another entry's selection
    // survives.
    if (selected)
        owner_->SetSelectedItem(this);
    else if (Selected())
        owner_->SetSelectedItem(nullptr);
}

}  // namespace ui
