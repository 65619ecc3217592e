// The tool window's output services: status strip, log, counters and progress bar.
#include <gtest/gtest.h>

#include "ToolWindowFixture.h"
#include "host/NamingMessages.h"
#include "host/ctlErrorShow.h"
#include "host/ctlMessages.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/ProgressBar.h"
#include "support/VbErrors.h"

namespace {

using hosttest::ToolWindowTest;
using qvtest::ErrorNumberOf;

// Checks what the tool window shows to its user: timed messages in the status strip, the log list,
// the counters and the progress bar. Information and errors share one strip, one label and one
// timer, so a new message takes over from the one on show, and they differ by picture: index 0 for
// errors, 1 for information. Invalid times and progress values are raised to the caller as error
// 380, which the tests read with ErrorNumberOf.
TEST_F(ToolWindowTest, ShowInfoUsesTheInformationPictureForItsTime) {
    Create();
    qv::ctlErrorShow& strip = doc->ctlErrorShow1;
    doc->ShowInfo("Deleted !");
    EXPECT_EQ(strip.lblError.Caption(), "Deleted !");
    EXPECT_EQ(strip.imgError.Picture(), strip.imgErrors(1).Picture());
    // Without a time argument the message stays for 5 seconds, so it is still there at 4999 ms and
    // gone at 5000.
    Advance(4999);
    EXPECT_TRUE(strip.lblError.Visible());
    Advance(1);
    EXPECT_FALSE(strip.lblError.Visible());

    doc->ShowInfo("Not found.", 1);
    Advance(1000);
    EXPECT_FALSE(strip.lblError.Visible());
}

TEST_F(ToolWindowTest, AnErrorReplacesAShownInformationAndStartsItsTimeAnew) {
    Create();
    qv::ctlErrorShow& strip = doc->ctlErrorShow1;
    doc->ShowInfo("Deleted !");
    Advance(3000);
    doc->ShowError("File not saved !");
    EXPECT_EQ(strip.lblError.Caption(), "File not saved !");
    EXPECT_EQ(strip.imgError.Picture(), strip.imgErrors(0).Picture());
    // This is 7999 ms after the information appeared. Had its timer kept running, the strip would
    // have been emptied at 5000, in the middle of the error's own time.
    Advance(4999);
    EXPECT_TRUE(doc->ErrorMode());
    Advance(1);
    EXPECT_FALSE(doc->ErrorMode());
}

TEST_F(ToolWindowTest, AStatusTimeOutOfRangeIsRefusedBeforeAnythingShows) {
    Create();
    // The limit is 65535 ms: 65.535 seconds is accepted further down, and 65.536, one millisecond
    // more, is refused. The range has to be checked before the strip is touched, or a refused
    // message would stay up with no timer to hide it.
    for (double seconds : {65.536, -1.0, 1e12}) {
        EXPECT_EQ(ErrorNumberOf([&] { doc->ShowInfo("Too long", seconds); }), 380) << seconds;
        EXPECT_FALSE(doc->ErrorMode()) << seconds;
        EXPECT_FALSE(doc->ctlErrorShow1.lblError.Visible()) << seconds;
    }
    doc->ShowInfo("Longest", 65.535);
    EXPECT_TRUE(doc->ErrorMode());
}

TEST_F(ToolWindowTest, ClickingALogLineShowsItAsAnError) {
    Create();
    doc->AddItem("first");
    doc->AddItem("second");
    // The newest line is at index 0, so index 1 is the older "first".
    doc->ctlMessages1.lstMessages.ClickItem(1);
    EXPECT_EQ(doc->ctlErrorShow1.lblError.Caption(), "first");
    EXPECT_EQ(doc->ctlErrorShow1.imgError.Picture(), doc->ctlErrorShow1.imgErrors(0).Picture());
    Advance(5000);
    EXPECT_FALSE(doc->ErrorMode());
}

TEST_F(ToolWindowTest, ThePropertiesPageErrorTextGoesToTheStrip) {
    Create();
    doc->ctlProperties1.OnErrorMessage("12 SetValue: Invalid property value");
    EXPECT_EQ(doc->ctlErrorShow1.lblError.Caption(), "12 SetValue: Invalid property value");
    EXPECT_TRUE(doc->ErrorMode());
}

TEST_F(ToolWindowTest, TheLogShowsTheNewestLineFirst) {
    Create();
    doc->AddItem("a");
    doc->AddItem("b");
    ui::ListBox& log = doc->ctlMessages1.lstMessages;
    EXPECT_EQ(log.List(0), "b");
    EXPECT_EQ(log.List(1), "a");
    // FirstItem() empties the log before adding its line, which is why one line is left and not
    // three.
    doc->FirstItem("only");
    EXPECT_EQ(log.ListCount(), 1);
    EXPECT_EQ(log.List(0), "only");
    doc->Clear();
    EXPECT_EQ(log.ListCount(), 0);
}

TEST_F(ToolWindowTest, TheLogKeepsTheNewestLinesOnly) {
    Create();
    for (int line = 1; line <= qv::ctlMessages::MaxLines + 2; ++line) doc->AddItem("line " + std::to_string(line));
    ui::ListBox& log = doc->ctlMessages1.lstMessages;
    EXPECT_EQ(log.ListCount(), qv::ctlMessages::MaxLines);
    EXPECT_EQ(log.List(0), "line " + std::to_string(qv::ctlMessages::MaxLines + 2));
    EXPECT_EQ(log.List(log.ListCount() - 1), "line 3");
}

TEST_F(ToolWindowTest, CountersAreAddressedByTheirTooltip) {
    Create();
    doc->ValueIncrement("Keystrokes saved", "3");
    // Amounts arrive as text but are added as numbers: 3 and 3 show "6", not "33".
    doc->ValueIncrement("Keystrokes saved", "3");
    doc->ValueSet("Calls to MenuHook", "17");
    doc->ValueSet("keystrokes saved", "99");  // no counter's tooltip: letter case counts
    EXPECT_EQ(doc->ctlMessages1.lblStats(1).Caption(), "6");
    EXPECT_EQ(doc->ctlMessages1.lblStats(0).Caption(), "17");
    // Just the leading number of the text counts: 17 plus 2.5 gives 19.5.
    doc->ValueIncrement("Calls to MenuHook", "2.5 more");
    EXPECT_EQ(doc->ctlMessages1.lblStats(0).Caption(), "19.5");
}

TEST_F(ToolWindowTest, TheProgressBarRunsAlongTheBottomEdge) {
    Create();
    doc->StatusSetup(10);
    EXPECT_TRUE(doc->barStatus.Visible());
    // The position is derived from the window's inner height, 80 units above its lower edge, and
    // the width spans the whole window.
    EXPECT_DOUBLE_EQ(doc->barStatus.Top(), doc->ScaleHeight() - 80);
    EXPECT_DOUBLE_EQ(doc->barStatus.Width(), doc->ScaleWidth());
    doc->StatusShow(10);
    EXPECT_DOUBLE_EQ(doc->barStatus.Value(), 10);
    // The maximum itself is a valid value, as the 10 above shows; 11 and -1 lie just outside the
    // range 0 to 10.
    EXPECT_EQ(ErrorNumberOf([&] { doc->StatusShow(11); }), 380);
    EXPECT_EQ(ErrorNumberOf([&] { doc->StatusShow(-1); }), 380);
    doc->StatusStop();
    EXPECT_FALSE(doc->barStatus.Visible());
    EXPECT_EQ(ErrorNumberOf([&] { doc->StatusSetup(0); }), 380);
    EXPECT_TRUE(reports.empty());  // errors reach the caller, not the report
}

TEST_F(ToolWindowTest, AProgressMaximumOfZeroOrLessIsRefusedBeforeTheBarShows) {
    Create();
    for (long maximum : {0L, -5L}) {
        // A refused maximum must leave the bar hidden, so the check has to come before the bar is
        // made visible.
        EXPECT_EQ(ErrorNumberOf([&] { doc->StatusSetup(maximum); }), 380) << maximum;
        EXPECT_FALSE(doc->barStatus.Visible()) << maximum;
    }
}

TEST_F(ToolWindowTest, TheNamingMessagesReachTheWindow) {
    Create();
    // These free functions are not given a window. They have to find the one that Create() set up,
    // without further wiring in the test.
    qv::NamingAddItem("naming line");
    qv::NamingShowError("naming error");
    EXPECT_EQ(doc->ctlMessages1.lstMessages.List(0), "naming line");
    EXPECT_EQ(doc->ctlErrorShow1.lblError.Caption(), "naming error");
}

}  // namespace
