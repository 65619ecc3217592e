/*
 * Exercises the error dialog through its modal call. A test first queues what the user will do
 * with prompts.ExpectModal, then calls ShowError, which runs that action on the open form and
 * returns true for Continue and false for Cancel, Esc or the close box. Mail tests put a recording
 * launcher in place of the real one, so no mail program starts. The last test enters through
 * basMain, whose report function shows a dialog of its own and whose reporter decides for an error
 * trap whether to go on.
 */
#include "host/frmError.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "host/MailtoLink.h"
#include "host/basMainErrorReport.h"
#include "platform/registry/Settings.h"
#include "platform/shell/RecordingLauncher.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/Keys.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/UiTestFixture.h"

namespace {

using qv::frmError;

// Reads a box by its control name, since the queued actions get a plain ui::Form and not the
// dialog's own type.
std::string Text(const ui::Form& form, const char* name) {
    return form.Get<ui::TextBox>(name).Text();
}

class frmErrorTest : public uitest::UiTest {
protected:
    // One test saves a support address, which must not reach the next. DeleteSetting raises an
    // error when there is nothing to delete, and an exception leaving a destructor would end the
    // program, so it is caught here.
    ~frmErrorTest() override {
        try {
            registry::DeleteSetting("Quorvanta");
        } catch (const vb::Error&) {  // nothing was saved
        }
    }
};

TEST_F(frmErrorTest, ChoicesGiveContinueOrCancel) {
    struct Case {
        const char* what;
        std::function<void(ui::Form&)> act;
        bool result;
    };
    for (const Case& c : std::vector<Case>{
             {"Continue", [](ui::Form& f) { f.Get<ui::CommandButton>("cmdResume").Click(); }, true},
             {"Cancel", [](ui::Form& f) { f.Get<ui::CommandButton>("cmdClose").Click(); }, false},
             {"Esc", [](ui::Form& f) { f.SendKey(ui::key::Escape); }, false},
             {"close box", [](ui::Form& f) { f.CloseBox(); }, false}}) {
        frmError dialog;
        // The action has to be queued before ShowError, which does not return until the dialog is
        // closed.
        prompts.ExpectModal("frmError", c.act);
        EXPECT_EQ(dialog.ShowError("Connect", "Main", 12, 5, "x"), c.result) << c.what;
        EXPECT_FALSE(dialog.Visible()) << c.what;
    }
}

TEST_F(frmErrorTest, ShowsTheFieldsAndUnknownForEmptyNamesAndLineZero) {
    frmError dialog;
    EXPECT_EQ(dialog.Caption(), "An error occured:");
    EXPECT_EQ(dialog.Get<ui::Label>("lblError").Caption(), "An error occured in Quorvanta:");
    // The placeholder is there from the start, before ShowError has filled in anything.
    EXPECT_EQ(Text(dialog, "txtModule"), "[unknown]");
    prompts.ExpectModal("frmError", [](ui::Form& f) {
        EXPECT_EQ(Text(f, "txtModule"), "[unknown]");
        EXPECT_EQ(Text(f, "txtProcedure"), "[unknown]");
        EXPECT_EQ(Text(f, "txtLine"), "[unknown]");
        EXPECT_EQ(Text(f, "txtErrorNumber"), "0");
        EXPECT_EQ(Text(f, "txtDescription"), "Nothing\r\nat all");
        f.Get<ui::CommandButton>("cmdClose").Click();
    });
    dialog.ShowError("", "", 0, 0, "Nothing\r\nat all");

    prompts.ExpectModal("frmError", [](ui::Form& f) {
        EXPECT_EQ(Text(f, "txtModule"), "basMain");
        EXPECT_EQ(Text(f, "txtProcedure"), "FileExists");
        EXPECT_EQ(Text(f, "txtLine"), "42");
        EXPECT_EQ(Text(f, "txtErrorNumber"), "53");
        f.Get<ui::CommandButton>("cmdResume").Click();
    });
    EXPECT_TRUE(dialog.ShowError("basMain", "FileExists", 42, 53, "File not found"));
}

TEST_F(frmErrorTest, ButtonsAndLabelsCarryTheirTexts) {
    frmError dialog;
    EXPECT_EQ(dialog.Get<ui::CommandButton>("cmdEmail").Caption(), "&Email support");
    EXPECT_EQ(dialog.Get<ui::CommandButton>("cmdResume").Caption(), "&Continue");
    // The access key is L because C already belongs to Continue.
    EXPECT_EQ(dialog.Get<ui::CommandButton>("cmdClose").Caption(), "Cance&l");
    EXPECT_TRUE(dialog.Get<ui::CommandButton>("cmdClose").Cancel());
    EXPECT_EQ(dialog.DefaultButton(), nullptr);
    // These labels are looked for by caption, so their control names may change freely.
    for (const char* label : {"Module:", "Procedure:", "Line:", "Error number:", "Description:"}) {
        bool found = false;
        for (ui::Control* control : dialog.Controls())
            if (auto* l = dynamic_cast<ui::Label*>(control); l && l->Caption() == label) found = true;
        EXPECT_TRUE(found) << label;
    }
    EXPECT_TRUE(dialog.Get<ui::TextBox>("txtDescription").MultiLine());
    EXPECT_TRUE(dialog.Get<ui::TextBox>("txtModule").Locked());
}

TEST_F(frmErrorTest, EmailLinkEncodesEveryCharacterAMailLinkCannotCarry) {
    // The address comes from the settings, so it is saved before the dialog can read it.
    registry::SaveSetting("Quorvanta", "Settings", frmError::SupportEmailKey, "help@example.org");
    shell::RecordingLauncher launcher;
    shell::ScopedLauncher useLauncher(launcher);
    frmError dialog;
    prompts.ExpectModal("frmError", [](ui::Form& f) {
        f.Get<ui::CommandButton>("cmdEmail").Click();
        EXPECT_TRUE(f.Visible());  // the dialog stays open
        f.Get<ui::CommandButton>("cmdClose").Click();
    });
    // The description holds the characters that would cut a mail link short or change its meaning,
    // and both kinds of line break. A CR LF pair becomes %0D%0A, while the lone LF stays a lone
    // %0A and is not widened to a pair.
    dialog.ShowError("Connect", "Main", 7, 3021, "A & B # 100% ? x+y\r\nnext\nend");
    ASSERT_EQ(launcher.Launches().size(), 1u);
    const auto& args = launcher.Launches()[0].arguments;
    ASSERT_FALSE(args.empty());
    // Built from the version macros, so a new release does not break the comparison.
    std::string version = std::to_string(QV_VERSION_MAJOR) + "." +
                          std::to_string(QV_VERSION_MINOR) + "." +
                          std::to_string(QV_VERSION_PATCH);
    std::string expected =
        "mailto:help@example.org?subject=Quorvanta%20Error&body="
        "The%20following%20error%20occured%20in%20Quorvanta%3A%0D%0A%0D%0A"
        "--------------------------%0D%0A"
        "Quorvanta%20v." + version + "%0D%0A"
        "Module%3A%20Connect%0D%0A"
        "Procedure%3A%20Main%0D%0A"
        "Line%3A%207%0D%0A"
        "Error%20Number%3A%203021%0D%0A"
        "Description%3A%20A%20%26%20B%20%23%20100%25%20%3F%20x%2By%0D%0Anext%0Aend%0D%0A"
        "--------------------------%0D%0A";
    // The link is the last argument; whatever the launcher puts before it is left open.
    EXPECT_EQ(args.back(), expected);
}

TEST_F(frmErrorTest, FailingMailProgramLeavesTheDialogOpen) {
    shell::RecordingLauncher launcher;
    // From here on a start fails, and the click on the mail button must neither close the dialog
    // nor let an error out.
    launcher.FailStarts();
    shell::ScopedLauncher useLauncher(launcher);
    frmError dialog;
    prompts.ExpectModal("frmError", [](ui::Form& f) {
        f.Get<ui::CommandButton>("cmdEmail").Click();
        EXPECT_TRUE(f.Visible());
        f.Get<ui::CommandButton>("cmdResume").Click();
    });
    EXPECT_TRUE(dialog.ShowError("Connect", "Main", 1, 5, "x"));
}

TEST(MailtoLink, AnsiTextIsSentAsUtf8AndTheAddressKeepsItsAt) {
    // Byte E9 is é in the Windows ANSI code page; in UTF-8 it is the two bytes C3 A9, and these
    // are what gets percent-encoded.
    EXPECT_EQ(qv::MailtoEncode("caf\xE9"), "caf%C3%A9");
    EXPECT_EQ(qv::MailtoLink("a.b@c.org", "s", "b=1"), "mailto:a.b@c.org?subject=s&body=b%3D1");
}

TEST_F(frmErrorTest, ModuleReportShowsAnUnownedDialogAndReturnsTheChoice) {
    prompts.ExpectModal("frmError", [](ui::Form& f) {
        EXPECT_EQ(Text(f, "txtProcedure"), "NamingLoad");
        // A handle of 0 means no owner window, as the report can come from code that has none to
        // offer.
        EXPECT_EQ(static_cast<qv::frmError&>(f).OwnerHWnd(), 0);
        f.Get<ui::CommandButton>("cmdResume").Click();
    });
    EXPECT_TRUE(qv::basMain::ErrorReport("basNaming", "NamingLoad", 3, 91, "Object not set"));

    // From here the trap asks the user through the dialog. Esc answers with cancel, so the trap
    // skips its second step and after stays false.
    vb::ScopedErrorReporter reporter(qv::basMain::ErrorReporter());
    prompts.ExpectModal("frmError", [](ui::Form& f) { f.SendKey(ui::key::Escape); });
    vb::ErrorTrap trap("basMain", "Test");
    bool after = false;
    trap([] { vb::Raise(5); });
    trap([&] { after = true; });
    EXPECT_FALSE(after);
}

}  // namespace
