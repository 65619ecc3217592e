// The finish panel of the ADO code wizard on the sample project: the destinations offered for the
// chosen function, the names refused before anything is added, and the code placed where chosen,
// read back from the files the project saves.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "adowizard/WizardFixture.h"
#include "datasource/ctlCodeFunction.h"
#include "host/ctlErrorShow.h"
#include "host/ctlOption.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/Image.h"
#include "platform/ui/Tab.h"
#include "platform/ui/TabStrip.h"
#include "platform/vbide/CodeModule.h"
#include "platform/vbide/CodePane.h"
#include "platform/vbide/VBComponent.h"
#include "platform/vbide/VBComponents.h"
#include "platform/vbide/VBProject.h"

namespace qv {
namespace {

class frmCodeWizardADOFinishTest : public qvtest::WizardFixture {
protected:
    // With `standIns` the wizard answers with the stand-in chooser and grid.
    explicit frmCodeWizardADOFinishTest(bool standIns = false) : WizardFixture(standIns) {}

    // The finish panel for the function of tab `tab`, option `index`, on "Order Lines".
    void ToFinish(const char* tab, const char* array, int index) {
        ToFunctionPage(SqliteString(), "Order Lines");
        wizard.ctlCodeFunction1.tabFunction.Tabs().Item(tab).SetSelected(true);
        wizard.ctlCodeFunction1.Option(array, index).Click();
        for (int i = 0; i < 10 && wizard.CurrentStep() != frmCodeWizardADO::FinishStep; ++i) wizard.cmdNavNext.Click();
        ASSERT_EQ(wizard.CurrentStep(), frmCodeWizardADO::FinishStep) << StatusText() << ReportsText();
    }
    vbide::VBComponents& Components() { return vbe.ActiveVBProject()->VBComponents(); }
    std::shared_ptr<vbide::CodeModule> Module(const char* name) { return Components().Item(name)->CodeModule(); }
    // The component's file as saved with the project.
    std::string Saved(const char* file) {
        vbe.ActiveVBProject()->Save();
        return qvtest::TempFolder::ReadFile(folder.File(std::string("Sample/") + file));
    }
    // The names of the files in the project's folder.
    std::set<std::string> ProjectFiles() {
        std::set<std::string> files;
        for (const auto& entry : std::filesystem::directory_iterator(folder.File("Sample")))
            files.insert(entry.path().filename().string());
        return files;
    }
    bool ErrorIconShown() {
        return wizard.ctlErrorShow1.imgError.Picture() == wizard.ctlErrorShow1.imgErrors(ctlErrorShow::ErrorIcon).Picture();
    }
    // modSample in the active code pane with the caret at line 12, column 5; the text of that line.
    std::string CaretInSample() {
        auto sample = Module("modSample");
        sample->CodePane()->Show();
        sample->CodePane()->SetSelection(12, 5, 12, 5);
        return sample->Lines(12, 1);
    }
    // After statements were placed at that caret, `added` lines: the caret stays and the line it
    // was on, `line12`, comes under them. The statements.
    std::string ExpectStatementsAboveTheCaret(const std::string& line12, long added) {
        auto sample = Module("modSample");
        long startLine = 0, startColumn = 0, endLine = 0, endColumn = 0;
        sample->CodePane()->GetSelection(startLine, startColumn, endLine, endColumn);
        EXPECT_EQ(startLine, 12);
        EXPECT_EQ(startColumn, 5);
        EXPECT_EQ(sample->Lines(12 + added, 1), line12) << "the selected line moved down under the statements";
        return sample->Lines(12, added);
    }
    void ChooseComponent(const std::string& name) {
        for (int i = 0; i < wizard.cmbCodeDrop.ListCount(); ++i)
            if (wizard.cmbCodeDrop.List(i) == name) return wizard.cmbCodeDrop.SetListIndex(i);
        ADD_FAILURE() << "no component " << name;
    }
    // A plain loop wrapped in a procedure named `name` (or left as statements).
    void ToFinishWithLoop(bool wrapped, const std::string& name) {
        ToFunctionPage(SqliteString(), "Order Lines");
        wizard.ctlCodeFunction1.tabFunction.Tabs().Item("Loop").SetSelected(true);
        wizard.ctlCodeFunction1.Option("optLoop", 0).Click();
        for (int i = 0; i < 10 && wizard.CurrentStep() != 7; ++i) wizard.cmdNavNext.Click();
        ASSERT_EQ(wizard.CurrentStep(), 7) << StatusText() << ReportsText();
        wizard.ctlOptionProcedure.SetValue(wrapped ? 1 : 0);
        wizard.txtName.SetText(name);
        wizard.cmdNavNext.Click();
        wizard.cmdNavNext.Click();
        ASSERT_EQ(wizard.CurrentStep(), frmCodeWizardADO::FinishStep) << StatusText() << ReportsText();
    }
    // Back from the finish panel to page 7, "Create procedure" set to `wrapped`, and on to the
    // finish panel again.
    void WrapAgain(bool wrapped) {
        wizard.cmdNavBack.Click();
        wizard.cmdNavBack.Click();
        ASSERT_EQ(wizard.CurrentStep(), 7);
        wizard.ctlOptionProcedure.SetValue(wrapped ? 1 : 0);
        wizard.cmdNavNext.Click();
        wizard.cmdNavNext.Click();
        ASSERT_EQ(wizard.CurrentStep(), frmCodeWizardADO::FinishStep) << StatusText() << ReportsText();
    }
};

// The wizard with the stand-in chooser, which can propose no procedure name: the "Create
// procedure" group on page 7 is then disabled, whatever its check.
class frmCodeWizardADOFinishStandInTest : public frmCodeWizardADOFinishTest {
protected:
    frmCodeWizardADOFinishStandInTest() : frmCodeWizardADOFinishTest(true) {}
};

TEST_F(frmCodeWizardADOFinishTest, ANewModuleForATypeAndTheCodeInIt) {
    ToFinish("UDT", "optUDT", 0);
    EXPECT_EQ(wizard.optCodeComplete(3).Caption(), "Create new module:");
    EXPECT_TRUE(wizard.optCodeComplete(3).Enabled());
    EXPECT_TRUE(wizard.optCodeComplete(2).Enabled());
    EXPECT_EQ(wizard.txtComponent.Text(), "basOrderLines");
    const long before = Components().Count();
    wizard.optCodeComplete(3).Click();
    wizard.cmdNavNext.Click();
    ASSERT_EQ(Components().Count(), before + 1);
    const std::string saved = Saved("basOrderLines.bas");
    EXPECT_TRUE(saved.starts_with("Attribute VB_Name = \"basOrderLines\"\r\n")) << saved;
    EXPECT_NE(saved.find("Private Type tOrderLines"), std::string::npos) << saved;
    EXPECT_NE(qvtest::TempFolder::ReadFile(folder.File("Sample/Sample.vbp")).find("Module=basOrderLines; basOrderLines.bas\r\n"),
              std::string::npos);
    EXPECT_FALSE(wizard.Visible());
    EXPECT_TRUE(reports.empty()) << ReportsText();
}

TEST_F(frmCodeWizardADOFinishTest, NamesRefusedBeforeAnythingIsAdded) {
    ToFinish("Class", "optProperties", 0);
    EXPECT_EQ(wizard.optCodeComplete(3).Caption(), "Create new class:");
    EXPECT_EQ(wizard.txtComponent.Text(), "clsOrderLines");
    const long before = Components().Count();
    const std::string project = Saved("Sample.vbp");
    wizard.optCodeComplete(3).Click();
    struct Case {
        const char* name;
        const char* message;
        bool finishEnabled;
    };
    for (const Case& c : {Case{"modSample", "Already exists", false}, Case{"", "Please enter a name", true},
                          Case{"9 Lives", "Please enter a valid name", true}}) {
        SCOPED_TRACE(c.name);
        wizard.txtComponent.SetText(c.name);
        EXPECT_EQ(wizard.cmdNavNext.Enabled(), c.finishEnabled);
        if (c.finishEnabled) {
            wizard.cmdNavNext.SetFocus();
            wizard.cmdNavNext.Click();
            EXPECT_TRUE(wizard.txtComponent.HasFocus()) << "the name to mend has the focus";
        }
        EXPECT_EQ(StatusText(), c.message);
        EXPECT_TRUE(ErrorIconShown());
        EXPECT_EQ(Components().Count(), before) << "nothing added";
        EXPECT_EQ(wizard.CurrentStep(), frmCodeWizardADO::FinishStep);
        EXPECT_TRUE(wizard.Visible());
    }
    EXPECT_EQ(Saved("Sample.vbp"), project) << "no component entered in the project";
    wizard.txtComponent.SetText("clsLines");
    wizard.cmdNavNext.Click();
    EXPECT_EQ(Components().Count(), before + 1);
    EXPECT_EQ(Components().Item("clsLines")->Type(), vbide::ComponentType::ClassModule);
}

TEST_F(frmCodeWizardADOFinishTest, CopyToClipboardByDefault) {
    ui::Clipboard::SetText("old");
    ToFinish("UDT", "optUDT", 1);
    EXPECT_TRUE(wizard.optCodeComplete(0).Value());
    EXPECT_FALSE(wizard.optCodeComplete(1).Enabled()) << "no code pane is open";
    wizard.cmdNavNext.Click();
    EXPECT_EQ(ui::Clipboard::GetText(), wizard.txtCode.Text());
}

// The active code pane: a wrapped procedure goes into the pane's own module (not the component
// selected elsewhere) with the caret on its first line; a name the pane's module already has is
// refused before Finish; loose statements go above the selection, the caret staying.
TEST_F(frmCodeWizardADOFinishTest, TheActivePaneTakesAProcedureOrStatementsAtTheCaret) {
    auto sample = Module("modSample");
    sample->CodePane()->Show();
    sample->CodePane()->SetSelection(3, 1, 3, 1);
    ToFinishWithLoop(true, "ShowTitle");
    wizard.optCodeComplete(1).Click();
    EXPECT_EQ(StatusText(), "Procedure name already exists");
    EXPECT_FALSE(wizard.cmdNavNext.Enabled());
    wizard.cmdNavBack.Click();
    wizard.cmdNavBack.Click();
    wizard.txtName.SetText("LoopLines");
    wizard.cmdNavNext.Click();
    wizard.cmdNavNext.Click();
    ASSERT_TRUE(wizard.optCodeComplete(1).Value()) << "the destination chosen before stays";
    EXPECT_TRUE(wizard.cmdNavNext.Enabled());
    wizard.cmdNavNext.Click();
    EXPECT_FALSE(wizard.Visible());
    long startLine = 0, startColumn = 0, endLine = 0, endColumn = 0;
    sample->CodePane()->GetSelection(startLine, startColumn, endLine, endColumn);
    EXPECT_TRUE(sample->Lines(startLine, 1).starts_with("Public Sub LoopLines(")) << sample->Lines(startLine, 1);
    EXPECT_EQ(startColumn, 1);
    EXPECT_NE(Saved("modSample.bas").find("Public Sub LoopLines("), std::string::npos);
    EXPECT_TRUE(reports.empty()) << ReportsText();
}

TEST_F(frmCodeWizardADOFinishTest, StatementsGoAboveTheSelectionAndTheCaretStays) {
    const std::string line12 = CaretInSample();
    auto sample = Module("modSample");
    ToFinishWithLoop(false, "Unused");
    wizard.optCodeComplete(1).Click();
    EXPECT_TRUE(wizard.cmdNavNext.Enabled()) << "no procedure, no name to refuse";
    const long before = sample->CountOfLines();
    wizard.cmdNavNext.Click();
    EXPECT_FALSE(wizard.Visible());
    ExpectStatementsAboveTheCaret(line12, sample->CountOfLines() - before);
    EXPECT_EQ(Saved("modSample.bas").find("Unused"), std::string::npos);
}

// "Insert into:" a component of the project: a wrapped procedure whose name the chosen module has
// is refused until another module or name is chosen; the procedure is then added and saved.
TEST_F(frmCodeWizardADOFinishTest, InsertIntoAComponentRefusesANameItAlreadyHas) {
    ToFinishWithLoop(true, "CustomerCount");
    wizard.optCodeComplete(2).Click();
    ChooseComponent("modSample");
    EXPECT_EQ(StatusText(), "Procedure name already exists");
    EXPECT_FALSE(wizard.cmdNavNext.Enabled());
    ChooseComponent("clsCustomer");
    EXPECT_TRUE(wizard.cmdNavNext.Enabled());
    ChooseComponent("modSample");
    EXPECT_FALSE(wizard.cmdNavNext.Enabled());
    wizard.cmdNavBack.Click();
    wizard.cmdNavBack.Click();
    wizard.txtName.SetText("CountLines");
    wizard.cmdNavNext.Click();
    wizard.cmdNavNext.Click();
    wizard.optCodeComplete(2).Click();
    ChooseComponent("modSample");
    ASSERT_TRUE(wizard.cmdNavNext.Enabled()) << StatusText();
    wizard.cmdNavNext.Click();
    EXPECT_FALSE(wizard.Visible());
    const std::string saved = Saved("modSample.bas");
    EXPECT_NE(saved.find("Public Sub CountLines()\r\n"), std::string::npos) << saved;
    EXPECT_NE(saved.find("Public Function CustomerCount("), std::string::npos) << "the procedure there is kept";
    EXPECT_TRUE(reports.empty()) << ReportsText();
}

// Naming can still fail once the component is added: the project's own name is no component's,
// yet the IDE refuses it. The new component is removed again and the failure reported; the report
// cancelled, the dialog stays on the finish panel with the project as it was, and another name
// then goes through.
TEST_F(frmCodeWizardADOFinishTest, ANamingFailureTakesTheNewComponentOutAndACancelledReportKeepsTheDialog) {
    ToFinish("Class", "optProperties", 0);
    wizard.optCodeComplete(3).Click();
    const long before = Components().Count();
    const std::string project = Saved("Sample.vbp");
    const std::set<std::string> files = ProjectFiles();
    wizard.txtComponent.SetText("Sample");
    ASSERT_TRUE(wizard.cmdNavNext.Enabled()) << StatusText();
    reportAnswer = false;
    wizard.cmdNavNext.Click();
    ASSERT_EQ(reports.size(), 1u) << ReportsText();
    EXPECT_EQ(reports[0].procedure, "WizardFinish");
    EXPECT_EQ(reports[0].number, 32813);
    EXPECT_TRUE(wizard.Visible());
    EXPECT_EQ(wizard.CurrentStep(), frmCodeWizardADO::FinishStep);
    EXPECT_EQ(Components().Count(), before);
    EXPECT_EQ(Components().Find("Class1"), nullptr) << "no component left with the IDE's default name";
    EXPECT_EQ(Saved("Sample.vbp"), project);
    EXPECT_EQ(ProjectFiles(), files);

    reportAnswer = true;
    wizard.txtComponent.SetText("clsLines");
    wizard.cmdNavNext.Click();
    EXPECT_FALSE(wizard.Visible());
    EXPECT_EQ(reports.size(), 1u) << ReportsText();
    const std::string saved = Saved("clsLines.cls");
    EXPECT_NE(saved.find("Attribute VB_Name = \"clsLines\"\r\n"), std::string::npos) << saved;
    EXPECT_NE(qvtest::TempFolder::ReadFile(folder.File("Sample/Sample.vbp")).find("Class=clsLines; clsLines.cls\r\n"),
              std::string::npos);
}

// Entering the finish panel again after a change that disables the selected destination (the code
// no longer a procedure, the code pane closed) selects "Copy to clipboard"; Finish puts the code
// there and leaves the project as it was.
TEST_F(frmCodeWizardADOFinishTest, ADestinationTheSetUpDisablesGivesWayToTheClipboard) {
    ui::Clipboard::SetText("old");
    auto sample = Module("modSample");
    sample->CodePane()->Show();
    ToFinishWithLoop(true, "LoopLines");
    const std::string untouched = Saved("modSample.bas");
    const long before = Components().Count();
    struct Case {
        int destination;
        bool paneClosed;  // else the code is no longer wrapped
    };
    for (const Case& c : {Case{2, false}, Case{3, false}, Case{1, true}}) {
        SCOPED_TRACE(c.destination);
        wizard.optCodeComplete(c.destination).Click();
        ASSERT_TRUE(wizard.optCodeComplete(c.destination).Value());
        if (c.paneClosed) {
            wizard.cmdNavBack.Click();
            vbe.SetActiveCodePane(nullptr);
            wizard.cmdNavNext.Click();
        } else {
            WrapAgain(false);
        }
        EXPECT_FALSE(wizard.optCodeComplete(c.destination).Enabled());
        EXPECT_TRUE(wizard.optCodeComplete(0).Value());
        EXPECT_FALSE(wizard.cmbCodeDrop.Enabled());
        EXPECT_FALSE(wizard.txtComponent.Enabled());
        EXPECT_TRUE(wizard.cmdNavNext.Enabled());
        if (c.paneClosed) continue;
        WrapAgain(true);
        EXPECT_TRUE(wizard.optCodeComplete(0).Value()) << "the clipboard stays selected";
    }
    wizard.cmdNavNext.Click();
    EXPECT_FALSE(wizard.Visible());
    EXPECT_EQ(ui::Clipboard::GetText(), wizard.txtCode.Text());
    EXPECT_EQ(Saved("modSample.bas"), untouched);
    EXPECT_EQ(Components().Count(), before);
    EXPECT_TRUE(reports.empty()) << ReportsText();
}

// "Create procedure" checked but disabled (no name proposed): the code is statements, and the
// active pane takes them above the selection with the caret staying, as for an unchecked group;
// no procedure is looked up.
TEST_F(frmCodeWizardADOFinishStandInTest, ACheckedButDisabledProcedureGroupPlacesStatements) {
    const std::string line12 = CaretInSample();
    auto sample = Module("modSample");
    ToFunctionPage(SqliteString());
    chooser.sub = 13;
    chooser.proposedPrefix.clear();
    for (int i = 0; i < 10 && wizard.CurrentStep() != 7; ++i) wizard.cmdNavNext.Click();
    ASSERT_EQ(wizard.CurrentStep(), 7) << StatusText() << ReportsText();
    wizard.ctlOptionProcedure.SetValue(1);
    ASSERT_FALSE(wizard.ctlOptionProcedure.Enabled());
    wizard.cmdNavNext.Click();
    wizard.cmdNavNext.Click();
    ASSERT_EQ(wizard.CurrentStep(), frmCodeWizardADO::FinishStep) << StatusText() << ReportsText();
    EXPECT_EQ(wizard.txtCode.Text().find("Sub "), std::string::npos) << wizard.txtCode.Text();
    wizard.optCodeComplete(1).Click();
    EXPECT_TRUE(wizard.cmdNavNext.Enabled()) << StatusText();
    const long before = sample->CountOfLines();
    wizard.cmdNavNext.Click();
    EXPECT_TRUE(reports.empty()) << ReportsText();
    EXPECT_FALSE(wizard.Visible());
    const long added = sample->CountOfLines() - before;
    ASSERT_GT(added, 0);
    const std::string statements = ExpectStatementsAboveTheCaret(line12, added);
    EXPECT_NE(Saved("modSample.bas").find(statements + "\r\n" + line12 + "\r\n"), std::string::npos)
        << "the statements saved above the selected line";
}

}  // namespace
}  // namespace qv
