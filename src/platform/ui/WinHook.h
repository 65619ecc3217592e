#pragma once
// The window-hook component: while attached it is told of every mouse message (button down,
// button up, move) that any window of the program receives, whichever window that is. A control
// that draws a hover highlight uses it to notice that the mouse went to another window.
#include "platform/ui/Control.h"

namespace ui {

class WinHook : public Control {
public:
    WinHook() = default;
    ~WinHook() override;

    std::string TypeName() const override { return "WinHook"; }
    bool HasTabIndex() const override { return false; }
    bool Rendered() const override { return false; }

    void Attach();
    void Detach();
    bool Attached() const { return attached_; }

    // The window that received a mouse message.
    Event<const Control&> OnMouseMessage;

    // Called for every mouse message a control receives.
    static void Report(const Control& window);

private:
    bool attached_ = false;
};

}  // namespace ui
