/*
 * Leaves the default and cancel roles to the parent form, which remembers one button for each, and
 * sends clicks, the space bar and Value through Press.
 */
#include "platform/ui/CommandButton.h"

#include "platform/ui/Errors.h"
#include "platform/ui/Form.h"
#include "platform/ui/Keys.h"

namespace ui {

bool CommandButton::Default() const {
    Form* form = ParentForm();
    // A button without a form is never the default.
    return form && form->DefaultButton() == this;
}

void CommandButton::SetDefault(bool on) {
    if (Form* form = ParentForm()) form->SetDefaultButton(this, on);
}

bool CommandButton::Cancel() const {
    Form* form = ParentForm();
    return form && form->CancelButton() == this;
}

void CommandButton::SetCancel(bool on) {
    if (Form* form = ParentForm()) form->SetCancelButton(this, on);
}

void CommandButton::SetStyle(int style) {
    CheckRange(style, 0, 1);
    style_ = style;
}

void CommandButton::SetValue(bool value) {
    // Setting False does nothing.
    if (value) Press();
}

void CommandButton::Press() {
    // The one place that raises Click here, so an unusable button stays silent whichever way it is
    // pressed.
    if (Usable()) OnClick();
}

bool CommandButton::TypeCharacter(int keyAscii) {
    if (keyAscii != key::Space) return false;
    Press();
    return true;
}

std::vector<std::string> CommandButton::DescribeFlags() const {
    std::vector<std::string> flags;
    if (Default()) flags.push_back("default");
    if (Cancel()) flags.push_back("cancel");
    return flags;
}

}  // namespace ui
