// DoEvents, re-entrance through it, and timers on the manual clock.
#include <chrono>
#include <string>
#include <vector>

#include "UiTestFixture.h"
#include "platform/ui/Form.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/Timer.h"
#include "platform/vb/Error.h"

namespace {

using namespace std::chrono_literals;
using uitest::UiTest;

// Exercises work posted to the event loop, and timers driven mostly by a clock that moves when the
// test tells it to. DoEvents handles what is pending at the current time, while EventLoop::Advance
// moves the clock and fires the timers that fall due on the way, so ticks can be checked against
// exact milliseconds. The loop is shared through Instance() and the clock comes from the fixture;
// elapsed times are measured from a start taken before the timers exist.
long MillisecondsSince(vb::Clock::TimePoint start) {
    return static_cast<long>(
        std::chrono::duration_cast<std::chrono::milliseconds>(vb::CurrentClock().Now() - start)
            .count());
}

TEST_F(UiTest, DoEventsRunsWhatIsPendingOnlyOnce) {
    std::vector<std::string> ran;
    auto& loop = ui::EventLoop::Instance();
    loop.Post([&] {
        ran.push_back("first");
        loop.Post([&] { ran.push_back("posted while running"); });
    });
    loop.Post([&] { ran.push_back("second"); });
    ui::DoEvents();
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "second"}));
    // The nested post had to wait for this second call, so a handler that posts more work cannot
    // keep one DoEvents from returning.
    ui::DoEvents();
    EXPECT_EQ(ran.back(), "posted while running");
    EXPECT_FALSE(loop.HasPending());
}

TEST_F(UiTest, AHandlerThatCallsDoEventsIsReenteredByThePendingClick) {
    ui::Form form("frmList");
    auto& list = form.Add<ui::ListBox>("lstItems");
    for (const char* item : {"a", "b", "c"}) list.AddItem(item);
    std::vector<std::string> trace;
    int depth = 0;
    list.OnClick.Connect([&] {
        ++depth;
        trace.push_back("enter " + std::to_string(list.ListIndex()) + " depth " +
                        std::to_string(depth));
        // Without this guard the nested click would post another click in turn and the recursion
        // would not end.
        if (depth == 1) {
            // The user clicks another entry while the handler yields.
            ui::EventLoop::Instance().Post([&] { list.ClickItem(2); });
            ui::DoEvents();
        }
        trace.push_back("leave depth " + std::to_string(depth));
        --depth;
    });
    list.SetListIndex(0);
    // The nested handler runs to its end between the outer one's "enter" and "leave", so the outer
    // handler resumes with ListIndex already at 2.
    EXPECT_EQ(trace, (std::vector<std::string>{"enter 0 depth 1", "enter 2 depth 2",
                                               "leave depth 2", "leave depth 1"}));
    EXPECT_EQ(list.ListIndex(), 2);
}

struct TimerCase {
    const char* name;
    std::vector<long> intervals;  // one timer each, started in this order
    long advance;
    std::vector<std::string> ticks;  // "timer@ms"
};

class TimerTicks : public UiTest, public ::testing::WithParamInterface<TimerCase> {};

TEST_P(TimerTicks, FireInTheOrderTheyFallDue) {
    const auto start = clock.Now();
    ui::Form form("frmTimers");
    std::vector<std::string> ticks;
    for (size_t i = 0; i < GetParam().intervals.size(); ++i) {
        auto& timer = form.AddElement<ui::Timer>("tmr", static_cast<int>(i));
        // The form owns the timer, so the captured reference stays good after the loop iteration
        // ends.
        timer.OnTimer.Connect([&ticks, &timer, start] {
            ticks.push_back(std::to_string(timer.Index()) + "@" +
                            std::to_string(MillisecondsSince(start)));
        });
        timer.SetInterval(GetParam().intervals[i]);
    }
    ui::EventLoop::Instance().Advance(std::chrono::milliseconds(GetParam().advance));
    EXPECT_EQ(ticks, GetParam().ticks);
    EXPECT_EQ(MillisecondsSince(start), GetParam().advance);
}

