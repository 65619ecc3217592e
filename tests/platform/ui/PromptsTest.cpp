// The prompts: the common dialog, the data-link dialog, the folder picker, popup menus, the
// error dialog as error reporter, and the scripted answerer's own rules.
#include <string>
#include <vector>

#include "UiTestFixture.h"
#include "platform/ui/CommonDialog.h"
#include "platform/ui/DataLinks.h"
#include "platform/ui/Form.h"
#include "platform/ui/Interaction.h"
#include "platform/ui/Menu.h"
#include "platform/vb/Error.h"
#include "platform/vb/ErrorTrap.h"

namespace {

using uitest::UiTest;

// The dialog hands its properties to the prompt as one question, which the script keeps. The
// checks therefore read both ends: the answer as it arrives in the dialog, and the question as it
// was asked.
TEST_F(UiTest, TheOpenDialogAsksWithItsPropertiesAndReturnsTheChoice) {
    ui::Form form("frmBrowse");
    auto& dialog = form.Add<ui::CommonDialog>("cdlgBrowse");
    dialog.SetDialogTitle("Open database");
    dialog.SetFilter("All Files|*.*|Microsoft Access Databases|*.mdb");
    dialog.SetFilterIndex(2);
    dialog.SetFlags(ui::fileflags::FileMustExist | ui::fileflags::HideReadOnly);
    // Queued before ShowOpen, because the question is asked and answered inside that call.
    prompts.ExpectFileDialog("Open database", ui::FileDialogAnswer{"/data/Nwind.mdb", 2});
    dialog.ShowOpen();
    EXPECT_EQ(dialog.FileName(), "/data/Nwind.mdb");
    // FileTitle is the last part of the chosen path: "/data/Nwind.mdb" gives "Nwind.mdb".
    EXPECT_EQ(dialog.FileTitle(), "Nwind.mdb");
    const auto& asked = prompts.LastFileDialog();
    EXPECT_FALSE(asked.save);
    EXPECT_EQ(asked.filter, "All Files|*.*|Microsoft Access Databases|*.mdb");
    EXPECT_EQ(asked.filterIndex, 2);
    // The two flags set above, joined by the or: 4096 + 4 = 4100.
    EXPECT_EQ(asked.flags, 4100);
}

TEST_F(UiTest, ACancelledDialogRaises32755OnlyWhenAskedTo) {
    ui::Form form("frmBrowse");
    auto& dialog = form.Add<ui::CommonDialog>("cdlgBrowse");
    dialog.SetFileName("kept.vbp");
    // One cancel for ShowSave and one for ShowOpen. With CancelError still off the first returns
    // quietly and leaves the file name as it was; the second turns into an error.
    prompts.ExpectFileDialog("", std::nullopt).ExpectFileDialog("", std::nullopt);
    dialog.ShowSave();
    EXPECT_EQ(dialog.FileName(), "kept.vbp");
    dialog.SetCancelError(true);
    try {
        dialog.ShowOpen();
        ADD_FAILURE() << "no error";
    } catch (const vb::Error& error) {
        EXPECT_EQ(error.Number(), 32755);
    }
    // A filter is a list of description and pattern pairs. This one splits into three parts, so
    // "Odd" has no pattern, and the setter itself refuses it before any dialog is shown.
    EXPECT_THROW(dialog.SetFilter("All Files|*.*|Odd"), vb::Error);
}

TEST_F(UiTest, TheDataLinkDialogGivesANewStringOrEditsOne) {
    // Answers are used up in order: PromptNew takes the first, the two PromptEdit calls take the
    // cancel and then the new string.
    prompts.ExpectDataLink("Provider=MSDASQL;DSN=Orders")
        .ExpectDataLink(std::nullopt)
        .ExpectDataLink("Provider=MSDASQL;DSN=Stock");
    EXPECT_EQ(ui::DataLinks::PromptNew(), "Provider=MSDASQL;DSN=Orders");
    std::string edited = "Provider=MSDASQL;DSN=Orders";
    // PromptEdit changes its argument in place and returns whether the user accepted, so after
    // false the caller still holds the old string.
    EXPECT_FALSE(ui::DataLinks::PromptEdit(edited));
    EXPECT_EQ(edited, "Provider=MSDASQL;DSN=Orders");
    EXPECT_TRUE(ui::DataLinks::PromptEdit(edited));
    EXPECT_EQ(edited, "Provider=MSDASQL;DSN=Stock");
}

TEST_F(UiTest, CancelledQuestionsGiveVbsEmptyAnswers) {
    // The script lists the questions in the order they are asked below. Part of the text is enough
    // for a match: "Name" stands for "Name of the convention:".
    prompts.ExpectInputBox("Name", std::nullopt)
        .ExpectFolder("Select a folder.", std::nullopt)
        .ExpectLogin(std::nullopt)
        .ExpectFolder("Select a folder.", "/home/user/projects");
    EXPECT_EQ(ui::InputBox("Name of the convention:"), "");
    EXPECT_EQ(ui::BrowseForFolder("Select a folder."), "");
    EXPECT_FALSE(ui::AskLogin("Password", "alice"));
    EXPECT_EQ(ui::BrowseForFolder("Select a folder."), "/home/user/projects");
}

TEST_F(UiTest, APopupMenuOffersItsShownEntriesAndClicksTheChosenOne) {
    ui::Form form("frmConnections");
    auto& popup = form.Add<ui::Menu>("mnuPopup");
    popup.SetCaption("Popup");
    // Hiding the parent entry does not stop PopupMenu from offering what is under it.
    popup.SetVisible(false);
    std::vector<std::string> clicked;
    const std::vector<std::string> captions{"Use", "-", "Edit", "Rename", "Delete"};
    for (size_t i = 0; i < captions.size(); ++i) {
        auto& entry = form.AddElement<ui::Menu>("mnuConnection", static_cast<int>(i));
        entry.SetCaption(captions[i]);
        entry.SetParentMenu(&popup);
        // The captured reference names the menu entry held by the form, not the loop's variable,
        // so it still holds when the menu is popped up after the loop.
        entry.OnClick.Connect([&clicked, &entry] { clicked.push_back(entry.Caption()); });
    }
    form.Get<ui::Menu>("mnuConnection", 3).SetEnabled(false);  // "Rename"
    prompts.ExpectPopupMenu("Popup", "Edit").ExpectPopupMenu("Popup", std::nullopt);
    form.PopupMenu(popup);
    // Five entries go in and three are offered: the separator "-" and the disabled "Rename" are
    // left out.
    EXPECT_EQ(prompts.LastPopupMenu().captions,
              (std::vector<std::string>{"Use", "Edit", "Delete"}));
    form.PopupMenu(popup);
    // The second popup is closed without a choice, so it adds no click.
    EXPECT_EQ(clicked, std::vector<std::string>{"Edit"});
}

TEST_F(UiTest, TheErrorDialogAnswersTheErrorTrap) {
    vb::ScopedErrorReporter reporter(ui::ErrorDialogReporter());
    // The second argument is the user's choice to go on: true after error 53 lets the next step
    // run, false after error 5 ends the run.
    prompts.ExpectErrorDialog(53, true).ExpectErrorDialog(5, false);
    std::vector<int> ran;
    vb::ErrorTrap trap("basMain", "FileRead");
    trap([&] { vb::Raise(53); });
    trap([&] { ran.push_back(2); });
    trap([&] { vb::Raise(5); });
    // Skipped, because the trap runs no further step once the dialog has answered false; ran
    // therefore holds just the 2.
    trap([&] { ran.push_back(4); });
    EXPECT_EQ(ran, std::vector<int>{2});
    EXPECT_NE(prompts.Asked()[0].find("basMain.FileRead"), std::string::npos);
}

// Runs without the fixture, whose own script would turn these deliberate failures into failures of
// the test.
TEST(ScriptedPrompts, ReportsQuestionsOfTheWrongKindAndQuestionsNeverAsked) {
    // Lives outside the block because the script reports unmet expectations as it is destroyed, at
    // the closing brace.
    std::vector<std::string> failures;
    {
        ui::ScriptedPrompts script([&](const std::string& f) { failures.push_back(f); });
        ui::ScopedPrompts use(script);
        // The input box question meets a message box at the head of the queue. The matching
        // expectation behind it is not looked up, so both stay unmet: 1 wrong question + 2 unmet =
        // 3 failures.
        script.ExpectMsgBox("Delete", ui::msgbox::Yes).ExpectInputBox("", "never asked");
        EXPECT_THROW(ui::InputBox("Name?"), ui::UnexpectedQuestion);
    }
    // The wrong question, then both expectations that were never met.
    ASSERT_EQ(failures.size(), 3u);
    EXPECT_NE(failures[0].find("InputBox: Name?"), std::string::npos);
    EXPECT_NE(failures[1].find("MsgBox: Delete"), std::string::npos);
    EXPECT_NE(failures[2].find("not asked"), std::string::npos);
}

TEST(ScriptedPrompts, WithoutPromptsAQuestionRaisesAClearError) {
    ui::Prompts* previous = ui::SetPrompts(nullptr);
    try {
        ui::MsgBox("Saved.");
        ADD_FAILURE() << "no error";
    } catch (const vb::Error& error) {
        EXPECT_NE(error.Description().find("Saved."), std::string::npos);
    }
    // Puts back what was installed before, since the prompts are shared by the whole process and
    // later tests would otherwise run with none.
    ui::SetPrompts(previous);
}

}  // namespace
