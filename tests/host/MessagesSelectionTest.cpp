// The tool window's forwarding of the form designer's selection to the "&Controls" page.
#include <gtest/gtest.h>

#include "ToolWindowFixture.h"
#include "host/ctlMessages.h"
#include "platform/ui/ListBox.h"
#include "platform/vbide/VBControl.h"
#include "platform/vbide/VBControls.h"
#include "platform/vbide/RegisteredControl.h"
#include "platform/vbide/VBForm.h"

namespace {


// Selects, unselects and deletes controls in a simulated form designer and checks what the
// properties page is told. A selection change is held for 500 ms after the last one, and then the
// page gets the latest control and the log gets a line naming component and control. The component
// in that line is the one recorded from the last component event, or else the one selected in the
// IDE. The fixture provides a form with three buttons and wipes calls and log, so tests start with
// nothing pending.
class SelectionTest : public hosttest::ToolWindowTest {
protected:
    SelectionTest() {
        Create();
        Advance(500);
        doc->EventsSetup();
        project = vbe.VBProjects().Add(vbide::ProjectType::StandardExe);
        form = project->VBComponents().Add(vbide::ComponentType::VBForm);
        designer = std::dynamic_pointer_cast<vbide::VBForm>(form->Designer());
        for (int i = 0; i < 3; ++i) buttons.push_back(designer->VBControls().Add("VB.CommandButton"));
        // Longer than both the 250 ms component delay and the 500 ms selection delay, so nothing
        // started by the setup can fire within a test.
        Advance(1000);
        ForgetCalls();
        doc->Clear();
    }

    std::vector<const void*> Passed(const std::string& member) {
        std::vector<const void*> objects;
        for (const qv::TabCall& call : properties().CallsOf(member)) objects.push_back(call.Object);
        return objects;
    }
    std::string NewestLogLine() const { return doc->ctlMessages1.lstMessages.List(0); }

