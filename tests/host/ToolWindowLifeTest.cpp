// The add-in's tool window through its whole life, as the IDE hosts it: the real tool window
// (MessagesToolWindow) made at start-up, shown and hidden by the IDE and the "Window" entry,
// closed at disconnection, with its document receiving the IDE's events.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "host/AddinVersion.h"
#include "host/ConnectFixture.h"
#include "host/Messages.h"
#include "host/MessagesToolWindow.h"
#include "host/ToolWindowFixture.h"
#include "host/ctlErrorShow.h"
#include "platform/ui/EventLoop.h"
#include "platform/ui/Label.h"
#include "platform/ui/TabStrip.h"
#include "platform/vbide/CommandBar.h"
#include "platform/vbide/CommandBarControls.h"
#include "platform/vbide/CommandBars.h"
#include "platform/vbide/VBComponent.h"
#include "platform/vbide/VBComponents.h"
#include "platform/vbide/VBProject.h"
#include "platform/vbide/Window.h"
#include "platform/vbide/Windows.h"

namespace {

using hosttest::Recorder;

// Runs the add-in object of the base fixture with the real tool window installed, so the tests
// drive the window through connection, menu entry and disconnection.
class ToolWindowLifeTest : public hosttest::ConnectTest {
protected:
    // Install has to come before the connection, since the add-in makes its tool window at
    // start-up.
    ToolWindowLifeTest() { qv::MessagesToolWindow::Install(); }
    ~ToolWindowLifeTest() override {
        // A test may have disconnected already, so this runs only while an add-in instance is set.
        // The document is unregistered last, after the disconnection has closed the window that
        // uses it.
        if (connect.AddInInstance) connect.AddinInstance_OnDisconnection(0);
        vbide::Windows::UnregisterDocument(qv::Connect::MessagesProgID);
    }

    // Throws instead of returning null, so a test that runs without a tool window stops with a
    // message and does not use a null pointer.
    qv::Messages& Document() {
        auto* document = dynamic_cast<qv::Messages*>(connect.Messages);
        if (!document) throw std::logic_error("no tool window");
        return *document;
    }
    std::vector<vbide::Window*> ToolWindows() {
        std::vector<vbide::Window*> windows;
        for (vbide::Window* window : vbe.Windows().Items())
            if (window->Type() == vbide::WindowType::ToolWindow) windows.push_back(window);
        return windows;
    }
    // The entry is looked up by its captions on every call, so no test holds one from an earlier
    // connection.
    std::shared_ptr<vbide::CommandBarControl> WindowEntry() {
        return vbe.CommandBars().Item("Menu Bar").Controls().Item("Quorvant&a")->Controls().Item("Window");
    }
    std::string Strip() { return Document().ctlErrorShow1.lblError.Caption(); }
    void Advance(long milliseconds) { ui::EventLoop::Instance().Advance(std::chrono::milliseconds(milliseconds)); }
    size_t Calls(qv::ProceduresTab& page, const char* member) { return Recorder(page).CallsOf(member).size(); }
};

TEST_F(ToolWindowLifeTest, StartupShowsTheDocumentWithItsPagesAndVersionLine) {
    ConnectAndStart();
    qv::Messages& document = Document();
    ASSERT_TRUE(connect.ToolWindow->Visible());
    ASSERT_NE(document.HostForm(), nullptr);
    EXPECT_TRUE(document.HostForm()->Visible());
    // One Setup is expected for each page, since start-up shows the window once. Refresh is only
    // required to have happened, as a layout can call it too.
    EXPECT_EQ(Calls(document.ctlProcedures, "Setup"), 1u);
    EXPECT_EQ(Recorder(document.ctlQuickCode1).CallsOf("Setup").size(), 1u);
    EXPECT_EQ(Recorder(document.ctlProperties1).CallsOf("Setup").size(), 1u);
    EXPECT_FALSE(Recorder(document.ctlWizardManager1).CallsOf("Refresh").empty());
    EXPECT_TRUE(document.VersionShown());
    EXPECT_EQ(Strip(), "Quorvanta v." + qv::AddinVersion());
    EXPECT_EQ(WindowEntry()->State(), vbide::button_state::Down);
}

TEST_F(ToolWindowLifeTest, TheWindowEntryHidesStoresTheTabAndShowsItAgain) {
    ConnectAndStart();
    Advance(1000);  // the first layout and the version line's second
    qv::Messages& document = Document();
    document.tabMain.Tabs().Item(3).SetSelected(true);

    WindowEntry()->Execute();
    EXPECT_FALSE(connect.ToolWindow->Visible());
    EXPECT_FALSE(document.HostForm()->Visible());
    EXPECT_EQ(registry::GetSetting("Quorvanta", "Settings", "TabSelected"), "3");
    EXPECT_EQ(WindowEntry()->State(), vbide::button_state::Up);

    // Another tab is selected while the window is hidden, so index 3 below has to come from the
    // stored setting.
    document.tabMain.Tabs().Item(1).SetSelected(true);
    WindowEntry()->Execute();
    EXPECT_TRUE(connect.ToolWindow->Visible());
    EXPECT_TRUE(document.HostForm()->Visible());
    EXPECT_EQ(document.tabMain.SelectedItem()->Index(), 3);
    EXPECT_EQ(WindowEntry()->State(), vbide::button_state::Down);
    EXPECT_EQ(Calls(document.ctlProcedures, "Setup"), 2u) << "every showing sets the pages up";
    // The caption keeps its last text after the strip has gone, so the text alone does not prove
    // that the strip shows; ErrorMode tells that.
    EXPECT_EQ(Strip(), "Quorvanta v." + qv::AddinVersion()) << "shown once in the object's life";
    EXPECT_FALSE(document.ErrorMode());
}

TEST_F(ToolWindowLifeTest, ReconnectionsLeaveOneVisibleToolWindowThatReceivesEvents) {
    ConnectAndStart();
    // Each pass disconnects and connects again. A window left behind by one of the three would
    // make the count below more than 1.
    for (int i = 0; i < 3; ++i) {
        connect.AddinInstance_OnDisconnection(0);
        EXPECT_EQ(connect.Messages, nullptr);
        ConnectAndStart();
    }
    std::vector<vbide::Window*> windows = ToolWindows();
    ASSERT_EQ(windows.size(), 1u);
    EXPECT_EQ(windows[0], connect.ToolWindow);
    EXPECT_TRUE(windows[0]->Visible());
    // Adding a project activates it. The call must arrive at the Find page of the latest document,
    // which proves that the events follow the new window.
    auto project = vbe.VBProjects().Add(vbide::ProjectType::StandardExe);
    auto calls = Recorder(Document().ctlFind1).CallsOf("ProjectActivated");
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.back().Object, project.get());
}

