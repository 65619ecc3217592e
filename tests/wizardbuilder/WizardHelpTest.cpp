// The help-code dialog and generator on wizard forms made from our template: create and change
// modes, the four constants read back and rewritten, the code blocks added and removed, and the
// module held to what the VB6 IDE accepts at every stage.
#include <gtest/gtest.h>

#include "host/ctlBrowse.h"
#include "host/ctlErrorShow.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Label.h"
#include "platform/ui/OptionButton.h"
#include "platform/ui/Screen.h"
#include "platform/vb/CodePage.h"
#include "platform/vb/Strings.h"
#include "support/VbChecker.h"
#include "wizardbuilder/HelpPageCode.h"
#include "wizardbuilder/WizardFixture.h"
#include "wizardbuilder/frmWizardHelp.h"

namespace wizardtest {

namespace {

// Each start runs up to and including the blank after "=", so a test can append a value to make a
// whole line, or look the line up whatever its value is.
constexpr const char* FolderLine = "Private Const msHelpPath$ = ";
constexpr const char* NameLine = "Private Const msHelpName$ = ";
constexpr const char* TypeLine = "Private Const miTransType% = ";
constexpr const char* DurationLine = "Private Const mdTransDuration# = ";

// Counts line breaks, not lines: a last line without CR LF is left out, which is why the
// comparison of whole modules below adds 1 to both sides. Stepping by 2 passes over the pair just
// found.
size_t LineCount(const std::string& text) {
    size_t count = 0;
    for (size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at + 2)) ++count;
    return count;
}

}  // namespace

// Adds to the wizard fixture what the help tests share: opening the dialog, and reading or editing
// single lines of the form's module the way a user might have edited them.
class WizardHelpTest : public WizardTest {
protected:
    // Opens the dialog for the current wizard form, as the toolbar's "Help" does.
    qv::frmWizardHelp& OpenHelp() {
        // The help dialog does not block, unlike the creation dialog, which is answered by a
        // handler set up beforehand. It is therefore looked up among the open forms after the
        // press, and the test works its controls directly. Asking for a visible one passes over a
        // dialog that is still listed but closed.
        Press("Help");
        for (ui::Form* form : ui::Screen::Forms())
            if (auto* help = dynamic_cast<qv::frmWizardHelp*>(form); help && help->Visible()) return *help;
        ADD_FAILURE() << "the help dialog is not shown";
        // ADD_FAILURE only records the failure and lets the code run on; with no dialog to return
        // a reference to, the exception has to end the test.
        throw std::runtime_error("no dialog");
    }
    // The line of the code that begins with `start`.
    std::string LineStarting(vbide::VBComponent& wizard, const std::string& start) {
        // The search includes the line break in front, so a match inside a line does not count,
        // and neither does the very first line of the module. A missing line gives an empty text.
        // For a last line without CR LF the computed length is huge and substr cuts it at the end
        // of the text.
        const std::string code = Code(wizard);
        const size_t at = code.find("\r\n" + start);
        if (at == std::string::npos) return "";
        return code.substr(at + 2, code.find("\r\n", at + 2) - at - 2);
    }
    // Replaces the whole line that begins with `start`.
    void ReplaceLine(vbide::VBComponent& wizard, const std::string& start, const std::string& line) {
        auto module = wizard.CodeModule();
        // Module lines count from 1. Only the first line with this start is replaced; if there is
        // none, the failure is recorded and the test goes on with the module unchanged.
        for (long n = 1; n <= module->CountOfLines(); ++n)
            if (module->Lines(n, 1).rfind(start, 0) == 0) return module->ReplaceLine(n, line);
        ADD_FAILURE() << "no line " << start;
    }
    // Accepts the values the dialog offers, so the constants start out as the form's name, one
    // second and Blend.
    std::shared_ptr<vbide::VBComponent> WizardWithHelp() {
        auto wizard = CreateWizard();
        OpenHelp().cmdCreate.Click();
        return wizard;
    }
};

