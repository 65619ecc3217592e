// The Find tab's control search: the form files read as saved, control arrays, user controls,
// nested containers, what never counts as a control, Stop, the refusals, opening a control hit
// on its designer, and the type lists across project events.
#include <algorithm>

#include "codetools/FindFixture.h"
#include "platform/vbide/HostActions.h"
#include "platform/vbide/SelectedVBControls.h"
#include "platform/vbide/VBComponent.h"
#include "platform/vbide/VBComponents.h"
#include "platform/vbide/VBControl.h"
#include "platform/vbide/VBControls.h"
#include "platform/vbide/VBForm.h"
#include "platform/vbide/Window.h"

namespace findtest {
namespace {

// The property line that makes a control an array element; the default indent fits a control
// placed directly on the form.
std::string Indexed(long index, const std::string& indent = "      ") {
    return indent + "Index           =   " + std::to_string(index) + "\r\n";
}

// frmA: a control array Text1 (elements 2 and 0), a frame holding a frame as its first child, a
// user control of the project, a button whose caption names a type, and code whose lines look
// like control lines.
std::string FormA() {
    // Element 2 is written ahead of element 0, so results in index order must have been sorted.
    // The outer frame is written out by hand because its End has to come after the inner frame's
    // block.
    return FormFile("frmA",
                    Block("VB.TextBox", "Text1", Indexed(2)) + Block("VB.TextBox", "Text1", Indexed(0)) +
                        "   Begin VB.Frame fraOuter \r\n      Caption         =   \"Outer\"\r\n" +
                        Block("VB.Frame", "fraInner", "", "      ") + "   End\r\n" +
                        Block("Project1.ucGauge", "ucGauge1") +
                        Block("VB.CommandButton", "cmdHint", "      Caption         =   \"VB.Label\"\r\n"),
                    "Option Explicit\r\nBegin VB.TextBox txtInCode\r\n");
}

// frmLF: LF line ends, and a "Begin" line with blanks and a tab after the control's name.
std::string FormLF() {
    // The control is written by hand to get the trailing blanks and the tab, then every carriage
    // return is dropped from the finished text.
    std::string text = FormFile("frmLF", "   Begin VB.TextBox txtLF  \t\r\n   End\r\n");
    std::string lf;
    for (char c : text)
        if (c != '\r') lf += c;
    return lf;
}

// Saves a project of four components and searches it through the page. Rows gives each hit as
// "component | control", with the index in brackets for array elements.
class ControlSearchTest : public FindTest {
protected:
    // The line in modA looks like a control in a form file but is a comment in a standard module,
    // so it must not become a hit.
    ControlSearchTest() {
        Project({{"frmA.frm", FormA()},
                 {"frmLF.frm", FormLF()},
                 {"ucGauge.ctl", FormFile("ucGauge", "", "", "VB.UserControl")},
                 {"modA.bas", Module("modA", "' Begin VB.TextBox\r\n")}});
    }
    // Names the controls selected on a form's designer in the notation of the result rows. An
    // index below 0 marks a control outside an array and is left out.
    std::vector<std::string> Selection(const std::string& form) {
        auto designer = std::dynamic_pointer_cast<vbide::VBForm>(project->VBComponents().Item(form)->Designer());
        std::vector<std::string> names;
        for (const auto& control : designer->SelectedVBControls())
            names.push_back(control->Name() + (control->Index() >= 0 ? "(" + std::to_string(control->Index()) + ")" : ""));
        return names;
    }
};

TEST_F(ControlSearchTest, FindsTheControlsOfATypeInTheSavedFormFiles) {
    // All four files must have loaded, or a missing hit could be blamed on the search.
    ASSERT_EQ(project->VBComponents().Count(), 4);
    // The source picks which of the page's find buttons is used: 0 for the VB types here and 2 for
    // the project's user control.
    struct Case {
        const char* type;
        int source;
        std::vector<std::string> rows;
    };
    // Text1(0) comes before Text1(2) although the file has them the other way round. The user
    // control is searched as ucGauge, while its line in the form says Project1.ucGauge. The nested
    // frame is found as well as the one around it. VB.Label occurs just inside a caption, so it
    // gives no rows.
    const Case cases[] = {
        {"VB.TextBox", 0, {"frmA | Text1(0)", "frmA | Text1(2)", "frmLF | txtLF"}},
        {"ucGauge", 2, {"frmA | ucGauge1"}},
        {"VB.Frame", 0, {"frmA | fraInner", "frmA | fraOuter"}},
        {"VB.Label", 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        FindControl(c.type, c.source);
        EXPECT_EQ(Rows(), c.rows);
        EXPECT_FALSE(tab.grdResults.Column("Line").Visible());
    }
    // The last case found nothing, so its message is the latest one.
    EXPECT_EQ(messages.infos.back(), "Not found. (5s)");
    EXPECT_EQ(messages.items.back(), "00.00 : to search through all components.");
    EXPECT_EQ(reports, std::vector<std::string>{});
}

// The search reads the saved files, so a form with unsaved changes would give outdated hits. It is
// refused until the project is saved, and the three earlier rows stay in the grid.
TEST_F(ControlSearchTest, AnEditedFormIsSearchedOnceItIsSaved) {
    FindControl("VB.TextBox");
    ASSERT_EQ(tab.grdResults.RowCount(), 3);
    auto designer = std::dynamic_pointer_cast<vbide::VBForm>(project->VBComponents().Item("frmA")->Designer());
    // The designer picks the new control's name, so it is kept for the check at the end.
    const std::string added = designer->VBControls().Add("VB.TextBox")->Name();

    FindControl("VB.TextBox");
    EXPECT_EQ(messages.errors, std::vector<std::string>{"Project must be saved first..."});
    EXPECT_EQ(tab.grdResults.RowCount(), 3);

    project->Save();
    FindControl("VB.TextBox");
    EXPECT_EQ(tab.grdResults.RowCount(), 4);
    const std::vector<std::string> rows = Rows();
    // Looked up anywhere in the list, as the row's place depends on the name the designer chose.
    EXPECT_NE(std::find(rows.begin(), rows.end(), "frmA | " + added), rows.end());
}

// Result rows count from 1: Text1(0), Text1(2), then txtLF.
TEST_F(ControlSearchTest, OpeningAnArrayMemberSelectsOnlyItOnItsDesigner) {
    FindControl("VB.TextBox");
    vbide::HostActions(vbe).SelectComponent("frmA");
    // Selects two other controls first, one of them from the same array, so the check shows that
    // opening a hit replaces the selection and tells elements apart by index.
    vbide::HostActions(vbe).SelectControls({"fraOuter", "Text1(0)"});
    Open(2);  // frmA | Text1(2)
    EXPECT_EQ(Selection("frmA"), std::vector<std::string>{"Text1(2)"});
    EXPECT_TRUE(project->VBComponents().Item("frmA")->DesignerWindow().Visible());
    Open(3);
    EXPECT_EQ(Selection("frmLF"), std::vector<std::string>{"txtLF"});
}

// Stop is clicked whenever the search yields. frmA is still finished, giving both of its text
// boxes, but frmLF is never reached, so txtLF is absent. The hits so far are kept and counted in
// the message.
TEST_F(ControlSearchTest, StopEndsTheSearchAfterTheComponentAtHand) {
    AtEachYield([&] { tab.cmdStopControl.Click(); });
    FindControl("VB.TextBox");
    EXPECT_EQ(Rows(), (std::vector<std::string>{"frmA | Text1(0)", "frmA | Text1(2)"}));
    EXPECT_EQ(messages.infos.back(), "Found 2 instances, see results. (5s)");
    // The page must be ready for a new search after a stop: find buttons shown and enabled, stop
    // button hidden.
    for (int index = 0; index < 3; ++index) {
        EXPECT_TRUE(tab.cmdFindControl(index).Visible()) << index;
        EXPECT_TRUE(tab.cmdFindControl(index).Enabled()) << index;
    }
    EXPECT_FALSE(tab.cmdStopControl.Visible());
    EXPECT_EQ(messages.items.back(), "00.00 : to search through all components.");
}

// Two refusals are tried on a filled grid: no type chosen, and a project that was never saved.
// Both come as messages, and the rows of the earlier search must survive them.
TEST_F(ControlSearchTest, RefusalsLeaveTheGridAsItWas) {
    FindControl("VB.Frame");
    const std::vector<std::string> before = Rows();
    // The component selector stands in with no entries: nothing is chosen there.
    tab.cmdFindControl(1).Click();
    EXPECT_EQ(messages.errors, std::vector<std::string>{"Nothing to find ?"});
    // After the refusal, focus is inside the selector where a choice is needed.
    EXPECT_NE(tab.ctlControlSelect1.ActiveControl(), nullptr);
    auto unsaved = vbe.VBProjects().Add(vbide::ProjectType::StandardExe);
    vbe.SetActiveVBProject(unsaved);
    FindControl("VB.Frame");
    EXPECT_EQ(messages.errors.back(), "Project must be saved first...");
    EXPECT_EQ(Rows(), before);
    EXPECT_EQ(reports, std::vector<std::string>{});
}

// Events that arrive while another page shows do not touch the lists at once; the refresh waits
// until the control page is shown again.
TEST_F(ControlSearchTest, AProjectEventOnAnotherPageRefreshesTheListsWhenTheControlPageShows) {
    ShowPage("Control");
    EXPECT_EQ(tab.cmbIntrinsic.ListCount(), 20);
    EXPECT_EQ(tab.cmbUserControl.ListCount(), 1);
    ShowPage("Code");
    auto plain = vbe.VBProjects().Add(vbide::ProjectType::StandardExe);
    vbe.SetActiveVBProject(plain);
    tab.ProjectActivated(plain);
    // The last event names the project the lists were filled from. A page that compared just this
    // one with its own would see no change and keep the old entries.
    tab.ProjectActivated(project);  // the last event names a project seen before
    vbe.SetActiveVBProject(plain);
    // Still the old count, since the page is hidden.
    EXPECT_EQ(tab.cmbUserControl.ListCount(), 1);
    ShowPage("Control");
    // The lists follow the active project, which has no user controls, and not the project named
    // by the last event.
    EXPECT_EQ(tab.cmbUserControl.ListCount(), 0);
}

}  // namespace
}  // namespace findtest
