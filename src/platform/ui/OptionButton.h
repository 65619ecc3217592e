#pragma once
// VB's OptionButton. The option buttons that share a container form a group: setting Value to
// True selects this one, clears the others of the group and raises Click (for this one only),
// as the user's click does; selecting the one already selected raises nothing. Setting False
// only clears it.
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

protected:
    void UserClick() override { SetValue(true); }

private:
    void ClearGroup();

    bool value_ = false;
};

}  // namespace ui
