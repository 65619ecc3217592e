#pragma once
// The one UI thread's event loop: actions posted to run later, and the timers of every form.
//
// `DoEvents` runs what is pending at the moment it is called: first the posted actions (those
// posted while it runs wait for the next call), then every timer that is due on the current
// clock (vb::CurrentClock), each once however late it is, as window timers coalesce. A handler
// that calls DoEvents may see its own event raised again inside it, as in VB.
//
// With a vb::ManualClock installed, `Advance` moves time on by hand: each timer fires at the
// moment it falls due, in the order of those moments (timers due at the same moment in the order
// they were started), and the posted actions run after each tick. The program's host drives the
// loop in real time: it runs DoEvents and sleeps until `NextDue`.
#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <vector>

#include "platform/vb/Clock.h"

namespace ui {

class Timer;

class EventLoop {
public:
    using TimePoint = vb::Clock::TimePoint;

    static EventLoop& Instance();

    void Post(std::function<void()> action);
    void DoEvents();
    // Raises 5 when the current clock is not a manual clock or `by` is negative.
    void Advance(std::chrono::milliseconds by);

    bool HasPending() const { return !posted_.empty(); }
    // The moment the next running timer falls due; none when no timer runs.
    std::optional<TimePoint> NextDue() const;
    // Drops every posted action (a test's clean start). Running timers stay.
    void DropPending() { posted_.clear(); }

private:
    friend class Timer;
    struct Posted {
        std::uint64_t sequence;
        std::function<void()> action;
    };

    void Start(Timer& timer);
    void Stop(Timer& timer);
    bool Running(const Timer& timer) const;
    void RunPosted();
    void FireDueTimers(TimePoint now);
    Timer* EarliestDue(TimePoint until) const;

    std::deque<Posted> posted_;
    std::uint64_t nextSequence_ = 0;
    std::vector<Timer*> running_;  // in the order they were started
};

// VB's DoEvents: EventLoop::Instance().DoEvents().
void DoEvents();

}  // namespace ui
