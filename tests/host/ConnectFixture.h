/*
 * Gives the host tests a recorder for tool window calls and a base fixture around one Connect
 * object. The fixture's constructor sets two static hooks on Connect, a naming loader and a tool
 * window factory, and the factory hands a starting connection the fixture's window and recorder.
 * Tests then connect, act and compare the recorded lists. The destructor undoes the hooks, the
 * connection and the process-wide settings, so that tests do not affect one another.
 */
#pragma once
// An IDE stand-in with the add-in object, for the tests of the add-in's connection, menus and
// dialogs: the add-in's folder in a temporary folder (with its settings database), a manual
// clock, scripted prompts, a recording launcher and a stand-in for the tool window that records
// what it is told.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "host/Connect.h"
#include "host/IMessages.h"
#include "host/basMain.h"
#include "naming/basNaming.h"
#include "platform/registry/Settings.h"
#include "platform/shell/RecordingLauncher.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/Form.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/UiTestFixture.h"
#include "platform/vbide/AddIn.h"
#include "platform/vbide/VBE.h"
#include "support/ScopedEnv.h"
#include "support/TempFolder.h"

namespace hosttest {

// Records every call the add-in object makes on the tool window.
class RecordingMessages : public qv::IMessages {
public:
    void SetVBInstance(vbide::VBE* vbInstance) override { vbe = vbInstance; }
    void SetConnect(qv::Connect* c) override { connect = c; }
    void EventsSetup() override { ++eventsSetups; }
    void EventsRelease() override { ++eventsReleases; }
    void ComponentActivated(const std::shared_ptr<vbide::VBComponent>& component) override {
        activated.push_back(component);
    }
    void AddItem(const std::string& text) override { items.push_back(text); }
    void ShowError(const std::string& text) override { errors.push_back(text); }
    void ShowInfo(const std::string& text, double seconds) override {
        // Seconds are cut to a whole number: 5.0 and 5.9 both give "(5s)".
        infos.push_back(text + " (" + std::to_string(static_cast<int>(seconds)) + "s)");
    }
    void ValueIncrement(const std::string& description, const std::string& value) override {
        increments.push_back(description + " += " + value);
    }
    void ValueSet(const std::string& description, const std::string& value) override {
        // Keeps only the last value for a description, while the lists keep all calls in order.
        values[description] = value;
    }
    void WizardStepShow(int step) override { steps.push_back(step); }
    void RefreshCodeInsert() override { refreshes.push_back("CodeInsert"); }
    void RefreshQuickCode() override { refreshes.push_back("QuickCode"); }
    // The three progress calls share one list, so their order can be checked: a setup of 3, a show
    // of 1 and a stop give "setup 3", "1", "stop".
    void StatusSetup(long maximum) override { progress.push_back("setup " + std::to_string(maximum)); }
    void StatusShow(long value) override { progress.push_back(std::to_string(value)); }
    void StatusStop() override { progress.push_back("stop"); }

    vbide::VBE* vbe = nullptr;
    qv::Connect* connect = nullptr;
    int eventsSetups = 0;
    int eventsReleases = 0;
    std::vector<std::shared_ptr<vbide::VBComponent>> activated;
    std::vector<std::string> items;
    std::vector<std::string> errors;
    std::vector<std::string> infos;
    std::vector<std::string> increments;
    std::map<std::string, std::string> values;
    std::vector<int> steps;
    std::vector<std::string> refreshes;
    std::vector<std::string> progress;
};

class ConnectTest : public uitest::UiTest {
protected:
    ConnectTest() {
        std::filesystem::create_directories(addinFolder);
        qv::Connect::SetNamingLoader(qv::basNaming::NamingLoadDefault);
        // The same window and recorder are handed out at each startup, so records run on across a
        // reconnection and only the counter tells the tool windows apart.
        qv::Connect::SetToolWindowFactory([this](qv::Connect& c) {
            ++toolWindowsCreated;
            c.ToolWindow = &toolWindow;
            c.Messages = &messages;
        });
    }
    ~ConnectTest() override {
        // The factory holds a pointer to this fixture, so it has to go before the fixture does.
        qv::Connect::SetToolWindowFactory(nullptr);
        qv::Connect::SetNamingLoader(nullptr);
        // A test that has disconnected by itself left AddInInstance null. Otherwise the connection
        // ends here, while the members it uses still exist, and before the settings are deleted,
        // because disconnecting stores ShowWindow.
        if (connect.AddInInstance) connect.AddinInstance_OnDisconnection(0);
        qv::basNaming::NamingRelease();
        qv::basMain::DatabasePath.clear();
        try {
            registry::DeleteSetting("Quorvanta");
        } catch (const vb::Error&) {  // nothing was saved
        }
    }

    void ConnectInMode(int mode) { connect.AddinInstance_OnConnection(&vbe, mode, &addin); }
    // In mode 1 the connection leaves the startup to the second call; in mode 0 it would run
    // inside the connection.
    void ConnectAndStart() {
        ConnectInMode(1);
        connect.AddinInstance_OnStartupComplete();
    }
    // A step on the error dialog: check the error number and press "&Continue" or "Cance&l".
    void ExpectErrorDialog(long number, bool continueAnswer) {
        // Must be called before the action that fails, since the dialog is modal. One call answers
        // one dialog.
        prompts.ExpectModal("frmError", [number, continueAnswer](ui::Form& form) {
            EXPECT_EQ(form.Get<ui::TextBox>("txtErrorNumber").Text(), std::to_string(number));
            form.Get<ui::CommandButton>(continueAnswer ? "cmdResume" : "cmdClose").Click();
        });
    }

    // The order of these members matters: addinFolder is built from root, and home from
    // addinFolder. The object connect stands last, so it is destroyed first, while the IDE, the
    // add-in entry and the recorder still exist.
    qvtest::TempFolder root;
    std::string addinFolder = root.Path() + "/addin";
    qvtest::ScopedEnv home{"QUORVANTA_HOME", addinFolder.c_str()};
    // Unset, so that a startup logs "NOT in design mode" unless a test sets the variable.
    qvtest::ScopedEnv fromSource{"QUORVANTA_FROM_SOURCE", nullptr};
    shell::RecordingLauncher launcher;
    shell::ScopedLauncher useLauncher{launcher};
    vbide::VBE vbe;
    vbide::AddIn addin{"Quorvanta.Connect", "Quorvanta - Visual Basic Add-in"};
    RecordingMessages messages;
    int toolWindowsCreated = 0;
    vbide::Window toolWindow{&vbe, vbide::WindowType::Designer, "Quorvanta", "DockingView"};
    qv::Connect connect;
};

}  // namespace hosttest
