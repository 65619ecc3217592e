/*
 * Draws progress as a single terminal line that each new drawing replaces. `Show` decides whether
 * a state is worth drawing, `Render` lays out its text without touching the stream, and `Clear`
 * erases the line and forgets the state shown.
 */
#include "app/ProgressLine.h"

#include <algorithm>

#include "platform/vb/CodePage.h"

namespace app {

namespace {

constexpr size_t BarWidth = 20;
constexpr const char* EraseLine = "\r\x1b[K";

std::string Bar(long value, long maximum, size_t width) {
    // Without a positive maximum there is no range to clamp to and nothing to divide by, so the
    // bar stays empty.
    if (maximum <= 0) return "[" + std::string(width, '.') + "]";
    long clamped = std::clamp(value, 0L, maximum);
    // The division rounds down: 7 of 20 in a width of 10 fills 3 places, and the bar is full only
    // once the maximum is reached.
    size_t filled = static_cast<size_t>(clamped * static_cast<long>(width) / maximum);
    return "[" + std::string(filled, '#') + std::string(width - filled, '.') + "]";
}

}  // namespace

std::string ProgressLine::Render(const ProgressState& state, size_t width) {
    const size_t room = width > 0 ? width - 1 : 0;
    std::string count;
    if (state.bar) {
        count = std::to_string(state.value) + "/" + std::to_string(state.maximum);
        // The bar gets at most a third of the room: 39 columns give it 13, and under 12 it is left
        // out.
        size_t barWidth = std::min(BarWidth, room / 3);
        if (barWidth >= 4) count += " " + Bar(state.value, state.maximum, barWidth);
    }
    if (count.size() > room) count.resize(room);
    if (count.empty()) return state.status.substr(0, room);
    // The status takes what the count leaves, with a blank between them.
    size_t statusRoom = room > count.size() + 1 ? room - count.size() - 1 : 0;
    std::string status = state.status.substr(0, statusRoom);
    return status.empty() ? count : status + " " + count;
}

void ProgressLine::Show(const ProgressState& state, vb::Clock::TimePoint now) {
    if (state == shown_) return;
    // A state skipped here is not recorded in `shown_`, so a later call with it can still draw it.
    if (everDrawn_ && now - last_ < Interval) return;
    if (state.Empty()) {
        Clear();
    } else {
        // The text is cut to width before the conversion, while one byte is one column, so no
        // UTF-8 sequence is split.
        out_ << EraseLine << vb::AnsiToUtf8(Render(state, width_)) << std::flush;
        drawn_ = true;
    }
    shown_ = state;
    last_ = now;
    everDrawn_ = true;
}

void ProgressLine::Clear() {
    if (drawn_) out_ << EraseLine << std::flush;
    drawn_ = false;
    // Forgetting the state lets the same one be drawn again after the erase.
    shown_ = ProgressState{};
}

}  // namespace app
