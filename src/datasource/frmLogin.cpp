/*
 * Builds the modal login prompt: the constructor adds the controls, lays them out and ties their
 * events to the handlers. Shared hands out the one instance, which ToolDialogs holds. OK and
 * Cancel record the outcome in a flag and hide the form, so its boxes can still be read.
 */
#include "datasource/frmLogin.h"

#include <initializer_list>

#include "host/ToolDialogs.h"
#include "host/basMain.h"
#include "platform/shell/Environment.h"
#include "platform/vb/Error.h"
#include "platform/vb/ErrorTrap.h"

namespace qv {

frmLogin::frmLogin()
    : ToolDialog(FormName, "Password"),
      lblLabels0(AddElement<ui::Label>("lblLabels", 0)),
      txtUserName(Add<ui::TextBox>("txtUserName")),
      lblLabels1(AddElement<ui::Label>("lblLabels", 1)),
      txtPassword(Add<ui::TextBox>("txtPassword")),
      cmdOK(Add<ui::CommandButton>("cmdOK")),
      cmdCancel(Add<ui::CommandButton>("cmdCancel")) {
    Layout();
    OnLoad.Connect([this] { Form_Load(); });
    txtUserName.OnGotFocus.Connect([] { basMain::TextSelectAll(); });
    txtPassword.OnGotFocus.Connect([] { basMain::TextSelectAll(); });
    cmdOK.OnClick.Connect([this] { cmdOK_Click(); });
    cmdCancel.OnClick.Connect([this] { cmdCancel_Click(); });
}

void frmLogin::Register() {
    ToolDialogs::Register(FormName, [] { return std::make_shared<frmLogin>(); });
}

frmLogin& frmLogin::Shared() {
    if (!ToolDialogs::Registered(FormName)) Register();
    // The cast gives null when the name is registered to another class. The local pointer ends
    // with this call, so the returned reference relies on ToolDialogs keeping the form.
    auto form = std::dynamic_pointer_cast<frmLogin>(ToolDialogs::Shared(FormName));
    if (!form) vb::Raise(vb::err::ObjectRequired);
    return *form;
}

void frmLogin::Layout() {
    SetBorderStyle(ui::borderstyle::FixedDialog);
    Move(0, 0, 3480, 1290);
    lblLabels0.SetCaption("&User Name:");
    lblLabels0.SetAlignment(ui::alignment::RightJustify);
    lblLabels0.Move(105, 150, 1080, 270);
    txtUserName.SetBackColor(ui::color::ButtonFace);
    txtUserName.Move(1290, 135, 2085, 285);
    lblLabels1.SetCaption("&Password:");
    lblLabels1.SetAlignment(ui::alignment::RightJustify);
    lblLabels1.Move(105, 540, 1080, 270);
    txtPassword.SetPasswordChar("*");
    txtPassword.Move(1290, 525, 2085, 285);
    cmdOK.SetCaption("OK");
    cmdOK.SetDefault(true);
    cmdOK.Move(1290, 900, 990, 300);
    cmdCancel.SetCaption("Cancel");
    cmdCancel.SetCancel(true);
    cmdCancel.Move(2385, 900, 990, 300);
    int tabIndex = 0;
    // A label takes no focus and passes its access key on to the next control in tab order, so
    // each stays directly before its box: 0 before 1, 2 before 3.
    for (ui::Control* control : std::initializer_list<ui::Control*>{
             &lblLabels0, &txtUserName, &lblLabels1, &txtPassword, &cmdOK, &cmdCancel})
        control->SetTabIndex(tabIndex++);
}

void frmLogin::Form_Load() {
    vb::ErrorTrap trap(FormName, "Form_Load");
    std::string name;
    trap([&] { name = shell::UserName(); });
    // Cuts at the first NUL; without one, find gives npos and substr keeps the whole name.
    trap([&] { txtUserName.SetText(name.substr(0, name.find('\0'))); });
    trap([&] { txtPassword.SetText(""); });
}

void frmLogin::cmdOK_Click() {
    // Set before hiding, because hiding ends the modal Show and the caller then reads the flag.
    OK = true;
    Hide();
}

void frmLogin::cmdCancel_Click() {
    OK = false;
    Hide();
}

}  // namespace qv