TEST_F(WizardHelpTest, CreateModeOffersTheProjectFolderTheFormNameOneSecondAndBlend) {
    auto wizard = CreateWizard();
    qv::frmWizardHelp& help = OpenHelp();
    EXPECT_EQ(help.Caption(), "Create HTML Help generating code");
    EXPECT_EQ(help.txtFolder.Text(), projectFolder + "/");
    EXPECT_EQ(help.txtName.Text(), "frmWizardBlue");
    EXPECT_EQ(help.txtDuration.Text(), "1");
    EXPECT_EQ(help.cmbTransitionType.Text(), "Blend");
    // The entries stand for the types -1 to 23, so an entry's type is its index less 1.
    EXPECT_EQ(help.cmbTransitionType.ListCount(), 25);
    EXPECT_TRUE(help.optStyle1.Value());
    EXPECT_EQ(help.cmdCreate.Caption(), "&Create");
    EXPECT_TRUE(help.cmdCreate.Enabled());
    EXPECT_FALSE(help.cmdRemove.Enabled());
    // Cancelling must leave the module without any help code, even though the fields were filled
    // in.
    help.cmdCancel.Click();
    EXPECT_EQ(Code(*wizard).find(qv::HelpPageCode::StartMarker), std::string::npos);
}

TEST_F(WizardHelpTest, CreateModeOnAProjectNeverSavedLeavesTheFolderEmpty) {
    // A project added without a file has no folder to offer. It has to be the active project
    // before the wizard form is created and the dialog opened.
    vbe.SetActiveVBProject(vbe.VBProjects().Add(vbide::ProjectType::StandardExe));
    CreateWizard();
    EXPECT_EQ(OpenHelp().txtFolder.Text(), "");
}

