// Adding and deleting steps on a wizard form made from our template, resetting the standard
// layout and grabbing it as code.
#include <gtest/gtest.h>

#include "platform/ui/ButtonMenu.h"
#include "platform/ui/Clipboard.h"
#include "platform/vb/Strings.h"
#include "wizardbuilder/WizardFixture.h"

namespace wizardtest {

// Drives the Add, Delete, Reset and Grab operations of the step toolbar on a form created from the
// template, then compares the form's controls, its stored properties, its code and the tab's list
// with what is expected. A test creates the form, has MarkSteps write each step's original number
// into its controls, selects an entry with Choose and presses a button. Marks then reads the
// numbers back in index order. Marking has to come before the press, because a renumbered step is
// recognised only by the mark it carried along. Two parameterised suites reuse these helpers, one
// for deletions and one for spellings of the step constant.
class WizardStepsTest : public WizardTest {
protected:
    // Chooses the list entry of `text`.
    void Choose(const std::string& text) {
        // The first exact match is selected and ends the search, so the failure below is reached
        // only when no entry has this text. With titles shown an entry reads "Step 1 - Sample
        // Header Title", which "Step 1" would not match.
        for (int i = 0; i < tab().lstSteps.ListCount(); ++i)
            if (tab().lstSteps.List(i) == text) return tab().lstSteps.SetListIndex(i);
        // ADD_FAILURE does not stop the test; it runs on with whatever entry was selected before.
        ADD_FAILURE() << "no entry " << text;
    }
    // Marks each step's page and title with its original number, to follow them through a
    // renumbering.
    void MarkSteps(vbide::VBComponent& wizard, int steps) {
        auto form = FormOf(wizard);
        // Control indices start at 1, and the form must already hold a page and a title for every
        // number up to `steps`.
        for (long n = 1; n <= steps; ++n) {
            // Page and title get different words, so a page that ends up with another step's title
            // shows as, say, "page 3/title 2".
            form->VBControls().Item("picWizard", n)->Properties().Item("Tag").SetValue("page " + std::to_string(n));
            form->VBControls().Item("lblTitle", n)->Properties().Item("Caption").SetValue("title " + std::to_string(n));
        }
    }
    // The marks in index order: "page 1/title 1" ...; "new" for a step without marks.
    std::vector<std::string> Marks(vbide::VBComponent& wizard) {
        auto form = FormOf(wizard);
        std::vector<std::string> marks;
        // The pages are counted and then read as 1 to that count, so the indices must have no gap
        // after a renumbering.
        const size_t pages = form->Named("picWizard").size();
        for (long n = 1; n <= static_cast<long>(pages); ++n) {
            std::string page = Text(Value(wizard, "picWizard", n, "Tag"));
            std::string title = Text(Value(wizard, "lblTitle", n, "Caption"));
            // Subtitles carry no mark; they are only checked to be as many as the pages.
            EXPECT_EQ(form->Named("lblSubTitle").size(), pages);
            // An empty Tag means MarkSteps never saw the page. It is reported with its caption,
            // such as "new:Sample Header Title", which also proves that the title came with a
            // fresh text.
            marks.push_back(page.empty() ? "new:" + title : page + "/" + title);
        }
        return marks;
    }
};

TEST_F(WizardStepsTest, AddingAfterTheLastStepRenumbersNothing) {
    auto wizard = CreateWizard();
    MarkSteps(*wizard, 3);
    Choose("Step 3");
    Press("Add");
    EXPECT_EQ(Marks(*wizard), (std::vector<std::string>{"page 1/title 1", "page 2/title 2", "page 3/title 3",
                                                          "new:Sample Header Title"}));
    // The selection moves on to the step just added, not the one it was added after.
    EXPECT_EQ(tab().lstSteps.Text(), "Step 4");
    // An empty list means no error was reported, and a lock count of 0 that the window lock was
    // released again.
    EXPECT_EQ(reports, std::vector<std::string>{});
    EXPECT_EQ(Locks(), 0);
}

TEST_F(WizardStepsTest, AddingAfterStepOneMovesTheLaterStepsUp) {
    auto wizard = CreateWizard();
    MarkSteps(*wizard, 3);
    Choose("Step 1");
    Press("Add");
    // The new step takes index 2, so the old step 2 becomes 3 and the old step 3 becomes 4, each
    // page together with its title.
    EXPECT_EQ(Marks(*wizard), (std::vector<std::string>{"page 1/title 1", "new:Sample Header Title", "page 2/title 2",
                                                          "page 3/title 3"}));
    EXPECT_EQ(Text(Value(*wizard, "lblSubTitle", 2, "Caption")).substr(0, 22), "Sample header subtitle");
    // Each entry is paired with its page code: a step has its own number, the introduction -1 and
    // the finish page -2.
    EXPECT_EQ(Entries(), (std::vector<std::string>{"Introduction=-1", "Step 1=1", "Step 2=2", "Step 3=3", "Step 4=4",
                                                    "Finish=-2"}));
    EXPECT_EQ(tab().lstSteps.Text(), "Step 2");
    // The step count is held as a property of the component, as StepCount in the tab and as a
    // constant in the form's code. An Add has to bring all of them to 4.
    EXPECT_EQ(wizard->ReadProperty("WizardSteps"), "4");
    EXPECT_EQ(wizard->ReadProperty("WizardCurrentStep"), "2");
    EXPECT_EQ(tab().StepCount, 4);
    // The tab and the comment behind the number are part of the search, so it also proves that
    // only the value was replaced.
    EXPECT_NE(Code(*wizard).find("Private Const WIZARD_STEPS = 4\t'Number of steps in the wizard\r\n"), std::string::npos);
    // The new step is the page shown, with its labels.
    EXPECT_EQ(LeftOf(*wizard, "picWizard", 2), 0);
    // 22 is the title's place within the header when its step is shown; whatever belongs to a
    // hidden step stands at 10000.
    EXPECT_EQ(LeftOf(*wizard, "lblTitle", 2), 22);
    EXPECT_EQ(LeftOf(*wizard, "picWizard", 3), 10000);
    EXPECT_EQ(reports, std::vector<std::string>{});
    EXPECT_EQ(Locks(), 0);
}

// Beyond 98 steps the temporary index moves above the steps, so nothing collides.
TEST_F(WizardStepsTest, AddingToAFormOfNinetyNineStepsKeepsEveryStep) {
    // The first Add brings the form from 98 to 99 steps at the end of the list; the second inserts
    // in the middle of 99, so many steps have to move.
    auto wizard = CreateWizard("98");
    Choose("Step 98");
    Press("Add");
    // Fatal on purpose: MarkSteps below reaches for controls up to index 99.
    ASSERT_EQ(tab().StepCount, 99);
    // Marking waits until after the first Add, so the only page without a mark is the one from the
    // second.
    MarkSteps(*wizard, 99);
    Choose("Step 50");
    Press("Add");
    EXPECT_EQ(reports, std::vector<std::string>{});
    const auto marks = Marks(*wizard);
    ASSERT_EQ(marks.size(), 100u);
    // The vector counts from 0: marks[49] is step 50, marks[50] the new step 51, and marks[99] the
    // old step 99, now step 100.
    EXPECT_EQ(marks[49], "page 50/title 50");
    EXPECT_EQ(marks[50], "new:Sample Header Title");
    EXPECT_EQ(marks[99], "page 99/title 99");
    EXPECT_EQ(wizard->ReadProperty("WizardSteps"), "100");
}

// One deletion: the entry chosen, the steps before it, the marks left in index order and the entry
// selected afterwards. The expected step count is not stored, as it is the number of marks.
struct DeleteCase {
    const char* chosen;
    int steps;
    std::vector<std::string> marks;
    const char* selected;
};

// The fixture is already a gtest test class, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class WizardDeleteTest : public WizardStepsTest, public ::testing::WithParamInterface<DeleteCase> {};

TEST_P(WizardDeleteTest, RemovesTheStepAndRenumbersTheRest) {
    const DeleteCase c = GetParam();
    auto wizard = CreateWizard(std::to_string(c.steps));
    MarkSteps(*wizard, c.steps);
    Choose(c.chosen);
    Press("Delete");
    EXPECT_EQ(Marks(*wizard), c.marks);
    EXPECT_EQ(tab().lstSteps.Text(), c.selected);
    // With "Step 2" deleted from four steps three marks remain, so both the property and the
    // constant must say 3.
    EXPECT_EQ(wizard->ReadProperty("WizardSteps"), std::to_string(c.marks.size()));
    EXPECT_NE(Code(*wizard).find("Private Const WIZARD_STEPS = " + std::to_string(c.marks.size()) + "\t'"),
              std::string::npos);
    EXPECT_EQ(reports, std::vector<std::string>{});
    EXPECT_EQ(Locks(), 0);
}

// Deleting step 2 of 4 keeps "Step 2" selected, which is now the old step 3. Deleting the last
// step moves the selection back to "Step 3". The only step of a form has to survive the press with
// its marks and the count of 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, WizardDeleteTest,
    ::testing::Values(DeleteCase{"Step 2", 4, {"page 1/title 1", "page 3/title 3", "page 4/title 4"}, "Step 2"},
                      DeleteCase{"Step 4", 4, {"page 1/title 1", "page 2/title 2", "page 3/title 3"}, "Step 3"},
                      DeleteCase{"Step 1", 1, {"page 1/title 1"}, "Step 1"}));