    std::shared_ptr<vbide::VBProject> project;
    std::shared_ptr<vbide::VBComponent> form;
    std::shared_ptr<vbide::VBForm> designer;
    std::vector<std::shared_ptr<vbide::VBControl>> buttons;
};

TEST_F(SelectionTest, SelectionsWithinHalfASecondReachThePageOnceWithTheLast) {
    vbe.ActivateComponent(form);
    Advance(250);
    // The activation wrote a log line of its own, which would spoil the count of 0 checked below.
    doc->Clear();
    for (const auto& button : buttons) {
        button->SetInSelection(true);
        Advance(100);
    }
    EXPECT_TRUE(Passed("ControlSelected").empty());
    EXPECT_EQ(doc->ctlMessages1.lstMessages.ListCount(), 0);  // no line until the timer fires
    // The buttons were selected at 0, 100 and 200 ms and the clock stands at 300. This step
    // reaches 699, past the 500 at which an unrestarted timer would have fired and 499 ms after
    // the last selection.
    Advance(399);
    EXPECT_TRUE(Passed("ControlSelected").empty());
    Advance(1);
    EXPECT_EQ(Passed("ControlSelected"), std::vector<const void*>{buttons[2].get()});
    EXPECT_EQ(NewestLogLine(), "tmrControlSelected_Timer:" + form->Name() + "." + buttons[2]->Name());
    Advance(2000);
    EXPECT_EQ(Passed("ControlSelected").size(), 1u);
}

TEST_F(SelectionTest, MovingTheSelectionGivesBothCallsTheNewControl) {
    buttons[0]->SetInSelection(true);
    Advance(500);
    ForgetCalls();
    // Unselecting and selecting both happen before the timers fire, and both calls take the
    // control recorded last. ControlUnselected therefore gets the button that was newly selected,
    // not the one that was left.
    buttons[0]->SetInSelection(false);
    buttons[1]->SetInSelection(true);
    Advance(500);
    EXPECT_EQ(Passed("ControlUnselected"), std::vector<const void*>{buttons[1].get()});
    EXPECT_EQ(Passed("ControlSelected"), std::vector<const void*>{buttons[1].get()});
}

TEST_F(SelectionTest, WithoutAComponentEventTheLogLineNamesTheIdesSelectedComponent) {
    vbe.SelectComponent(form);  // raises ItemSelected: start from no recorded component instead
    Advance(250);
    // This second window is attached to the IDE after the component was selected, so it has no
    // recorded component and must ask the IDE for the name.
    qv::Messages& fresh = window.Add<qv::Messages>("Messages2");
    fresh.SetVBInstance(&vbe);
    fresh.SetConnect(&connect);
    fresh.EventsSetup();
    buttons[1]->SetInSelection(true);
    Advance(500);
    EXPECT_EQ(fresh.ctlMessages1.lstMessages.List(0),
              "tmrControlSelected_Timer:" + form->Name() + "." + buttons[1]->Name());
}

TEST_F(SelectionTest, AWizardControlIsNeverForwardedButOnlyItsExactClassName) {
    // Both class names go into the catalog before controls of these classes are added. They differ
    // in letter case alone, and that is enough for the second to be treated as an ordinary
    // control.
    vbe.SetTypeLibCatalog(std::make_shared<vbide::test::RegisteredControl>(std::vector<std::string>{"Wizard.VBCtlWiz", "Wizard.vbctlwiz"}));
    auto wizardControl = designer->VBControls().Add("Wizard.VBCtlWiz");
    auto lookalike = designer->VBControls().Add("Wizard.vbctlwiz");
    wizardControl->SetInSelection(true);
    Advance(500);
    EXPECT_TRUE(Passed("ControlSelected").empty());
    lookalike->SetInSelection(true);
    Advance(500);
    EXPECT_EQ(Passed("ControlSelected"), std::vector<const void*>{lookalike.get()});
}

TEST_F(SelectionTest, WhileEventsAreIgnoredSelectingChangesNothing) {
    connect.IgnoreEvents = true;
    buttons[0]->SetInSelection(true);
    buttons[0]->SetInSelection(false);
    // Twice the selection delay: a timer started in spite of the flag would have fired by now.
    Advance(1000);
    EXPECT_TRUE(properties().Calls.empty());
    EXPECT_EQ(doc->ctlMessages1.lstMessages.ListCount(), 0);
}

// Deleting a selected control is a selection change like any other: the page is told, with the
// deleted control, and nothing is reported.
TEST_F(SelectionTest, AControlDeletedWhileSelectedIsStillForwarded) {
    vbe.ActivateComponent(form);
    Advance(250);
    buttons[2]->SetInSelection(true);
    // The control leaves the form while its timer is still running. The pointer in `buttons` keeps
    // the object alive, so its address can still be compared afterwards.
    designer->Remove(*buttons[2]);
    Advance(500);
    EXPECT_EQ(Passed("ControlUnselected"), std::vector<const void*>{buttons[2].get()});
    EXPECT_EQ(Passed("ControlSelected"), std::vector<const void*>{buttons[2].get()});
    EXPECT_TRUE(reports.empty());
}

// The recorded component was removed: the log line falls back on the IDE's selected component
// (424 handled), and the page still gets the control.
TEST_F(SelectionTest, ARemovedComponentFallsBackOnTheIdesSelectedComponent) {
    auto other = project->VBComponents().Add(vbide::ComponentType::VBForm);
    vbe.ActivateComponent(other);
    Advance(250);
    // The form becomes the IDE's selected component before the other one goes, so there is
    // something for the log line to fall back on.
    vbe.SelectComponent(form);
    project->VBComponents().Remove(*other);
    doc->Clear();
    ForgetCalls();
    // This also starts the 250 ms component timer with a component that is gone. It fires within
    // the wait below, and its failure must not show up in `reports` either.
    doc->ComponentActivated(other);  // records the removed component again
    buttons[0]->SetInSelection(true);
    Advance(500);
    EXPECT_EQ(Passed("ControlSelected"), std::vector<const void*>{buttons[0].get()});
    EXPECT_TRUE(reports.empty());
}

}  // namespace
