#pragma once
// The dialog "Password" that asks for the user name and password of a password-protected
// database. One shared instance, hidden (not unloaded) by OK and Cancel, so that a later showing
// keeps what was typed; the logged-on user's name fills the user name when the form loads.
#include "host/ToolDialog.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextBox.h"

namespace qv {

class frmLogin : public ToolDialog {
public:
    static constexpr const char* FormName = "frmLogin";

    frmLogin();
    static void Register();
    // The add-in's one shared instance (registered first when it is not).
    static frmLogin& Shared();
    void ShowMe() override { Show(ui::showmode::Modal); }

    // True when the dialog was closed with OK.
    bool OK = false;

    ui::Label& lblLabels0;
    ui::TextBox& txtUserName;
    ui::Label& lblLabels1;
    ui::TextBox& txtPassword;
    ui::CommandButton& cmdOK;
    ui::CommandButton& cmdCancel;

private:
    void Layout();
    void Form_Load();
    void cmdOK_Click();
    void cmdCancel_Click();
};

}  // namespace qv
