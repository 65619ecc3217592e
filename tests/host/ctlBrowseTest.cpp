// The browse button on a form, clicked as the user clicks it, answered through the prompts; and
// the flasher's timeline on the manual clock.
#include <string>
#include <vector>

#include "host/ctlBrowse.h"
#include "host/ctlFlasher.h"
#include "platform/ado/AdoTestSupport.h"
#include "platform/ui/Form.h"
#include "platform/ui/Image.h"
#include "platform/ui/Timer.h"
#include "platform/ui/UiTestFixture.h"
#include "support/TempFolder.h"
#include "support/VbErrors.h"

namespace {

using qv::ctlBrowse;
using qv::ctlFlasher;

// Both events go into one list, so a test checks their order as well as their number.
class ctlBrowseTest : public uitest::UiTest {
protected:
    ctlBrowseTest() {
        browse.OnClick.Connect([this] { events.push_back("Click"); });
        browse.OnFileSelected.Connect([this](std::string& name) { events.push_back("FileSelected " + name); });
        form.Show();
    }

    ui::Form form{"frmHost"};
    // Has to be declared after the form, because members are initialised in order of declaration
    // and this one is created by adding it to the form.
    ctlBrowse& browse = form.Add<ctlBrowse>("ctlBrowse1");
    std::vector<std::string> events;
};

// Actions 1 and 5 open a file dialog and 3 a folder dialog, while 0 and 7 open none and raise just
// Click. Cancelling still raises FileSelected, with an empty name, so a handler must be ready for
// an empty text. Click comes first in each case.
TEST_F(ctlBrowseTest, EachActionOpensItsDialogAndHandsOnTheResult) {
    struct Case {
        long action;
        bool chosen;
        std::vector<std::string> events;
    };
    const Case cases[] = {
        {0, true, {"Click"}},
        {1, true, {"Click", "FileSelected /p/Sample.vbp"}},
        {1, false, {"Click", "FileSelected "}},
        {3, true, {"Click", "FileSelected /p"}},
        {3, false, {"Click", "FileSelected "}},
        {5, true, {"Click", "FileSelected /p/Sample.mdb"}},
        {5, false, {"Click", "FileSelected "}},
        {7, true, {"Click"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "action " << c.action << (c.chosen ? " chosen" : " cancelled"));
        events.clear();
        browse.SetBrowseAction(c.action);
        std::optional<ui::FileDialogAnswer> file;
        if (c.chosen) file = ui::FileDialogAnswer{c.action == 1 ? "/p/Sample.vbp" : "/p/Sample.mdb", 2};
        // The answer has to be queued before the click, because the dialog is opened and answered
        // within it.
        if (c.action == 1) prompts.ExpectFileDialog("Open Project", file);
        if (c.action == 5) prompts.ExpectFileDialog("Open database", file);
        if (c.action == 3) prompts.ExpectFolder("Select a folder.", c.chosen ? std::optional<std::string>("/p") : std::nullopt);
        browse.Click();
        EXPECT_EQ(events, c.events);
        // The pressed picture must be gone once the click is complete, whether the dialog was
        // answered or cancelled.
        EXPECT_FALSE(browse.Image2.Visible());
        EXPECT_TRUE(prompts.Verify());
    }
}

TEST_F(ctlBrowseTest, TheFileDialogsAskForExistingFilesOnTheirSecondFilter) {
    struct Case {
        long action;
        std::string title, filter;
    };
    const Case cases[] = {
        {1, "Open Project", "All Files|*.*|Project Files|*.vbp;*.mak;*.vbg"},
        {5, "Open database", "All Files|*.*|Microsoft Access Databases|*.mdb"},
    };
    for (const Case& c : cases) {
        browse.SetBrowseAction(c.action);
        // Cancelling is enough here, since the test looks at the question that was asked and not
        // at the answer.
        prompts.ExpectFileDialog(c.title, std::nullopt);
        browse.Click();
        const ui::FileDialogQuestion& asked = prompts.LastFileDialog();
        EXPECT_EQ(asked.title, c.title);
        EXPECT_EQ(asked.filter, c.filter);
        // The filter index counts from 1 and the filter text holds pairs of a label and a pattern,
        // so 2 preselects the project or database files instead of all files.
        EXPECT_EQ(asked.filterIndex, 2);
        EXPECT_EQ(asked.flags, 4100);
        EXPECT_EQ(asked.fileName, "");
        EXPECT_FALSE(asked.save);
    }
}

// The first link names a database that does not exist, so opening it fails, a message appears and
// the dialog comes up again. The second one opens and is handed on. The rejected link leaves no
// trace in the events.
TEST_F(ctlBrowseTest, ANewDataLinkIsCheckedByOpeningItAndGivesItsString) {
    qvtest::TempFolder folder;
    std::string path = folder.File("Sample.db");
    adotest::CreateSampleSqlite(path);
    std::string good = "Provider=Quorvanta.SQLite;Data Source=" + path;
    browse.SetBrowseAction(6);
    prompts.ExpectDataLink("Provider=Quorvanta.SQLite;Data Source=" + folder.File("missing.db"))
        .ExpectMsgBox("Test connection failed", ui::msgbox::OK)
        .ExpectDataLink(good);
    browse.Click();
    EXPECT_EQ(events, (std::vector<std::string>{"Click", "FileSelected " + good}));

    events.clear();
    // Cancelling ends the loop without a message and reports an empty selection, as with the file
    // dialogs.
    prompts.ExpectDataLink(std::nullopt);
    browse.Click();
    EXPECT_EQ(events, (std::vector<std::string>{"Click", "FileSelected "}));
}

// The press makes Image2 visible on top of the button, so the release lands on the picture and not
// on the button. Action 5 opens a file dialog on a full click, but here the list holds Click and
// no FileSelected.
TEST_F(ctlBrowseTest, APressShowsThePressedPictureAndAReleaseOverItOpensNoDialog) {
    browse.SetBrowseAction(5);
    browse.MouseDown(2, 0, 5, 5);
    EXPECT_TRUE(browse.Image2.Visible());
    browse.Image2.MouseUp(2, 0, 5, 5);
    EXPECT_FALSE(browse.Image2.Visible());
    EXPECT_EQ(events, (std::vector<std::string>{"Click"}));
}

// The size is forced back after a move: 300 by 285 is 20 by 19 pixels at 15 units each.
TEST_F(ctlBrowseTest, TheButtonKeepsItsSize) {
    browse.Move(100, 100, 2000, 2000);
    EXPECT_EQ(browse.Width(), 300);
    EXPECT_EQ(browse.Height(), 285);
    browse.SetBrowseAction(5);
    // The default of 0 differs from the 5 that was set, so an action missing from the saved
    // properties would show.
    EXPECT_EQ(browse.Save().ReadLong("BrowseAction", 0), 5);
}

// The flasher's timers run on the event loop's clock, which moves when a test advances it, so
// ticks fall at exact times.
class ctlFlasherTest : public uitest::UiTest {
protected:
    ctlFlasherTest() { form.Show(); }

    ui::Form form{"frmHost"};
    ctlFlasher& flasher = form.Add<ctlFlasher>("ctlFlasher1");
};

// The picture starts hidden and changes over at each tick, so it shows after the first and third
// tick and is hidden after the second and fourth.
TEST_F(ctlFlasherTest, BlinksEveryIntervalAndEndsHidden) {
    flasher.FlashStart(300, 10000);
    ui::EventLoop& loop = ui::EventLoop::Instance();
    std::string shown;
    for (int i = 0; i < 4; ++i) {
        loop.Advance(std::chrono::milliseconds(300));
        shown += flasher.picFlash.Visible() ? '1' : '0';
    }
    EXPECT_EQ(shown, "1010");
    loop.Advance(std::chrono::milliseconds(8700));  // 33 ticks: shown after an odd number
    EXPECT_TRUE(flasher.picFlash.Visible());
    // This reaches 10000 ms, while the next blink would be due at 10200. The picture is therefore
    // hidden by the end of the duration and not by a tick, and both timers have to stop.
    loop.Advance(std::chrono::milliseconds(100));  // the duration is over
    EXPECT_FALSE(flasher.picFlash.Visible());
    EXPECT_FALSE(flasher.tmrFlashTime.Running());
    EXPECT_FALSE(flasher.tmrFlashDuration.Running());
}

// A zero means the value used last, or the built-in one if there was no earlier call. The fraction
// in 300.4 is rounded away, so the interval reads back as 300.
TEST_F(ctlFlasherTest, ZeroKeepsTheIntervalsOfTheCallBefore) {
    ui::EventLoop& loop = ui::EventLoop::Instance();
    flasher.FlashStart(0, 0);  // the first time: 250 and 5000
    EXPECT_EQ(flasher.tmrFlashTime.Interval(), 250);
    EXPECT_EQ(flasher.tmrFlashDuration.Interval(), 5000);
    flasher.FlashStart(300.4, 1000);
    // Ticks at 300, 600 and 900 ms leave the picture shown, and the end of the duration at 1000 ms
    // hides it.
    loop.Advance(std::chrono::milliseconds(1000));
    EXPECT_FALSE(flasher.picFlash.Visible());
    flasher.FlashStart(0, 0);
    EXPECT_EQ(flasher.tmrFlashTime.Interval(), 300);
    EXPECT_EQ(flasher.tmrFlashDuration.Interval(), 1000);
    loop.Advance(std::chrono::milliseconds(300));
    EXPECT_TRUE(flasher.picFlash.Visible());
}

// A timer takes whole milliseconds from 0 to 65535. Values outside that range raise an error for
// the blink interval as well as for the duration.
TEST_F(ctlFlasherTest, AnIntervalATimerCannotTakeRaises) {
    EXPECT_EQ(qvtest::ErrorNumberOf([&] { flasher.FlashStart(-5, 0); }), 380);
    EXPECT_EQ(qvtest::ErrorNumberOf([&] { flasher.FlashStart(300, 70000); }), 380);
}

}  // namespace
