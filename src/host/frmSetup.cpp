/*
 * Lets the user edit the program-wide settings held by basWizard and saves them through
 * UserSettings. Register hands ToolDialogs a factory, and ShowMe copies the current settings into
 * the controls each time it is called. Apply updates basWizard, writes the stored settings,
 * reloads them and unloads the form, in that order. Cancel goes straight to Unload.
 */
#include "host/frmSetup.h"

#include <string>

#include "host/Connect.h"
#include "host/ToolDialogs.h"
#include "host/UserSettings.h"
#include "host/basMain.h"
#include "host/basWizard.h"
#include "platform/vb/ErrorTrap.h"

namespace qv {

frmSetup::frmSetup()
    : ToolDialog("frmSetup", "Quorvanta Setup"),
      TabStrip1(Add<ui::TabStrip>("TabStrip1")),
      picTab(Add<ui::PictureBox>("picTab")),
      lblUser(Add<ui::Label>("lblUser")),
      txtUser(Add<ui::TextBox>("txtUser")),
      lblCompany(Add<ui::Label>("lblCompany")),
      txtCompany(Add<ui::TextBox>("txtCompany")),
      chkWizardTitles(Add<ui::CheckBox>("chkWizardTitles")),
      Label1(Add<ui::Label>("Label1")),
      cmdApply(Add<ui::CommandButton>("cmdApply")),
      cmdCancel(Add<ui::CommandButton>("cmdCancel")) {
    Layout();
    // Selects the existing entry when the box gets the focus, so that typing replaces it.
    txtUser.OnGotFocus.Connect([] { basMain::TextSelectAll(); });
    txtCompany.OnGotFocus.Connect([] { basMain::TextSelectAll(); });
    cmdApply.OnClick.Connect([this] { cmdApply_Click(); });
    cmdCancel.OnClick.Connect([this] { cmdCancel_Click(); });
}

void frmSetup::Register() {
    ToolDialogs::Register("frmSetup", [] { return std::make_shared<frmSetup>(); });
}

void frmSetup::Layout() {
    SetBorderStyle(ui::borderstyle::FixedDialog);
    Move(0, 0, 5040, 3345);

    TabStrip1.Tabs().Add(0, "", "General");
    TabStrip1.Move(120, 120, 4815, 2655);
    picTab.SetBorderStyle(0);
    picTab.SetTabStop(false);
    // The panel lies within the tab strip's area and carries the page's controls.
    picTab.Move(180, 450, 4695, 2265);

    for (ui::Control* inside : std::initializer_list<ui::Control*>{
             &lblUser, &txtUser, &lblCompany, &txtCompany, &chkWizardTitles, &Label1})
        inside->SetContainer(&picTab);
    lblUser.SetCaption("User:");
    lblUser.SetAlignment(ui::alignment::RightJustify);
    lblUser.Move(480, 375, 615, 255);
    txtUser.Move(1200, 360, 3255, 285);
    lblCompany.SetCaption("Company:");
    lblCompany.SetAlignment(ui::alignment::RightJustify);
    lblCompany.Move(360, 735, 735, 255);
    txtCompany.Move(1200, 720, 3255, 285);
    chkWizardTitles.SetCaption("Show step titles in wizard window");
    chkWizardTitles.Move(1200, 1200, 3495, 255);
    Label1.SetCaption("NB: this can slow down Quorvanta when selecting forms that are wizards");
    Label1.SetWordWrap(true);
    Label1.Move(1485, 1440, 2535, 615);

    cmdApply.SetCaption("&Apply");
    cmdApply.Move(2400, 2880, 1215, 375);
    cmdCancel.SetCaption("Cancel");
    cmdCancel.SetCancel(true);
    cmdCancel.Move(3720, 2880, 1215, 375);

    // The panel's entries first, each label before its box, so that the dialog opens with the
    // user's name selected.
    int tabIndex = 0;
    for (ui::Control* control : std::initializer_list<ui::Control*>{
             &picTab, &lblUser, &txtUser, &lblCompany, &txtCompany, &chkWizardTitles, &Label1,
             &cmdApply, &cmdCancel, &TabStrip1})
        control->SetTabIndex(tabIndex++);
}

void frmSetup::ShowMe() {
    txtUser.SetText(basWizard::SettingUser);
    txtCompany.SetText(basWizard::SettingCompany);
    chkWizardTitles.SetValue(basWizard::SettingShowTitles ? ui::checkvalue::Checked
                                                          : ui::checkvalue::Unchecked);
    Show();
}

void frmSetup::cmdApply_Click() {
    vb::ErrorTrap trap("frmSetup", "cmdApply_Click");
    trap([&] { basWizard::SettingUser = txtUser.Text(); });
    trap([&] { basWizard::SettingCompany = txtCompany.Text(); });
    // Saves the basWizard value that the step above took from the box, so those assignments have
    // to come first.
    trap([&] { UserSettings::Write(UserSettings::User, basWizard::SettingUser); });
    trap([&] { UserSettings::Write(UserSettings::Company, basWizard::SettingCompany); });
    trap([&] {
        // Stores the box's numeric value as text. This handler does not assign
        // basWizard::SettingShowTitles itself.
        UserSettings::Write(UserSettings::ShowTitles, std::to_string(chkWizardTitles.Value()));
    });
    // The reload has to follow the writes, or it would read the previous values.
    trap([&] {
        if (Connect) Connect->SettingsLoad();
        else UserSettings::SettingsLoad();  // a dialog shown without the add-in object
    });
    // Comes last because the earlier steps still read the form's controls.
    trap([&] { Unload(); });
}

void frmSetup::cmdCancel_Click() { Unload(); }

}  // namespace qv