// The step operations on no step: nothing is touched, the failure is reported once.
TEST_F(WizardStepsTest, WithoutAChosenStepAddAndDeleteChangeNothing) {
    auto wizard = CreateWizard("2");
    const std::string before = FormOf(*wizard)->Text();
    // Activating the form again refills the list without a selection, which is the state this test
    // needs.
    tab().ComponentActivated(wizard);
    for (const char* key : {"Add", "Delete"}) {
        // Both buttons are grey while nothing is chosen; they are enabled by hand so that the
        // press gets through to the operation itself.
        tab().tbrSteps.Buttons().Item(key).SetEnabled(true);
        Press(key);
    }
    // A report reads as procedure and error number; 5 is Visual Basic's "Invalid procedure call or
    // argument".
    EXPECT_EQ(reports, (std::vector<std::string>{"WizardStepAdd:5", "WizardStepDelete:5"}));
    EXPECT_EQ(FormOf(*wizard)->Text(), before);
    EXPECT_EQ(Locks(), 0);
}

// Cancel in the error report ends a delete at once: the window repaints, what was done stays.
TEST_F(WizardStepsTest, ACancelledDeleteReleasesTheLockAndKeepsWhatWasDone) {
    auto wizard = CreateWizard("4");
    MarkSteps(*wizard, 4);
    auto form = FormOf(*wizard);
    // With the subtitle of step 3 gone, the delete of step 2 fails midway through renumbering the
    // later steps.
    form->VBControls().Remove(*form->VBControls().Item("lblSubTitle", 3));
    Choose("Step 2");
    // This is the answer the error report will get, so it has to be set before the press.
    cancelReports = true;
    Press("Delete");
    // Error 9 is Visual Basic's "Subscript out of range", raised here for the missing control
    // index.
    EXPECT_EQ(reports, std::vector<std::string>{"WizardStepDelete:9"});
    EXPECT_EQ(Locks(), 0);
    // The page of step 2 was already deleted and page 3 moved down to index 2 before the failure.
    EXPECT_EQ(form->Named("picWizard").size(), 3u);
    EXPECT_EQ(Text(Value(*wizard, "picWizard", 2, "Tag")), "page 3");
    // The count is still 4 although three pages are left, as the cancelled delete ended before it
    // was written.
    EXPECT_EQ(wizard->ReadProperty("WizardSteps"), "4");
}

