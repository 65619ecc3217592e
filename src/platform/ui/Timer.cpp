/*
 * Keeps a timer registered with the shared event loop only while it is enabled and its interval is
 * not 0. Interval and enabled changes go through Restart, which begins a full new wait.
 */
#include "platform/ui/Timer.h"

#include "platform/ui/Errors.h"

namespace ui {

Timer::Timer() { SetDefaultSize(420, 420); }

Timer::~Timer() { EventLoop::Instance().Stop(*this); }

void Timer::SetInterval(long milliseconds) {
    if (milliseconds < 0 || milliseconds > 65535) Raise(err::InvalidPropertyValue);
    interval_ = milliseconds;
    Restart();
}

void Timer::SetEnabled(bool enabled) {
    // Setting the same state again must not restart the wait in progress.
    if (enabled == Enabled()) return;
    Control::SetEnabled(enabled);
    Restart();
}

bool Timer::Running() const { return EventLoop::Instance().Running(*this); }

void Timer::FormUnloaded() { EventLoop::Instance().Stop(*this); }

void Timer::Restart() {
    EventLoop& loop = EventLoop::Instance();
    if (!Enabled() || interval_ == 0) {
        loop.Stop(*this);
        return;
    }
    due_ = vb::CurrentClock().Now() + std::chrono::milliseconds(interval_);
    loop.Start(*this);
}

void Timer::Fire(EventLoop::TimePoint now) {
    // Set before the event, so a handler that changes the interval has the last word.
    due_ = now + std::chrono::milliseconds(interval_);
    OnTimer();
}

}  // namespace ui
