// The debug log on its own: where lines go, its current line, the cap and its layout.
#include "host/ctlMessages.h"

#include <gtest/gtest.h>

#include "platform/ui/Form.h"
#include "platform/ui/Label.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/PropertyBag.h"
#include "platform/ui/UiTestFixture.h"

namespace {

class ctlMessagesTest : public uitest::UiTest {
protected:
    ui::Form form{"frmLog"};
    qv::ctlMessages& log = form.Add<qv::ctlMessages>("ctlMessages1");
};

TEST_F(ctlMessagesTest, AppendedLinesDropTheOldestFirstLineAtTheCap) {
    for (int line = 1; line <= qv::ctlMessages::MaxLines + 1; ++line) log.AddItem("line " + std::to_string(line));
    EXPECT_EQ(log.lstMessages.ListCount(), qv::ctlMessages::MaxLines);
    EXPECT_EQ(log.lstMessages.List(0), "line 2");
}

TEST_F(ctlMessagesTest, TextIsTheCurrentLineAndIsKeptWithTheControl) {
    log.AddItem("alpha");
    log.AddItem("beta");
    // Adding lines makes none of them current, so the text is still empty here.
    EXPECT_EQ(log.Text(), "");
    int clicks = 0;
    log.OnClick.Connect([&] { ++clicks; });
    // The match ignores case: "BETA" finds the line "beta", and Text gives the line as it was
    // added.
    log.SetText("BETA");
    EXPECT_EQ(log.Text(), "beta");
    EXPECT_EQ(clicks, 1);

    ui::PropertyBag bag = log.Save();
    qv::ctlMessages& other = form.Add<qv::ctlMessages>("ctlMessages2");
    // The second log needs a "beta" of its own, or the restored text would have no line to match.
    other.AddItem("beta");
    other.Load(bag);
    EXPECT_EQ(other.Text(), "beta");
}

TEST_F(ctlMessagesTest, TheCountersKeepToTheRightEdge) {
    log.Move(0, 0, 9000, 2500);
    // 9000 - 735 leaves 8265 for the list; the counters start at 8385, 120 twips further right.
    EXPECT_DOUBLE_EQ(log.lstMessages.Width(), 9000 - (495 + 240));
    EXPECT_DOUBLE_EQ(log.lstMessages.Height(), 2500);
    EXPECT_DOUBLE_EQ(log.lblStats(0).Left(), 9000 - 495 - 120);
    EXPECT_DOUBLE_EQ(log.lblStats(1).Top(), 480);
    EXPECT_EQ(log.lblStats(0).ToolTipText(), "Calls to MenuHook");
    EXPECT_EQ(log.lblStats(1).Caption(), "0");
}

}  // namespace