TEST_F(WizardStepsTest, ResetPutsTheStandardControlsBackAndShowsTheChosenPage) {
    auto wizard = CreateWizard();
    auto form = FormOf(*wizard);
    // Chosen before the layout is disturbed, because Reset shows the selected page again when it
    // is done.
    Choose("Step 2");
    // The first pair fixes the element type for the whole list. An index of -1 stands for a
    // control outside any control array.
    for (auto [name, index] : {std::pair{"picWizard", 1L}, {"picWizard", 3L}, {"lblTitle", 2L}, {"lblTitle", 3L},
                               {"cmdNavNext", -1L}, {"imgLogo", 0L}}) {
        auto control = form->VBControls().Item(name, index);
        for (const char* property : {"Left", "Top", "Width", "Height"})
            control->Properties().Item(property).SetValue(7L);
    }
    // A Line control has end points in place of a position and size, so it is disturbed through
    // Y1.
    form->VBControls().Item("lneHeader", 1)->Properties().Item("Y1").SetValue(3L);
    form->VBControls().Item("picFooter")->Properties().Item("Left").SetValue(5L);
    form->VBControls().Item("picFooter")->Properties().Item("Width").SetValue(400L);
    form->VBControls().Item("picFooter")->Properties().Item("Top").SetValue(5L);
    Press("Reset");

    // Returns four values in a fixed order: left, top, width and height, or X1, Y1, X2 and Y2 for
    // a line.
    auto geometry = [&](const char* name, long index) {
        auto control = form->VBControls().Item(name, index);
        std::vector<double> values;
        const bool line = control->ClassName() == "Line";
        for (const char* property : {line ? "X1" : "Left", line ? "Y1" : "Top", line ? "X2" : "Width", line ? "Y2" : "Height"})
            values.push_back(vbide::PropertyDouble(control->Properties().Item(property).Value()));
        return values;
    };
    using V = std::vector<double>;
    EXPECT_EQ(geometry("picWizard", 1), (V{10000, 60, 497, 253}));
    EXPECT_EQ(geometry("picWizard", 2), (V{0, 60, 497, 253}));  // shown again
    EXPECT_EQ(geometry("picWizard", 3), (V{10000, 60, 497, 253}));
    // Only the title of the chosen step 2 returns to 22; the other two get their size and top back
    // but stay out of view at 10000.
    for (long n = 1; n <= 3; ++n) EXPECT_EQ(geometry("lblTitle", n), (V{n == 2 ? 22.0 : 10000.0, 10, 353, 13}));
    EXPECT_EQ(geometry("cmdNavNext", -1), (V{327, 12, 75, 23}));
    EXPECT_EQ(geometry("imgLogo", 0), (V{4, 4, 53, 53}));
    EXPECT_EQ(geometry("lneHeader", 1), (V{0, 59, 497, 59}));
    // Reset gives the footer its top of 315 back but keeps the Left of 5 and the Width of 400 set
    // above.
    EXPECT_EQ(geometry("picFooter", -1), (V{5, 315, 400, 45}));
    // The header belongs to the step pages, so it is in view with step 2 while the introduction is
    // not.
    EXPECT_EQ(LeftOf(*wizard, "picHeader"), 0);
    EXPECT_EQ(LeftOf(*wizard, "picIntroduction"), 10000);
    EXPECT_EQ(reports, std::vector<std::string>{});
}

