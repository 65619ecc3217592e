// The tool window's IDE event fan-out: what reaches which page, when, and what IgnoreEvents
// holds back.
#include <gtest/gtest.h>

#include "ToolWindowFixture.h"
#include "host/ctlMessages.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/Timer.h"

namespace {

// Drives a simulated IDE and checks what the tool window logs and which pages it calls. Component
// events are logged at once but forwarded by a timer 250 ms after the last one, while project
// events reach their pages immediately. The fixture builds one project with three modules and then
// wipes the recorded calls and the log, so a test sees just what it caused itself. Time moves only
// through Advance(), which makes the millisecond limits exact.
class FanOutTest : public hosttest::ToolWindowTest {
protected:
    FanOutTest() {
        Create();
        Advance(500);  // the first layout
        doc->EventsSetup();
        project = vbe.VBProjects().Add(vbide::ProjectType::StandardExe);
        for (int i = 0; i < 3; ++i) components.push_back(project->VBComponents().Add(vbide::ComponentType::StdModule));
        // Adding the project and its modules raises events too. Waiting well beyond the 250 ms of
        // the component timer lets their forwarding finish before the records are wiped; otherwise
        // a late call would show up in a test.
        Advance(1000);
        ForgetCalls();
        doc->Clear();
    }

    std::vector<std::string> Log() const {
        std::vector<std::string> lines;
        const ui::ListBox& list = doc->ctlMessages1.lstMessages;
        // The window puts new lines at index 0, so reading from the end gives the order in which
        // they were logged.
        for (int i = list.ListCount() - 1; i >= 0; --i) lines.push_back(list.List(i));  // oldest first
        return lines;
    }
    // The objects passed to `member` of a page, in order.
    template <class Page>
    std::vector<const void*> Passed(const Page& page, const std::string& member) {
        // Bare addresses are collected, so a comparison asks for the very same object, not for one
        // of equal name.
        std::vector<const void*> objects;
        for (const qv::TabCall& call : page.CallsOf(member)) objects.push_back(call.Object);
        return objects;
    }

