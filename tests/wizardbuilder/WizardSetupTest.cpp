// Creating a wizard form from the tab's "Setup" button: the dialog, the template copied into the
// project, pages, captions, properties, the code after the naming convention and the constant.
#include <gtest/gtest.h>

#include "host/ctlErrorShow.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Label.h"
#include "platform/vbide/Window.h"
#include "wizardbuilder/WizardFixture.h"

namespace wizardtest {

// Covers the plain case from every side: the component, its control arrays, its stored properties,
// its code and the tab. The defaults give three steps, so the page and label arrays must run from
// 1 to 3, and the tab must end up on the introduction with its guards released.
TEST_F(WizardTest, TheDefaultCreationGivesThreeStepsCaptionsMarksAndTheIntroductionShown) {
    auto wizard = CreateWizard();
    ASSERT_TRUE(wizard);
    EXPECT_EQ(wizard->Name(), "frmWizardBlue");
    EXPECT_EQ(project->VBComponents().Count(), SampleComponents + 1);
    EXPECT_EQ(reports, std::vector<std::string>{});
    auto form = FormOf(*wizard);
    EXPECT_EQ(Text(form->Properties().Item("Caption").Value()), "Sample Wizard");

    for (long n = 1; n <= 3; ++n) {
        SCOPED_TRACE(n);
        // A page is put away by its Left: 10000 takes it out of view and 0 shows it. The step
        // pages must therefore all stand at 10000 while the introduction is shown.
        EXPECT_EQ(LeftOf(*wizard, "picWizard", n), 10000);
        EXPECT_EQ(vbide::PropertyDouble(Value(*wizard, "picWizard", n, "Top")), 60);
        EXPECT_EQ(vbide::PropertyDouble(Value(*wizard, "picWizard", n, "Width")), 497);
        EXPECT_EQ(vbide::PropertyDouble(Value(*wizard, "picWizard", n, "Height")), 253);
        EXPECT_EQ(vbide::PropertyLong(Value(*wizard, "picWizard", n, "BorderStyle")), 0);
        EXPECT_FALSE(vbide::PropertyBool(Value(*wizard, "picWizard", n, "TabStop")));
        // A page sits directly on the form, but its title and subtitle sit in picHeader. Moving a
        // page does not move its labels, so code that adds a step has to treat the three controls
        // separately.
        EXPECT_EQ(form->VBControls().Item("picWizard", n)->Container()->IsForm(), true);
        EXPECT_EQ(form->VBControls().Item("lblTitle", n)->Container()->Name(), "picHeader");
        EXPECT_EQ(form->VBControls().Item("lblSubTitle", n)->Container()->Name(), "picHeader");
    }
    // Starts at 2 because element 1 is already in the template; elements 2 and 3 are the ones
    // added for this step count, and their texts and fonts must have been set.
    for (long n : {2L, 3L}) {
        SCOPED_TRACE(n);
        EXPECT_EQ(Text(Value(*wizard, "lblTitle", n, "Caption")), "Sample Header Title");
        EXPECT_TRUE(form->VBControls().Item("lblTitle", n)->Font()->Bold());
        EXPECT_EQ(Text(Value(*wizard, "lblSubTitle", n, "Caption")),
                  "Sample header subtitle will help a user complete a certain task in the Sample wizard by "
                  "clarifying the task in some way");
        EXPECT_FALSE(form->VBControls().Item("lblSubTitle", n)->Font()->Bold());
        // A BackStyle of 0 is transparent for a VB label, so the header's background shows
        // through.
        EXPECT_EQ(vbide::PropertyLong(Value(*wizard, "lblSubTitle", n, "BackStyle")), 0);
    }
    // The -1 here is the index for a control outside any control array; it has nothing to do with
    // the -1 that marks the introduction page further down.
    EXPECT_EQ(Text(Value(*wizard, "lblIntroductionTitle", -1, "Caption")), "Welcome to the Sample Wizard");
    EXPECT_EQ(Text(Value(*wizard, "lblFinishTitle", -1, "Caption")), "Finishing the Sample Wizard");
    EXPECT_EQ(Text(Value(*wizard, "lblFinishDescription", -1, "Caption")),
              "You have successfully completed the Sample Wizard");
    // The first 41 characters end just after the line break, so the comparison also proves that
    // the break survived. That break matters when the form is saved.
    EXPECT_EQ(Text(Value(*wizard, "lblIntroductionDescription", -1, "Caption")).substr(0, 41),
              "This wizard will guide you through the \r\n");

    // Properties are kept as text, so numbers are compared as strings. The first pair spells out
    // its type so that the element type of the braced list can be deduced; the others convert to
    // it.
    for (auto [key, value] : {std::pair{"WizardManager", "Sample"}, {"WizardSteps", "3"},
                              {"WizardIntroduction", "Yes"}, {"WizardFinish", "Yes"},
                              {"WizardCurrentStep", "-1"}, {"WizardStepVariable", "miCurrentStep"}})
        EXPECT_EQ(wizard->ReadProperty(key), value) << key;
    // Matching the whole line, with the tab, the comment and the line end, shows that the value
    // was set without disturbing the rest of the line.
    EXPECT_NE(Code(*wizard).find("Private Const WIZARD_STEPS = 3\t'Number of steps in the wizard\r\n"),
              std::string::npos);

    // The introduction is shown and chosen, in the designer and in the list.
    EXPECT_EQ(LeftOf(*wizard, "picIntroduction"), 0);
    EXPECT_EQ(LeftOf(*wizard, "picFinish"), 10000);
    // The introduction has no step header, so picHeader is put away together with the step pages.
    EXPECT_EQ(LeftOf(*wizard, "picHeader"), 10000);
    // Must stop the test on failure, since the next line reads element 0.
    ASSERT_EQ(form->Selection().size(), 1u);
    EXPECT_EQ(form->Selection()[0]->Name(), "picIntroduction");
    // The number after the equals sign is the page's value, not its place in the list: the finish
    // page is -2 but comes last, and the introduction is -1 at list index 0.
    EXPECT_EQ(Entries(), (std::vector<std::string>{"Introduction=-1", "Step 1=1", "Step 2=2", "Step 3=3",
                                                    "Finish=-2"}));
    EXPECT_EQ(tab().lstSteps.ListIndex(), 0);
    EXPECT_TRUE(wizard->DesignerWindow().Visible());
    // These three are the state held during a creation. One left set would keep the tool window
    // deaf to the IDE's events or the tab busy after a success.
    EXPECT_FALSE(connect.IgnoreEvents);
    EXPECT_FALSE(tab().SetupBusy);
    EXPECT_EQ(Locks(), 0);
}

// Compares the saved form and its companion with stored fixtures byte for byte, then loads the
// project again. A change to the template, the default texts or the writer's layout needs new
// fixtures.
TEST_F(WizardTest, TheCreatedFormIsSavedAndReadBackAsTheIdeWritesIt) {
    auto wizard = CreateWizard();
    project->Save();
    // The purpose text holds line breaks: it went to the form's binary companion.
    EXPECT_TRUE(fs::exists(projectFolder + "/frmWizardBlue.frx"));
    const std::string expected = std::string(QV_FIXTURES) + "/wizardbuilder/";
    EXPECT_EQ(root.Read("Sample/frmWizardBlue.frm"), qvtest::TempFolder::ReadFile(expected + "frmWizardBlue.frm"));
    EXPECT_EQ(root.Read("Sample/frmWizardBlue.frx"), qvtest::TempFolder::ReadFile(expected + "frmWizardBlue.frx"));

    // A fresh VBE has no share in the objects in memory, so what is read below must have come from
    // the files.
    vbide::VBE again;
    auto reloaded = again.VBProjects().AddFromFile(projectFolder + "/Sample.vbp");
    auto component = reloaded->VBComponents().Item("frmWizardBlue");
    EXPECT_EQ(component->ReadProperty("WizardSteps"), "3");
    // The text with line breaks lives in the .frx, so equal captions show that the form's
    // reference into that file leads to the right data.
    EXPECT_EQ(Text(Value(*component, "lblIntroductionDescription", -1, "Caption")),
              Text(Value(*wizard, "lblIntroductionDescription", -1, "Caption")));
    EXPECT_EQ(Text(Value(*component, "lblTitle", 3, "Caption")), "Sample Header Title");
}

// The first wizard is still in the project when the second is made, so the name gets the suffix 1.
// The list must then show the second wizard's two steps, not the first one's single step.
TEST_F(WizardTest, ASecondWizardFromTheSameTemplateGetsTheNextFreeName) {
    CreateWizard("1");
    auto second = CreateWizard("2");
    EXPECT_EQ(second->Name(), "frmWizardBlue1");
    EXPECT_EQ(second->ReadProperty("WizardSteps"), "2");
    EXPECT_EQ(Entries(), (std::vector<std::string>{"Introduction=-1", "Step 1=1", "Step 2=2", "Finish=-2"}));
}

// The lower bound: the template already brings element 1 of the three arrays, so a count of 1 must
// leave each array at one element.
TEST_F(WizardTest, OneStepAddsNoPagesOrLabels) {
    auto wizard = CreateWizard("1");
    auto form = FormOf(*wizard);
    EXPECT_EQ(form->Named("picWizard").size(), 1u);
    EXPECT_EQ(form->Named("lblTitle").size(), 1u);
    EXPECT_EQ(form->Named("lblSubTitle").size(), 1u);
    EXPECT_NE(Code(*wizard).find("Private Const WIZARD_STEPS = 1\t'"), std::string::npos);
}

// Cancel, the close box and a template that is not there: nothing is added and the tool window
// follows the IDE's events again.
struct LeftAloneCase {
    // Becomes the last part of the test's name, so it must be unique among the cases and hold
    // letters, digits or underscores only.
    const char* what;
    // Plays the user in the open dialog and has to end it, because the press on Setup returns only
    // after the modal dialog does.
    std::function<void(qv::frmWizardNew&)> answer;
    const char* stripText;  // "" when no message is expected
};

class WizardLeftAloneTest : public WizardTest, public ::testing::WithParamInterface<LeftAloneCase> {};

TEST_P(WizardLeftAloneTest, LeavesTheProjectUnchanged) {
    // The answer has to be registered before the press, since the dialog opens and closes inside
    // Press.
    prompts.ExpectModal("frmWizardNew", [this](ui::Form& form) {
        // The cast to a reference throws when another form was opened, so a wrong dialog cannot
        // pass unnoticed.
        GetParam().answer(dynamic_cast<qv::frmWizardNew&>(form));
    });
    Press("Setup");
    EXPECT_EQ(project->VBComponents().Count(), SampleComponents);
    EXPECT_FALSE(connect.IgnoreEvents);
    EXPECT_FALSE(tab().SetupBusy);
    EXPECT_EQ(Locks(), 0);
    EXPECT_EQ(tab().lstSteps.ListCount(), 0);
    const std::string expected = GetParam().stripText;
    // The case gives just the part of the message after the Templates folder. An empty text skips
    // the check of the strip.
    if (!expected.empty()) {
        EXPECT_EQ(doc->ctlErrorShow1.lblError.Caption(),
                  "Could not find template:'" + addinFolder + "/Templates/" + expected + "'");
    }
    // A missing template is told to the user in the document's error strip; it does not count as a
    // reported error.
    EXPECT_EQ(reports, std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WizardLeftAloneTest,
    ::testing::Values(
        LeftAloneCase{"Cancel", [](qv::frmWizardNew& d) { d.cmdCancel.Click(); }, ""},
        LeftAloneCase{"CloseBox", [](qv::frmWizardNew& d) { d.CloseBox(); }, ""},
        LeftAloneCase{"NoTemplateChosen",
                      [](qv::frmWizardNew& d) {
                          // With no entry chosen the template's name is empty, so the path ends in
                          // the bare extension, which is why \".frm\" is expected.
                          d.cmbTemplate.SetListIndex(-1);
                          d.cmdCreate.Click();
                      },
                      ".frm"},
        LeftAloneCase{"TemplateGoneMeanwhile",
                      [](qv::frmWizardNew& d) {
                          // Removes the file after the dialog has listed it, so a check made while
                          // filling the list is not enough: creation has to look again.
                          fs::remove(d.TemplateFolder() + "frmWizardBlue.frm");
                          d.cmdCreate.Click();
                      },
                      "frmWizardBlue.frm"}),
    [](const auto& info) { return std::string(info.param.what); });

// Three openings in a row. Cancel keeps what was typed, so the second dialog still shows \"Order
// Wizard\" and 2; the close box drops it, so the third is back at \"Sample Wizard\" and 3.
TEST_F(WizardTest, ASecondUseOffersTheEntriesOfTheFirstAndTheCloseBoxTheDefaults) {
    prompts.ExpectModal("frmWizardNew", [](ui::Form& form) {
        auto& dialog = dynamic_cast<qv::frmWizardNew&>(form);
        dialog.txtTitle.SetText("Order Wizard");
        dialog.txtSteps.SetText("2");
        dialog.cmdCancel.Click();
    });
    Press("Setup");
    prompts.ExpectModal("frmWizardNew", [](ui::Form& form) {
        auto& dialog = dynamic_cast<qv::frmWizardNew&>(form);
        EXPECT_EQ(dialog.txtTitle.Text(), "Order Wizard");
        EXPECT_EQ(dialog.txtSteps.Text(), "2");
        dialog.CloseBox();
    });
    Press("Setup");
    prompts.ExpectModal("frmWizardNew", [](ui::Form& form) {
        auto& dialog = dynamic_cast<qv::frmWizardNew&>(form);
        EXPECT_EQ(dialog.txtTitle.Text(), "Sample Wizard");
        EXPECT_EQ(dialog.txtSteps.Text(), "3");
        dialog.cmdCancel.Click();
    });
    Press("Setup");
    EXPECT_EQ(project->VBComponents().Count(), SampleComponents);
}

// Step counts: the number the text begins with, rounded (halves to even), from 1 to 98; others
// are refused in the dialog, which stays open.
struct StepsCase {
    const char* text;
    int steps;  // 0: refused
};

class WizardStepCountTest : public WizardTest, public ::testing::WithParamInterface<StepsCase> {};

// Types the text, presses Create and looks at the dialog while it is still open, because its state
// and message have to be read before it goes away. The outcome is then judged outside the
// callback.
TEST_P(WizardStepCountTest, AcceptsOneToNinetyEightOnly) {
    const StepsCase c = GetParam();
    bool refused = false;
    std::string strip;
    prompts.ExpectModal("frmWizardNew", [&](ui::Form& form) {
        auto& dialog = dynamic_cast<qv::frmWizardNew&>(form);
        dialog.txtSteps.SetText(c.text);
        dialog.cmdCreate.Click();
        // An accepted count closes the dialog, so one still visible after the click has refused
        // the text.
        refused = dialog.Visible();
        strip = dialog.ctlErrorShow1.lblError.Caption();
        // A refused dialog stays open and would leave Press waiting, so it is cancelled once its
        // message has been read.
        if (refused) dialog.cmdCancel.Click();
    });
    Press("Setup");
    if (c.steps == 0) {
        EXPECT_TRUE(refused);
        EXPECT_EQ(strip, "Steps: a number from 1 to 98, please.");
        EXPECT_EQ(project->VBComponents().Count(), SampleComponents);
    } else {
        EXPECT_FALSE(refused);
        ASSERT_TRUE(tab().WizardComponent);
        EXPECT_EQ(tab().WizardComponent->ReadProperty("WizardSteps"), std::to_string(c.steps));
        // The tab's own count must agree with the property stored in the form.
        EXPECT_EQ(tab().StepCount, c.steps);
    }
}

// The limit applies after rounding: 98.5 goes to the even 98 and passes, while 98.6 becomes 99 and
// is refused; 0.4 becomes 0 and is refused too. The halves 2.5 and 3.5 give 2 and 4. 99999 is
// beyond a 16-bit VB Integer and must be refused like any other large number, not overflow.
INSTANTIATE_TEST_SUITE_P(Cases, WizardStepCountTest,
                         ::testing::Values(StepsCase{"0", 0}, StepsCase{"-2", 0}, StepsCase{"many", 0},
                                           StepsCase{"5000", 0}, StepsCase{"99999", 0}, StepsCase{"98.6", 0}, StepsCase{"98.5", 98},
                                           StepsCase{"0.4", 0}, StepsCase{"2.5", 2}, StepsCase{"3.5", 4},
                                           StepsCase{"2 steps", 2}, StepsCase{"98", 98}));

// The template list: marked form files only, sorted by name, the setting's choice preselected.
TEST_F(WizardTest, TheTemplateListHoldsMarkedFormFilesSortedWithTheSettingPreselected) {
    const std::string folder = addinFolder + "/Templates/";
    // A copy of the real template, so it bears the mark; its upper-case extension must not keep it
    // off the list.
    fs::copy_file(TemplatePath(), folder + "aPlainWizard.FRM");
    // Each of the next three entries fails one condition: a form without the mark, a marked text
    // that is no form file, and a folder whose name merely looks like a form.
    root.Write("addin/Templates/frmPlain.frm", "VERSION 5.00\r\nBegin VB.Form frmPlain\r\nEnd\r\n");
    root.Write("addin/Templates/notes.txt", "Attribute VB_Ext_KEY = \"WizardManager\" ,\"Sample\"\r\n");
    fs::create_directories(folder + "old.frm");

    struct Choice {
        const char* setting;  // nullptr: none saved
        const char* chosen;
    };
    // The case without a setting has to come first, because a saved setting stays for the later
    // turns. The last one differs from the file name in letter case alone and selects nothing, so
    // the match is case-sensitive.
    for (Choice choice : {Choice{nullptr, "frmWizardBlue"}, Choice{"aPlainWizard", "aPlainWizard"},
                          Choice{"frmwizardblue", ""}}) {
        SCOPED_TRACE(choice.setting ? choice.setting : "(none)");
        if (choice.setting) registry::SaveSetting("Quorvanta", "Settings", "WizardTemplate", choice.setting);
        prompts.ExpectModal("frmWizardNew", [&](ui::Form& form) {
            auto& dialog = dynamic_cast<qv::frmWizardNew&>(form);
            std::vector<std::string> names;
            for (int i = 0; i < dialog.cmbTemplate.ListCount(); ++i) names.push_back(dialog.cmbTemplate.List(i));
            EXPECT_EQ(names, (std::vector<std::string>{"aPlainWizard", "frmWizardBlue"}));
            // An index below 0 means that no entry is selected, which the cases write as an empty
            // text.
            EXPECT_EQ(dialog.cmbTemplate.ListIndex() < 0 ? "" : dialog.cmbTemplate.Text(), std::string(choice.chosen));
            // Although Cancel keeps the typed entries, the later turns show that the template
            // choice is taken from the setting again at each opening.
            dialog.cmdCancel.Click();
        });
        Press("Setup");
    }
}

// With an empty list there is nothing to select, so Create ends in the same message as a dialog
// with no template chosen.
TEST_F(WizardTest, AnEmptyTemplateFolderListsNothingAndCreatesNothing) {
    fs::remove(TemplatePath());
    prompts.ExpectModal("frmWizardNew", [](ui::Form& form) {
        auto& dialog = dynamic_cast<qv::frmWizardNew&>(form);
        EXPECT_EQ(dialog.cmbTemplate.ListCount(), 0);
        dialog.cmdCreate.Click();
    });
    Press("Setup");
    EXPECT_EQ(doc->ctlErrorShow1.lblError.Caption(), "Could not find template:'" + addinFolder + "/Templates/.frm'");
    EXPECT_EQ(project->VBComponents().Count(), SampleComponents);
}

// The template's names under a convention that differs everywhere: suffixes with type
// characters, a module prefix of its own. Declarations lose the type characters, uses keep them,
// nothing inside strings or comments changes, and the step variable's name is recorded.
TEST_F(WizardTest, TheNamingPassRenamesTheTemplateCodeAfterTheConvention) {
    qv::test::ScopedNaming second{qv::test::SecondConvention()};
    second->PrefixModule = "m_";
    qv::test::AddRule(second->Variables, "Integer", "int", "%");
    auto wizard = CreateWizard("2");
    const std::string code = Code(*wizard);
    // A parameter written without an As clause, like intStep%, keeps its type character even where
    // it is declared, as nothing else gives its type. The GetSetting line and the comment about
    // the page shown check that strings and comments stay as they were.
    for (const char* expected :
         {"Private m_intCurrentStep As Integer\r\n", "    Dim strShowIntro As String\r\n",
          "    strShowIntro$ = GetSetting(App.Title, \"Settings\", \"ShowIntroduction\", \"Yes\")\r\n",
          "Private Sub WizardShowStep(intStep%)\r\n", "    Dim intIndex As Integer\r\n",
          "    Dim oTempObj As Control\r\n", "    Dim oContainerObj As Object\r\n", "    Dim oWizardObj As Control\r\n",
          "            WizardShowStep m_intCurrentStep% - 1\r\n", "            Set oWizardObj = picWizard(intIndex%)\r\n",
          "    cmdNavBack.Enabled = (intStep% <> -1)\r\n",
          "'The page shown: -1 the introduction, -2 the finish page, n step n\r\n",
          "Private Const WIZARD_STEPS = 2\t'Number of steps in the wizard\r\n"})
        EXPECT_NE(code.find(expected), std::string::npos) << expected << "\n" << code;
    // A plain substring search, so an old name left inside a longer one or in a comment fails as
    // well.
    for (const char* gone : {"miCurrentStep", "sShowIntro", "iStep", "iIndex", "ctlTemp", "ctlContainer", "tabWizard"})
        EXPECT_EQ(code.find(gone), std::string::npos) << gone;
    // The recorded name has no type character, just like the declaration.
    EXPECT_EQ(wizard->ReadProperty("WizardStepVariable"), "m_intCurrentStep");
    EXPECT_EQ(reports, std::vector<std::string>{});
}

// A template whose file name ends in ".FRM" is listed and made from the file the list found.
TEST_F(WizardTest, ATemplateOfAnUpperCaseExtensionIsMadeFromTheFileListed) {
    // Leaves this as the sole template. Where file names are case-sensitive, a path put together
    // from the entry and \".frm\" would not find it.
    fs::rename(TemplatePath(), addinFolder + "/Templates/frmWizardGreen.FRM");
    prompts.ExpectModal("frmWizardNew", [](ui::Form& form) {
        auto& dialog = dynamic_cast<qv::frmWizardNew&>(form);
        qv::basWizard::ListSelectText(dialog.cmbTemplate, "frmWizardGreen");
        EXPECT_EQ(dialog.cmbTemplate.Text(), "frmWizardGreen");
        dialog.cmdCreate.Click();
    });
    Press("Setup");
    ASSERT_TRUE(tab().WizardComponent);
    // The new component is named after the form inside the template, not after the template's file
    // name.
    EXPECT_EQ(tab().WizardComponent->Name(), "frmWizardBlue");
    EXPECT_EQ(project->VBComponents().Count(), SampleComponents + 1);
    EXPECT_EQ(tab().WizardComponent->ReadProperty("WizardSteps"), "3");
    EXPECT_EQ(reports, std::vector<std::string>{});
}

// The folder already holds what a new wizard's save would need: another program's form of that
// name, a stray companion of it in any letter case, a folder or a dangling link of that name. The
// wizard takes the next name whose files are free, the save writes it there, and what it found
// stays as it was.
struct TakenCase {
    const char* what;
    const char* name;
    // What stands in the way: a file with contents, an empty folder, or a link whose target does
    // not exist.
    enum Kind { File, Folder, Link } kind;
};

class WizardFolderTakenTest : public WizardTest, public ::testing::WithParamInterface<TakenCase> {};

// Puts the obstacle in place, creates and saves a wizard, then checks three things: the wizard
// moved on to the suffix 1, its two files were written under that name, and the obstacle is
// unchanged.
TEST_P(WizardFolderTakenTest, ANewWizardTakesANameWhoseFilesAreFree) {
    const std::string stranger = projectFolder + "/" + GetParam().name;
    // A valid form without the wizard mark. The same text also fills the stray .frx, where it
    // merely has to be found unchanged after the save.
    const std::string form = "VERSION 5.00\r\nBegin VB.Form frmWizardBlue\r\nEnd\r\nAttribute VB_Name = \"frmWizardBlue\"\r\n";
    switch (GetParam().kind) {
        case TakenCase::File: root.Write(std::string("Sample/") + GetParam().name, form); break;
        case TakenCase::Folder: fs::create_directory(stranger); break;
        // The target's folder is missing too, so an existence test that follows links would call
        // this name free.
        case TakenCase::Link: fs::create_symlink(root.File("nowhere/frmWizardBlue.frx"), stranger); break;
    }
    auto wizard = CreateWizard("2");
    EXPECT_EQ(wizard->Name(), "frmWizardBlue1");
    EXPECT_NO_THROW(project->Save());
    EXPECT_TRUE(fs::exists(projectFolder + "/frmWizardBlue1.frm"));
    EXPECT_TRUE(fs::exists(projectFolder + "/frmWizardBlue1.frx"));
    switch (GetParam().kind) {
        case TakenCase::File: EXPECT_EQ(qvtest::TempFolder::ReadFile(stranger), form); break;
        case TakenCase::Folder: EXPECT_TRUE(fs::is_empty(stranger)); break;
        // Had the save gone through the link, something would have appeared at its target; the
        // folder must still be missing.
        case TakenCase::Link: EXPECT_FALSE(fs::exists(root.File("nowhere"))); break;
    }
    vbide::VBE again;
    auto reloaded = again.VBProjects().AddFromFile(projectFolder + "/Sample.vbp");
    EXPECT_EQ(reloaded->VBComponents().Item("frmWizardBlue1")->ReadProperty("WizardSteps"), "2");
    EXPECT_EQ(reports, std::vector<std::string>{});
}

// Either file alone is enough to take the name, so a lone .frx counts as much as a .frm. The
// upper-case name counts as taken even where the file system tells letter cases apart.
INSTANTIATE_TEST_SUITE_P(Cases, WizardFolderTakenTest,
                         ::testing::Values(TakenCase{"AnotherForm", "frmWizardBlue.frm", TakenCase::File},
                                           TakenCase{"AStrayCompanion", "frmWizardBlue.frx", TakenCase::File},
                                           TakenCase{"OtherLetterCase", "FRMWIZARDBLUE.FRM", TakenCase::File},
                                           TakenCase{"AFolder", "frmWizardBlue.frm", TakenCase::Folder},
                                           TakenCase{"ADanglingLink", "frmWizardBlue.frx", TakenCase::Link}),
                         [](const auto& info) { return std::string(info.param.what); });

// Two projects of one folder, open together, each given a wizard before either is saved: the
// second takes a name the first will not save to, and both saves go through.
TEST_F(WizardTest, TwoProjectsOfOneFolderGiveTheirWizardsDifferentFiles) {
    auto server = vbe.VBProjects().AddFromFile(projectFolder + "/Server.vbp");
    // The wizard goes into the active project, so it is set explicitly before each creation.
    vbe.SetActiveVBProject(project);
    auto first = CreateWizard("1");
    vbe.SetActiveVBProject(server);
    auto second = CreateWizard("2");
    EXPECT_EQ(first->Name(), "frmWizardBlue");
    EXPECT_EQ(second->Name(), "frmWizardBlue1");
    EXPECT_NO_THROW(project->Save());
    EXPECT_NO_THROW(server->Save());
    vbide::VBE again;
    // The differing step counts, 1 and 2, tell the two forms apart, so a save that overwrote the
    // other project's form would show here.
    EXPECT_EQ(again.VBProjects().AddFromFile(projectFolder + "/Sample.vbp")->VBComponents().Item("frmWizardBlue")
                  ->ReadProperty("WizardSteps"),
              "1");
    EXPECT_EQ(again.VBProjects().AddFromFile(projectFolder + "/Server.vbp")->VBComponents().Item("frmWizardBlue1")
                  ->ReadProperty("WizardSteps"),
              "2");
    EXPECT_EQ(reports, std::vector<std::string>{});
}

// A template of an older kind: its constant is miSTEPS, and one without any constant gets one.
// Only the value changes: the older line keeps its lack of a comment.
TEST_F(WizardTest, TheStepConstantKeepsAnOlderNameOrIsAddedWhenMissing) {
    // The line put in place of the template's constant, where an empty text removes it, and the
    // code the new wizard must then hold.
    struct ConstantCase {
        const char* replacement;
        const char* expected;
    };
    // The first expected text starts and ends with a line break, so it matches the whole line: the
    // value goes from 1 to 2 and nothing is added after it.
    for (ConstantCase c : {ConstantCase{"Private Const miSTEPS = 1\r\n", "\r\nPrivate Const miSTEPS = 2\r\n"},
                           ConstantCase{"", "Private Const WIZARD_STEPS = 2\t'Number of steps in the wizard\r\n"}}) {
        SCOPED_TRACE(c.expected);
        TemplateStepLine(c.replacement);
        auto wizard = CreateWizard("2");
        const std::string code = Code(*wizard);
        EXPECT_NE(code.find(c.expected), std::string::npos) << code;
        // Replacing or adding the constant must leave the procedures of the module in place.
        EXPECT_NE(code.find("Private Sub Form_Load()"), std::string::npos);
        EXPECT_EQ(code.find("WIZARD_STEPS = 1"), std::string::npos);
    }
    EXPECT_EQ(reports, std::vector<std::string>{});
}

// A name that is no constant cannot take a value: reported, and no line is replaced or added.
TEST_F(WizardTest, AStepVariableInsteadOfAConstantIsReportedAndKept) {
    TemplateStepLine("Private WIZARD_STEPS As Integer\r\n");
    auto wizard = CreateWizard("2");
    EXPECT_EQ(reports, std::vector<std::string>{"WizardStepsConstUpdate:5"});
    const std::string code = Code(*wizard);
    // The line breaks on both sides pin the whole declaration, and the next check makes sure that
    // no second WIZARD_STEPS was added as a constant beside the variable.
    EXPECT_NE(code.find("\r\nPrivate WIZARD_STEPS As Integer\r\n"), std::string::npos);
    EXPECT_EQ(code.find("Const WIZARD_STEPS"), std::string::npos);
}

}  // namespace wizardtest