TEST_F(ToolWindowLifeTest, AProjectActivatedWithNothingSelectedTellsEveryPageSo) {
    auto first = vbe.VBProjects().Add(vbide::ProjectType::StandardExe);
    auto module = first->VBComponents().Add(vbide::ComponentType::StdModule);
    auto second = vbe.VBProjects().Add(vbide::ProjectType::StandardExe);
    ConnectAndStart();
    qv::Messages& document = Document();
    vbe.ActivateComponent(module);
    Advance(250);
    // Makes sure the page knew of the module first, so the null component checked later is a real
    // change.
    ASSERT_EQ(Recorder(document.ctlSelect1).CallsOf("ComponentActivated").back().Object, module.get());

    // The selection is cleared before the other project becomes active, so its activation finds no
    // component and the pages have to be told null rather than keep the old module.
    vbe.SelectComponent(nullptr);
    vbe.SetActiveVBProject(second);
    Advance(250);
    const qv::TabCall nothing{"ComponentActivated", nullptr, 0};
    EXPECT_EQ(Recorder(document.ctlWizardManager1).CallsOf("ComponentActivated").back(), nothing);
    EXPECT_EQ(Recorder(document.ctlProcedures).CallsOf("ComponentActivated").back(), nothing);
    EXPECT_EQ(Recorder(document.ctlProperties1).CallsOf("ComponentActivated").back(), nothing);
    EXPECT_EQ(Recorder(document.ctlSelect1).CallsOf("ComponentActivated").back(), nothing);
}

TEST_F(ToolWindowLifeTest, ClosingAtDisconnectionStoresTheTabAndTheVisibility) {
    ConnectAndStart();
    Document().tabMain.Tabs().Item(5).SetSelected(true);
    connect.AddinInstance_OnDisconnection(0);
    EXPECT_TRUE(ToolWindows().empty());
    EXPECT_EQ(registry::GetSetting("Quorvanta", "Settings", "TabSelected"), "5");
    // The "-1" stands for true: the window was visible when the add-in disconnected.
    EXPECT_EQ(registry::GetSetting("Quorvanta", "Settings", "ShowWindow"), "-1");
    // The new connection makes a new document, so tab 5 has to come from the setting.
    ConnectAndStart();
    EXPECT_EQ(Document().tabMain.SelectedItem()->Index(), 5);
}

}  // namespace
