#pragma once
// The text rendering of a form (Form::Render), which the terminal shows and tests compare:
//
//   Form frmLogin "Password"
//     Label lblLabels(0) "&User Name:"
//   > TextBox txtUserName "alice"
//     CommandButton cmdOK "OK" [default]
//     Frame fraOptions "Options"
//       OptionButton optKind(0) "Table" (*)
//
// One line per shown control, in tab order; a container's controls follow it one level deeper,
// and so do a user control's constituent controls. ">" marks the control with the focus. Each
// kind says what its value looks like (Control::Describe) and adds item lines (list entries,
// "*" marking the selected ones) and flags.
#include <string>
#include <string_view>

namespace ui {

class Control;
class ControlHost;
class Form;

// `text` in double quotes, the way the rendering shows a caption or a text.
std::string Quoted(std::string_view text);

class FormRenderer {
public:
    explicit FormRenderer(const Form& form) : form_(form) {}
    std::string Text() const;

private:
    void Level(const ControlHost& host, const Control* container, int depth,
               std::string& out) const;
    void Line(const Control& control, int depth, std::string& out) const;

    const Form& form_;
};

}  // namespace ui
