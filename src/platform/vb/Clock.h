#pragma once
// The clock that VB's Timer and Now, and the UI's timers, read. The program runs on the real
// clock; tests install a manual clock and move it by hand.
#include <chrono>

namespace vb {

class Clock {
public:
    using TimePoint = std::chrono::system_clock::time_point;
    virtual ~Clock() = default;
    virtual TimePoint Now() const = 0;
};

class RealClock : public Clock {
public:
    TimePoint Now() const override { return std::chrono::system_clock::now(); }
};

class ManualClock : public Clock {
public:
    explicit ManualClock(TimePoint start = DefaultStart()) : now_(start) {}
    TimePoint Now() const override { return now_; }
    void Advance(std::chrono::milliseconds by) { now_ += by; }
    void Set(TimePoint to) { now_ = to; }
    // 2026-01-05 09:00:00 UTC: a fixed, ordinary working-day moment for tests.
    static TimePoint DefaultStart() { return TimePoint(std::chrono::seconds(1767603600)); }

private:
    TimePoint now_;
};

// The clock in use; the real clock unless one was installed.
Clock& CurrentClock();
// Installs `clock` (not owned; nullptr restores the real clock) and returns the one it replaces.
Clock* SetClock(Clock* clock);

}  // namespace vb
