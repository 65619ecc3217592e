// The Wizard tab: which components are wizard forms, the step list, showing one page in the
// designer, the toolbar's states and the window lock.
#include <gtest/gtest.h>

#include "platform/ui/ButtonMenu.h"
#include "wizardbuilder/WizardFixture.h"

namespace wizardtest {

namespace {

// Checks how the tab follows the active component and how its list, toolbar and designer window
// move together. Activating a component fills or empties the step list; selecting an entry puts
// that page at 0 and the others at 10000, stores its page code in the form and sets the buttons.
// The tests start these steps through the tab, or through the document for a page request, and
// then read the form, the list and the reports. Activation has to come before a selection, since
// refilling the list drops the choice. The helper asks for a button's state by its key.
bool Enabled(qv::ctlWizardManager& tab, const char* key) { return tab.tbrSteps.Buttons().Item(key).Enabled(); }

}  // namespace

TEST_F(WizardTest, AComponentThatIsNoWizardFormEmptiesAndGreysTheList) {
    auto wizard = CreateWizard();
    for (const char* name : {"modSample", "clsCustomer", "frmCustomer"}) {
        SCOPED_TRACE(name);
        // Every round starts from a filled list with an entry chosen, so the emptying is a real
        // change each time.
        tab().ComponentActivated(wizard);
        tab().lstSteps.SetListIndex(2);
        tab().ComponentActivated(project->VBComponents().Item(name));
        EXPECT_EQ(tab().lstSteps.ListCount(), 0);
        EXPECT_EQ(tab().lstSteps.BackColor(), ui::color::ButtonFace);
        EXPECT_EQ(tab().WizardComponent, nullptr);
        for (const char* key : {"Add", "Delete", "Reset", "Help"}) EXPECT_FALSE(Enabled(tab(), key)) << key;
        // Setup stays available because it needs no wizard form; the other buttons act on one.
        EXPECT_TRUE(Enabled(tab(), "Setup"));
    }
}

TEST_F(WizardTest, TheStepListFollowsTheFormsPropertiesWithTitlesOnOrOff) {
    auto wizard = CreateWizard();
    // One title differs from the template's, which proves that the entries are read from each
    // step's own label.
    FormOf(*wizard)->VBControls().Item("lblTitle", 3)->Properties().Item("Caption").SetValue(std::string("Options"));

    // One round: the title setting, the two property texts written to the form as they are, and
    // the expected entries with their page codes.
    struct ListCase {
        bool titles;
        const char* steps;
        const char* introduction;
        std::vector<std::string> entries;
    };
    // The step count comes from the property, not from the controls: "4" on a form with three
    // titles still lists four steps. An empty text gives no steps, and "2.5 steps" gives two. The
    // introduction is listed for "Yes" but not for "yes".
    const ListCase cases[] = {
        {false, "3", "Yes", {"Introduction=-1", "Step 1=1", "Step 2=2", "Step 3=3", "Finish=-2"}},
        {true, "3", "Yes",
         {"Introduction=-1", "Step 1 - Sample Header Title=1", "Step 2 - Sample Header Title=2",
          "Step 3 - Options=3", "Finish=-2"}},
        // A title that cannot be read leaves the plain entry.
        {true, "4", "Yes",
         {"Introduction=-1", "Step 1 - Sample Header Title=1", "Step 2 - Sample Header Title=2",
          "Step 3 - Options=3", "Step 4=4", "Finish=-2"}},
        {false, "0", "Yes", {"Introduction=-1", "Finish=-2"}},
        {false, "", "No", {"Finish=-2"}},
        {false, "2.5 steps", "yes", {"Step 1=1", "Step 2=2", "Finish=-2"}},
    };
    for (const ListCase& c : cases) {
        SCOPED_TRACE(std::string(c.steps) + (c.titles ? " with titles" : ""));
        // The setting and both properties must be in place before the activation, which is what
        // builds the list from them.
        qv::basWizard::SettingShowTitles = c.titles;
        wizard->WriteProperty("WizardSteps", c.steps);
        wizard->WriteProperty("WizardIntroduction", c.introduction);
        tab().ComponentActivated(wizard);
        EXPECT_EQ(Entries(), c.entries);
        // Refilling the list leaves no entry chosen.
        EXPECT_EQ(tab().lstSteps.ListIndex(), -1);
        EXPECT_EQ(tab().lstSteps.BackColor(), ui::color::WindowBackground);
        // Nothing is selected, so Add and Delete have nothing to act on.
        EXPECT_FALSE(Enabled(tab(), "Add"));
        EXPECT_FALSE(Enabled(tab(), "Delete"));
        EXPECT_TRUE(Enabled(tab(), "Reset"));
        EXPECT_TRUE(Enabled(tab(), "Help"));
    }
}

TEST_F(WizardTest, WhileAFormIsBeingCreatedActivationsChangeNothing) {
    auto wizard = CreateWizard();
    // While this flag is set the tab ignores activations, so it keeps its form and all five
    // entries: introduction, three steps and finish.
    tab().SetupBusy = true;
    tab().ComponentActivated(project->VBComponents().Item("modSample"));
    EXPECT_EQ(tab().WizardComponent, wizard);
    EXPECT_EQ(tab().lstSteps.ListCount(), 5);
    tab().SetupBusy = false;
}

// Showing each kind of page: which pictures stand at 0, what is selected, the property the
// designer's context menu reads, the buttons; the window lock is released every time.
struct PageCase {
    const char* entry;
    // The page code expected in the form's WizardCurrentStep property.
    long code;
    // Expected Left of each picture: 0 when it is in view, 10000 when it is moved out of it.
    long introduction, finish, header;
    long shownStep;  // 0: none
    const char* selected;
    // Whether Add and Delete are expected to be enabled.
    bool add, remove;
};

class WizardPageTest : public WizardTest, public ::testing::WithParamInterface<PageCase> {};

TEST_P(WizardPageTest, ShowsOnlyTheChosenPage) {
    const PageCase c = GetParam();
    auto wizard = CreateWizard();
    tab().lstSteps.SetListIndex(2);  // another page first
    // Looks the entry up by its text; -1 for a missing one would select nothing and let the checks
    // below fail.
    const int position = [&] {
        for (int i = 0; i < tab().lstSteps.ListCount(); ++i)
            if (tab().lstSteps.List(i) == c.entry) return i;
        return -1;
    }();
    tab().lstSteps.SetListIndex(position);

    EXPECT_EQ(wizard->ReadProperty("WizardCurrentStep"), std::to_string(c.code));
    EXPECT_EQ(LeftOf(*wizard, "picIntroduction"), c.introduction);
    EXPECT_EQ(LeftOf(*wizard, "picFinish"), c.finish);
    EXPECT_EQ(LeftOf(*wizard, "picHeader"), c.header);
    for (long n = 1; n <= 3; ++n) {
        SCOPED_TRACE(n);
        const bool shown = n == c.shownStep;
        // A shown page stands at 0, its title at 22 and its subtitle at 41, which are the places
        // within the header; for the other steps all three are at 10000.
        EXPECT_EQ(LeftOf(*wizard, "picWizard", n), shown ? 0 : 10000);
        EXPECT_EQ(LeftOf(*wizard, "lblTitle", n), shown ? 22 : 10000);
        EXPECT_EQ(LeftOf(*wizard, "lblSubTitle", n), shown ? 41 : 10000);
    }
    auto form = FormOf(*wizard);
    // Fatal, because the next line reads the first element.
    ASSERT_EQ(form->Selection().size(), 1u);
    EXPECT_EQ(form->Selection()[0]->Name(), c.selected);
    EXPECT_EQ(Enabled(tab(), "Add"), c.add);
    EXPECT_EQ(Enabled(tab(), "Delete"), c.remove);
    EXPECT_EQ(Locks(), 0);
    EXPECT_EQ(reports, std::vector<std::string>{});
}

// The introduction and finish pages come without the header and cannot be added after or deleted.
// A step page needs the header, which holds its title, and allows both.
INSTANTIATE_TEST_SUITE_P(Cases, WizardPageTest,
                         ::testing::Values(PageCase{"Introduction", -1, 0, 10000, 10000, 0, "picIntroduction", false, false},
                                           PageCase{"Finish", -2, 10000, 0, 10000, 0, "picFinish", false, false},
                                           PageCase{"Step 2", 2, 10000, 10000, 0, 2, "picWizard", true, true},
                                           PageCase{"Step 3", 3, 10000, 10000, 0, 3, "picWizard", true, true}));

TEST_F(WizardTest, OnAOneStepFormDeleteStaysDisabled) {
    CreateWizard("1");
    // Entry 0 is the introduction, so 1 is the only step. Add works from it, but Delete needs more
    // than one step.
    tab().lstSteps.SetListIndex(1);
    EXPECT_EQ(tab().lstSteps.Text(), "Step 1");
    EXPECT_TRUE(Enabled(tab(), "Add"));
    EXPECT_FALSE(Enabled(tab(), "Delete"));
}

// Requests of the designer's context menu choose by page code, also on a form whose list has no
// introduction entry; a code the list does not hold changes nothing.
TEST_F(WizardTest, APageRequestChoosesTheEntryOfThatPageCode) {
    auto wizard = CreateWizard();
    struct Request {
        const char* introduction;
        int code;
        const char* chosen;
    };
    // The rounds build on one another: code 7 is not in the list, so "Step 2" stays from the round
    // before, and -1 without an introduction entry leaves "Step 3". Without the introduction step
    // 1 is entry 0 instead of 1, so a code cannot be used as a position.
    for (Request r : {Request{"Yes", -2, "Finish"}, Request{"Yes", 2, "Step 2"}, Request{"Yes", 7, "Step 2"},
                      Request{"No", 1, "Step 1"}, Request{"No", 3, "Step 3"}, Request{"No", -1, "Step 3"}}) {
        SCOPED_TRACE(std::to_string(r.code) + " introduction " + r.introduction);
        // The form is activated again only when the property changes. Doing so in each round would
        // drop the selection that an unknown code has to leave alone.
        if (wizard->ReadProperty("WizardIntroduction") != r.introduction) {
            wizard->WriteProperty("WizardIntroduction", r.introduction);
            tab().ComponentActivated(wizard);
        }
        doc->WizardStepShow(r.code);
        EXPECT_EQ(tab().lstSteps.Text(), r.chosen);
        EXPECT_EQ(Locks(), 0);
    }
    // The last request found no entry, so the page of step 3 is still in view.
    EXPECT_EQ(LeftOf(*wizard, "picWizard", 3), 0);
}

// A page display that fails in its first part is reported; Cancel ends it with the lock released
// and the step pages untouched, Continue goes on with the steps.
TEST_F(WizardTest, AFailingPageDisplayReleasesTheLockOnCancelAndOnContinue) {
    auto wizard = CreateWizard();
    auto form = FormOf(*wizard);
    // Showing any page also has to move the finish page, so its absence makes the first part of
    // the display fail.
    form->VBControls().Remove(*form->VBControls().Item("picFinish"));
    for (bool cancel : {true, false}) {
        SCOPED_TRACE(cancel ? "Cancel" : "Continue");
        tab().lstSteps.SetListIndex(0);
        // Drops whatever the change to the introduction reported, so that only the selection of
        // step 2 counts.
        reports.clear();
        cancelReports = cancel;
        tab().lstSteps.SetListIndex(2);
        EXPECT_EQ(reports, std::vector<std::string>{"lstSteps_Click:9"});
        EXPECT_EQ(Locks(), 0);
        // After Cancel page 2 is still out of view at 10000; after Continue the step pages were
        // handled too and it stands at 0.
        EXPECT_EQ(LeftOf(*wizard, "picWizard", 2), cancel ? 10000 : 0);
    }
}

TEST_F(WizardTest, RefreshShowsTheDesignToolsFromSourceOnlyAndShowCannotFail) {
    // The flag is global, so its value is kept and put back for the tests that follow.
    const bool before = qv::basMain::IDEDesignMode;
    for (bool fromSource : {false, true}) {
        qv::basMain::IDEDesignMode = fromSource;
        // Refresh is what applies the flag to the toolbar; the separator has to follow the Design
        // button.
        tab().Refresh();
        EXPECT_EQ(tab().tbrSteps.Buttons().Item("Design").Visible(), fromSource);
        EXPECT_EQ(tab().tbrSteps.Buttons().Item("DesignSep").Visible(), fromSource);
    }
    qv::basMain::IDEDesignMode = before;
    tab().tbrSteps.ChooseButtonMenu(tab().tbrSteps.Buttons().Item("Design").ButtonMenus().Item("Show"));
    EXPECT_EQ(reports, std::vector<std::string>{});
    // The menu entry added no component to the project.
    EXPECT_EQ(project->VBComponents().Count(), SampleComponents);
}

}  // namespace wizardtest