TEST_F(WizardHelpTest, CreateAddsTheButtonsAndTheFourBlocksInFrontOfTheProcedures) {
    auto wizard = CreateWizard();
    // Taken before the help code goes in, as the base for the line count further down.
    const std::string before = Code(*wizard);
    qv::frmWizardHelp& help = OpenHelp();
    help.txtFolder.SetText("C:\\Help\\");
    help.cmdCreate.Click();
    EXPECT_EQ(reports, std::vector<std::string>{});
    EXPECT_FALSE(help.Loaded());

    auto form = FormOf(*wizard);
    struct ButtonCase {
        const char* name;
        const char* caption;
        long left;
    };
    // The two buttons stand side by side in the footer: the first ends at 16 + 75 = 91, which
    // leaves a gap of 5 before the second at 96.
    for (ButtonCase b : {ButtonCase{"cmdHelpCreate", "Create help", 16}, ButtonCase{"cmdHelpCapture", "Capture step", 96}}) {
        SCOPED_TRACE(b.name);
        auto button = form->VBControls().Item(b.name);
        EXPECT_EQ(button->Container()->Name(), "picFooter");
        EXPECT_EQ(vbide::PropertyText(button->Properties().Item("Caption").Value()), b.caption);
        EXPECT_EQ(vbide::PropertyDouble(button->Properties().Item("Left").Value()), b.left);
        EXPECT_EQ(vbide::PropertyDouble(button->Properties().Item("Top").Value()), 12);
        EXPECT_EQ(vbide::PropertyDouble(button->Properties().Item("Width").Value()), 75);
        EXPECT_EQ(vbide::PropertyDouble(button->Properties().Item("Height").Value()), 23);
        EXPECT_EQ(vbide::PropertyLong(button->Properties().Item("Style").Value()), 1);
        // The colour has its highest bit set, so held as a signed 32-bit number it is -2147483624.
        // The mask gives 0x80000018 whether long has 32 or 64 bits and whichever sign the property
        // returns.
        EXPECT_EQ(static_cast<unsigned long>(vbide::PropertyLong(button->Properties().Item("BackColor").Value())) &
                      0xFFFFFFFFUL,
                  0x80000018UL);
    }

    // The module: the form's declarations, block D, C, B, A, then the template's procedures.
    const std::string code = Code(*wizard);
    const std::string declarations = qv::HelpPageCode::Block("Declarations");
    // The block begins with an empty line. Skipping its two characters makes the search start at
    // the marker line, and 60 characters reach past that line into the next one.
    const size_t blockD = code.find(declarations.substr(2, 60));
    const size_t blockC = code.find("Public Function CaptureForm(frmCapture As Form) As Picture\r\n");
    const size_t blockB = code.find("Private Sub cmdHelpCreate_Click()\r\n");
    const size_t blockA = code.find("Private Sub cmdHelpCapture_Click()\r\n");
    const size_t formLoad = code.find("Private Sub Form_Load()\r\n");
    // The order is proved by the positions of the first hits. A block that is not found gives
    // npos, the largest size_t, and so fails as the smaller side of its comparison.
    EXPECT_LT(code.find("Private miCurrentStep As Integer\r\n"), blockD);
    EXPECT_LT(blockD, blockC);
    EXPECT_LT(blockC, blockB);
    EXPECT_LT(blockB, blockA);
    EXPECT_LT(blockA, formLoad);
    // The module must grow by exactly the four blocks, 23 + 245 + 80 + 49 = 397 lines, so a stray
    // or swallowed line shows up here. The loop below ties each figure to its block.
    EXPECT_EQ(LineCount(code) + 1, LineCount(before) + 1 + 23 + 245 + 80 + 49);
    for (auto [block, lines] : {std::pair{"cmdHelpCapture_Click", 23}, {"cmdHelpCreate_Click", 245}, {"CaptureForm", 80},
                                {"Declarations", 49}}) {
        const std::string text = qv::HelpPageCode::Block(block);
        EXPECT_EQ(LineCount(text), static_cast<size_t>(lines)) << block;
    }
    EXPECT_EQ(declarations.substr(0, 47), "\r\n'** Quorvanta: WizardManager.HTMLHelp.Start\r\n");
    EXPECT_NE(code.find("'** Quorvanta: WizardManager.HTMLHelp.End\r\n"), std::string::npos);
    // The four constants after the change the creation ends with.
    EXPECT_EQ(LineStarting(*wizard, FolderLine), "Private Const msHelpPath$ = \"C:\\Help\\\"");
    EXPECT_EQ(LineStarting(*wizard, NameLine), "Private Const msHelpName$ = \"frmWizardBlue\"");
    // Blend, the first entry of the list, is written as -1.
    EXPECT_EQ(LineStarting(*wizard, TypeLine), "Private Const miTransType% = -1");
    EXPECT_EQ(LineStarting(*wizard, DurationLine), "Private Const mdTransDuration# = 1");
    // The component carries this mark besides the code itself; removing the help code sets it to
    // "No".
    EXPECT_EQ(wizard->ReadProperty("WizardHelp"), "Yes");
    EXPECT_EQ(VbProblems(*wizard), std::vector<std::string>{});
}

// The blocks as created are the fixed text, the step variable aside.
TEST_F(WizardHelpTest, TheBlocksAreTheFixedTextWithTheFormsStepVariable) {
    // This convention has to be in force before the form is created, because the step variable
    // gets its name then: prefix "m_", "int" for an Integer, and CurrentStep make
    // m_intCurrentStep.
    qv::test::ScopedNaming second{qv::test::SecondConvention()};
    second->PrefixModule = "m_";
    qv::test::AddRule(second->Variables, "Integer", "int", "%");
    auto wizard = WizardWithHelp();
    const std::string code = Code(*wizard);
    // These two blocks are asked for with the default names and still match, so the step
    // variable's name has no part in their text.
    EXPECT_NE(code.find(qv::HelpPageCode::Block("cmdHelpCreate_Click")), std::string::npos);
    EXPECT_NE(code.find(qv::HelpPageCode::Block("CaptureForm")), std::string::npos);
    // The name is passed without its type character; the block adds the "%" itself, as the next
    // two checks show.
    const std::string capture = qv::HelpPageCode::Block("cmdHelpCapture_Click", "m_intCurrentStep");
    EXPECT_NE(code.find(capture), std::string::npos);
    EXPECT_NE(capture.find("    Select Case m_intCurrentStep%\r\n"), std::string::npos);
    EXPECT_NE(capture.find("Format$(m_intCurrentStep%)"), std::string::npos);
    // The default name must be gone from the whole module, the declarations of the form included,
    // or the help code would refer to a variable that does not exist.
    EXPECT_EQ(code.find("miCurrentStep"), std::string::npos);
    EXPECT_EQ(VbProblems(*wizard), std::vector<std::string>{});
}

