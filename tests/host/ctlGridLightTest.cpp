// The flat button lists on a form, driven by the mouse as a user drives them; what they draw is
// read from their draw log.
#include <string>
#include <vector>

#include "host/ctlGridLight.h"
#include "host/ctlMenuBar.h"
#include "platform/ui/FlatScrollBar.h"
#include "platform/ui/Form.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/UiTestFixture.h"

namespace {

using qv::ctlGridLight;
using qv::ctlMenuBar;
constexpr int Left = 1;
constexpr int Right = 2;

// Sizes are given at 15 units per pixel, but mouse positions and drawing are in pixels. Rows are
// 17 pixels high unless a test sets another height, so 90 pixels hold five whole rows and part of
// a sixth.
class ctlGridLightTest : public uitest::UiTest {
protected:
    ctlGridLightTest() {
        list.Move(0, 0, 100 * 15, 90 * 15);  // 100 x 90 pixels inside
        list.OnButtonClick.Connect([this](std::string& text) { clicks.push_back(text); });
        form.Show();
    }

    // Reading also empties the log, so the next call returns just what was drawn in between. Tests
    // call it without using the result to throw away the drawing of their setup.
    std::vector<std::string> Drawn() {
        std::vector<std::string> lines = list.Surface().LogLines();
        list.Surface().ClearLog();
        return lines;
    }

