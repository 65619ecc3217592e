/*
 * Keeps at most one option chosen among those sharing a container, whether the choice comes from
 * code, a click or a key. Selecting goes through SetValue, which clears the rest of the group and
 * then raises Click. Arrow keys move focus and choice together through the group in tab order.
 */
#include "platform/ui/OptionButton.h"

#include <algorithm>

#include "platform/ui/ControlHost.h"
#include "platform/ui/Form.h"
#include "platform/ui/Keys.h"

namespace ui {

void OptionButton::SetValue(bool value) {
    if (value == value_) return;
    if (!value) {
        value_ = false;
        return;
    }
    // The others are cleared before Click is raised, so its handler sees this option as the only
    // one chosen.
    ClearGroup();
    value_ = true;
    OnClick();
}

void OptionButton::ClearGroup() {
    for (Control* control : Host().Controls()) {
        auto* other = dynamic_cast<OptionButton*>(control);
        // Writes value_ directly; the options that lose the choice raise no Click.
        if (other && other != this && other->Container() == Container()) other->value_ = false;
    }
}

void OptionButton::UserClick() {
    // Clicking the option already selected raises Click again.
    if (value_)
        OnClick();
    else
        SetValue(true);
}

std::vector<OptionButton*> OptionButton::Group() const {
    std::vector<OptionButton*> group;
    for (Control* control : Host().TabOrder()) {
        auto* other = dynamic_cast<OptionButton*>(control);
        // This option is included even when hidden or disabled, because PressKey looks up its own
        // position in the result.
        if (other && other->Container() == Container() && (other == this || (other->Shown() && other->Usable())))
            group.push_back(other);
    }
    return group;
}

bool OptionButton::PressKey(int keyCode, int) {
    int step = keyCode == key::Down || keyCode == key::Right ? 1 : keyCode == key::Up || keyCode == key::Left ? -1 : 0;
    if (step == 0) return false;
    std::vector<OptionButton*> group = Group();
    auto at = std::find(group.begin(), group.end(), this) - group.begin();
    auto size = static_cast<std::ptrdiff_t>(group.size());
    // Adding size keeps the sum from going negative: Up from the first of three gives (0 - 1 + 3)
    // % 3 = 2, the last.
    OptionButton* next = group[static_cast<size_t>((at + step + size) % size)];
    // When the focus move is refused, the choice stays as it was, but the key still counts as
    // handled.
    if (Form* form = ParentForm(); form && !form->FocusControl(next)) return true;
    next->SetValue(true);
    return true;
}

bool OptionButton::TypeCharacter(int keyAscii) {
    if (keyAscii != key::Space) return false;
    // Unlike a click, Space on an option already chosen raises no Click, as SetValue ignores an
    // unchanged value.
    SetValue(true);
    return true;
}

std::string OptionButton::Describe() const {
    return std::string(value_ ? "(*) " : "( ) ") + Captioned::Describe();
}

}  // namespace ui
