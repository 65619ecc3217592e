// The Select tab on our fixture project: the recent components and selecting the designer's
// controls by type, container, control array, all or none.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "codetools/ControlsProjectFixture.h"
#include "codetools/ctlSelect.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/Tab.h"
#include "platform/ui/TabStrip.h"
#include "platform/vbide/VBComponents.h"

namespace codetoolstest {
namespace {

// The tab under test sits on the fixture's window and works on the fixture's project through vbe.
// A case hands it a component with Activated, clicks entries of the selection list by their text
// with Choose, and then reads the designer back with Selected(), so what is checked is the
// selection in the project and not the tab's own idea of it. Messages and error reports are
// recorded by the fixture, and several cases end by checking that both stayed empty.
class SelectTabTest : public ControlsProjectTest {
protected:
    SelectTabTest() {
        tab.VBInstance = &vbe;
        tab.Connect = &connect;
        tab.Move(0, 0, 4000, 3000);  // as the tool window lays its pages out
    }
    void Activated(const std::string& component) { tab.ComponentActivated(project->VBComponents().Item(component)); }
    // The return leaves the loop straight after the click. That matters because a click can refill
    // the list being walked, as "By Type" and "(Up)" do.
    void Choose(const std::string& entry) {
        for (int i = 0; i < tab.lstSelect.ListCount(); ++i)
            if (tab.lstSelect.List(i) == entry) return tab.lstSelect.ClickItem(i);
        ADD_FAILURE() << "no entry " << entry;
    }
    static std::vector<std::string> Entries(const ui::ListBox& list) {
        std::vector<std::string> entries;
        for (int i = 0; i < list.ListCount(); ++i) entries.push_back(list.List(i));
        return entries;
    }