// A convention's fixed names (every Integer "i", every control "ctl") would give the step
// variable, the step and index variables and the three control variables one name each: the
// names stay distinct, the step variable keeps its place, and the form compiles, with its help
// code too.
struct ExclusionCase {
    const char* what;
    const char* prefixModule;
    std::vector<std::string> lines;
    const char* stepVariable;
};

// The parameter comes in through WithParamInterface because the fixture already is a test class;
// TestWithParam would bring in a second test base.
class WizardExclusionTest : public WizardHelpTest, public ::testing::WithParamInterface<ExclusionCase> {};

TEST_P(WizardExclusionTest, NamesThatWouldMeetStayDistinct) {
    qv::test::ScopedNaming fixed{qv::test::DefaultConvention()};
    fixed->PrefixModule = GetParam().prefixModule;
    // An exclusion gives every variable of the type the same fixed name, without a prefix for its
    // scope other than the module's. Both must be set before the form is created.
    fixed->Exclusions.Add("Integer", "i");
    fixed->Exclusions.Add("VB.Control", "ctl");
    auto wizard = CreateWizard("2");
    const std::string code = Code(*wizard);
    // The line breaks on both sides make this a comparison of whole lines, so "Dim i2 As Integer"
    // cannot be satisfied by part of a longer line.
    for (const std::string& line : GetParam().lines) EXPECT_NE(code.find("\r\n" + line + "\r\n"), std::string::npos) << line;
    // The recorded name has no type character. The help generator relies on this record, so it has
    // to hold the name after any numbering, not the one the convention first gave.
    EXPECT_EQ(wizard->ReadProperty("WizardStepVariable"), GetParam().stepVariable);
    EXPECT_EQ(VbProblems(*wizard), std::vector<std::string>{});
    // The help code is added on top of the renamed form and must use the same step variable, here
    // followed by "%".
    OpenHelp().cmdCreate.Click();
    EXPECT_NE(Code(*wizard).find(std::string("    Select Case ") + GetParam().stepVariable + "%\r\n"), std::string::npos);
    EXPECT_EQ(VbProblems(*wizard), std::vector<std::string>{});
    EXPECT_EQ(reports, std::vector<std::string>{});
}

// With the prefix "m" the module's variable is mi, so the parameter can be i and the local index
// becomes i2. Without a prefix the module's variable takes i itself, the parameter moves to i2 and
// the index to i3. The last argument turns the label into the test's name, which is why the labels
// have no blanks.
INSTANTIATE_TEST_SUITE_P(
    Cases, WizardExclusionTest,
    ::testing::Values(
        ExclusionCase{"ModulePrefix", "m",
                      {"Private mi As Integer", "Private Sub WizardShowStep(i%)", "    Dim i2 As Integer",
                       "    Dim ctl2 As Control", "    Dim ctl3 As Object", "    Dim ctl As Control",
                       "    For Each ctl2 In Controls", "        Set ctl3 = ctl2.Container",
                       "            Set ctl = picWizard(i2)", "    mi = i"},
                      "mi"},
        ExclusionCase{"NoModulePrefix", "",
                      {"Private i As Integer", "Private Sub WizardShowStep(i2%)", "    Dim i3 As Integer",
                       "            i3 = i2", "    i = i2", "            WizardShowStep i - 1"},
                      "i"}),
    [](const auto& info) { return std::string(info.param.what); });

