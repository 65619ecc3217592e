#pragma once
// What a person does to a control of a dialog, as the session's commands name it: set a text,
// click, choose a list item (by its text or its position), set a check box.
#include <string>

namespace ui {
class Control;
class ControlHost;
class TabStrip;
}  // namespace ui

namespace app {

class ControlActions {
public:
    // The control named "name" or "name(index)"; error 5 naming it when the form has none.
    static ui::Control& Find(ui::ControlHost& host, const std::string& reference);

    static void SetText(ui::Control& control, const std::string& text);
    static void Click(ui::Control& control);
    static void Choose(ui::Control& control, const std::string& item);
    static void ChooseTab(ui::TabStrip& strip, const std::string& item);
    static void Check(ui::Control& control, const std::string& value);
};

}  // namespace app
