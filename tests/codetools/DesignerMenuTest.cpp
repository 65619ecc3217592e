// The designer's context menus as the connected add-in extends them: the "Wizard" submenu of a
// wizard form and "Edit UserControl" for a project user control, on our fixture project.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "codetools/CodeToolsForms.h"
#include "codetools/frmSubclass.h"
#include "host/ConnectFixture.h"
#include "host/ToolDialogs.h"
#include "platform/vbide/CommandBar.h"
#include "platform/vbide/CommandBarControl.h"
#include "platform/vbide/CommandBarControls.h"
#include "platform/vbide/CommandBars.h"
#include "platform/vbide/HostActions.h"
#include "platform/vbide/VBComponent.h"
#include "platform/vbide/VBComponents.h"
#include "platform/vbide/VBProject.h"
#include "platform/vbide/VBProjects.h"
#include "platform/vbide/Window.h"

namespace {

using Entries = std::vector<std::shared_ptr<vbide::CommandBarControl>>;
using Texts = std::vector<std::string>;

class DesignerMenuTest : public hosttest::ConnectTest {
protected:
    DesignerMenuTest() {
        qv::CodeToolsForms::Register();
        // The tests write properties to the form, so they work on a copy and the fixture under the
        // source folder stays as it is.
        std::filesystem::copy(std::string(QV_SOURCE_DIR) + "/tests/fixtures/codetools/Selection", copy.Path(),
                              std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
        project = vbe.VBProjects().AddFromFile(copy.File("Selection.vbp"));
        vbe.SetActiveVBProject(project);
        // The project is already open and active here, so the add-in starts with a project loaded;
        // selecting frmControls comes after the start.
        ConnectAndStart();
        host.SelectComponent("frmControls");
    }
    // A derived destructor runs before its members and base are destroyed, so the forms are
    // unregistered while vbe and connect still exist.
    ~DesignerMenuTest() override { qv::CodeToolsForms::Unregister(); }

    // frmControls marked as the wizard-form builder marks a wizard form.
    void Wizard(const std::string& steps, const std::string& current) {
        auto form = project->VBComponents().Item("frmControls");
        // A non-empty WizardManager is what makes the form count as a wizard: clearing it to ""
        // alone removes the submenu, even with the step properties still set. Steps and current
        // step are text, so a test can also write "none" or nothing.
        form->WriteProperty("WizardManager", "Sample");
        form->WriteProperty("WizardSteps", steps);
        form->WriteProperty("WizardCurrentStep", current);
    }
    // The "Wizard" entries of a "Forms" display: how many, and the last one's.
    static std::vector<std::shared_ptr<vbide::CommandBarControl>> WizardEntries(const Entries& shown) {
        // Collects each match instead of stopping at the first, so a submenu left over from an
        // earlier display shows up as a size of 2.
        Entries wizard;
        for (const auto& entry : shown)
            if (entry->Caption() == "Wizard") wizard.push_back(entry);
        return wizard;
    }
    // The submenu's captions, the pressed one in brackets.
    static Texts Submenu(vbide::CommandBarControl& popup) {
        Texts texts;
        // Only the state Down adds brackets, so one comparison of captions checks the order of the
        // entries and which of them is pressed.
        for (const auto& entry : popup.Controls())
            texts.push_back(entry->State() == vbide::button_state::Down ? "[" + entry->Caption() + "]" : entry->Caption());
        return texts;
    }
    static long Count(const Entries& shown, const std::string& caption) {
        return std::count_if(shown.begin(), shown.end(), [&](const auto& e) { return e->Caption() == caption; });
    }

    qvtest::TempFolder copy;
    std::shared_ptr<vbide::VBProject> project;
    // The base fixture's vbe is constructed before this initializer runs, so host can bind to it;
    // the project joins the same IDE later, in the constructor body.
    vbide::HostActions host{vbe};
};

TEST_F(DesignerMenuTest, AWizardFormGetsItsPagesWithTheShownOnePressed) {
    Wizard("3", "2");
    Entries shown = host.OpenContextMenu("Forms");
    // Stops the test here on an empty menu, because back() on an empty vector is undefined.
    ASSERT_FALSE(shown.empty());
    ASSERT_EQ(shown.back()->Caption(), "Wizard");
    EXPECT_TRUE(shown.back()->BeginGroup());
    EXPECT_EQ(Submenu(*shown.back()), (Texts{"Introduction", "Step 1", "[Step 2]", "Step 3", "Finish"}));
    // Searched for anywhere in the log, since the popup's own line is written after it and is the
    // last one.
    EXPECT_NE(std::find(messages.items.begin(), messages.items.end(), "iSelected%=2"), messages.items.end());
    EXPECT_EQ(messages.items.back(), "Forms:MsoCommandBarPopup");

    // A step's entry reports its number, Finish reports -2 and Introduction -1. WizardCurrentStep
    // uses the same codes, as the cases of the next test show.
    host.Click(*shown.back()->Controls().Item("Step 3"));
    host.Click(*shown.back()->Controls().Item("Finish"));
    host.Click(*shown.back()->Controls().Item("Introduction"));
    EXPECT_EQ(messages.steps, (std::vector<int>{3, -2, -1}));
}

// The values -1, 0 and an empty text press Introduction; -2 or a step past the last, such as 3 of
// 2, presses Finish. The count "none" gives no step entries, so step 1 is already past the end.
// With 25 steps only 20 are listed: step 23 exists but has no entry, so nothing is pressed, while
// -2 still presses Finish.
TEST_F(DesignerMenuTest, TheCurrentStepPressesItsEntry) {
    struct Case {
        const char* steps;
        const char* current;
        Texts submenu;
        Texts errors;
    };
    Texts twenty;
    for (int step = 1; step <= 20; ++step) twenty.push_back("Step " + std::to_string(step));
    auto with = [&](const std::string& first, const std::string& last) {
        Texts all = {first};
        all.insert(all.end(), twenty.begin(), twenty.end());
        all.push_back(last);
        return all;
    };
    const Texts tooMany = {"Can only show the first 20 steps in menu !"};
    for (const Case& c : {Case{"2", "-1", {"[Introduction]", "Step 1", "Step 2", "Finish"}, {}},
                          Case{"2", "-2", {"Introduction", "Step 1", "Step 2", "[Finish]"}, {}},
                          Case{"2", "0", {"[Introduction]", "Step 1", "Step 2", "Finish"}, {}},
                          Case{"2", "", {"[Introduction]", "Step 1", "Step 2", "Finish"}, {}},
                          Case{"2", "3", {"Introduction", "Step 1", "Step 2", "[Finish]"}, {}},
                          Case{"none", "1", {"Introduction", "[Finish]"}, {}},
                          Case{"25", "23", with("Introduction", "Finish"), tooMany},
                          Case{"25", "-2", with("Introduction", "[Finish]"), tooMany}}) {
        SCOPED_TRACE(std::string(c.steps) + " / " + c.current);
        // All cases share one form and one add-in, so errors of the case before must go first. The
        // sharing also makes the size check below prove that the earlier submenu was replaced.
        messages.errors.clear();
        Wizard(c.steps, c.current);
        Entries wizard = WizardEntries(host.OpenContextMenu("Forms"));
        ASSERT_EQ(wizard.size(), 1u);
        EXPECT_EQ(Submenu(*wizard.front()), c.submenu);
        EXPECT_EQ(messages.errors, c.errors);
    }
}

TEST_F(DesignerMenuTest, AStepCountOutOfRangeIsReportedAsAnOverflow) {
    // 40000 is above 32767, the largest value of a VB Integer, hence error 6. The menu still
    // appears, without steps, and the current step 1 then lies past the end and presses Finish.
    Wizard("40000", "1");
    ExpectErrorDialog(6, true);
    Entries wizard = WizardEntries(host.OpenContextMenu("Forms"));
    ASSERT_EQ(wizard.size(), 1u);
    EXPECT_EQ(Submenu(*wizard.front()), (Texts{"Introduction", "[Finish]"}));
}

TEST_F(DesignerMenuTest, TheSubmenuIsReplacedEachDisplayAndGoneForAPlainFormOrARunningIde) {
    Wizard("9", "7");
    Entries first = WizardEntries(host.OpenContextMenu("Forms"));
    ASSERT_EQ(first.size(), 1u);
    // The shared pointer keeps this entry alive after its submenu is replaced, so it can still be
    // clicked below.
    auto stepSeven = first.front()->Controls().Item("Step 7");
    Wizard("5", "1");
    EXPECT_EQ(WizardEntries(host.OpenContextMenu("Forms")).size(), 1u);
    host.Click(*stepSeven);  // the entry of the earlier, longer wizard went with its submenu
    EXPECT_TRUE(messages.steps.empty());

    project->VBComponents().Item("frmControls")->WriteProperty("WizardManager", "");
    EXPECT_TRUE(WizardEntries(host.OpenContextMenu("Forms")).empty());

    // Makes the form a wizard again, so that the disabled MainPopup is the only reason left for
    // the missing submenu.
    Wizard("3", "1");
    connect.MainPopup->SetEnabled(false);
    EXPECT_TRUE(WizardEntries(host.OpenContextMenu("Forms")).empty());
}

TEST_F(DesignerMenuTest, AProjectUserControlGetsOneEditEntryThatShowsItsDesigner) {
    host.SelectControls({"ctlBadge1"});
    Entries shown = host.OpenDesignerContextMenu();
    EXPECT_EQ(Count(shown, "Edit UserControl"), 1);
    // The menu is opened a second time without a change of selection, to show that the entry is
    // not added twice.
    shown = host.OpenDesignerContextMenu();
    ASSERT_EQ(Count(shown, "Edit UserControl"), 1);
    EXPECT_TRUE(shown.back()->BeginGroup());
    auto& designer = project->VBComponents().Item("ctlBadge")->DesignerWindow();
    // Checked before the click, so that the window seen afterwards can only have been opened by
    // it.
    EXPECT_FALSE(designer.Visible());
    host.Click(*shown.back());
    EXPECT_TRUE(designer.Visible());
    EXPECT_EQ(messages.items.back(), "1:MsoCommandBarPopup");
}

TEST_F(DesignerMenuTest, OtherControlsNoSelectionAndARunningIdeGetNoEntry) {
    struct Case {
        const char* what;
        std::vector<std::string> controls;
        bool running;
        bool logged;
    };
    for (const Case& c : {Case{"standard control", {"txtName"}, true, true}, Case{"no selection", {}, true, false},
                          Case{"IDE running", {"ctlBadge1"}, false, false}}) {
        SCOPED_TRACE(c.what);
        messages.items.clear();
        // The flag goes straight to MainPopup's enabled state, so the case with false is the one
        // that stands for a running IDE. Of the three cases only the standard control leaves a log
        // line.
        connect.MainPopup->SetEnabled(c.running);
        host.SelectControls(c.controls);
        Entries shown = host.OpenContextMenu("1");
        EXPECT_EQ(Count(shown, "Edit UserControl"), 0);
        EXPECT_EQ(messages.items, c.logged ? Texts{"1:MsoCommandBarPopup"} : Texts{});
    }
}

TEST_F(DesignerMenuTest, ACodeWindowPopupIsCountedAndLoggedOnly) {
    const size_t entries = vbe.CommandBars().Item("Code Window").Controls().Count();
    messages.items.clear();
    host.OpenContextMenu("Code Window");
    host.OpenContextMenu("Code Window");
    EXPECT_EQ(messages.items, (Texts{"Code Window:MsoCommandBarPopup", "Code Window:MsoCommandBarPopup"}));
    EXPECT_EQ(vbe.CommandBars().Item("Code Window").Controls().Count(), static_cast<long>(entries));
    // The count is a minimum, so calls made before the two of this test do no harm; at() throws if
    // the value was never recorded.
    EXPECT_GE(std::stol(messages.values.at("Calls to MenuHook")), 2);
}

}  // namespace
