#pragma once
// A picture of an image list (ListImages), found by index or key.
#include "platform/ui/KeyedList.h"
#include "platform/ui/Picture.h"

namespace ui {

class ListImage : public KeyedItem {
public:
    void Init(ui::Picture picture) { picture_ = std::move(picture); }
    const ui::Picture& Picture() const { return picture_; }
    void SetPicture(ui::Picture picture) { picture_ = std::move(picture); }

private:
    ui::Picture picture_;
};

}  // namespace ui
