#pragma once
// VB's OptionButton. The option buttons that share a container form a group: setting Value to
// True selects this one, clears the others of the group and raises Click (for this one only),
// as the user's click does; selecting the one already selected from code raises nothing, while
// the user's click on it raises Click again. Setting False only clears it. The arrow keys move
// the focus to the previous or next option button of the group (in tab order, wrapping) and
// select it; the Tab key stops only at the selected option button of a group.
#include <vector>

#include "platform/ui/Captioned.h"

namespace ui {

class OptionButton : public Captioned {
public:
    std::string TypeName() const override { return "OptionButton"; }
    bool CanFocus() const override { return true; }

    bool Value() const { return value_; }
    void SetValue(bool value);

    std::string Describe() const override;
    bool TypeCharacter(int keyAscii) override;
    bool PressKey(int keyCode, int shift) override;

protected:
    void UserClick() override;

private:
    void ClearGroup();
    // The option buttons of this one's group that the user can reach, in tab order.
    std::vector<OptionButton*> Group() const;

    bool value_ = false;
};

}  // namespace ui
