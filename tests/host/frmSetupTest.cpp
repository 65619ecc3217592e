/*
 * Drives the setup dialog against a registry kept in a temporary folder, so the user's real
 * settings are neither read nor changed. Values travel in a circle: SettingsLoad fills the
 * basWizard globals from the store, ShowMe copies the globals into the boxes, and Apply writes the
 * boxes to the store, reloads the globals and closes. The tests look at both ends, the stored text
 * and the globals, after applying, cancelling and failing writes.
 */
#include "host/frmSetup.h"

#include <gtest/gtest.h>

#include <vector>

#include "host/Connect.h"
#include "host/ToolDialogs.h"
#include "host/UserSettings.h"
#include "host/basWizard.h"
#include "platform/registry/Registry.h"
#include "platform/registry/Settings.h"
#include "platform/ui/Keys.h"
#include "platform/vb/ErrorTrap.h"
#include "support/TempFolder.h"

namespace wz = qv::basWizard;

namespace {

// A settings store of the test's own, loaded into the globals as at start-up.
class frmSetupTest : public ::testing::Test {
protected:
    // The store is swapped before SettingsLoad runs, or the globals would be filled from the real
    // one. The former store is kept for the destructor to put back.
    frmSetupTest() : previous_(registry::SetCurrent(&registry_)) {
        qv::UserSettings::SettingsLoad();
        dialog.Connect = &connect;  // as the add-in object hands itself to the dialogs it shows
    }
    ~frmSetupTest() override {
        // The dialog is unloaded while the test's store is still current. The old store returns
        // before registry_ is destroyed, so the current pointer never refers to a dead object.
        dialog.Unload();
        registry::SetCurrent(previous_);
    }

    static std::string Stored(const char* key) {
        // The default "(none)" tells a value that was never written from one stored as empty text.
        return registry::GetSetting("Quorvanta", "Settings", key, "(none)");
    }

    // The order of these members matters: registry_ needs the folder's path, and previous_ is set
    // by handing over registry_, which must exist by then.
    qvtest::TempFolder folder;
    registry::Registry registry_{registry::HiveLocation{folder.Path(), ""}};
    registry::Registry* previous_;
    qv::Connect connect;
    qv::frmSetup dialog;
};

}  // namespace

TEST_F(frmSetupTest, AFirstStartShowsTheDefaultsWithTheUsersNameSelected) {
    dialog.ShowMe();
    EXPECT_TRUE(dialog.Visible());
    EXPECT_EQ(dialog.Caption(), "Quorvanta Setup");
    EXPECT_EQ(dialog.txtUser.Text(), "[USER - See setup]");
    EXPECT_EQ(dialog.txtCompany.Text(), "[COMPANY - See setup]");
    EXPECT_EQ(dialog.chkWizardTitles.Value(), 0);
    EXPECT_TRUE(dialog.txtUser.HasFocus());
    EXPECT_EQ(dialog.txtUser.SelText(), "[USER - See setup]");
    dialog.SendKey(ui::key::Tab);  // entering the company box selects its text too
    EXPECT_EQ(dialog.txtCompany.SelText(), "[COMPANY - See setup]");
}

TEST_F(frmSetupTest, ApplyStoresTheEntriesReloadsTheGlobalsAndCloses) {
    struct Case { const char* user; const char* company; int check; const char* showTitles; };
    for (const Case& c : std::vector<Case>{
             {"", "Acme", 1, "1"},  // an emptied name is stored empty and stays empty
             {"Ann Lee", "", 0, "0"}}) {
        // The dialog was unloaded at the end of the previous round, so the same object is loaded
        // afresh here.
        dialog.ShowMe();
        dialog.txtUser.SetText(c.user);
        dialog.txtCompany.SetText(c.company);
        dialog.chkWizardTitles.SetValue(c.check);
        dialog.cmdApply.Click();
        EXPECT_FALSE(dialog.Loaded());
        EXPECT_EQ(Stored("User"), c.user);
        EXPECT_EQ(Stored("Company"), c.company);
        EXPECT_EQ(Stored("ShowTitles"), c.showTitles);
        EXPECT_EQ(wz::SettingUser, c.user);
        EXPECT_EQ(wz::SettingCompany, c.company);
        EXPECT_EQ(wz::SettingShowTitles, c.check == 1);
        // Opened again, the dialog shows what was saved.
        dialog.ShowMe();
        EXPECT_EQ(dialog.txtUser.Text(), c.user);
        EXPECT_EQ(dialog.txtCompany.Text(), c.company);
        EXPECT_EQ(dialog.chkWizardTitles.Value(), c.check);
        dialog.Unload();
    }
}

