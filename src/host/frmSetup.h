#pragma once
// The setup dialog: the user's name and company and whether the wizard manager lists step
// titles. It shows the program-wide settings and writes them back on Apply; Cancel, Esc and the
// close box write nothing. The add-in keeps one shared instance (ToolDialogs::Shared).
#include "host/ToolDialog.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/Label.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/TextBox.h"

namespace qv {

class frmSetup : public ToolDialog {
public:
    frmSetup();

    // Makes the dialog known to the add-in object under its form name.
    static void Register();

    // Fills the dialog from basWizard's settings and shows it modelessly; a dialog already open
    // is filled anew.
    void ShowMe() override;

    ui::TabStrip& TabStrip1;
    ui::PictureBox& picTab;
    ui::Label& lblUser;
    ui::TextBox& txtUser;
    ui::Label& lblCompany;
    ui::TextBox& txtCompany;
    ui::CheckBox& chkWizardTitles;
    ui::Label& Label1;
    ui::CommandButton& cmdApply;
    ui::CommandButton& cmdCancel;

private:
    void Layout();
    void cmdApply_Click();
    void cmdCancel_Click();
};

}  // namespace qv