    ui::Form form{"frmHost"};
    ctlGridLight& list = form.Add<ctlGridLight>("ctlGridLight1");
    ui::TextBox& other = form.Add<ui::TextBox>("txtOther");
    std::vector<std::string> clicks;
};

const char* const Ten = "c0,c1,c2,c3,c4,c5,c6,c7,c8,c9";

// An empty list gives no buttons at all, not one with an empty caption, whereas an empty entry
// between two commas does make a button.
TEST_F(ctlGridLightTest, TheListIsSplitAtEveryCommaWithNothingTrimmed) {
    struct Case {
        std::string list;
        std::vector<std::string> captions;
    };
    const Case cases[] = {
        {"", {}},
        {"Setup...", {"Setup..."}},
        {"a,,b", {"a", "", "b"}},
        {" a ,b", {" a ", "b"}},
    };
    for (const Case& c : cases) {
        list.SetButtonList(c.list);
        EXPECT_EQ(list.Captions(), c.captions) << c.list;
    }
}

// The maximum is the number of captions less the whole rows that fit: 90 / 17 gives 5, and 10 - 5
// = 5. Buttons that fill the height exactly need no bar, as with 5 rows of 18 or 6 of 15.
TEST_F(ctlGridLightTest, TheScrollBarShowsOnlyWhenTheButtonsDoNotFit) {
    struct Case {
        std::string list;
        double height;
        bool shown;
        long max;
    };
    const Case cases[] = {
        {Ten, 17, true, 5},          // 170 pixels in 90; five whole rows fit
        {"a,b,c,d,e", 18, false, 0},  // exactly 90
        {"", 17, false, 0},
        {"a,b,c,d,e,f", 15, false, 0},
    };
    for (const Case& c : cases) {
        list.SetButtonHeight(c.height);
        list.SetButtonList(c.list);
        EXPECT_EQ(list.FlatScrollBar1.Visible(), c.shown) << c.list;
        EXPECT_EQ(list.FlatScrollBar1.Max(), c.max) << c.list;
    }
}

// The caption index is the scroll position plus the row under the mouse. At position 3, y = 20 is
// row 20 / 17 = 1 and gives c4, and y = 0 gives c3. Either mouse button raises the event.
TEST_F(ctlGridLightTest, APressRaisesTheCaptionOfTheRowAtTheScrollPosition) {
    list.SetButtonList(Ten);
    list.FlatScrollBar1.DragThumb(3);
    list.MouseDown(Left, 0, 50, 20);  // row 1
    list.MouseUp(Left, 0, 50, 20);
    list.MouseDown(Right, 0, 50, 0);  // row 0, right button
    EXPECT_EQ(clicks, (std::vector<std::string>{"c4", "c3"}));

    list.FlatScrollBar1.DragThumb(5);  // the last caption scrolled into view
    list.MouseDown(Left, 0, 50, 4 * 17 + 1);
    // Row 5 at position 5 would be caption 10 of a list that ends at 9, so no event follows and
    // the count stays at 3.
    list.MouseDown(Left, 0, 50, 5 * 17 + 1);  // below the last caption
    EXPECT_EQ(clicks.back(), "c9");
    EXPECT_EQ(clicks.size(), 3u);
}

// A press is checked against the number of captions, not just the list's height: y = 30 is row 1
// of a list with one button, while y = 16 is the last pixel line of row 0.
TEST_F(ctlGridLightTest, NoButtonsNoEventsAndNothingBelowTheLast) {
    list.MouseDown(Left, 0, 10, 5);
    list.SetButtonList("Setup...");
    list.MouseDown(Left, 0, 10, 30);
    EXPECT_TRUE(clicks.empty());
    list.MouseDown(Left, 0, 10, 16);
    EXPECT_EQ(clicks, (std::vector<std::string>{"Setup..."}));
}

// The four numbers after edge are left, top, right and bottom, so row 1 spans 17 to 34. The old
// hot row is drawn flat before the new one is raised, and a single refresh closes both. Moving
// within the same row draws nothing, which keeps the list from flickering under the mouse.
TEST_F(ctlGridLightTest, HoveringRedrawsOnlyTheOldAndTheNewHotRow) {
    list.SetButtonList("a,b,c");
    Drawn();
    list.MouseMove(0, 0, 50, 5);
    EXPECT_EQ(Drawn(), (std::vector<std::string>{"edge 0 0 100 17 4 80f", "text 5 0 100 17 24 \"a\"", "refresh"}));
    list.MouseMove(0, 0, 60, 10);  // within the same button
    EXPECT_TRUE(Drawn().empty());
    list.MouseMove(0, 0, 50, 20);
    EXPECT_EQ(Drawn(), (std::vector<std::string>{"edge 0 0 100 17 6 800", "text 5 0 100 17 24 \"a\"",
                                                 "edge 0 17 100 34 4 80f", "text 5 17 100 34 24 \"b\"",
                                                 "refresh"}));
    EXPECT_EQ(list.HotRow(), 1);
    list.MouseMove(0, 0, 50, 60);  // below the last button
    EXPECT_EQ(Drawn(), (std::vector<std::string>{"edge 0 17 100 34 6 800", "text 5 17 100 34 24 \"b\"", "refresh"}));
    EXPECT_EQ(list.HotRow(), -1);
    list.MouseMove(Left, 0, 50, 5);  // moves with a button held are ignored
    EXPECT_TRUE(Drawn().empty());
}

// A pressed caption moves from 5,0 to 6,2 in each style, and the styles differ in the edges drawn
// around it. Style 2 has none, so the moved text is the one sign of a press.
TEST_F(ctlGridLightTest, PressedAndRaisedEdgesByBorderStyle) {
    list.SetButtonList("a,b");
    struct Case {
        long style;
        std::vector<std::string> pressed;
    };
    const Case cases[] = {
        {0, {"edge 0 0 100 17 6 800", "edge 0 0 100 17 a c", "edge 0 0 100 17 2 3", "text 6 2 100 17 24 \"a\"", "refresh"}},
        {1, {"edge 0 0 100 17 a 80f", "text 6 2 100 17 24 \"a\"", "refresh"}},
        {2, {"text 6 2 100 17 24 \"a\"", "refresh"}},
    };
    for (const Case& c : cases) {
        list.SetButtonBorderStyle(c.style);
        Drawn();
        list.MouseDown(Left, 0, 50, 5);
        EXPECT_EQ(Drawn(), c.pressed) << c.style;
        list.MouseUp(Left, 0, 50, 5);
        std::vector<std::string> raised = Drawn();
        ASSERT_FALSE(raised.empty());
        // The refresh is the last entry, so the caption is the one before it, however many edges
        // the style draws first.
        EXPECT_EQ(raised[raised.size() - 2], "text 5 0 100 17 24 \"a\"");
        if (c.style == 2) {
            EXPECT_EQ(raised.size(), 2u);
        }
    }
}

// The event belongs to the press, so releasing over b neither raises b nor takes back a. The
// release raises the button now under the mouse.
TEST_F(ctlGridLightTest, PressOnOneReleaseOverAnother) {
    list.SetButtonList("a,b");
    list.MouseDown(Left, 0, 50, 5);
    Drawn();
    list.MouseUp(Left, 0, 50, 20);
    EXPECT_EQ(clicks, (std::vector<std::string>{"a"}));
    EXPECT_EQ(Drawn(), (std::vector<std::string>{"edge 0 17 100 34 4 80f", "text 5 17 100 34 24 \"b\"", "refresh"}));
}

// Captions, scroll position and hot row have to stay in step, or a later move would draw a row
// that no longer exists. Going from ten captions to two moves the position from 5 to 0 and drops
// hot row 4.
TEST_F(ctlGridLightTest, AShorterListKeepsTheScrollPositionAndTheHotRowWithinIt) {
    list.SetButtonList(Ten);
    list.FlatScrollBar1.DragThumb(5);
    list.MouseMove(0, 0, 50, 4 * 17 + 1);  // hot on c9
    EXPECT_EQ(list.HotRow(), 4);
    list.SetButtonList("a,b");
    EXPECT_EQ(list.ScrollPosition(), 0);
    EXPECT_FALSE(list.FlatScrollBar1.Visible());
    EXPECT_EQ(list.HotRow(), -1);
    Drawn();
    list.MouseMove(0, 0, 50, 5);  // nothing of the old list is drawn
    EXPECT_EQ(Drawn(), (std::vector<std::string>{"edge 0 0 100 17 4 80f", "text 5 0 100 17 24 \"a\"", "refresh"}));
    list.MouseDown(Left, 0, 50, 20);
    EXPECT_EQ(clicks, (std::vector<std::string>{"b"}));

    // Seven captions with five rows allow position 2. Six allow 1, so the position is pulled back
    // by one and not reset to 0.
    list.SetButtonList("x,y,z,w,v,u,t");  // longer again, still scrolled within it
    list.FlatScrollBar1.DragThumb(2);
    list.SetButtonList("x,y,z,w,v,u");
    EXPECT_EQ(list.ScrollPosition(), 1);
}

// Scrolling redraws the rows without edges but leaves the hot row at 0. The following move within
// row 0 therefore counts as no change and raises nothing.
TEST_F(ctlGridLightTest, ScrollingOrResizingLeavesEveryButtonFlat) {
    list.SetButtonList(Ten);
    list.MouseMove(0, 0, 50, 5);
    Drawn();
    list.FlatScrollBar1.DragThumb(1);
    for (const std::string& line : Drawn()) EXPECT_EQ(line.rfind("edge", 0), std::string::npos) << line;
    EXPECT_EQ(list.HotRow(), 0);
    list.MouseMove(0, 0, 50, 6);  // same row: stays flat
    EXPECT_TRUE(Drawn().empty());
}

// The list gets no move of its own when the mouse leaves it, so it learns of this from a move over
// another control. It then flattens the hot button once and stops watching.
TEST_F(ctlGridLightTest, TheMouseGoingToAnotherWindowTurnsTheHotButtonFlat) {
    list.SetButtonList("a,b");
    list.MouseMove(0, 0, 50, 5);
    Drawn();
    other.MouseMove(0, 0, 5, 5);
    EXPECT_EQ(Drawn(), (std::vector<std::string>{"edge 0 0 100 17 6 800", "text 5 0 100 17 24 \"a\"", "refresh"}));
    EXPECT_EQ(list.HotRow(), -1);
    other.MouseMove(0, 0, 6, 6);  // the watch is disarmed
    EXPECT_TRUE(Drawn().empty());
}

// The row is found by dividing by the height, which zero would not allow. With a height of 1, y =
// 1 is already row 1.
TEST_F(ctlGridLightTest, AButtonHeightBelowOneIsTakenAsOne) {
    list.SetButtonHeight(0);
    EXPECT_EQ(list.ButtonHeight(), 1);
    list.SetButtonList("a,b");
    list.MouseDown(Left, 0, 5, 1);
    EXPECT_EQ(clicks, (std::vector<std::string>{"b"}));
}

// The list's border style is saved under the name BorderStyle. The captions are stored as the
// comma separated text and split again on loading, so the copy shows the same buttons.
TEST_F(ctlGridLightTest, PersistedPropertiesRoundTrip) {
    list.SetButtonList("Add line numbers,Remove line numbers");
    list.SetListBorderStyle(1);
    ui::PropertyBag bag = list.Save();
    std::vector<std::string> names;
    for (const auto& entry : bag.Contents()) names.push_back(entry.first);
    EXPECT_EQ(names, (std::vector<std::string>{"ButtonList", "BorderStyle"}));
    auto& copy = form.Add<ctlGridLight>("ctlGridLight2");
    copy.Load(bag);
    EXPECT_EQ(copy.Captions(), (std::vector<std::string>{"Add line numbers", "Remove line numbers"}));
    EXPECT_EQ(copy.BorderStyle(), 1);
}

// The bar is 200 by 20 pixels, at the same 15 units per pixel as the list above.
class ctlMenuBarTest : public uitest::UiTest {
protected:
    ctlMenuBarTest() {
        bar.Move(0, 0, 200 * 15, 20 * 15);
        bar.OnButtonClick.Connect([this](std::string& text) { clicks.push_back(text); });
        form.Show();
    }