// A form without the logo pictures, and a list without a chosen entry: every other row is set,
// nothing is shown afterwards, no message.
TEST_F(WizardStepsTest, ResetSkipsWhatTheFormLacksAndShowsNothingWithoutAChoice) {
    auto wizard = CreateWizard();
    auto form = FormOf(*wizard);
    for (long index : {0L, 1L}) form->VBControls().Remove(*form->VBControls().Item("picLogoContainer", index));
    // Refills the list and leaves it without a selection, so Reset has no page to show afterwards.
    tab().ComponentActivated(wizard);
    // Puts page 2 in view by hand, so that the check below proves Reset moved it away.
    form->VBControls().Item("picWizard", 2)->Properties().Item("Left").SetValue(0L);
    form->VBControls().Item("lblFinishTitle")->Properties().Item("Top").SetValue(1L);
    tab().tbrSteps.Buttons().Item("Reset").SetEnabled(true);
    Press("Reset");
    EXPECT_EQ(reports, std::vector<std::string>{});
    // Without a choice the form is left in its standard layout, which has the introduction at 0
    // and the other pages at 10000.
    EXPECT_EQ(LeftOf(*wizard, "picIntroduction"), 0);
    for (long n = 1; n <= 3; ++n) EXPECT_EQ(LeftOf(*wizard, "picWizard", n), 10000);
    EXPECT_EQ(LeftOf(*wizard, "picFinish"), 10000);
    EXPECT_EQ(LeftOf(*wizard, "picHeader"), 10000);
    // The finish title is back from 1 to 14, so the missing logo containers did not end the run
    // through the layout.
    EXPECT_EQ(vbide::PropertyDouble(Value(*wizard, "lblFinishTitle", -1, "Top")), 14);
    EXPECT_EQ(Locks(), 0);
}

