// The terminal line that mirrors the tool window's progress.
#include "app/ProgressLine.h"
#include "app/WriteHook.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

using app::ProgressLine;
using app::ProgressState;

// Each case gives a state, a width and the exact line expected. In 30 columns the status is cut to
// "Searching the" and the bar shrinks to 9 cells, where 3/4 fills 6, as 6.75 is rounded down. In
// 10 columns the bar goes and the count stays whole.
TEST(ProgressLineTest, RenderingFitsTheStatusTheCountAndTheBarInTheWidth) {
    struct Case {
        ProgressState state;
        size_t width;
        std::string line;
    };
    for (const Case& c : std::vector<Case>{
             {{"Searching...", true, 5, 20}, 80, "Searching... 5/20 [#####...............]"},
             {{"", true, 20, 20}, 80, "20/20 [####################]"},
             {{"", true, 0, 7}, 80, "0/7 [....................]"},
             {{"Deleted !", false, 0, 0}, 80, "Deleted !"},
             {{"Searching the whole project", true, 3, 4}, 30, "Searching the 3/4 [######...]"},
             {{"Searching", true, 3, 4}, 10, "Searc 3/4"},
             {{"A long status text", false, 0, 0}, 10, "A long st"},
             {{"", false, 0, 0}, 80, ""},
         }) {
        std::string line = ProgressLine::Render(c.state, c.width);
        EXPECT_EQ(line, c.line) << c.state.status << " in " << c.width;
        // Strictly less: one column stays free, since a full row can wrap on a terminal and "\r"
        // would then return to the wrong row.
        EXPECT_LT(line.size(), c.width);
    }
}

TEST(ProgressLineTest, RedrawsInPlaceAtMostTenTimesASecondAndErasesAtTheEnd) {
    vb::ManualClock clock;
    std::ostringstream out;
    ProgressLine line(out, 80);
    line.Show({"", true, 1, 10}, clock.Now());
    EXPECT_EQ(out.str(), "\r\x1b[K1/10 [##..................]");
    out.str("");
    // Values 2, 3 and 4 come 30, 60 and 90 ms after the first drawing and are skipped; 5, at 120
    // ms, is drawn.
    for (long value = 2; value <= 5; ++value) {
        clock.Advance(std::chrono::milliseconds(30));
        line.Show({"", true, value, 10}, clock.Now());
    }
    EXPECT_EQ(out.str(), "\r\x1b[K5/10 [##########..........]") << "one drawing in the 120 ms";
    out.str("");
    // Long enough that the rate limit cannot be why the next call draws nothing.
    clock.Advance(std::chrono::milliseconds(200));
    line.Show({"", true, 5, 10}, clock.Now());
    EXPECT_EQ(out.str(), "") << "nothing changed since";
    line.Clear();
    EXPECT_EQ(out.str(), "\r\x1b[K");
    EXPECT_FALSE(line.Drawn());
    out.str("");
    line.Clear();
    EXPECT_EQ(out.str(), "") << "nothing left to erase";
}

// Output written while the line is drawn (a dialog printed as a command waits) erases the line
// first, so it starts on a clean line; with nothing drawn, nothing is erased.
TEST(ProgressLineTest, OtherOutputErasesTheDrawnLineFirst) {
    std::ostringstream terminal;
    ProgressLine progress(terminal, 80);
    // The hook and the progress line write to the same buffer, so the final string shows their
    // order. Clear writes to the terminal directly, not through the hook.
    app::WriteHook hook(*terminal.rdbuf(), [&] { progress.Clear(); });
    std::ostream out(&hook);
    progress.Show({"", true, 1, 4}, vb::Clock::TimePoint{});
    out << "Form frmError \"Error\"\n";
    // By now nothing is drawn, so only the first write is preceded by an erase.
    out << "   Label lblHeader\n";
    EXPECT_EQ(terminal.str(), "\r\x1b[K1/4 [#####...............]\r\x1b[KForm frmError \"Error\"\n   Label lblHeader\n");
}

}  // namespace
