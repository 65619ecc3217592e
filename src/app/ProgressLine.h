#pragma once
// One line of the terminal that mirrors the tool window's progress while a command runs: the
// status strip's text, the progress bar's count and a bar, redrawn in place ("\r", the line
// cleared to its end) at most ten times a second, and erased when the command ends. Texts are in
// the ANSI code page (one byte, one column) and written as UTF-8.
#include <chrono>
#include <ostream>
#include <string>

#include "platform/vb/Clock.h"

namespace app {

struct ProgressState {
    std::string status;  // the status strip's text; "" when it shows none
    bool bar = false;    // the progress bar is shown
    long value = 0;
    long maximum = 0;

    bool Empty() const { return status.empty() && !bar; }
    bool operator==(const ProgressState&) const = default;
};

class ProgressLine {
public:
    static constexpr std::chrono::milliseconds Interval{100};

    ProgressLine(std::ostream& out, size_t width) : out_(out), width_(width) {}

    // The text of the line for `state` in `width` columns (at most width - 1 characters, so that
    // the terminal never wraps it): the status, then "value/maximum [####....]" when the bar shows.
    static std::string Render(const ProgressState& state, size_t width);

    // Draws `state` when it differs from the one drawn and the last drawing is at least
    // `Interval` old at `now`; an empty state erases the line.
    void Show(const ProgressState& state, vb::Clock::TimePoint now);
    // Erases the line when one is drawn.
    void Clear();
    bool Drawn() const { return drawn_; }

private:
    std::ostream& out_;
    size_t width_;
    bool drawn_ = false;
    ProgressState shown_;
    vb::Clock::TimePoint last_{};
    bool everDrawn_ = false;
};

}  // namespace app
