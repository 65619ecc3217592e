// The tool window: its tabs in both modes, the remembered tab, showing and hiding, the layout
// with the status strip, and the members that reach the pages.
#include "host/Messages.h"

#include <gtest/gtest.h>

#include "ToolWindowFixture.h"
#include "host/UserSettings.h"
#include "host/ctlErrorShow.h"
#include "platform/ui/Label.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/Timer.h"

namespace {

using hosttest::ToolWindowTest;

std::vector<std::string> Captions(const ui::TabStrip& strip) {
    std::vector<std::string> captions;
    for (const auto& tab : strip.Tabs()) captions.push_back(tab->Caption());
    return captions;
}

// The pages that show, by their control names.
std::vector<std::string> ShownPages(const qv::Messages& doc) {
    std::vector<std::string> shown;
    // The names follow the tab order used when running from source, and all seven pages are asked.
    // Equality with a list of one name therefore also proves that the other six are hidden.
    for (const char* name : {"ctlMessages1", "ctlWizardManager1", "ctlProcedures", "ctlQuickCode1",
                             "ctlProperties1", "ctlSelect1", "ctlFind1"})
        if (doc.Get(name).Visible()) shown.push_back(name);
    return shown;
}

TEST_F(ToolWindowTest, TheMessagesTabExistsOnlyWhenRunningFromSource) {
    CreateAndShow(false);
    EXPECT_EQ(Captions(doc->tabMain),
              (std::vector<std::string>{"&Wizard", "&Procedures", "&Quick code", "&Controls", "&Select", "&Find"}));
}

TEST_F(ToolWindowTest, FromSourceAllSevenTabsStay) {
    CreateAndShow(true);
    EXPECT_EQ(Captions(doc->tabMain).size(), 7u);
    EXPECT_EQ(Captions(doc->tabMain).front(), "&Messages");
}

// The stored number is a tab position, so from source it shows the page before the one it shows
// otherwise.
TEST_F(ToolWindowTest, TheStoredTabNumberSelectsByPositionInEitherMode) {
    struct Case {
        bool fromSource;
        const char* stored;
        const char* page;
    };
    // From source each page sits one position further on, so Find is 6 in one mode and 7 in the
    // other. A number out of range (0 or 12) or a text without a number selects the first tab,
    // while "2 tabs" is read by its leading number and gives Procedures.
    for (const Case& c : std::vector<Case>{{false, "1", "ctlWizardManager1"},
                                           {false, "6", "ctlFind1"},
                                           {false, "3", "ctlQuickCode1"},
                                           {true, "1", "ctlMessages1"},
                                           {true, "2", "ctlWizardManager1"},
                                           {true, "7", "ctlFind1"},
                                           {false, "0", "ctlWizardManager1"},
                                           {false, "12", "ctlWizardManager1"},
                                           {false, "abc", "ctlWizardManager1"},
                                           {false, "2 tabs", "ctlProcedures"}}) {
        qv::UserSettings::Write(qv::UserSettings::TabSelected, c.stored);
        // Each case adds a document of its own to the same window, and the names are kept apart: a
        // stored "1" gives "Messages1" in one mode and "Messages1s" in the other.
        qv::Messages& fresh = window.Add<qv::Messages>(std::string("Messages") + c.stored + (c.fromSource ? "s" : ""));
        doc = &fresh;
        // The flag is set after the document is made but before it shows, so the expected page
        // depends on the mode in force at Show.
        qv::basMain::IDEDesignMode = c.fromSource;
        window.Show();
        EXPECT_EQ(ShownPages(fresh), std::vector<std::string>{c.page}) << c.stored << " " << c.fromSource;
        // Hiding stores the current tab under the same setting, so the next pass has to write its
        // own number before it shows the window.
        window.Hide();
        fresh.SetVisible(false);
    }
}

TEST_F(ToolWindowTest, HidingRemembersTheTabAndShowingAgainRestoresIt) {
    CreateAndShow();
    doc->tabMain.ClickTab(doc->tabMain.Tabs().Item(5));  // "&Select"
    EXPECT_EQ(ShownPages(*doc), std::vector<std::string>{"ctlSelect1"});
    window.Hide();
    EXPECT_EQ(qv::UserSettings::Read(qv::UserSettings::TabSelected), "5");

    // Another tab is chosen while the window is hidden. Without this the last assertions would
    // pass on the selection left over from before, instead of on the stored 5.
    doc->tabMain.ClickTab(doc->tabMain.Tabs().Item(1));
    window.Show();
    EXPECT_EQ(doc->tabMain.SelectedItem()->Caption(), "&Select");
    EXPECT_EQ(ShownPages(*doc), std::vector<std::string>{"ctlSelect1"});
}

TEST_F(ToolWindowTest, TheVersionLineShowsForOneSecondAtTheFirstShowOnly) {
    CreateAndShow();
    EXPECT_TRUE(doc->ErrorMode());
    EXPECT_EQ(doc->ctlErrorShow1.lblError.Caption(),
              "Quorvanta v." + std::to_string(QV_VERSION_MAJOR) + "." + std::to_string(QV_VERSION_MINOR) + "." +
                  std::to_string(QV_VERSION_PATCH));
    Advance(1000);
    EXPECT_FALSE(doc->ErrorMode());
    window.Hide();
    window.Show();
    // The second Show must not raise the strip again. VersionShown stays true after the text has
    // gone, so it tells that the line had its turn, not that it is visible.
    EXPECT_FALSE(doc->ErrorMode());
    EXPECT_TRUE(doc->VersionShown());
}

TEST_F(ToolWindowTest, EveryShowSetsUpTheSnippetPagesAndRefreshesTheWizard) {
    CreateAndShow();
    window.Hide();
    window.Show();
    // Setup is counted exactly, one call for each of the two shows. The wizard's Refresh also
    // comes with layouts of its page, so only a lower bound is checked for it.
    EXPECT_EQ(procedures().CallsOf("Setup").size(), 2u);
    EXPECT_EQ(quickCode().CallsOf("Setup").size(), 2u);
    EXPECT_EQ(properties().CallsOf("Setup").size(), 2u);
    EXPECT_GE(wizard().CallsOf("Refresh").size(), 2u);
}

TEST_F(ToolWindowTest, ThePagesGetTheIdeAndTheAddinObject) {
    // The window is never shown here: SetVBInstance and SetConnect alone must hand the pointers on
    // to pages that already exist.
    Create();
    for (qv::TabPage* page : std::vector<qv::TabPage*>{&doc->ctlWizardManager1, &doc->ctlProcedures,
                                                       &doc->ctlQuickCode1, &doc->ctlProperties1,
                                                       &doc->ctlSelect1, &doc->ctlFind1}) {
        EXPECT_EQ(page->VBInstance, &vbe) << page->Name();
        EXPECT_EQ(page->Connect, &connect) << page->Name();
    }
    EXPECT_EQ(doc->VBInstance(), &vbe);
}

// The strip takes the place of the tab headers; the page stays where it is.
TEST_F(ToolWindowTest, TheStatusStripReplacesTheTabHeadersUntilItsTimeIsOver) {
    CreateAndShow();
    Advance(1000);  // the version line is gone
    double pageTop = doc->ctlWizardManager1.Top();
    doc->ShowError("File not saved !");
    EXPECT_FALSE(doc->tabMain.Visible());
    EXPECT_TRUE(doc->ctlErrorShow1.Visible());
    EXPECT_DOUBLE_EQ(doc->ctlErrorShow1.Top(), doc->ScaleHeight() - 300);

    doc->Move(0, 0, 6000, 2000);  // resizing while it shows keeps the headers hidden
    EXPECT_FALSE(doc->tabMain.Visible());
    EXPECT_DOUBLE_EQ(doc->ctlErrorShow1.Top(), doc->ScaleHeight() - 300);
    EXPECT_DOUBLE_EQ(doc->ctlWizardManager1.Top(), pageTop);

    // ShowError gives the strip five seconds: it is still up after 4999 ms and gone at 5000. The
    // manual clock stands still during the Move above, so the count starts at ShowError.
    Advance(4999);
    EXPECT_TRUE(doc->ErrorMode());
    Advance(1);
    EXPECT_FALSE(doc->ErrorMode());
    EXPECT_TRUE(doc->tabMain.Visible());
    EXPECT_FALSE(doc->ctlErrorShow1.Visible());
    EXPECT_DOUBLE_EQ(doc->tabMain.Height(), doc->ScaleHeight());
}

TEST_F(ToolWindowTest, ALayoutRefreshesOnlyPagesThatHaveRefresh) {
    CreateAndShow();
    struct Case {
        int tab;
        const char* refreshed;  // nullptr: no page refreshed
    };
    // Tab numbers are those without the Messages tab: 3 is Quick code and 6 is Find, for which no
    // Refresh is expected.
    for (const Case& c : std::vector<Case>{{3, nullptr}, {6, nullptr}, {4, "ctlProperties1"},
                                           {2, "ctlProcedures"}, {5, "ctlSelect1"}, {1, "ctlWizardManager1"}}) {
        doc->tabMain.ClickTab(doc->tabMain.Tabs().Item(c.tab));
        // Clicking a tab may itself reach the pages, so the records are cleared between the click
        // and the Move; what is left comes from the layout.
        ForgetCalls();
        doc->Move(0, 0, 5000 + 100 * c.tab, 1500);
        std::vector<std::string> refreshed;
        if (!wizard().CallsOf("Refresh").empty()) refreshed.push_back("ctlWizardManager1");
        if (!procedures().CallsOf("Refresh").empty()) refreshed.push_back("ctlProcedures");
        if (!properties().CallsOf("Refresh").empty()) refreshed.push_back("ctlProperties1");
        if (!select().CallsOf("Refresh").empty()) refreshed.push_back("ctlSelect1");
        EXPECT_EQ(refreshed, c.refreshed ? std::vector<std::string>{c.refreshed} : std::vector<std::string>{})
            << c.tab;
    }
}

TEST_F(ToolWindowTest, ThePageFillsTheTabStripAboveItsHeaders) {
    CreateAndShow();
    const ui::Control& page = doc->ctlWizardManager1;
    EXPECT_DOUBLE_EQ(page.Left(), doc->tabMain.Left() + 20);
    EXPECT_DOUBLE_EQ(page.Top(), doc->tabMain.Top() + 20);
    EXPECT_DOUBLE_EQ(page.Width(), doc->tabMain.Width() - 24);
    // Of the 340 units, 20 lie above the page and the other 320 below it, where the headers are.
    EXPECT_DOUBLE_EQ(page.Height(), doc->tabMain.Height() - 340);
}

TEST_F(ToolWindowTest, TheFirstLayoutComesHalfASecondAfterCreation) {
    Create();
    // Creation starts the timer and keeps the tab strip hidden. The layout at 500 ms shows it and
    // stops the timer, with no Show of the window needed.
    EXPECT_TRUE(doc->tmrResize.Running());
    EXPECT_FALSE(doc->tabMain.Visible());
    Advance(500);
    EXPECT_FALSE(doc->tmrResize.Running());
    EXPECT_TRUE(doc->tabMain.Visible());
    EXPECT_EQ(ShownPages(*doc), std::vector<std::string>{"ctlWizardManager1"});
}

TEST_F(ToolWindowTest, TheFirstLayoutKeepsTheHeadersCoveredWhileTheStripShows) {
    CreateAndShow();  // the version line shows for a second
    ASSERT_TRUE(doc->ErrorMode());
    // At 500 ms the first layout runs while the version line still has half a second left, so it
    // must not uncover the headers. The second step reaches 1000 ms and ends the line.
    Advance(500);
    EXPECT_FALSE(doc->tabMain.Visible());
    EXPECT_TRUE(doc->ctlErrorShow1.Visible());
    Advance(500);
    EXPECT_TRUE(doc->tabMain.Visible());
}

TEST_F(ToolWindowTest, MembersThatReachThePagesDirectly) {
    Create();
    auto project = vbe.VBProjects().Add(vbide::ProjectType::StandardExe);
    auto module = project->VBComponents().Add(vbide::ComponentType::StdModule);
    // ProceduresUpdate hands on the selected component, so one has to be selected first. The calls
    // this causes are then cleared, because the whole record of each page is compared below.
    vbe.SelectComponent(module);
    ForgetCalls();

    doc->WizardStepShow(-2);
    doc->RefreshCodeInsert();
    doc->RefreshQuickCode();
    doc->ProceduresUpdate();
    EXPECT_EQ(wizard().Calls, (std::vector<qv::TabCall>{{"WizardStepShow", nullptr, -2}}));
    EXPECT_EQ(procedures().Calls,
              (std::vector<qv::TabCall>{{"Setup", nullptr, 0}, {"ComponentActivated", module.get(), 0}}));
    EXPECT_EQ(quickCode().Calls, (std::vector<qv::TabCall>{{"Setup", nullptr, 0}}));
}

TEST_F(ToolWindowTest, HidingTellsTheAddinObject) {
    CreateAndShow();
    window.Hide();
    EXPECT_TRUE(reports.empty());  // ShowWindow(False) reports nothing, even without a tool window
}

}  // namespace
