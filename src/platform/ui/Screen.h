#pragma once
// VB's Screen and Forms: the loaded forms in load order, the active form and control, the
// modal forms being shown, and the screen-wide mouse pointer.
#include <vector>

namespace ui {

class Control;
class Form;

class Screen {
public:
    // The form last activated that is still shown; nullptr when none is.
    static Form* ActiveForm();
    // The active form's active control.
    static Control* ActiveControl();
    // Raises 380 unless the pointer is 0 to 15 or 99.
    static int MousePointer();
    static void SetMousePointer(int pointer);
    static const std::vector<Form*>& Forms();
    // The innermost form being shown modally; nullptr when none is.
    static Form* ModalForm();
    // While a form is shown modally, only that form takes the user's keys and clicks.
    static bool TakesUserInput(const Form& form);

private:
    friend class Form;
    static void Loaded(Form& form);
    static void Unloaded(Form& form);
    // A form object going away: it leaves every list without raising anything.
    static void Forget(Form& form);
    static void Activate(Form& form);
    static void Deactivate(Form& form);
    static void EnterModal(Form& form);
    static void LeaveModal(Form& form);
};

}  // namespace ui
