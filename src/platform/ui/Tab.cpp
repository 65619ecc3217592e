/*
 * Leaves selection to the owning strip: a tab without one is never selected, and setting Selected
 * to false does nothing.
 */
#include "platform/ui/Tab.h"

#include "platform/ui/TabStrip.h"

namespace ui {

void Tab::Init(std::string caption, std::string image) {
    caption_ = std::move(caption);
    image_ = std::move(image);
}

bool Tab::Selected() const { return owner_ && owner_->SelectedItem() == this; }

void Tab::SetSelected(bool selected) {
    if (selected && owner_) owner_->Choose(this);
}

}  // namespace ui
