#include "platform/ui/OptionButton.h"

#include "platform/ui/ControlHost.h"
#include "platform/ui/Keys.h"

namespace ui {

void OptionButton::SetValue(bool value) {
    if (value == value_) return;
    if (!value) {
        value_ = false;
        return;
    }
    ClearGroup();
    value_ = true;
    OnClick();
}

void OptionButton::ClearGroup() {
    for (Control* control : Host().Controls()) {
        auto* other = dynamic_cast<OptionButton*>(control);
        if (other && other != this && other->Container() == Container()) other->value_ = false;
    }
}

bool OptionButton::TypeCharacter(int keyAscii) {
    if (keyAscii != key::Space) return false;
    SetValue(true);
    return true;
}

std::string OptionButton::Describe() const {
    return std::string(value_ ? "(*) " : "( ) ") + Captioned::Describe();
}

}  // namespace ui