// Emptying the property forces the search through the declarations. The first edit gives an
// Integer whose name ends in CurrentStep, which is taken. The second makes it a Long, which no
// longer qualifies, and the answer falls back to the default name.
TEST_F(WizardHelpTest, WithoutTheRecordedNameTheFormsCurrentStepIntegerIsUsed) {
    auto wizard = CreateWizard();
    ReplaceLine(*wizard, "Private miCurrentStep As Integer", "Private mnCurrentStep As Integer");
    wizard->WriteProperty("WizardStepVariable", "");
    EXPECT_EQ(qv::frmWizardHelp::StepVariableOf(*wizard), "mnCurrentStep");
    ReplaceLine(*wizard, "Private mnCurrentStep As Integer", "Private mnCurrentStep As Long");
    EXPECT_EQ(qv::frmWizardHelp::StepVariableOf(*wizard), "miCurrentStep");
}

// Change mode reads the constants back: type -2 is HTML pages, -1 blend, 23 the last reveal.
struct ReadCase {
    const char* type;
    bool htmlPages;
    int listIndex;
};

class WizardHelpReadTest : public WizardHelpTest, public ::testing::WithParamInterface<ReadCase> {};

TEST_P(WizardHelpReadTest, ChangeModeReadsTheConstantsBack) {
    auto wizard = WizardWithHelp();
    // The module is edited by hand before the dialog opens, since the constants are read on
    // opening.
    ReplaceLine(*wizard, TypeLine, std::string(TypeLine) + GetParam().type);
    // A comment behind the value must not get into the field: "0.3 'seconds" has to be read as
    // 0.3.
    ReplaceLine(*wizard, DurationLine, std::string(DurationLine) + "0.3 'seconds");
    // frmWizardTemplate is not taken as a name the user chose; the field shows the form's own name
    // in its place, as checked below.
    ReplaceLine(*wizard, NameLine, std::string(NameLine) + "\"frmWizardTemplate\"");
    qv::frmWizardHelp& help = OpenHelp();
    EXPECT_EQ(help.optStyle0.Value(), GetParam().htmlPages);
    EXPECT_EQ(help.optStyle1.Value(), !GetParam().htmlPages);
    // The index is the type plus 1: -1 gives 0 and 23 gives 24. For HTML pages, type -2, nothing
    // is selected and the list is disabled.
    EXPECT_EQ(help.cmbTransitionType.ListIndex(), GetParam().listIndex);
    EXPECT_EQ(help.cmbTransitionType.Enabled(), !GetParam().htmlPages);
    EXPECT_EQ(help.txtDuration.Text(), "0.3");
    EXPECT_EQ(help.txtName.Text(), "frmWizardBlue");
    EXPECT_EQ(help.cmdCreate.Caption(), "&Change");
    // Nothing has been edited yet, so there is nothing to change, while removing is possible at
    // once.
    EXPECT_FALSE(help.cmdCreate.Enabled());
    EXPECT_TRUE(help.cmdRemove.Enabled());
    EXPECT_EQ(reports, std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Cases, WizardHelpReadTest,
                         ::testing::Values(ReadCase{"-2", true, -1}, ReadCase{"-1", false, 0},
                                           ReadCase{"23", false, 24}));

TEST_F(WizardHelpTest, ChangeWritesTheFourLinesAndYes) {
    auto wizard = WizardWithHelp();
    // The property is made to contradict the code, to show which of the two decides the dialog's
    // mode.
    wizard->WriteProperty("WizardHelp", "No");
    qv::frmWizardHelp& help = OpenHelp();  // the start marker opens it in change mode all the same
    EXPECT_EQ(help.cmdCreate.Caption(), "&Change");
    help.txtFolder.SetText("D:\\Out\\");
    help.txtName.SetText("Orders");
    // Entry 5 is type 4, as the list begins at -1.
    help.cmbTransitionType.SetListIndex(5);
    help.txtDuration.SetText("2.5");
    help.cmdCreate.Click();
    EXPECT_EQ(LineStarting(*wizard, FolderLine), "Private Const msHelpPath$ = \"D:\\Out\\\"");
    EXPECT_EQ(LineStarting(*wizard, NameLine), "Private Const msHelpName$ = \"Orders\"");
    EXPECT_EQ(LineStarting(*wizard, TypeLine), "Private Const miTransType% = 4");
    EXPECT_EQ(LineStarting(*wizard, DurationLine), "Private Const mdTransDuration# = 2.5");
    EXPECT_EQ(wizard->ReadProperty("WizardHelp"), "Yes");
    // Only one help block, and HTML pages written as -2.
    const std::string code = Code(*wizard);
    // The first and the last hit are the same place, so the change rewrote the existing block and
    // did not add another.
    EXPECT_EQ(code.find(qv::HelpPageCode::StartMarker), code.rfind(qv::HelpPageCode::StartMarker));
    qv::frmWizardHelp& again = OpenHelp();
    // Only the style is changed here. The duration of 2.5 is read back from the module and written
    // again, so it must survive the round trip.
    again.optStyle0.SetValue(true);
    again.cmdCreate.Click();
    EXPECT_EQ(LineStarting(*wizard, TypeLine), "Private Const miTransType% = -2");
    EXPECT_EQ(LineStarting(*wizard, DurationLine), "Private Const mdTransDuration# = 2.5");
    EXPECT_EQ(VbProblems(*wizard), std::vector<std::string>{});
}

// Folders and names with "=" and quotes go in as VB string literals and come back as typed.
TEST_F(WizardHelpTest, AFolderWithAnEqualsSignAndAQuoteRoundTrips) {
    auto wizard = WizardWithHelp();
    // The folder has an "=" of its own, so the value has to be taken from behind the first "=" of
    // the line, and its quotes must be doubled to keep the literal whole.
    const std::string folder = "C:\\a=b\\say \"hi\"\\";
    qv::frmWizardHelp& help = OpenHelp();
    help.txtFolder.SetText(folder);
    help.txtName.SetText("x = \"y\"");
    help.cmdCreate.Click();
    EXPECT_EQ(LineStarting(*wizard, FolderLine), "Private Const msHelpPath$ = \"C:\\a=b\\say \"\"hi\"\"\\\"");
    // Opening the dialog again reads the literal back: the outer quotes are dropped and each
    // doubled quote becomes one, so the field shows what was typed.
    qv::frmWizardHelp& again = OpenHelp();
    EXPECT_EQ(again.txtFolder.Text(), folder);
    EXPECT_EQ(again.txtName.Text(), "x = \"y\"");
    again.txtDuration.SetText("1");
    again.cmdCreate.Click();
    // A quote doubled a second time on the way through the dialog would show here as four.
    EXPECT_EQ(LineStarting(*wizard, FolderLine), "Private Const msHelpPath$ = \"C:\\a=b\\say \"\"hi\"\"\\\"");
    EXPECT_EQ(VbProblems(*wizard), std::vector<std::string>{});
}

TEST_F(WizardHelpTest, ADurationThatIsNoNumberIsRefusedAndNothingIsWritten) {
    auto wizard = CreateWizard();
    const std::string before = Code(*wizard);
    // The duration goes into the module as a bare number, without the quotes that enclose the
    // folder and the name, so text that is no number would become part of the code. A negative
    // number is refused as well.
    for (const char* duration : {"", "fast", "1; End", "-1"}) {
        SCOPED_TRACE(duration);
        qv::frmWizardHelp& help = OpenHelp();
        help.txtDuration.SetText(duration);
        help.cmdCreate.Click();
        EXPECT_TRUE(help.Visible());
        EXPECT_EQ(help.ctlErrorShow1.lblError.Caption(), "Duration: a number of seconds, please.");
        // A refusal keeps the dialog open with its message; it is closed here so that the next
        // round opens a new one.
        help.cmdCancel.Click();
    }
    EXPECT_EQ(Code(*wizard), before);
    // The check comes before the buttons are added, so the form must not have gained one either.
    EXPECT_THROW(FormOf(*wizard)->VBControls().Item("cmdHelpCreate"), vb::Error);
}

TEST_F(WizardHelpTest, RemoveDeletesExactlyTheHelpCode) {
    auto wizard = CreateWizard();
    const std::string before = Code(*wizard);
    // The names are joined in the order of the collection, so the comparison at the end notices a
    // missing or extra control as well as a changed order.
    const std::string controls = [&] {
        std::string names;
        for (const auto& control : FormOf(*wizard)->VBControls()) names += control->Name() + ",";
        return names;
    }();
    OpenHelp().cmdCreate.Click();
    // The second opening finds the help code and offers Remove, which is disabled while there is
    // none.
    qv::frmWizardHelp& help = OpenHelp();
    help.cmdRemove.Click();
    EXPECT_EQ(reports, std::vector<std::string>{});
    EXPECT_FALSE(help.Loaded());
    // What stays: the empty line in front of the declarations block and the two after CaptureForm.
    std::string expected = before;
    const std::string declarationsEnd = "Private miCurrentStep As Integer\r\n";
    // With the blocks gone, the empty lines they leave come together behind the last declaration:
    // one from in front of the first block and two from behind CaptureForm make the three line
    // breaks.
    expected.insert(expected.find(declarationsEnd) + declarationsEnd.size(), "\r\n\r\n\r\n");
    EXPECT_EQ(Code(*wizard), expected);
    std::string after;
    for (const auto& control : FormOf(*wizard)->VBControls()) after += control->Name() + ",";
    EXPECT_EQ(after, controls);
    EXPECT_EQ(wizard->ReadProperty("WizardHelp"), "No");
    EXPECT_EQ(VbProblems(*wizard), std::vector<std::string>{});
}

// What cannot be found is reported and never deleted in its place.
TEST_F(WizardHelpTest, RemoveWithAMissingPartDeletesNothingInItsPlace) {
    auto wizard = WizardWithHelp();
    // Without its end marker the declarations block has no known end, and deleting from the start
    // marker on could take the form's own code.
    ReplaceLine(*wizard, qv::HelpPageCode::EndMarker, "'the end marker was edited away");
    auto module = wizard->CodeModule();
    // Removing the header line leaves the body of CaptureForm without a procedure of that name.
    // The line count is taken after this, so that only the removal itself is measured.
    module->DeleteLines(module->ProcBodyLine("CaptureForm", vbide::ProcKind::Proc), 1);
    const long lines = module->CountOfLines();
    OpenHelp().cmdRemove.Click();
    // In VB 35 stands for a procedure that is not defined and 5 for an invalid call. The reports
    // are answered with Continue, so the removal goes on past each of them.
    EXPECT_EQ(reports, (std::vector<std::string>{"WizardHelpRemove:35", "WizardHelpRemove:5"}));
    // Only the two click procedures, 23 and 245 lines, can still be found and are deleted; the
    // declarations and the rest of CaptureForm stay.
    EXPECT_EQ(module->CountOfLines(), lines - 23 - 245);
    EXPECT_NE(Code(*wizard).find(qv::HelpPageCode::StartMarker), std::string::npos);
    EXPECT_NE(Code(*wizard).find("Private Const RC_PALETTE"), std::string::npos);
}

TEST_F(WizardHelpTest, AFormWithoutAFooterIsReportedAndGetsNoHelpCode) {
    auto wizard = CreateWizard();
    auto form = FormOf(*wizard);
    // The help buttons are placed in picFooter, so without it the creation cannot get past its
    // first step.
    form->VBControls().Remove(*form->VBControls().Item("picFooter"));
    const std::string before = Code(*wizard);
    // Answers the report with a cancel, which ends the creation there. This gives a single report,
    // number 9, VB's subscript out of range, and leaves both the module and the property without
    // help code.
    cancelReports = true;
    OpenHelp().cmdCreate.Click();
    EXPECT_EQ(reports, std::vector<std::string>{"WizardHelpCreate:9"});
    EXPECT_EQ(Code(*wizard), before);
    EXPECT_NE(wizard->ReadProperty("WizardHelp"), "Yes");
}

// A folder picked ends with the separator it uses; a cancelled pick keeps the field.
TEST_F(WizardHelpTest, TheBrowseButtonFillsTheFolderWithItsOwnSeparatorAndACancelKeepsIt) {
    CreateWizard();
    qv::frmWizardHelp& help = OpenHelp();
    struct Pick {
        const char* picked;
        const char* field;
    };
    // The separator added is the one the path already uses, and a path that ends with one gets no
    // second. The mixed path gets "/", the separator nearest its end.
    for (Pick pick : {Pick{"/srv/helpout", "/srv/helpout/"}, Pick{"/srv/helpout/", "/srv/helpout/"},
                      Pick{"C:\\Help", "C:\\Help\\"}, Pick{"Z:\\home/help", "Z:\\home/help/"}}) {
        SCOPED_TRACE(pick.picked);
        prompts.ExpectFolder("", std::string(pick.picked));
        help.ctlButton1.Click();
        EXPECT_EQ(help.txtFolder.Text(), pick.field);
    }
    // No folder stands for a cancelled pick, so the field must still show the last path of the
    // loop.
    prompts.ExpectFolder("", std::nullopt);
    help.ctlButton1.Click();
    EXPECT_EQ(help.txtFolder.Text(), "Z:\\home/help/");
    // The help code then writes its files into that folder, not beside it.
    prompts.ExpectFolder("", std::string("/srv/helpout"));
    help.ctlButton1.Click();
    help.cmdCreate.Click();
    EXPECT_EQ(LineStarting(*tab().WizardComponent, FolderLine), "Private Const msHelpPath$ = \"/srv/helpout/\"");
}

// A project in a folder named with letters beyond ASCII: the default folder is shown and written
// in the project's code page, as a folder picked with the browse button is.
TEST_F(WizardHelpTest, TheDefaultFolderOfAProjectInANonAsciiFolderIsInTheCodePage) {
    // The code page is set before the project is opened and stays for the whole test, so that the
    // result does not depend on the machine the test runs on.
    vb::ScopedMachineCodePage page(1252);
    const std::string folder = root.File("Proyecci\xC3\xB3n \xC3\x91");  // as the file system names it
    fs::copy(projectFolder, folder, fs::copy_options::recursive);
    vbe.SetActiveVBProject(vbe.VBProjects().AddFromFile(folder + "/Server.vbp"));
    auto wizard = CreateWizard();
    // The same folder in code page 1252: the two UTF-8 bytes C3 B3 become the single byte F3, and
    // C3 91 becomes D1. Left in UTF-8, the path would show two wrong characters for each letter.
    const std::string expected = root.File("Proyecci\xF3n \xD1") + "/";
    qv::frmWizardHelp& help = OpenHelp();
    EXPECT_EQ(help.txtFolder.Text(), expected);
    help.cmdCreate.Click();
    EXPECT_EQ(LineStarting(*wizard, FolderLine), "Private Const msHelpPath$ = \"" + expected + "\"");
    // Reading the constant back must not convert it again, as it already is in the code page.
    EXPECT_EQ(OpenHelp().txtFolder.Text(), expected);
    EXPECT_EQ(reports, std::vector<std::string>{});
}

// A form made from an older template names its step constant miSTEPS: the help code uses it.
TEST_F(WizardHelpTest, TheHelpCodeOfAnOlderTemplateUsesItsStepConstant) {
    // The fixture has already copied the template into the add-in's folder, so this overwrites the
    // copy. It has to happen before the form is created, which takes its code from there.
    root.Write("addin/Templates/frmWizardBlue.frm",
               vb::Replace(qvtest::TempFolder::ReadFile(TemplatePath()), "WIZARD_STEPS", "miSTEPS"));
    auto wizard = WizardWithHelp();
    const std::string code = Code(*wizard);
    EXPECT_EQ(code.find("WIZARD_STEPS"), std::string::npos);
    // The third argument is the step constant's name, found in the form's code. With the default
    // name the loop over the steps would refer to a constant this form does not declare.
    EXPECT_NE(code.find(qv::HelpPageCode::Block("cmdHelpCreate_Click", "miCurrentStep", "miSTEPS")), std::string::npos);
    EXPECT_NE(code.find("For iTab% = 0 To miSTEPS + 1\r\n"), std::string::npos);
    EXPECT_EQ(VbProblems(*wizard), std::vector<std::string>{});
    EXPECT_EQ(reports, std::vector<std::string>{});
}

}  // namespace wizardtest
