#include "platform/ui/UpDown.h"

#include "platform/ui/Errors.h"
#include "platform/ui/TextBox.h"

namespace ui {

void UpDown::Sited() {
    OnChange.Connect([this] {
        auto* box = dynamic_cast<TextBox*>(buddy_);
        if (syncBuddy_ && box) box->SetText(std::to_string(Value()));
    });
}

void UpDown::SetIncrement(long increment) {
    if (increment <= 0) Raise(err::InvalidPropertyValue);
    increment_ = increment;
}

void UpDown::ClickUp() {
    if (!Usable()) return;
    OnUpClick();
    Step(increment_, wrap_);
}

void UpDown::ClickDown() {
    if (!Usable()) return;
    OnDownClick();
    Step(-increment_, wrap_);
}

}  // namespace ui