    ui::Form form{"frmHost"};
    ctlMenuBar& bar = form.Add<ctlMenuBar>("ctlMenuBar1");
    std::vector<std::string> clicks;
};

// A button is as wide as its text plus 12 pixels: 4 * 5 + 12 = 32. Neighbours share the pixel at
// 32, and the first match wins, so it belongs to File and Edit starts to answer at 33.
TEST_F(ctlMenuBarTest, SpansTouchAndTheHitTestIncludesBothEnds) {
    bar.SetButtonList("File,Edit");  // four characters of 5 pixels each
    using Span = std::pair<double, double>;
    EXPECT_EQ(bar.Spans(), (std::vector<Span>{{0, 32}, {32, 64}}));
    struct Case {
        double x;
        std::string caption;
    };
    const Case cases[] = {{0, "File"}, {32, "File"}, {33, "Edit"}, {64, "Edit"}, {65, ""}};
    for (const Case& c : cases) {
        clicks.clear();
        bar.MouseDown(Left, 0, c.x, 50);  // y is not looked at
        EXPECT_EQ(clicks, c.caption.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.caption})
            << c.x;
    }
}

// The edge covers the span from 32 to 64 over the bar's 20 pixels, and the caption starts 6 pixels
// inside it, at 38.
TEST_F(ctlMenuBarTest, AButtonIsDrawnOverItsSpanAtFullHeight) {
    bar.SetButtonList("File,Edit");
    bar.Surface().ClearLog();
    bar.MouseMove(0, 0, 40, 5);
    EXPECT_EQ(bar.Surface().LogLines(),
              (std::vector<std::string>{"edge 32 0 64 20 4 80f", "text 38 0 64 20 24 \"Edit\"", "refresh"}));
}

}  // namespace
