// The find-code wizard's pages, checks and finish options, with a project open in the IDE
// stand-in and the sample library read from disk.
#include <gtest/gtest.h>

#include <filesystem>

#include "host/basMain.h"
#include "host/ctlBrowse.h"
#include "platform/registry/Registry.h"
#include "platform/registry/Settings.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/Keys.h"
#include "platform/ui/OleDrag.h"
#include "platform/ui/UiTestFixture.h"
#include "platform/vb/ErrorTrap.h"
#include "platform/vbide/CodeModule.h"
#include "platform/vbide/CodePane.h"
#include "platform/vbide/VBComponent.h"
#include "platform/vbide/VBComponents.h"
#include "platform/vbide/VBE.h"
#include "platform/vbide/VBProject.h"
#include "projecttools/findcode/ProjectTable.h"
#include "projecttools/findcode/frmCodeFindWizard.h"
#include "support/TempFolder.h"

namespace {

// Walks the wizard through its steps by its own buttons and checks the footer messages, the stored
// setting and where the chosen code ends up. The constructor points the database path and the
// current registry at temporary folders before it opens a project and makes the wizard, and the
// destructor puts both back. OpenOnFindPage, Take and ToFinishPage bring the wizard to a given
// step with the procedure text in money taken. A finished wizard closes, so a test that goes on
// makes a new one and hands it the IDE again.
class FindCodeWizard : public uitest::UiTest {
protected:
    FindCodeWizard() {
        previousPath_ = qv::basMain::DatabasePath;
        qv::basMain::DatabasePath = folder.File("Quorvanta.mdb");
        qv::ProjectTable::Register();
        // SetCurrent hands back the registry that was current, which the destructor needs to
        // restore it.
        registry_.emplace(registry::HiveLocation{hive.Path(), ""});
        previous_ = registry::SetCurrent(&*registry_);
        std::filesystem::copy(std::string(QV_SOURCE_DIR) + "/samples/Library", folder.File("Library"));
        std::filesystem::create_directories(folder.File("Work"));
        folder.Write("Work/Work.vbp", "Type=Exe\r\nModule=modWork; modWork.bas\r\nName=\"Work\"\r\n");
        folder.Write("Work/modWork.bas", "Attribute VB_Name = \"modWork\"\r\nOption Explicit\r\n\r\nPrivate m_lCount As Long\r\n");
        project = ide.VBProjects().AddFromFile(folder.File("Work/Work.vbp"));
        wizard = std::make_shared<qv::frmCodeFindWizard>();
        wizard->VBInstance = &ide;
    }
    // This body runs before registry_ is destroyed, so the current registry is not left pointing
    // at one that is gone.
    ~FindCodeWizard() override {
        registry::SetCurrent(previous_);
        qv::basMain::DatabasePath = previousPath_;
    }

    // Opens the wizard past its introduction with the library's procedures listed.
    void OpenOnFindPage() {
        wizard->ShowMe();
        // The stored setting decides whether the introduction is shown, so a further Next is
        // needed in one case and must be left out in the other.
        if (wizard->m_iStep == qv::frmCodeFindWizard::StepIntroduction) wizard->cmdNavNext.Click();
        wizard->ctlProjectSelect1.txtProject.SetText("");
        wizard->m_sProject = folder.File("Library/Library.vbp");
        wizard->cmdNavNext.Click();
        // A failed ASSERT leaves this helper but not the test that called it.
        ASSERT_EQ(wizard->m_iStep, 2);
    }
    // Selects one declaration by its full text with a plain click, so the code box gets this
    // procedure alone. A missing entry is recorded as a failure and the test goes on.
    void Take(const std::string& declaration) {
        for (int i = 0; i < wizard->lstCode.ListCount(); ++i)
            if (wizard->lstCode.List(i) == declaration) return wizard->lstCode.ClickItem(i);
        ADD_FAILURE() << declaration << " is not listed";
    }
    void ToFinishPage() {
        OpenOnFindPage();
        Take("Public Function FormatMoney(ByVal curAmount As Currency) As String");
        // The first Next goes from the list to the page with the code box, the second to the
        // finish page.
        wizard->cmdNavNext.Click();
        wizard->cmdNavNext.Click();
        ASSERT_EQ(wizard->m_iStep, qv::frmCodeFindWizard::StepFinish);
    }
    std::string Footer() const { return wizard->ctlErrorShow1.lblError.Caption(); }

    qvtest::TempFolder folder;
    qvtest::TempFolder hive;
    vbide::VBE ide;
    std::shared_ptr<vbide::VBProject> project;
    std::shared_ptr<qv::frmCodeFindWizard> wizard;
    // A procedure's text starts at its declaration: the comment above it stays behind.
    const std::string money =
        "Public Function FormatMoney(ByVal curAmount As Currency) As String\r\n"
        "    FormatMoney = Format$(curAmount, \"#,##0.00\")\r\nEnd Function\r\n";

private:
    std::optional<registry::Registry> registry_;
    registry::Registry* previous_ = nullptr;
    std::string previousPath_;
};

}  // namespace

