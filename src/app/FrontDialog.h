#pragma once
// The dialog in front of the person, as the session reports it after a command moves it: the
// modal dialog waiting, else the form last activated that is still shown. Its line names the
// dialog and its caption and, for a code wizard, the page it shows ("introduction", "page 2 of
// 8: <the page's title>", "finish").
#include <string>

namespace ui {
class Form;
}

namespace app {

class FrontDialog {
public:
    // nullptr when no dialog is in front.
    static ui::Form* Find();
    static std::string Line(ui::Form* form);

private:
    static std::string WizardPage(ui::Form& form);
};

}  // namespace app