    qv::ctlSelect& tab = window.Add<qv::ctlSelect>("ctlSelect1");
};

using Names = std::vector<std::string>;

TEST_F(SelectTabTest, EachSecondLevelListsItsEntriesAndSelectsExactlyTheMatchingControls) {
    Activated("frmControls");
    // A selection the first case has to replace: "CommandButton" must leave cmdOK and cmdCancel
    // without txtName.
    SelectControls({"txtName"});
    struct Case {
        const char* level;
        Names entries;  // after "(Up)"
        const char* entry;
        Names selected;
    };
    // Entries are sorted without regard to case, so ctlBadge stands between CommandButton and
    // Frame. Selected controls come in the designer's order and not by index, hence txtLine(1)
    // before txtLine(0).
    for (const Case& c : {
             Case{"By Type", {"CheckBox", "CommandButton", "ctlBadge", "Frame", "ListBox", "OptionButton", "TextBox"},
                  "CommandButton", {"cmdOK", "cmdCancel"}},
             Case{"By Container", {"fraOptions", "fraTab(3)"}, "fraOptions", {"optFast", "optSafe"}},
             Case{"By Container", {"fraOptions", "fraTab(3)"}, "fraTab(3)", {"chkLog"}},
             Case{"By Control Array", {"fraTab()", "lstItem()", "txtLine()"}, "txtLine()", {"txtLine(1)", "txtLine(0)"}},
         }) {
        SCOPED_TRACE(std::string(c.level) + " " + c.entry);
        Choose(c.level);
        Names expected = {"(Up)"};
        expected.insert(expected.end(), c.entries.begin(), c.entries.end());
        EXPECT_EQ(Entries(tab.lstSelect), expected);
        // The list's Tag names the level on show, and goes back to "Top" after "(Up)".
        EXPECT_EQ(tab.lstSelect.Tag(), c.level);
        Choose(c.entry);
        EXPECT_EQ(Selected(), c.selected);
        // The next case needs this step, because the level names stand only in the top list and
        // Choose would otherwise find no entry.
        Choose("(Up)");
        EXPECT_EQ(Entries(tab.lstSelect), (Names{"ALL", "By Container", "By Control Array", "By Type", "NONE"}));
        EXPECT_EQ(tab.lstSelect.Tag(), "Top");
    }
    Choose("NONE");
    EXPECT_EQ(Selected(), Names{});
    Choose("ALL");  // every control placed on the form itself
    EXPECT_EQ(Selected(), (Names{"cmdOK", "cmdCancel", "txtName", "fraOptions", "fraTab(3)", "txtLine(1)", "txtLine(0)",
                                 "lstItem(1)", "lstItem(0)", "ctlBadge1"}));
    EXPECT_TRUE(messages.errors.empty());
    EXPECT_TRUE(reports.empty());
}

// "ALL" after a selection inside a container: the form's own controls and nothing else.
TEST_F(SelectTabTest, AllAfterASelectionInsideAContainerSelectsTheFormsControlsAlone) {
    Activated("frmControls");
    SelectControls({"txtName"});
    for (const char* container : {"fraOptions", "fraTab(3)"}) {
        SCOPED_TRACE(container);
        Choose("By Container");
        Choose(container);
        // Makes sure there was a selection inside the container, so that "ALL" has something to
        // replace.
        EXPECT_NE(Selected(), Names{});
        Choose("(Up)");
        Choose("ALL");
        EXPECT_EQ(Selected(), (Names{"cmdOK", "cmdCancel", "txtName", "fraOptions", "fraTab(3)", "txtLine(1)",
                                     "txtLine(0)", "lstItem(1)", "lstItem(0)", "ctlBadge1"}));
    }
    EXPECT_TRUE(messages.errors.empty());
    EXPECT_TRUE(reports.empty());
}

TEST_F(SelectTabTest, AModuleIsNotRelevantAndTheSelectionStays) {
    SelectControls({"txtName"});
    Activated("modPlain");
    // One entry that selects at once and one that opens a second level. Both must be refused
    // before the list changes, which is why the top entries are still expected below.
    for (const char* entry : {"ALL", "By Type"}) {
        messages.errors.clear();
        Choose(entry);
        EXPECT_EQ(messages.errors, Names{"Not relevant for this component - modPlain"}) << entry;
    }
    EXPECT_EQ(Entries(tab.lstSelect), (Names{"ALL", "By Container", "By Control Array", "By Type", "NONE"}));
    EXPECT_EQ(Selected(), Names{"txtName"});
}

TEST_F(SelectTabTest, WithoutACurrentComponentTheSelectedOneIsUsed) {
    SelectControls({"txtName"});
    // No component was activated before this click, so the tab has to ask the IDE which one is
    // selected.
    Choose("NONE");
    EXPECT_EQ(Selected(), Names{});
}

TEST_F(SelectTabTest, TheRecentListHoldsEachComponentOnceTheLatestFirst) {
    tab.ProjectActivated(project);
    // The third activation moves frmControls and does not add it again: after two the order is
    // modPlain, frmControls, and after three it is frmControls, modPlain.
    for (const char* component : {"frmControls", "modPlain", "frmControls"}) Activated(component);
    EXPECT_EQ(Entries(tab.lstComponent), (Names{"frmControls", "modPlain"}));
    tab.lstComponent.ClickItem(1);
    EXPECT_EQ(vbe.SelectedVBComponent()->Name(), "modPlain");

    // Another project of the same name keeps the list; one of another name clears it.
    auto same = vbe.VBProjects().Add(vbide::ProjectType::StandardExe);
    // A different project object with an equal name, so the comparison has to be by name and not
    // by identity.
    same->SetName("Selection");
    tab.ProjectActivated(same);
    EXPECT_EQ(tab.lstComponent.ListCount(), 2);
    auto other = vbe.VBProjects().Add(vbide::ProjectType::StandardExe);
    other->SetName("Other");
    tab.ProjectActivated(other);
    EXPECT_EQ(tab.lstComponent.ListCount(), 0);

    // The last project closed: the tool window passes no project, and the list goes quietly.
    Activated("frmControls");
    // frmControls was activated again just before, so a count of zero comes from this call and not
    // from the step above.
    tab.ProjectActivated(nullptr);
    EXPECT_EQ(tab.lstComponent.ListCount(), 0);
    EXPECT_TRUE(reports.empty());
}

TEST_F(SelectTabTest, EachPageShowsItsOwnListOverTheStrip) {
    EXPECT_TRUE(tab.lstComponent.Visible());
    EXPECT_FALSE(tab.lstSelect.Visible());
    tab.tabSelect.ClickTab(tab.tabSelect.Tabs().Item(2));
    EXPECT_FALSE(tab.lstComponent.Visible());
    EXPECT_TRUE(tab.lstSelect.Visible());
    // The list reaches 24 beyond the strip's client area on each side, hence 48 more in width.
    // With a client left of 60 and a width of 3000 it runs from 36 to 3084.
    EXPECT_DOUBLE_EQ(tab.lstSelect.Left(), tab.tabSelect.ClientLeft() - 24);
    EXPECT_DOUBLE_EQ(tab.lstSelect.Width(), tab.tabSelect.ClientWidth() + 48);
}

}  // namespace
}  // namespace codetoolstest
