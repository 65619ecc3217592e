/*
 * Holds a three-state value; user clicks and the space bar go through SetValue, so they share its
 * range check and its Click.
 */
#include "platform/ui/CheckBox.h"

#include "platform/ui/Errors.h"
#include "platform/ui/Keys.h"

namespace ui {

void CheckBox::SetValue(int value) {
    CheckRange(value, checkvalue::Unchecked, checkvalue::Grayed);
    if (value == value_) return;
    // Stored before Click is raised, so a handler reads the new value.
    value_ = value;
    OnClick();
}

void CheckBox::UserClick() {
    SetValue(value_ == checkvalue::Unchecked ? checkvalue::Checked : checkvalue::Unchecked);
}

bool CheckBox::TypeCharacter(int keyAscii) {
    if (keyAscii != key::Space) return false;
    UserClick();
    return true;
}

std::string CheckBox::Describe() const {
    static const char* const marks[] = {"[ ]", "[x]", "[~]"};
    // SetValue keeps value_ within 0 to 2, which makes it a valid index here.
    return std::string(marks[value_]) + " " + Captioned::Describe();
}

}  // namespace ui