    std::shared_ptr<vbide::VBProject> project;
    std::vector<std::shared_ptr<vbide::VBComponent>> components;
};

TEST_F(FanOutTest, ABurstOfComponentActivationsReachesThePagesOnceWithTheLast) {
    for (const auto& component : components) {
        vbe.ActivateComponent(component);
        Advance(100);
    }
    std::vector<std::string> expectedLog;
    for (const auto& component : components) expectedLog.push_back("evtComponents_ItemActivated(" + component->Name() + ")");
    EXPECT_EQ(Log(), expectedLog);
    EXPECT_TRUE(wizard().Calls.empty());  // the burst is still settling

    // The activations came at 0, 100 and 200 ms and the clock now stands at 300, past the 250 at
    // which a timer started by the first would have fired. This step leads to 449, which is 249 ms
    // after the last activation.
    Advance(149);
    EXPECT_TRUE(wizard().Calls.empty());
    Advance(1);  // 250 ms after the last activation
    const void* last = components.back().get();
    EXPECT_EQ(Passed(wizard(), "ComponentActivated"), std::vector<const void*>{last});
    EXPECT_EQ(Passed(procedures(), "ComponentActivated"), std::vector<const void*>{last});
    EXPECT_EQ(Passed(properties(), "ComponentActivated"), std::vector<const void*>{last});
    EXPECT_EQ(Passed(select(), "ComponentActivated"), std::vector<const void*>{last});
    EXPECT_FALSE(doc->tmrComponents.Running());
    // The timer fires once per burst: a further second adds no call.
    Advance(1000);
    EXPECT_EQ(wizard().Calls.size(), 1u);
}

TEST_F(FanOutTest, SelectingAComponentIsForwardedLikeAnActivation) {
    vbe.SelectComponent(components[1]);
    EXPECT_EQ(Log(), std::vector<std::string>{"evtComponents_ItemSelected(" + components[1]->Name() + ")"});
    Advance(250);
    EXPECT_EQ(Passed(select(), "ComponentActivated"), std::vector<const void*>{components[1].get()});
}

TEST_F(FanOutTest, TheAddinStartsThePagesOnAComponentAsIfTheIdeHadRaisedIt) {
    // A direct call takes the same path as an IDE event: the same log line, then the same delay.
    doc->ComponentActivated(components[0]);
    EXPECT_EQ(Log(), std::vector<std::string>{"evtComponents_ItemActivated(" + components[0]->Name() + ")"});
    Advance(250);
    EXPECT_EQ(Passed(wizard(), "ComponentActivated"), std::vector<const void*>{components[0].get()});
}

TEST_F(FanOutTest, AnActivatedProjectReachesTheProjectPagesAtOnceAndItsComponentLater) {
    // Adding a second project makes it the active one, so that activating the first again further
    // down is a real change.
    auto second = vbe.VBProjects().Add(vbide::ProjectType::StandardExe);
    ForgetCalls();
    doc->Clear();
    vbe.SelectComponent(components[2]);
    Advance(250);
    ForgetCalls();
    doc->Clear();

    vbe.SetActiveVBProject(project);
    EXPECT_EQ(Log(), std::vector<std::string>{"evtProjects_ItemActivated:" + project->Name()});
    EXPECT_EQ(Passed(find(), "ProjectActivated"), std::vector<const void*>{project.get()});
    EXPECT_EQ(Passed(procedures(), "ProjectActivated"), std::vector<const void*>{project.get()});
    EXPECT_EQ(Passed(select(), "ProjectActivated"), std::vector<const void*>{project.get()});
    EXPECT_TRUE(wizard().Calls.empty());
    // No component event followed the project's activation, yet the page gets components[2], the
    // one selected earlier: activating a project also starts the delayed component forwarding.
    Advance(250);
    EXPECT_EQ(Passed(wizard(), "ComponentActivated"), std::vector<const void*>{components[2].get()});
}

TEST_F(FanOutTest, WhileEventsAreIgnoredOnlyProjectAdditionsAndRemovalsGetThrough) {
    connect.IgnoreEvents = true;
    vbe.ActivateComponent(components[0]);
    vbe.SelectComponent(components[1]);
    doc->ComponentActivated(components[2]);
    // The addition gets through and hands the new project to the pages. The activation that
    // follows it, and the one of the first project on the next line, are dropped, so the pages
    // stay on the new project while the IDE is already on the other.
    auto second = vbe.VBProjects().Add(vbide::ProjectType::StandardExe);  // added, then activated
    vbe.SetActiveVBProject(project);
    Advance(1000);
    EXPECT_EQ(Log(), std::vector<std::string>{"evtProjects_ItemAdded:" + second->Name()});
    EXPECT_EQ(Passed(find(), "ProjectActivated"), std::vector<const void*>{second.get()});
    EXPECT_EQ(Passed(procedures(), "ProjectActivated"), std::vector<const void*>{second.get()});
    EXPECT_EQ(Passed(select(), "ProjectActivated"), std::vector<const void*>{second.get()});
    EXPECT_TRUE(wizard().Calls.empty());
    EXPECT_TRUE(Passed(procedures(), "ComponentActivated").empty());

    ForgetCalls();
    // A removal gets through as well and moves the pages to the project that is active in the IDE.
    vbe.VBProjects().Remove(*second);
    EXPECT_EQ(Passed(find(), "ProjectActivated"), std::vector<const void*>{project.get()});
}

// A timer started before the flag was set still forwards its item: the flag is read per event.
TEST_F(FanOutTest, TheFlagIsReadAtTheEventNotWhenTheTimerFires) {
    vbe.ActivateComponent(components[0]);
    connect.IgnoreEvents = true;
    Advance(250);
    EXPECT_EQ(Passed(wizard(), "ComponentActivated"), std::vector<const void*>{components[0].get()});
}

TEST_F(FanOutTest, ARemovedProjectLeavesThePagesOnTheActiveProjectOrNone) {
    auto second = vbe.VBProjects().Add(vbide::ProjectType::StandardExe);
    ForgetCalls();
    vbe.VBProjects().Remove(*second);
    // back() looks at the final call because the test leaves open how many a removal makes.
    // Holding the removed project in a local pointer keeps its address from being reused, so the
    // inequality below is meaningful.
    EXPECT_EQ(Passed(find(), "ProjectActivated").back(), vbe.ActiveVBProject().get());
    EXPECT_NE(Passed(find(), "ProjectActivated").back(), second.get());

    ForgetCalls();
    vbe.VBProjects().Remove(*project);
    EXPECT_EQ(Passed(find(), "ProjectActivated"), std::vector<const void*>{nullptr});
    EXPECT_EQ(Passed(select(), "ProjectActivated"), std::vector<const void*>{nullptr});
}

TEST_F(FanOutTest, AComponentRemovedBeforeItsTimerFiresReachesNoPage) {
    vbe.ActivateComponent(components[1]);
    // The vector still holds the component, so the object outlives its removal. What stops the
    // forwarding is that it no longer belongs to the project.
    project->VBComponents().Remove(*components[1]);
    Advance(250);
    EXPECT_TRUE(wizard().CallsOf("ComponentActivated").empty());
    EXPECT_TRUE(procedures().CallsOf("ComponentActivated").empty());
    EXPECT_TRUE(reports.empty());  // the component timer ignores its errors
}

TEST_F(FanOutTest, ReleasedEventsReachNothing) {
    doc->EventsRelease();
    vbe.ActivateComponent(components[0]);
    Advance(250);
    EXPECT_TRUE(Log().empty());
    EXPECT_TRUE(wizard().Calls.empty());
    doc->EventsSetup();
    // A second subscription would log the next activation twice, so the single line expected below
    // shows that this call added none.
    doc->EventsSetup();  // never twice
    vbe.ActivateComponent(components[1]);
    EXPECT_EQ(Log().size(), 1u);
}

}  // namespace
