#pragma once
// VB's CheckBox: Value 0 unchecked, 1 checked, 2 greyed. Setting a different Value from code
// raises Click, as the user's click does (which turns 0 into 1, and 1 or 2 into 0); setting the
// value it already has raises nothing; any other value raises 380 and changes nothing.
#include "platform/ui/Captioned.h"

namespace ui {

namespace checkvalue {
inline constexpr int Unchecked = 0;
inline constexpr int Checked = 1;
inline constexpr int Grayed = 2;
}  // namespace checkvalue

class CheckBox : public Captioned {
public:
    std::string TypeName() const override { return "CheckBox"; }
    bool CanFocus() const override { return true; }

    int Value() const { return value_; }
    void SetValue(int value);

    std::string Describe() const override;
    bool TypeCharacter(int keyAscii) override;

protected:
    void UserClick() override;

private:
    int value_ = checkvalue::Unchecked;
};

}  // namespace ui
