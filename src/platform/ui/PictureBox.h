#pragma once
// VB's PictureBox: a container with its own coordinate system (ScaleMode and the Scale
// properties), a picture, a border (a 2-pixel frame inside its size), and the Resize event.
#include "platform/ui/Picture.h"
#include "platform/ui/ScaledControl.h"

namespace ui {

class PictureBox : public ScaledControl {
public:
    PictureBox();
    std::string TypeName() const override { return "PictureBox"; }
    bool IsContainer() const override { return true; }
    bool CanFocus() const override { return true; }

    const ui::Picture& Picture() const { return picture_; }
    void SetPicture(ui::Picture picture) { picture_ = std::move(picture); }
    bool AutoRedraw() const { return autoRedraw_; }
    void SetAutoRedraw(bool autoRedraw) { autoRedraw_ = autoRedraw; }
    // Clears what was drawn: nothing is drawn headless, so it only counts the calls.
    void Cls() { ++cleared_; }
    int Cleared() const { return cleared_; }

    Event<> OnResize;

protected:
    void Resized() override { OnResize(); }

private:
    ui::Picture picture_;
    bool autoRedraw_ = false;
    int cleared_ = 0;
};

}  // namespace ui
