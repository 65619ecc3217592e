#pragma once
// VB's CommandButton. Default makes it the button Enter presses, Cancel the one Esc presses
// (one of each on a form; setting it on one button clears it on the other). Setting Value to
// True presses it from code, raising Click.
#include "platform/ui/Captioned.h"

namespace ui {

class CommandButton : public Captioned {
public:
    std::string TypeName() const override { return "CommandButton"; }
    bool CanFocus() const override { return true; }

    bool Default() const;
    void SetDefault(bool on);
    bool Cancel() const;
    void SetCancel(bool on);
    // 0 standard, 1 graphical; others raise 380.
    int Style() const { return style_; }
    void SetStyle(int style);

    // Always False once the click has run.
    bool Value() const { return false; }
    void SetValue(bool value);
    // The button is pressed (by Enter, Esc, the space bar or Value): raises Click when it is
    // enabled.
    void Press();

    bool TypeCharacter(int keyAscii) override;
    std::vector<std::string> DescribeFlags() const override;

protected:
    void UserClick() override { Press(); }

private:
    int style_ = 0;
};

}  // namespace ui
