/*
 * Steps a ranged value by clicks and keeps a buddy text box in line with it, in both directions.
 */
#include "platform/ui/UpDown.h"

#include "platform/ui/Errors.h"
#include "platform/ui/TextBox.h"
#include "platform/vb/Conversion.h"

namespace ui {

void UpDown::Sited() {
    // The buddy is looked up at each change, so it can be set or replaced after siting.
    OnChange.Connect([this] {
        auto* box = dynamic_cast<TextBox*>(buddy_);
        if (syncBuddy_ && box) box->SetText(std::to_string(Value()));
    });
}

void UpDown::SetIncrement(long increment) {
    if (increment <= 0) Raise(err::InvalidPropertyValue);
    increment_ = increment;
}

void UpDown::ReadBuddy() {
    auto* box = dynamic_cast<TextBox*>(buddy_);
    if (!syncBuddy_ || !box) return;
    long typed = static_cast<long>(vb::Val(box->Text()));
    // Typed text outside the range is ignored, and the step starts from the old value.
    if (typed >= Low() && typed <= High()) SetValue(typed);
}

void UpDown::ClickUp() {
    if (!TakesUserInput()) return;
    ReadBuddy();
    OnUpClick();
    Step(increment_, wrap_);
}

void UpDown::ClickDown() {
    if (!TakesUserInput()) return;
    ReadBuddy();
    OnDownClick();
    Step(-increment_, wrap_);
}

}  // namespace ui
