#pragma once
// VB's Image control: a picture that can be clicked. It shows nothing in the text rendering.
#include "platform/ui/Control.h"
#include "platform/ui/Picture.h"

namespace ui {

class Image : public Control {
public:
    Image() { SetDefaultSize(240, 240); }
    std::string TypeName() const override { return "Image"; }
    bool HasTabIndex() const override { return false; }
    bool Rendered() const override { return false; }

    const ui::Picture& Picture() const { return picture_; }
    void SetPicture(ui::Picture picture) { picture_ = std::move(picture); }
    bool Stretch() const { return stretch_; }
    void SetStretch(bool stretch) { stretch_ = stretch; }

private:
    ui::Picture picture_;
    bool stretch_ = false;
};

}  // namespace ui
