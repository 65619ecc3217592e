// "=" (or "+") in a code window: the shortcut endings and the swap of an assignment's sides.
#include "codetools/CompleterFixture.h"

namespace completertest {
namespace {

// Puts one line into a Sub, types a single key at a chosen column and checks the line together
// with the selection left behind. An operator ending such as "x +" is expanded, a second equals
// sign beside that of a plain assignment swaps its sides, and otherwise the key goes in as typed.
// The cases run through one parameterized test; the last test calls the expansion directly.
struct ShortcutCase {
    const char* name;
    const char* before;  // the line; the caret goes to column `column` (0: its end)
    long column;
    bool shift;          // "+" typed instead of "="
    const char* after;
    std::pair<long, long> selection;  // start and end column on line 2
};

// Columns count from 1 and the end of a selection lies behind its last character; equal numbers
// mean a bare caret. In "    x=x+ 1" the 1 stands in column 10, so 10 to 11 selects it for
// overtyping, and for the & ending 11 to 13 covers both quotes. After a swap the caret stands in
// front of the equals sign, as at 18 in "    txtName.Text = rs!Name".
const ShortcutCase kShortcutCases[] = {
    {"PlusEquals", "    x +", 0, false, "    x=x+ 1", {10, 11}},
    {"MinusEquals", "    x -", 0, false, "    x=x- 1", {10, 11}},
    {"AppendEquals", "    s &", 0, false, "    s=s & \"\"", {11, 13}},
    {"AppendNeedsTheBlank", "    s&", 0, false, "    s&=", {8, 8}},
    {"OperatorInsideTheLeftSide", "    a+b +", 0, false, "    a+b=a+b+ 1", {14, 15}},
    {"IndexedLeftSide", "    a(i + 1) +", 0, false, "    a(i + 1)=a(i + 1)+ 1", {24, 25}},
    {"AppendKeepsTheWholeLeftSide", "    t & u &", 0, false, "    t & u=t & u & \"\"", {19, 21}},
    {"LeftSideWithEqualsStays", "    x = y +", 0, false, "    x = y +=", {13, 13}},
    {"ShiftedPlusBeforeAFinalEquals", "    n =", 7, true, "    n=n+ 1", {10, 11}},
    {"EqualsInTheMiddle", "    total = a + b", 15, false, "    total = a =+ b", {16, 16}},
    {"EndingInsideAString", "    s = \"a +", 0, false, "    s = \"a +=", {14, 14}},
    {"EndingInsideAComment", "    x = 1 ' a +", 0, false, "    x = 1 ' a +=", {17, 17}},
    {"LeftSideWithAStringStays", "    s(\"a\") &", 0, false, "    s(\"a\") &=", {14, 14}},
    {"SwapAfterTheFirstEquals", "    a = b", 8, false, "    b = a", {7, 7}},
    {"SwapBeforeTheFirstEquals", "    a = b", 7, false, "    b = a", {7, 7}},
    {"SwapOnlyOfAPlainAssignment", "    If a = b Then", 11, false, "    If a == b Then", {12, 12}},
    {"SwapOfLongerSides", "    rs!Name = txtName.Text", 14, false, "    txtName.Text = rs!Name", {18, 18}},
    {"SwapKeepsTheComment", "    a = b ' copy", 8, false, "    b = a ' copy", {7, 7}},
    {"SwapNeedsALeftSide", "    = b", 6, false, "    == b", {7, 7}},
    {"SwapNeedsARightSide", "    a =", 0, false, "    a ==", {9, 9}},
    {"SwapOnlyAtTheCaret", "    a == b: c ", 0, false, "    a == b: c =", {16, 16}},
    {"SwapNotInsideAString", "    s = \"a =", 0, false, "    s = \"a ==", {14, 14}},
    {"SwapNotInsideAComment", "    x = 1 ' a =", 0, false, "    x = 1 ' a ==", {17, 17}},
};

class ShortcutTest : public CompleterTest, public ::testing::WithParamInterface<ShortcutCase> {};

TEST_P(ShortcutTest, KeyThenLine) {
    const ShortcutCase& c = GetParam();
    Code({"Sub Work()", c.before, "End Sub"}, 2);
    if (c.column) user.Place(2, c.column);
    user.Equals(c.shift);
    EXPECT_EQ(ModuleLines(), (std::vector<std::string>{"Sub Work()", c.after, "End Sub"}));
    long line = 0, start = 0, endLine = 0, end = 0;
    vbe.ActiveCodePane()->GetSelection(line, start, endLine, end);
    EXPECT_EQ(line, 2);
    EXPECT_EQ(endLine, 2);
    EXPECT_EQ(std::make_pair(start, end), c.selection);
    // Neither an expanded shortcut nor a swap adds to the count of saved keystrokes.
    EXPECT_EQ(messages.keystrokesSaved, 0);
    EXPECT_TRUE(reports.empty());
}

INSTANTIATE_TEST_SUITE_P(Completer, ShortcutTest, ::testing::ValuesIn(kShortcutCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The test writes no code and types no key before the call, which still has to end without a
// report.
TEST_F(CompleterTest, ShortcutFailuresAreSilent) {
    hook->CodeShortcutExpand();
    EXPECT_TRUE(reports.empty());
}

}  // namespace
}  // namespace completertest
