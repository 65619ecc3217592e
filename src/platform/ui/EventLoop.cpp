/*
 * Runs posted actions and due timers on one shared loop, at the current time or while a manual
 * clock moves on. DoEvents calls the yield hook, then the posted actions, then the timers; Advance
 * steps between due moments without the hook. The timer list holds plain pointers, so a timer must
 * be stopped before it is destroyed.
 */
#include "platform/ui/EventLoop.h"

#include <algorithm>

#include "platform/ui/Errors.h"
#include "platform/ui/Timer.h"
#include "platform/ui/YieldHook.h"

namespace ui {

EventLoop& EventLoop::Instance() {
    static EventLoop loop;
    return loop;
}

void EventLoop::Post(std::function<void()> action) {
    posted_.push_back({nextSequence_++, std::move(action)});
}

namespace {

std::function<void()>& YieldHookSlot() {
    static std::function<void()> hook;
    return hook;
}

}  // namespace

void SetYieldHook(std::function<void()> hook) { YieldHookSlot() = std::move(hook); }

void EventLoop::DoEvents() {
    if (const std::function<void()>& hook = YieldHookSlot()) hook();
    RunPosted();
    FireDueTimers(vb::CurrentClock().Now());
}

void EventLoop::RunPosted() {
    // Fixes where this run ends: if actions 3 and 4 wait and the next number is 5, one posted by 3
    // gets 5 and stays queued.
    const std::uint64_t end = nextSequence_;
    while (!posted_.empty() && posted_.front().sequence < end) {
        std::function<void()> action = std::move(posted_.front().action);
        posted_.pop_front();
        action();
    }
}

void EventLoop::FireDueTimers(TimePoint now) {
    // Handlers may start or stop timers, so the pass walks a copy and asks Running before using
    // each pointer.
    const std::vector<Timer*> due = running_;
    for (Timer* timer : due)
        if (Running(*timer) && timer->Due() <= now) timer->Fire(now);
}

Timer* EventLoop::EarliestDue(TimePoint until) const {
    Timer* earliest = nullptr;
    for (Timer* timer : running_)
        if (timer->Due() <= until && (!earliest || timer->Due() < earliest->Due())) earliest = timer;
    return earliest;
}

void EventLoop::Advance(std::chrono::milliseconds by) {
    auto* clock = dynamic_cast<vb::ManualClock*>(&vb::CurrentClock());
    if (!clock || by.count() < 0)
        Raise(err::InvalidProcedureCall, "The clock can be advanced only by hand, forwards");
    const TimePoint target = clock->Now() + by;
    RunPosted();
    while (Timer* timer = EarliestDue(target)) {
        // A timer already late fires at the present time, so the clock is not set back.
        clock->Set(std::max(timer->Due(), clock->Now()));
        timer->Fire(clock->Now());
        RunPosted();
    }
    clock->Set(target);
}

std::optional<EventLoop::TimePoint> EventLoop::NextDue() const {
    if (Timer* timer = EarliestDue(TimePoint::max())) return timer->Due();
    return std::nullopt;
}

void EventLoop::Start(Timer& timer) {
    // Removing it first keeps each timer listed once and puts a restarted one last.
    Stop(timer);
    running_.push_back(&timer);
}

void EventLoop::Stop(Timer& timer) {
    running_.erase(std::remove(running_.begin(), running_.end(), &timer), running_.end());
}

bool EventLoop::Running(const Timer& timer) const {
    return std::find(running_.begin(), running_.end(), &timer) != running_.end();
}

void DoEvents() { EventLoop::Instance().DoEvents(); }

}  // namespace ui
