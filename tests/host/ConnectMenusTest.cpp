/*
 * Checks the menu entries that the add-in puts into the IDE's command bars: their place, texts and
 * separators, the actions they reach, and their removal on disconnecting. Controls are found by
 * caption in the bars of the fixture's IDE and clicked with Execute, so a click takes the way
 * through the event sinks. Results show up in connect.OpenForms, the recorded messages or the tool
 * window's visibility. Reconnecting is tested too, because entries or sinks left behind would
 * double up.
 */
#include <gtest/gtest.h>

#include "host/ConnectFixture.h"
#include "host/ToolDialogs.h"
#include "platform/vbide/CommandBar.h"
#include "platform/vbide/CommandBarControls.h"
#include "platform/vbide/CommandBars.h"
#include "platform/vbide/VBProject.h"
#include "platform/vbide/WindowRegistry.h"

namespace {

using hosttest::ConnectTest;

class ConnectMenusTest : public ConnectTest {
protected:
    ~ConnectMenusTest() override {
        // Both dialogs are shared and stay in the registry once shown, so the next test would
        // otherwise meet this test's instances.
        qv::ToolDialogs::Unregister("frmSetup");
        qv::ToolDialogs::Unregister("frmNamingConvention");
    }
    vbide::CommandBar& Bar(const char* name) { return vbe.CommandBars().Item(name); }
    // The captions come in the order of the bar, so back() is the last entry.
    std::vector<std::string> Captions(const char* bar) {
        std::vector<std::string> captions;
        for (const auto& control : Bar(bar).Controls()) captions.push_back(control->Caption());
        return captions;
    }
    // Looked up anew on each call, since a reconnection builds another popup. The ampersand is
    // part of the caption that is compared.
    std::shared_ptr<vbide::CommandBarControl> Popup() {
        return Bar("Menu Bar").Controls().Item("Quorvant&a");
    }
    std::shared_ptr<vbide::CommandBarControl> Entry(const char* bar, const char* caption) {
        return Bar(bar).Controls().Item(caption);
    }
    // Finds duplicates, which a lookup by caption would not reveal. The whole caption must match,
    // ampersand included.
    long Count(const char* bar, const std::string& caption) {
        auto captions = Captions(bar);
        return std::count(captions.begin(), captions.end(), caption);
    }
};

TEST_F(ConnectMenusTest, PopupStandsAfterAddInsWithASeparatorOnEachSide) {
    ConnectAndStart();
    auto& controls = Bar("Menu Bar").Controls();
    auto popup = Popup();
    long at = popup->Index();
    EXPECT_EQ(controls.Item(at - 1)->Caption(), "&Add-Ins");
    EXPECT_TRUE(popup->BeginGroup());
    EXPECT_EQ(popup->DescriptionText(), "Quorvanta");
    // A control carries only the separator in front of it, so the one after the popup is set on
    // the IDE's own next control.
    EXPECT_TRUE(controls.Item(at + 1)->BeginGroup());
    std::vector<std::string> buttons;
    for (const auto& button : popup->Controls()) {
        buttons.push_back(button->Caption());
        EXPECT_EQ(button->TooltipText(), button->DescriptionText());
        EXPECT_EQ(button->HelpFile(), addinFolder + "/Quorvanta.chm");
        EXPECT_EQ(button->HelpContextID(), 7000);
    }
    EXPECT_EQ(buttons, (std::vector<std::string>{"ADO code...", "DAO code...", "Find code...",
                                                 "String to code...", "Setup...",
                                                 "Naming conventions...", "Window"}));
    EXPECT_TRUE(popup->Controls().Item("Setup...")->BeginGroup());
    EXPECT_EQ(popup->Controls().Item("ADO code...")->DescriptionText(), "ADO Code Wizard");
    EXPECT_EQ(Captions("Toolbox").back(), "&Setup...");
    EXPECT_TRUE(Entry("Toolbox", "&Favorites...")->BeginGroup());
    // The popup's buttons share help topic 7000; this Toolbox entry has none.
    EXPECT_EQ(Entry("Toolbox", "&Favorites...")->HelpContextID(), 0);
    EXPECT_TRUE(Entry("Project Window Form Folder", "&Copy...")->BeginGroup());
    EXPECT_TRUE(Entry("Project Window Project", "&Open folder")->BeginGroup());
}

TEST_F(ConnectMenusTest, MenuBarWithoutAddInsGetsThePopupAtTheEnd) {
    // Moving the ampersand is enough to hide the entry from the search, since captions are
    // compared as written. The popup then goes to the end instead of the startup failing.
    Bar("Menu Bar").Controls().Item("&Add-Ins")->SetCaption("Add-&Ins");
    ConnectAndStart();
    EXPECT_EQ(Captions("Menu Bar").back(), "Quorvant&a");
}

TEST_F(ConnectMenusTest, ReconnectingLeavesOnePopupAndOneSetOfEntriesAndTheIdesSeparators) {
    std::vector<bool> groupsBefore;
    // Connecting sets a separator on one of the IDE's own controls, so the flags are noted first.
    // Comparing the whole lists also finds a control left behind, because their lengths would
    // differ.
    for (const auto& control : Bar("Menu Bar").Controls()) groupsBefore.push_back(control->BeginGroup());
    auto toolboxBefore = Captions("Toolbox");
    ConnectAndStart();
    connect.AddinInstance_OnDisconnection(0);
    std::vector<bool> groupsAfter;
    for (const auto& control : Bar("Menu Bar").Controls()) groupsAfter.push_back(control->BeginGroup());
    EXPECT_EQ(groupsAfter, groupsBefore);
    EXPECT_EQ(Captions("Toolbox"), toolboxBefore);
    // Entries that survived the first connection would now be counted twice.
    ConnectAndStart();
    EXPECT_EQ(Count("Menu Bar", "Quorvant&a"), 1);
    EXPECT_EQ(Count("Toolbox", "&Favorites..."), 1);
    EXPECT_EQ(Count("Project Window Form Folder", "&Notepad"), 1);
    EXPECT_EQ(Count("Project Window Project", "&Open folder"), 1);
    // One click, one dialog: the sinks of the first connection are gone.
    Popup()->Controls().Item("ADO code...")->Execute();
    // The ADO entry suits this check because it opens a new dialog for each click it gets.
    EXPECT_EQ(connect.OpenForms.size(), 1u);
}

TEST_F(ConnectMenusTest, ClicksReachTheirActions) {
    ConnectAndStart();
    auto popup = Popup();
    popup->Controls().Item("ADO code...")->Execute();
    popup->Controls().Item("ADO code...")->Execute();
    EXPECT_EQ(connect.OpenForms.size(), 2u);
    EXPECT_NE(connect.OpenForms[0], connect.OpenForms[1]);
    popup->Controls().Item("Setup...")->Execute();
    popup->Controls().Item("Setup...")->Execute();
    ASSERT_EQ(connect.OpenForms.size(), 4u);
    // Setup reuses its one dialog, so two clicks list the same form twice, while the ADO entry
    // above made two forms.
    EXPECT_EQ(connect.OpenForms[2], connect.OpenForms[3]);
    struct Case {
        std::shared_ptr<vbide::CommandBarControl> control;
        const char* form;
    };
    // The controls are looked up while the list is built, before the first of these clicks.
    for (const Case& c : std::vector<Case>{
             {popup->Controls().Item("DAO code..."), "frmCodeWizardDAO"},
             {popup->Controls().Item("Find code..."), "frmCodeFindWizard"},
             {popup->Controls().Item("String to code..."), "frmStringWizard"},
             {popup->Controls().Item("Naming conventions..."), "frmNamingConvention"},
             {Entry("Toolbox", "&Favorites..."), "frmProjectFavoritesAdd"},
             {Entry("Toolbox", "&Setup..."), "frmProjectFavorites"},
             {Entry("Project Window Form Folder", "&Copy..."), "frmFormCopy"}}) {
        c.control->Execute();
        // A shown dialog is added at the end of OpenForms, so back() belongs to this click.
        EXPECT_EQ(connect.OpenForms.back()->Name(), c.form);
    }
    // "&Notepad" of each context menu reaches its own action.
    vbe.VBProjects().Add(vbide::ProjectType::StandardExe);
    // Two entries share this caption, so the outcome tells them apart: the project's one reports
    // an unsaved file, the form's one fails with error 91.
    Entry("Project Window Project", "&Notepad")->Execute();
    EXPECT_EQ(messages.errors, std::vector<std::string>{"File not saved !"});
    ExpectErrorDialog(91, true);  // no component selected
    Entry("Project Window Form Folder", "&Notepad")->Execute();
}

TEST_F(ConnectMenusTest, WindowButtonFollowsTheToolWindow) {
    ConnectAndStart();
    auto button = Popup()->Controls().Item("Window");
    // A button's State is -1 when pressed and 0 when up.
    EXPECT_EQ(button->State(), -1);
    // Hiding the window directly goes past the add-in, so the button is out of date until the
    // popup opens and its state is taken from the window again.
    toolWindow.SetVisible(false);  // closed through its own close box
    Popup()->Execute();            // opening the popup
    EXPECT_EQ(button->State(), 0);
    button->Execute();
    EXPECT_TRUE(toolWindow.Visible());
    EXPECT_EQ(button->State(), -1);
    EXPECT_TRUE(connect.IDERunning());
}

TEST_F(ConnectMenusTest, HiddenToolWindowLeavesTheButtonUp) {
    // Saved before connecting, because the startup reads it.
    registry::SaveSetting("Quorvanta", "Settings", "ShowWindow", "0");
    ConnectAndStart();
    EXPECT_EQ(Popup()->Controls().Item("Window")->State(), 0);
}

TEST_F(ConnectMenusTest, PaintingIsReleasedWhenTheStartupIsCancelled) {
    ConnectInMode(1);
    std::filesystem::remove_all(addinFolder);  // the settings database cannot be made
    // A plain file under the folder's name keeps the folder from being created again. The
    // connection was made while the folder still existed, so it is the startup that fails.
    root.Write("addin", "not a folder");
    prompts.ExpectModal("frmError", [](ui::Form& form) {
        form.Get<ui::CommandButton>("cmdClose").Click();
    });
    connect.AddinInstance_OnStartupComplete();
    // Cancel ends the startup early, and painting has to be released on that way out too. A count
    // above 0 would leave the IDE window frozen.
    EXPECT_EQ(vbe.Desktop().LockedWindow(), 0);
    EXPECT_EQ(vbe.Desktop().LockCount(), 0);
}

}  // namespace