// A tick due exactly at the end of the advance counts: 250 ms fires at 1000 but not within 249. At
// 600 both interleaved timers are due, and timer 0, started first, ticks first.
INSTANTIATE_TEST_SUITE_P(
    ManualClock, TimerTicks,
    ::testing::Values(TimerCase{"OneTimer", {250}, 1000, {"0@250", "0@500", "0@750", "0@1000"}},
                      TimerCase{"NotYetDue", {250}, 249, {}},
                      TimerCase{"IntervalZeroNeverFires", {0}, 5000, {}},
                      TimerCase{"TwoTimersInterleave",
                                {300, 200},
                                600,
                                {"1@200", "0@300", "1@400", "0@600", "1@600"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UiTest, RestartingATimerOnEachEventCoalescesABurstIntoOneTick) {
    ui::Form form("frmCoalesce");
    auto& timer = form.Add<ui::Timer>("tmrComponents");
    // Switched off first, so that setting the interval does not start a count yet.
    timer.SetEnabled(false);
    timer.SetInterval(250);
    int ticks = 0;
    timer.OnTimer.Connect([&] {
        ++ticks;
        timer.SetEnabled(false);
    });
    auto& loop = ui::EventLoop::Instance();
    for (int event = 0; event < 5; ++event) {
        // Off and on again restarts the count. The last restart is at 400 ms, so the tick is due
        // at 650: none by 500, one after the further 150.
        timer.SetEnabled(false);
        timer.SetEnabled(true);
        loop.Advance(100ms);
    }
    EXPECT_EQ(ticks, 0);
    loop.Advance(150ms);
    EXPECT_EQ(ticks, 1);
    loop.Advance(1000ms);
    EXPECT_EQ(ticks, 1);
}

TEST_F(UiTest, SettingTheIntervalStartsTheCountAnew) {
    ui::Form form("frmTimer");
    auto& timer = form.Add<ui::Timer>("tmr");
    int ticks = 0;
    timer.OnTimer.Connect([&] { ++ticks; });
    timer.SetInterval(300);
    auto& loop = ui::EventLoop::Instance();
    loop.Advance(200ms);
    // Even the same value restarts the count: set at 200 ms, it falls due at 500 and not at 300.
    timer.SetInterval(300);
    loop.Advance(200ms);
    EXPECT_EQ(ticks, 0);
    loop.Advance(100ms);
    EXPECT_EQ(ticks, 1);
}

TEST_F(UiTest, DoEventsFiresALateTimerOnce) {
    ui::Form form("frmTimer");
    auto& timer = form.Add<ui::Timer>("tmr");
    int ticks = 0;
    timer.OnTimer.Connect([&] { ++ticks; });
    timer.SetInterval(100);
    clock.Advance(1000ms);  // time passes without the loop running
    ui::DoEvents();
    // Ten intervals have passed, yet there is one tick, and the next is due 100 ms from now
    // instead of catching up.
    EXPECT_EQ(ticks, 1);
    ASSERT_TRUE(ui::EventLoop::Instance().NextDue());
    EXPECT_EQ(*ui::EventLoop::Instance().NextDue(), clock.Now() + 100ms);
}

TEST_F(UiTest, ATimerStopsWhileItsFormIsUnloaded) {
    ui::Form form("frmTimer");
    auto& timer = form.Add<ui::Timer>("tmr");
    int ticks = 0;
    timer.OnTimer.Connect([&] { ++ticks; });
    form.Load();
    timer.SetInterval(100);
    form.Unload();
    ui::EventLoop::Instance().Advance(500ms);
    EXPECT_EQ(ticks, 0);
    // The interval survives the unload, and a full 100 ms is counted from the reload.
    form.Load();
    ui::EventLoop::Instance().Advance(100ms);
    EXPECT_EQ(ticks, 1);
}

TEST_F(UiTest, AdvanceNeedsTheManualClock) {
    vb::RealClock real;
    // The previous clock is put back below, because the local one dies with this test.
    vb::Clock* previous = vb::SetClock(&real);
    EXPECT_THROW(ui::EventLoop::Instance().Advance(10ms), vb::Error);
    vb::SetClock(previous);
}

}  // namespace