TEST_F(frmSetupTest, CancelEscAndTheCloseBoxWriteNothing) {
    // Way 0 is the Cancel button, 1 the Esc key and 2 the close box. Nothing reaches the store in
    // between, so "(none)" must hold after all three.
    for (int way = 0; way < 3; ++way) {
        dialog.ShowMe();
        dialog.txtUser.SetText("Someone Else");
        dialog.chkWizardTitles.SetValue(1);
        if (way == 0) dialog.cmdCancel.Click();
        if (way == 1) dialog.SendKey(ui::key::Escape);
        if (way == 2) dialog.CloseBox();
        EXPECT_FALSE(dialog.Loaded()) << way;
        EXPECT_EQ(Stored("User"), "(none)") << way;
        EXPECT_EQ(Stored("ShowTitles"), "(none)") << way;
        EXPECT_EQ(wz::SettingUser, "[USER - See setup]") << way;
        EXPECT_FALSE(wz::SettingShowTitles) << way;
    }
}

TEST_F(frmSetupTest, ShowingAgainWhileOpenFillsTheSameDialogAnew) {
    dialog.ShowMe();
    dialog.txtUser.SetText("typed, not applied");
    // The global is changed behind the open dialog. Showing it again must take this value and drop
    // the typed text, without a second window or an unload in between.
    wz::SettingUser = "Ann Lee";
    dialog.ShowMe();
    EXPECT_TRUE(dialog.Visible());
    EXPECT_EQ(dialog.txtUser.Text(), "Ann Lee");
}

TEST_F(frmSetupTest, AFailedWriteIsReportedAndTheAnswerDecides) {
    // The reporter stands in for the user's answer: true goes on after the failed step, false
    // gives up.
    for (bool goOn : {true, false}) {
        std::vector<vb::ErrorReport> seen;
        vb::ScopedErrorReporter reporter([&](const vb::ErrorReport& r) {
            seen.push_back(r);
            return goOn;
        });
        dialog.ShowMe();
        dialog.txtUser.SetText("Ann Lee");
        // A hive file that does not parse is never overwritten: every write to it fails.
        folder.Write("HKEY_CURRENT_USER.reg", "not a registry file\n");
        dialog.cmdApply.Click();
        ASSERT_FALSE(seen.empty());
        EXPECT_EQ(seen[0].object, "frmSetup");
        EXPECT_EQ(seen[0].procedure, "cmdApply_Click");
        // The global takes the new name although no write succeeded. The second round already
        // starts with this value, so it is the first round that proves the point.
        EXPECT_EQ(wz::SettingUser, "Ann Lee");
        // Continue runs on through the reload to the close; Cancel leaves the dialog open.
        EXPECT_EQ(dialog.Loaded(), !goOn);
        EXPECT_EQ(seen.size(), goOn ? 4u : 1u);  // three writes and the reload, or the first
        // The file is made readable again, so the next round meets a failure only where it causes
        // one itself.
        folder.Write("HKEY_CURRENT_USER.reg", "REGEDIT4\n");
        // After Cancel the dialog is still open and has to be closed here before the next round.
        dialog.Unload();
    }
}

TEST(frmSetupRegistration, TheAddInGetsTheSetupDialogByItsFormName) {
    qv::frmSetup::Register();
    auto shared = qv::ToolDialogs::Shared("frmSetup");
    // The table hands out a general type, so the cast proves that the right dialog was made.
    EXPECT_NE(dynamic_cast<qv::frmSetup*>(shared.get()), nullptr);
    EXPECT_EQ(qv::ToolDialogs::Shared("frmSetup"), shared);  // one shared instance
    // Taken out again, so the registration does not carry over into other tests of the same
    // program.
    qv::ToolDialogs::Unregister("frmSetup");
}

TEST_F(frmSetupTest, TheDialogAsItShows) {
    dialog.ShowMe();
    // The mark ">" stands at the control with the focus, the user's name, as the first test also
    // expects.
    EXPECT_EQ(dialog.Render(),
              "Form frmSetup \"Quorvanta Setup\"\n"
              "   TabStrip TabStrip1\n"
              "     * General\n"
              "   PictureBox picTab\n"
              "     Label lblUser \"User:\"\n"
              ">    TextBox txtUser \"[USER - See setup]\"\n"
              "     Label lblCompany \"Company:\"\n"
              "     TextBox txtCompany \"[COMPANY - See setup]\"\n"
              "     CheckBox chkWizardTitles [ ] \"Show step titles in wizard window\"\n"
              "     Label Label1 \"NB: this can slow down Quorvanta when selecting forms that are "
              "wizards\"\n"
              "   CommandButton cmdApply \"&Apply\"\n"
              "   CommandButton cmdCancel \"Cancel\" [cancel]\n");
    EXPECT_EQ(dialog.BorderStyle(), 3);  // fixed dialog: no minimize or maximize button
    EXPECT_EQ(dialog.Width(), 5040);
    EXPECT_EQ(dialog.Height(), 3345);
}