// The check box and the stored value are opposites: Checked goes with "No" and skips the
// introduction, Unchecked with "Yes". The close box and Cancel must both store it, so either half
// of the test ends with the value changed.
TEST_F(FindCodeWizard, IntroductionSettingOpensAndIsStoredOnEveryClose) {
    registry::SaveSetting("Quorvanta", "frmCodeFindWizard", "ShowIntroduction", "No");
    wizard->ShowMe();
    EXPECT_EQ(wizard->m_iStep, 1);
    EXPECT_EQ(wizard->chkIntroduction.Value(), ui::checkvalue::Checked);
    EXPECT_TRUE(wizard->picWizard(1).Visible());
    wizard->chkIntroduction.SetValue(ui::checkvalue::Unchecked);
    wizard->CloseBox();
    EXPECT_EQ(registry::GetSetting("Quorvanta", "frmCodeFindWizard", "ShowIntroduction", ""), "Yes");

    // A fresh form, because the setting takes effect when a wizard opens; this one is shown
    // without an IDE.
    auto again = std::make_shared<qv::frmCodeFindWizard>();
    again->ShowMe();
    EXPECT_EQ(again->m_iStep, qv::frmCodeFindWizard::StepIntroduction);
    EXPECT_FALSE(again->cmdNavBack.Enabled());
    again->chkIntroduction.SetValue(ui::checkvalue::Checked);
    again->cmdCancel.Click();
    EXPECT_EQ(registry::GetSetting("Quorvanta", "frmCodeFindWizard", "ShowIntroduction", ""), "No");
}

TEST_F(FindCodeWizard, NextChecksEachPage) {
    wizard->ShowMe();
    wizard->cmdNavNext.Click();  // the introduction
    wizard->cmdNavNext.Click();
    EXPECT_EQ(Footer(), "You haven't selected a project !");
    // Set past the picker, to a file that is not there: a path alone is not enough to leave the
    // page.
    wizard->m_sProject = folder.File("Library/Gone.vbp");
    wizard->cmdNavNext.Click();
    EXPECT_EQ(Footer(), "Project not found !");
    EXPECT_EQ(wizard->m_iStep, 1);

    // A browsed project is announced, so Next reads it.
    prompts.ExpectFileDialog("Open Project", ui::FileDialogAnswer{folder.File("Library/Library.vbp")});
    wizard->ctlProjectSelect1.ctlButton1.Click();
    wizard->cmdNavNext.Click();
    EXPECT_EQ(wizard->m_iStep, 2);
    EXPECT_GT(wizard->lstCode.ListCount(), 0);
    wizard->cmdNavNext.Click();
    EXPECT_EQ(Footer(), "You haven't selected any code !");
    EXPECT_EQ(wizard->m_iStep, 2);

    // Back and Next read the project again and keep the code.
    Take("Public Function FormatMoney(ByVal curAmount As Currency) As String");
    wizard->cmdNavBack.Click();
    EXPECT_EQ(wizard->m_iStep, 1);
    wizard->cmdNavNext.Click();
    EXPECT_EQ(wizard->m_iStep, 2);
    EXPECT_EQ(wizard->txtCode.Text(), money);
}

TEST_F(FindCodeWizard, DoubleClickInThePickerGoesToTheFindPage) {
    // Added before the wizard opens, so the picker has it as its first item; the double-click then
    // chooses the project and goes on without Next.
    qv::ProjectTable::ProjectAdd(folder.File("Library/Library.vbp"));
    wizard->ShowMe();
    wizard->cmdNavNext.Click();
    auto& list = wizard->ctlProjectSelect1.lvwRecentFiles;
    list.DoubleClickItem(list.ListItems().Item(1));
    EXPECT_EQ(wizard->m_iStep, 2);
    EXPECT_EQ(wizard->m_sProject, folder.File("Library/Library.vbp"));
}