TEST_F(WizardStepsTest, GrabWritesEachControlsPlaceAsCode) {
    auto wizard = CreateWizard("1");
    // A known text goes in first, so the checks below cannot pass on what an earlier user of the
    // clipboard left there.
    ui::Clipboard::SetText("before");
    // The design tools are there only from source.
    const bool designMode = qv::basMain::IDEDesignMode;
    // Refresh reads this flag to show or hide the design tools. It is global, so it is put back
    // straight after the call.
    qv::basMain::IDEDesignMode = true;
    tab().Refresh();
    qv::basMain::IDEDesignMode = designMode;
    tab().tbrSteps.ChooseButtonMenu(tab().tbrSteps.Buttons().Item("Design").ButtonMenus().Item("Grab"));
    const std::string text = ui::Clipboard::GetText();
    // 92 is the length of the three header lines with their line ends: 28 + 32 + 32.
    EXPECT_EQ(text.substr(0, 92),
              "Dim vbForm As vbide.vbForm\r\nDim ctlTemp As vbide.vbcontrol\r\nSet vbForm = moWizard.Designer\r\n");
    // The blocks cover an array element, written with its index, a single control, written without
    // one, and a line with its end points. Places are written as they stand: the hidden title has
    // Left=10000, not its place of 22 in the header.
    for (const char* block : {
             "with vbForm.VBControls.Item(\"lblTitle\",1)\r\n\t.Properties!Left=10000\r\n\t.Properties!Top=10\r\n"
             "\t.Properties!Width=353\r\n\t.Properties!Height=13\r\nend with\r\n",
             "with vbForm.VBControls.Item(\"picHeader\")\r\n\t.Properties!Left=10000\r\n\t.Properties!Top=0\r\n"
             "\t.Properties!Width=497\r\n\t.Properties!Height=60\r\nend with\r\n",
             "with vbForm.VBControls.Item(\"lneFooter\",0)\r\n\t.Properties!X1=0\r\n\t.Properties!Y1=313\r\n"
             "\t.Properties!X2=497\r\n\t.Properties!Y2=313\r\nend with\r\n"})
        EXPECT_NE(text.find(block), std::string::npos) << block;
    // One block of six lines a control, after the three header lines.
    size_t lines = 0;
    // Each search starts two characters on, behind the CR LF just counted. Line ends are counted,
    // so the last line has to have one as well.
    for (size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at + 2)) ++lines;
    EXPECT_EQ(lines, 3 + 6 * FormOf(*wizard)->VBControls().Count());
    EXPECT_EQ(reports, std::vector<std::string>{});
}

// The step constant as users write it: continued, among other constants, typed, behind a colon.
// Creation, Add and Delete change its value only; every other constant and comment stays, and
// the form compiles. `#` in the expected lines stands for the step count.
struct ConstantCase {
    // Becomes part of the test's name through the generator at the end of the suite, so it must be
    // unique and free of spaces.
    const char* what;
    const char* statement;  // in the template, CR LF ended
    const char* expected;   // the statement once written by the tab
};

class WizardStepConstantTest : public WizardStepsTest, public ::testing::WithParamInterface<ConstantCase> {};

