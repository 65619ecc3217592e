#pragma once
// VB's Frame: a captioned container. Its controls are placed in twips inside it and share its
// visibility and enabled state; option buttons inside it form their own group.
#include "platform/ui/Captioned.h"

namespace ui {

class Frame : public Captioned {
public:
    Frame() { SetDefaultSize(1815, 1215); }
    std::string TypeName() const override { return "Frame"; }
    bool IsContainer() const override { return true; }

    // 0 none, 1 fixed single; others raise 380.
    int BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(int style);

private:
    int borderStyle_ = 1;
};

}  // namespace ui