TEST_F(FindCodeWizard, FinishOptionsPlaceTheCode) {
    // The clipboard.
    ToFinishPage();
    // No option is clicked, so this is the preset choice: the clipboard.
    wizard->cmdNavNext.Click();
    EXPECT_EQ(ui::Clipboard::GetText(), money);
    EXPECT_FALSE(wizard->Loaded());

    // The active code pane, at its selection.
    auto module = project->VBComponents().Item("modWork");
    auto pane = module->CodeModule()->CodePane();
    pane->Show();
    pane->SetSelection(2, 1, 2, 1);
    ide.SetActiveCodePane(pane);
    wizard = std::make_shared<qv::frmCodeFindWizard>();
    wizard->VBInstance = &ide;
    ToFinishPage();
    wizard->optCodeComplete(1).Click();
    wizard->cmdNavNext.Click();
    EXPECT_EQ(module->CodeModule()->Lines(2, 1), "Public Function FormatMoney(ByVal curAmount As Currency) As String");

    // A component of the active project.
    wizard = std::make_shared<qv::frmCodeFindWizard>();
    wizard->VBInstance = &ide;
    ToFinishPage();
    wizard->optCodeComplete(2).Click();
    EXPECT_EQ(wizard->cmbCodeDrop.Text(), "modWork");
    wizard->cmdNavNext.Click();
    const auto& code = *module->CodeModule();
    EXPECT_NE(code.Lines(1, code.CountOfLines()).find("Public Function FormatMoney"), std::string::npos);

    // A new module: an empty name, a name in use, then a new one.
    wizard = std::make_shared<qv::frmCodeFindWizard>();
    wizard->VBInstance = &ide;
    ToFinishPage();
    wizard->optCodeComplete(3).Click();
    wizard->cmdNavNext.Click();
    EXPECT_EQ(Footer(), "Please enter a name");
    EXPECT_TRUE(wizard->Loaded());
    // The name is checked as the text changes, and a name in use disables Next at once; an empty
    // name is refused when Next is clicked.
    wizard->txtComponent.SetText("modWork");
    EXPECT_EQ(Footer(), "Already exists");
    EXPECT_FALSE(wizard->cmdNavNext.Enabled());
    wizard->txtComponent.SetText("modFound");
    EXPECT_TRUE(wizard->cmdNavNext.Enabled());
    wizard->cmdNavNext.Click();
    EXPECT_EQ(project->VBComponents().Item("modFound")->CodeModule()->Lines(1, 1),
              "Public Function FormatMoney(ByVal curAmount As Currency) As String");
}

TEST_F(FindCodeWizard, AFailedFinishKeepsTheWizardOpen) {
    std::vector<vb::ErrorReport> reports;
    vb::ScopedErrorReporter reporter([&](const vb::ErrorReport& report) {
        reports.push_back(report);
        return true;  // Continue
    });
    ToFinishPage();
    // Enabled by hand, since no code pane is active; the finish then has to fail in WizardFinish.
    wizard->optCodeComplete(1).SetEnabled(true);
    wizard->optCodeComplete(1).Click();  // no code pane is active
    wizard->cmdNavNext.Click();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].procedure, "WizardFinish");
    // Neither the step nor the code may be lost by the failure.
    EXPECT_TRUE(wizard->Loaded());
    EXPECT_EQ(wizard->m_iStep, qv::frmCodeFindWizard::StepFinish);
    EXPECT_EQ(wizard->txtCode.Text(), money);
}

// The hint under the procedure list names the file of the declaration under a resting mouse;
// the code box's text is dragged out as a copy only.
TEST_F(FindCodeWizard, TheListNamesTheFileUnderTheMouseAndTheCodeDragsOutAsACopy) {
    OpenOnFindPage();
    auto& list = wizard->lstCode;
    auto hint = [&] { return wizard->lblFile.lblError.Caption(); };
    // Turns an item into a mouse position: its row counted from the top visible one, times the row
    // height, plus 20 to land inside the row. Item 5 with TopIndex 2 gives 3 * ItemHeight + 20.
    auto moveOver = [&](int item, int button) {
        list.MouseMove(button, 0, 100, ui::ListBox::ItemHeight * (item - list.TopIndex()) + 20);
    };
    int moneyItem = -1, logItem = -1;
    for (int i = 0; i < list.ListCount(); ++i) {
        if (list.List(i).find("FormatMoney(") != std::string::npos) moneyItem = i;
        if (list.List(i).find("FormatLogTime(") != std::string::npos) logItem = i;
    }
    ASSERT_GE(moneyItem, 0);
    ASSERT_GE(logItem, 0);
    moveOver(moneyItem, 0);
    EXPECT_EQ(hint(), "Code in: modFormat");
    // The position is on a procedure of another file, so an accepted move would change the hint to
    // clsLog.
    moveOver(logItem, ui::mouse::Left);  // a button held: no hint
    EXPECT_EQ(hint(), "Code in: modFormat");
    moveOver(list.ListCount() + 2, 0);  // below the last entry: no hint
    EXPECT_EQ(hint(), "Code in: modFormat");
    moveOver(logItem, 0);
    EXPECT_EQ(hint(), "Code in: clsLog");

    Take("Public Function FormatMoney(ByVal curAmount As Currency) As String");
    wizard->cmdNavNext.Click();
    wizard->txtCode.SetSelStart(0);
    wizard->txtCode.SetSelLength(static_cast<long>(money.size()));
    ui::OleDrag drag(wizard->txtCode);
    ASSERT_TRUE(drag.Started());
    EXPECT_EQ(drag.AllowedEffects(), ui::dropeffect::Copy);
    EXPECT_EQ(drag.Data().GetData(), money);
    // The target takes whatever effect it is allowed, which is Copy; a move would have taken the
    // text out of the box.
    drag.DropOutside([](const ui::DataObject&, long allowed) { return allowed; });
    EXPECT_EQ(wizard->txtCode.Text(), money);
}

