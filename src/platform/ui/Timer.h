#pragma once
// VB's Timer control: raises Timer every Interval milliseconds (0 to 65535; 0 never fires) while
// Enabled, on the event loop's clock. Starting it, or setting Interval while it is enabled,
// starts the count anew; the next tick is one interval after the tick that fired. A timer stops
// while its form is unloaded.
#include "platform/ui/Control.h"
#include "platform/ui/EventLoop.h"

namespace ui {

class Timer : public Control {
public:
    Timer();
    ~Timer() override;

    std::string TypeName() const override { return "Timer"; }
    bool HasTabIndex() const override { return false; }
    bool Rendered() const override { return false; }

    long Interval() const { return interval_; }
    // Raises 380 outside 0 to 65535.
    void SetInterval(long milliseconds);
    void SetEnabled(bool enabled) override;

    // When the timer next fires; meaningful while it runs.
    EventLoop::TimePoint Due() const { return due_; }
    bool Running() const;

    Event<> OnTimer;

protected:
    void FormLoaded() override { Restart(); }
    void FormUnloaded() override;

private:
    friend class EventLoop;
    void Restart();
    void Fire(EventLoop::TimePoint now);

    long interval_ = 0;
    EventLoop::TimePoint due_{};
};

}  // namespace ui
