/*
 * Follows the add-in object through its life: connecting, starting up, logging IDE events,
 * reporting errors and disconnecting. Most tests use the fixture's connect object; those that need
 * a clean or a second connection make their own. Much of what is checked is process-wide, such as
 * the database path, the current naming, the stored settings and the chain of error reporters, so
 * the tests look closely at what a disconnection leaves behind. Error dialogs are modal, so their
 * answers are queued before the call that raises the error.
 */
#include "host/Connect.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>

#include "host/ConnectFixture.h"
#include "host/HookWindow.h"
#include "host/ToolDialogs.h"
#include "host/basWizard.h"
#include "host/frmError.h"
#include "platform/shell/Environment.h"
#include "platform/ui/EventLoop.h"
#include "platform/ui/Screen.h"
#include "platform/vb/ErrorTrap.h"
#include "platform/vb/DateTime.h"
#include "platform/vbide/VBProject.h"
#include "support/ScopedEnv.h"

namespace {

using hosttest::ConnectTest;

TEST_F(ConnectTest, SettingsDatabasePathPrefersTheParentFolder) {
    struct Case {
        const char* what;
        bool inParent;
        bool beside;
        std::string expected;
    };
    const std::string parent = root.Path() + "/Quorvanta.mdb";
    const std::string beside = addinFolder + "/Quorvanta.mdb";
    // The add-in folder lies directly in root, which makes root the parent. With no database in
    // either place, the path beside the add-in is chosen.
    for (const Case& c : std::vector<Case>{
             {"both", true, true, parent},
             {"parent only", true, false, parent},
             {"beside only", false, true, beside},
             {"neither", false, false, beside}}) {
        // Clears what the case before wrote. Removing a file that is not there is no error.
        std::filesystem::remove(root.Path() + "/Quorvanta.mdb");
        std::filesystem::remove(addinFolder + "/Quorvanta.mdb");
        if (c.inParent) root.Write("Quorvanta.mdb", "x");
        if (c.beside) root.Write("addin/Quorvanta.mdb", "x");
        // A new object for each case, because an object that is already connected does not go
        // through its connection again. The path is known right after connecting in mode 1,
        // without the startup.
        qv::Connect fresh;
        fresh.AddinInstance_OnConnection(&vbe, 1, &addin);
        EXPECT_EQ(qv::basMain::DatabasePath, c.expected) << c.what;
        fresh.AddinInstance_OnDisconnection(0);
    }
}

// With no add-in folder named, the settings database is the user's data, wherever the program
// is: $XDG_DATA_HOME/quorvanta when that is an absolute path, else ~/.local/share/quorvanta; a
// database beside the program or in the folder above it is not taken.
TEST_F(ConnectTest, SettingsDatabaseIsTheUsersDataWhenNoAddinFolderIsNamed) {
    struct Case {
        const char* what;
        const char* dataHome;
        std::string expected;
    };
    const std::string data = root.Path() + "/data";
    const std::string home = root.Path() + "/home";
    const std::string program = shell::AddinFolder();
    const std::string beside = program + "/Quorvanta.mdb";
    const bool besideBefore = std::filesystem::exists(beside);
    qvtest::ScopedEnv noAddinFolder("QUORVANTA_HOME", nullptr);
    qvtest::ScopedEnv userHome("HOME", home.c_str());
    for (const Case& c : std::vector<Case>{
             {"data home set", data.c_str(), data + "/quorvanta/Quorvanta.mdb"},
             {"data home unset", nullptr, home + "/.local/share/quorvanta/Quorvanta.mdb"},
             {"data home not absolute", "data", home + "/.local/share/quorvanta/Quorvanta.mdb"}}) {
        // Set before the connection, which reads it. Null leaves the variable unset, and the
        // relative value "data" must be passed over just as if it were unset.
        qvtest::ScopedEnv dataHome("XDG_DATA_HOME", c.dataHome);
        qv::Connect fresh;
        fresh.AddinInstance_OnConnection(&vbe, 1, &addin);
        EXPECT_EQ(qv::basMain::DatabasePath, c.expected) << c.what;
        // The test makes none of these folders itself, so finding one shows that connecting
        // creates it. The third case shares the folder of the second, which has already made it.
        EXPECT_TRUE(std::filesystem::is_directory(std::filesystem::path(c.expected).parent_path())) << c.what;
        fresh.AddinInstance_OnDisconnection(0);
    }
    EXPECT_EQ(std::filesystem::exists(beside), besideBefore) << "nothing made beside the program";
}

TEST_F(ConnectTest, StartupModeWaitsForTheIdeToCompleteItsStartup) {
    // Moves the clock on, so that LoadStartTime has to be taken at the connection and not when the
    // object was made.
    clock.Advance(std::chrono::seconds(100));
    ConnectInMode(1);
    EXPECT_EQ(connect.VBInstance, &vbe);
    EXPECT_EQ(connect.AddInInstance, &addin);
    EXPECT_DOUBLE_EQ(connect.LoadStartTime, vb::Timer());
    EXPECT_FALSE(connect.Sinked());
    EXPECT_TRUE(messages.items.empty());

    // Connecting takes the time and the two pointers only. The tool window, the sinks and the log
    // lines wait for the next call.
    EXPECT_EQ(toolWindowsCreated, 0);
    connect.AddinInstance_OnStartupComplete();
    EXPECT_EQ(toolWindowsCreated, 1);
    EXPECT_EQ(messages.vbe, &vbe);
    EXPECT_EQ(messages.connect, &connect);
    EXPECT_EQ(messages.eventsSetups, 1);
    EXPECT_TRUE(connect.Sinked());
    // The manual clock stands still between connecting and startup, hence 0.00.
    EXPECT_EQ(messages.items,
              (std::vector<std::string>{"Time taken to load Quorvanta:0.00", "NOT in design mode"}));
    EXPECT_TRUE(messages.activated.empty());  // no component selected
    EXPECT_TRUE(qv::basNaming::HasCurrentNaming());
    EXPECT_EQ(qv::basWizard::SettingUser, "[USER - See setup]");
}

TEST_F(ConnectTest, ConnectionLaterRunsTheStartupInsideIt) {
    // Set before connecting, because mode 0 runs the startup at once and the last log line depends
    // on this variable.
    qvtest::ScopedEnv source("QUORVANTA_FROM_SOURCE", "1");
    ConnectInMode(0);
    EXPECT_TRUE(connect.Sinked());
    EXPECT_TRUE(qv::basMain::IDEDesignMode);
    EXPECT_EQ(messages.items.back(), "In design mode");
}

TEST_F(ConnectTest, SecondConnectionOnlyTakesTheTimeAgain) {
    ConnectAndStart();
    clock.Advance(std::chrono::seconds(3));
    double before = connect.LoadStartTime;
    size_t lines = messages.items.size();
    // Mode 0 would run the whole startup on an unconnected object, so unchanged log lines and a
    // single events setup show that it was left out here.
    ConnectInMode(0);
    EXPECT_DOUBLE_EQ(connect.LoadStartTime, before + 3);
    EXPECT_EQ(messages.items.size(), lines);
    EXPECT_EQ(messages.eventsSetups, 1);
}

TEST_F(ConnectTest, BuildAndFileEventsAreLoggedOnceAfterReconnecting) {
    ConnectAndStart();
    connect.AddinInstance_OnDisconnection(0);
    EXPECT_EQ(messages.eventsReleases, 1);
    EXPECT_FALSE(connect.Sinked());
    EXPECT_EQ(connect.AddInInstance, nullptr);
    ConnectAndStart();
    // Drops the lines of both startups, leaving only what the events below log.
    messages.items.clear();
    auto project = vbe.VBProjects().Add(vbide::ProjectType::StandardExe);
    // A sink left over from the first connection would log these events a second time.
    vbe.Events().RaiseBuild([](vbide::VBBuildEvents& sink) { sink.EnterRunMode(); });
    vbe.Events().RaiseBuild([&](vbide::VBBuildEvents& sink) { sink.BeginCompile(*project); });
    vbe.Events().RaiseFiles(project.get(), [&](vbide::FileControlEvents& sink) {
        bool cancel = false;
        sink.RequestWriteFile(*project, "/p/Form1.frm", cancel);
        // The flag is passed by reference and could stop the write. The add-in only logs the
        // request and leaves it false.
        EXPECT_FALSE(cancel);
        sink.AfterWriteFile(*project, vbide::FileType::Form, "/p/Form1.frm", 0);
    });
    EXPECT_EQ(messages.items, (std::vector<std::string>{"evtMake_EnterRunMode",
                                                        "evtMake_BeginCompile",
                                                        "evtFile_RequestWriteFile:/p/Form1.frm",
                                                        "evtFile_AfterWriteFile:/p/Form1.frm"}));
}

// Counts the hooks it holds.
class frmHookCounter : public qv::HookWindow {
public:
    explicit frmHookCounter(int& hooks) : HookWindow("frmSubclass"), hooks_(hooks) {}
    void MenuHook() override {
        // A failed ASSERT leaves the method before the count goes up, so a window hooked before it
        // was given its IDE and add-in also shows as a missing hook.
        ASSERT_NE(VBInstance, nullptr);
        ASSERT_NE(Connect, nullptr);
        ++hooks_;
    }
    void MenuUnhook() override { --hooks_; }

private:
    int& hooks_;
};

TEST_F(ConnectTest, ReconnectingLeavesOneSetOfHooksAndSinks) {
    int hooks = 0;
    // Registered before connecting, since the startup asks the registry for this name. The factory
    // refers to the local counter, so it is unregistered before the test returns.
    qv::ToolDialogs::Register("frmSubclass",
                              [&hooks] { return std::make_shared<frmHookCounter>(hooks); });
    ConnectAndStart();
    EXPECT_EQ(hooks, 1);
    connect.AddinInstance_OnDisconnection(0);
    EXPECT_EQ(hooks, 0);
    ConnectAndStart();
    EXPECT_EQ(hooks, 1);
    // Two setups less one release leaves 1 for the live connection. A missed release would give 2.
    EXPECT_EQ(messages.eventsSetups - messages.eventsReleases, 1);
    EXPECT_EQ(toolWindowsCreated, 2);  // a new tool window for the new connection
    connect.AddinInstance_OnDisconnection(0);
    EXPECT_EQ(hooks, 0);
    qv::ToolDialogs::Unregister("frmSubclass");
}

TEST_F(ConnectTest, StartupStartsTheTabsOnTheSelectedComponent) {
    auto project = vbe.VBProjects().Add(vbide::ProjectType::StandardExe);
    auto module = project->VBComponents().Add(vbide::ComponentType::StdModule);
    // Selected before the connection, so no later selection can activate the tabs: the startup has
    // to look up the selected component itself.
    vbe.SelectComponent(module);
    ConnectAndStart();
    ASSERT_EQ(messages.activated.size(), 1u);
    EXPECT_EQ(messages.activated[0], module);
}

TEST_F(ConnectTest, ShowWindowSettingDecidesTheToolWindowsVisibility) {
    struct Case {
        const char* stored;  // nullptr: no value stored
        bool visible;
    };
    // Text that is no number counts as 0 and hides the window, any other number than 0 shows it,
    // and so does a missing value.
    for (const Case& c : std::vector<Case>{{"0", false}, {"abc", false}, {nullptr, true},
                                           {"-1", true}, {"1", true}}) {
        std::string what = c.stored ? c.stored : "(none)";
        // The disconnection of the case before has stored a value, so the case without one must
        // delete it first.
        if (c.stored)
            registry::SaveSetting("Quorvanta", "Settings", "ShowWindow", c.stored);
        else
            registry::DeleteSetting("Quorvanta", "Settings", "ShowWindow");
        // Starts from the opposite state, so the startup has to change the window for the check to
        // pass.
        toolWindow.SetVisible(!c.visible);
        ConnectAndStart();
        EXPECT_EQ(toolWindow.Visible(), c.visible) << what;
        connect.AddinInstance_OnDisconnection(0);
        // Disconnecting stores the visibility in one form whatever was read: "1" comes back as
        // "-1" and "abc" as "0".
        EXPECT_EQ(registry::GetSetting("Quorvanta", "Settings", "ShowWindow"),
                  c.visible ? "-1" : "0")
            << what;
    }
}

TEST_F(ConnectTest, WindowEntryTogglesTheToolWindow) {
    ConnectAndStart();
    ASSERT_TRUE(toolWindow.Visible());
    connect.ShowWindow(true);
    EXPECT_FALSE(toolWindow.Visible());
    // With false the call does not toggle: the window stays hidden, as the call before left it.
    connect.ShowWindow(false);
    EXPECT_FALSE(toolWindow.Visible());
    connect.ShowWindow(true);
    EXPECT_TRUE(toolWindow.Visible());
    connect.ToolWindow = nullptr;
    connect.ShowWindow(true);  // errors ignored
}

TEST_F(ConnectTest, ErrorReportTracksItsDialogWhileItWaitsAndUnloadsItOnceAnswered) {
    ConnectAndStart();
    std::shared_ptr<ui::Form> waiting;
    // This runs inside ErrorReport while the dialog waits, the only time at which it can be found
    // in OpenForms.
    prompts.ExpectModal("frmError", [&](ui::Form& form) {
        auto& dialog = static_cast<qv::frmError&>(form);
        EXPECT_EQ(dialog.OwnerHWnd(), vbe.MainWindow().HWnd());
        EXPECT_EQ(dialog.VBInstance, &vbe);
        EXPECT_EQ(dialog.Connect, &connect);
        ASSERT_EQ(connect.OpenForms.size(), 1u);
        // Shares ownership, so the dialog can still be asked whether it is loaded after it has
        // left the list.
        waiting = connect.OpenForms[0];
        form.Get<ui::CommandButton>("cmdResume").Click();
    });
    // The answer becomes the return value: true for Continue, false for Cancel as in the second
    // report.
    EXPECT_TRUE(connect.ErrorReport("frmSetup", "ShowMe", 3, 5, "Invalid"));
    ASSERT_TRUE(waiting);
    EXPECT_FALSE(waiting->Loaded());
    ExpectErrorDialog(9, false);
    EXPECT_FALSE(connect.ErrorReport("frmSetup", "ShowMe", 4, 9, "Subscript"));
    EXPECT_TRUE(connect.OpenForms.empty());
}

TEST_F(ConnectTest, TwentyAnsweredErrorsLeaveNoErrorDialogLoaded) {
    ConnectAndStart();
    for (int i = 0; i < 20; ++i) {
        // Even numbers answer Continue and odd ones Cancel, so both ways of closing the dialog are
        // tried ten times.
        ExpectErrorDialog(5, i % 2 == 0);
        EXPECT_EQ(connect.ErrorReport("basMain", "Test", i, 5, "Invalid"), i % 2 == 0);
    }
    // Goes through the forms of the whole screen, because a dialog could have left OpenForms and
    // still be loaded.
    for (ui::Form* form : ui::Screen::Forms()) EXPECT_NE(form->Name(), "frmError");
}

// Two add-in objects whose connections overlap: each takes out only its own reporter, so that
// no error reaches an object that is gone, in either order of leaving.
TEST_F(ConnectTest, OverlappingConnectionsLeaveNoReporterOfADeadObject) {
    for (bool firstLeavesFirst : {true, false}) {
        bool outerReached = false;
        // Installed before both connections, so it is reached only when neither of their reporters
        // is in place. The assignment also serves as the reporter's answer, true.
        vb::ScopedErrorReporter outer([&](const vb::ErrorReport&) { return outerReached = true; });
        // Held by pointer, so that either object can be destroyed in the middle of the test.
        auto a = std::make_unique<qv::Connect>();
        auto b = std::make_unique<qv::Connect>();
        vbide::AddIn other{"Quorvanta.Connect", "second"};
        // Connecting in mode 1 is enough to install the reporter. The startup is never run here.
        a->AddinInstance_OnConnection(&vbe, 1, &addin);
        b->AddinInstance_OnConnection(&vbe, 1, &other);
        if (firstLeavesFirst) {
            // The earlier connection leaves first, so its reporter has to come out from beneath
            // the one installed after it.
            a->AddinInstance_OnDisconnection(0);
            a.reset();
            ExpectErrorDialog(5, true);  // b's report, still connected
            vb::ErrorTrap("basMain", "Test")([] { vb::Raise(5); });
            EXPECT_FALSE(outerReached);
            b->AddinInstance_OnDisconnection(0);
            b.reset();
        } else {
            // Destroyed without a disconnection: the destructor has to take the reporter out by
            // itself, and so it does for a below.
            b.reset();
            ExpectErrorDialog(5, true);  // a's report
            vb::ErrorTrap("basMain", "Test")([] { vb::Raise(5); });
            EXPECT_FALSE(outerReached);
            a.reset();
        }
        // With both objects gone the error goes to the outer reporter. No dialog is queued for it.
        vb::ErrorTrap("basMain", "Test")([] { vb::Raise(5); });
        EXPECT_TRUE(outerReached) << (firstLeavesFirst ? "a, then b" : "b, then a");
    }
}

TEST_F(ConnectTest, TrappedErrorsReachTheErrorDialogOnlyWhileConnected) {
    ConnectAndStart();
    ExpectErrorDialog(5, true);
    vb::ErrorTrap("basMain", "Test")([] { vb::Raise(5); });
    connect.AddinInstance_OnDisconnection(0);
    bool reached = false;
    // Takes the place of the reporter that the disconnection removed. No dialog answer is queued
    // for the second error, so it must end here.
    vb::ScopedErrorReporter other([&](const vb::ErrorReport&) { return reached = true; });
    vb::ErrorTrap("basMain", "Test")([] { vb::Raise(5); });
    EXPECT_TRUE(reached);
}

TEST_F(ConnectTest, StartupErrorBeforeTheMenusStillReachesTheDialog) {
    // Replaces the fixture's factory before the startup calls it. Error 429 is Visual Basic's
    // failure to create an ActiveX component.
    qv::Connect::SetToolWindowFactory([](qv::Connect&) { vb::Raise(429); });
    ConnectInMode(1);
    ExpectErrorDialog(429, false);  // Cancel ends the step there
    connect.AddinInstance_OnStartupComplete();
    // No sinks and no naming: the steps after the failed one were not run.
    EXPECT_FALSE(connect.Sinked());
    EXPECT_FALSE(qv::basNaming::HasCurrentNaming());
}

TEST_F(ConnectTest, StartupContinueGoesOnWithTheNextSteps) {
    qv::Connect::SetToolWindowFactory([](qv::Connect&) { vb::Raise(429); });
    ConnectInMode(1);
    // Five dialogs are expected in all, answered in the order they are queued: one with 429, then
    // four with 91, the error for using an object that is not set.
    ExpectErrorDialog(429, true);
    // The wiring, the two log lines and the visibility then fail without a tool window.
    for (int i = 0; i < 4; ++i) ExpectErrorDialog(91, true);
    connect.AddinInstance_OnStartupComplete();
    // The steps that do not need the tool window still ran.
    EXPECT_TRUE(connect.Sinked());
    EXPECT_TRUE(qv::basNaming::HasCurrentNaming());
    EXPECT_TRUE(connect.OpenForms.empty()) << "answered error dialogs are unloaded";
}

TEST_F(ConnectTest, WithoutAToolWindowSubsystemTheStartupLeavesItsStepsOut) {
    // Having no factory is a normal state and not a failure: unlike a factory that raises an
    // error, it brings up no dialog, and none is queued here.
    qv::Connect::SetToolWindowFactory(nullptr);
    ConnectAndStart();
    EXPECT_EQ(connect.Messages, nullptr);
    EXPECT_TRUE(connect.OpenForms.empty());
    EXPECT_TRUE(connect.Sinked());
    EXPECT_TRUE(qv::basNaming::HasCurrentNaming());
    // Disconnecting has to cope with the null Messages pointer as well.
    connect.AddinInstance_OnDisconnection(0);
}

TEST_F(ConnectTest, DisconnectionUnloadsClosedAndTwiceListedDialogsSafely) {
    ConnectAndStart();
    auto form = std::make_shared<ui::Form>("frmSample");
    form->Show();
    connect.OpenForms.push_back(form);
    // Listed twice, as a shared dialog is after two clicks, so the disconnection comes to it again
    // when it is already unloaded.
    connect.OpenForms.push_back(form);
    auto closed = std::make_shared<ui::Form>("frmClosed");
    closed->Show();
    // Closed as by the user, while its entry stays in the list. The disconnection must accept a
    // form that is no longer open.
    closed->CloseBox();
    connect.OpenForms.push_back(closed);
    connect.AddinInstance_OnDisconnection(0);
    EXPECT_FALSE(form->Loaded());
    EXPECT_FALSE(closed->Loaded());
}

}  // namespace
