// The status strip on its own, as tool dialogs place it.
#include "host/ctlErrorShow.h"

#include <gtest/gtest.h>

#include <chrono>

#include "platform/ui/EventLoop.h"
#include "platform/ui/Form.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/Timer.h"
#include "platform/ui/UiTestFixture.h"
#include "support/VbErrors.h"

namespace {

using qvtest::ErrorNumberOf;

// DelayOver is counted and not just flagged, so a test can tell one report from two.
class ctlErrorShowTest : public uitest::UiTest {
protected:
    ctlErrorShowTest() {
        strip.OnDelayOver.Connect([this] { ++delaysOver; });
    }
    void Advance(long milliseconds) { ui::EventLoop::Instance().Advance(std::chrono::milliseconds(milliseconds)); }

    ui::Form dialog{"frmTool"};
    qv::ctlErrorShow& strip = dialog.Add<qv::ctlErrorShow>("ctlErrorShow1");
    int delaysOver = 0;
};

TEST_F(ctlErrorShowTest, AtRestNothingShows) {
    EXPECT_FALSE(strip.lblError.Visible());
    EXPECT_FALSE(strip.imgError.Visible());
    EXPECT_EQ(strip.lblError.Caption(), "Error");
    EXPECT_NE(strip.imgErrors(0).Picture(), strip.imgErrors(1).Picture());
    EXPECT_FALSE(strip.imgErrors(0).Picture().Empty());
}

// The time is given in seconds, so 2.5 means 2500 ms. Stepping to 2499 and then one further pins
// the moment exactly. The message and its icon are hidden together with the report.
TEST_F(ctlErrorShowTest, AMessageShowsForItsTimeThenRaisesDelayOver) {
    strip.ShowError("Not found.", 1, 2.5);
    EXPECT_TRUE(strip.lblError.Visible());
    EXPECT_TRUE(strip.imgError.Visible());
    EXPECT_EQ(strip.imgError.Picture(), strip.imgErrors(1).Picture());
    Advance(2499);
    EXPECT_EQ(delaysOver, 0);
    Advance(1);
    EXPECT_EQ(delaysOver, 1);
    EXPECT_FALSE(strip.lblError.Visible());
    EXPECT_FALSE(strip.imgError.Visible());
    Advance(10000);
    EXPECT_EQ(delaysOver, 1);  // reported once
}

// Zero starts no countdown, so the text is still there after 100 seconds. Hiding it by hand raises
// DelayOver too, so a handler cannot assume that time has run out.
TEST_F(ctlErrorShowTest, ATimeOfZeroShowsUntilHideError) {
    strip.ShowError("Stays", 0, 0);
    Advance(100000);
    EXPECT_TRUE(strip.lblError.Visible());
    strip.HideError();
    EXPECT_FALSE(strip.lblError.Visible());
    EXPECT_EQ(delaysOver, 1);
}

// The arguments are checked before anything is changed, so the text, icon and interval of the
// first message survive each error. Icons are 0 or 1. A delay of 65.5355 seconds is 65535.5 ms,
// which rounds to 65536, one above the largest interval.
TEST_F(ctlErrorShowTest, BadArgumentsChangeNothing) {
    strip.ShowError("Shown", 1, 5);
    struct Case {
        int icon;
        double delay;
        long error;
    };
    for (const Case& c : std::vector<Case>{{2, 5, 340}, {-1, 5, 340}, {0, 65.5355, 380}, {0, -0.5, 380}}) {
        EXPECT_EQ(ErrorNumberOf([&] { strip.ShowError("Other", c.icon, c.delay); }), c.error) << c.icon << " " << c.delay;
        EXPECT_EQ(strip.lblError.Caption(), "Shown");
        EXPECT_EQ(strip.imgError.Picture(), strip.imgErrors(1).Picture());
        EXPECT_EQ(strip.tmrError.Interval(), 5000);
    }
}

// The height asked for is ignored and stays at 255, while the width is taken over. The label gets
// what remains after a fixed 330.
TEST_F(ctlErrorShowTest, TheStripIsAlwaysOneLineHigh) {
    strip.Move(0, 0, 9000, 2000);
    EXPECT_DOUBLE_EQ(strip.Height(), 255);
    EXPECT_DOUBLE_EQ(strip.lblError.Width(), 9000 - 330);
}

}  // namespace