TEST_P(WizardStepConstantTest, OnlyTheValueChanges) {
    // Has to come before CreateWizard, since the form is made from the changed template.
    TemplateStepLine(GetParam().statement);
    auto wizard = CreateWizard("3");
    const std::string declarations = "Option Explicit\r\n\r\n";
    const std::string text = Code(*wizard);
    // The statement under test lies between the Option Explicit line with its blank line and the
    // comment about the page shown.
    const size_t start = text.find(declarations) + declarations.size();
    const size_t end = text.find("\r\n'The page shown:");
    ASSERT_NE(end, std::string::npos);
    // Reads the code anew at each call, because Add and Delete rewrite it. The start stays valid
    // as nothing in front of the statement changes, while the end is searched again because the
    // statement's length can change.
    auto statement = [&] {
        const std::string code = Code(*wizard);
        return code.substr(start, code.find("\r\n'The page shown:") - start);
    };
    auto expected = [&](const char* count) { return vb::Replace(GetParam().expected, "#", count); };
    // Creation already writes the count: the template may say 1, &H3 or 1 + 2, and the form made
    // with three steps says 3.
    EXPECT_EQ(statement(), expected("3"));
    Choose("Step 3");
    Press("Add");
    EXPECT_EQ(statement(), expected("4"));
    EXPECT_EQ(VbProblems(*wizard), std::vector<std::string>{});
    // Now a step in front of the others goes, so the count returns from 4 to 3 through a
    // renumbering.
    Choose("Step 1");
    Press("Delete");
    EXPECT_EQ(statement(), expected("3"));
    EXPECT_EQ(VbProblems(*wizard), std::vector<std::string>{});
    EXPECT_EQ(reports, std::vector<std::string>{});
}

// The name is matched without regard to case, and not inside strings or comments: the 9 in the
// title and the 5 in the remark stay. The whole value is replaced, whether it is &H3, 1# with its
// type suffix, (1) in parentheses or a sum continued on the next line, which shrinks to one number
// on one line.
INSTANTIATE_TEST_SUITE_P(
    Cases, WizardStepConstantTest,
    ::testing::Values(
        ConstantCase{"Continued", "Private Const WIZARD_STEPS = _\r\n    1 'steps\r\n",
                     "Private Const WIZARD_STEPS = _\r\n    # 'steps\r\n"},
        ConstantCase{"AmongOthers", "Private Const WIZARD_TITLE = \"Setup\", WIZARD_STEPS = 3, WIZARD_KIND = 2\r\n",
                     "Private Const WIZARD_TITLE = \"Setup\", WIZARD_STEPS = #, WIZARD_KIND = 2\r\n"},
        ConstantCase{"ContinuedAmongOthers",
                     "Private Const WIZARD_TITLE = \"WIZARD_STEPS = 9, (\", _\r\n    WIZARD_STEPS = &H3, _\r\n"
                     "    WIZARD_KIND = (1 + 2) ' WIZARD_STEPS = 5\r\n",
                     "Private Const WIZARD_TITLE = \"WIZARD_STEPS = 9, (\", _\r\n    WIZARD_STEPS = #, _\r\n"
                     "    WIZARD_KIND = (1 + 2) ' WIZARD_STEPS = 5\r\n"},
        ConstantCase{"TypedWithComment", "Const Wizard_Steps% = 1#\t' how many\r\n", "Const Wizard_Steps% = #\t' how many\r\n"},
        ConstantCase{"AsClause", "Private Const WIZARD_STEPS As Integer = (1) ' n\r\n",
                     "Private Const WIZARD_STEPS As Integer = # ' n\r\n"},
        ConstantCase{"ExpressionContinued", "Private Const WIZARD_STEPS = 1 + _\r\n    2 ' steps\r\n",
                     "Private Const WIZARD_STEPS = # ' steps\r\n"},
        ConstantCase{"BehindAColon", "Private Const WIZARD_KIND = 2: Private Const WIZARD_STEPS = 1\r\n",
                     "Private Const WIZARD_KIND = 2: Private Const WIZARD_STEPS = #\r\n"}),
    [](const auto& info) { return std::string(info.param.what); });

}  // namespace wizardtest
