// The clipboard and OLE drag and drop of text.
#include <string>
#include <vector>

#include "UiTestFixture.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/Form.h"
#include "platform/ui/Keys.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/OleDrag.h"
#include "platform/ui/TextBox.h"
#include "platform/vb/Error.h"

namespace {

using uitest::UiTest;

// The clipboard is reached through static functions and does not belong to a form. A second
// SetText replaces the first text, and after Clear the text format is no longer offered.
TEST_F(UiTest, TheClipboardHoldsOneText) {
    ui::Clipboard::SetText("Dim a");
    ui::Clipboard::SetText("Dim b");
    EXPECT_EQ(ui::Clipboard::GetText(), "Dim b");
    EXPECT_TRUE(ui::Clipboard::GetFormat(ui::ClipboardFormatText));
    ui::Clipboard::Clear();
    EXPECT_EQ(ui::Clipboard::GetText(), "");
    EXPECT_FALSE(ui::Clipboard::GetFormat(ui::ClipboardFormatText));
    // Text cannot be stored under format 2, and the attempt raises an error.
    EXPECT_THROW(ui::Clipboard::SetText("x", 2), vb::Error);
}

// A source box in automatic drag mode with "rs" selected. Positions count from 0, so start 4 and
// length 2 in "Dim rs As Recordset" cover those two letters. The text is set first, as the
// selection refers to it. The handler captures this, so the bench must not be copied.
struct DragBench {
    ui::Form form{"frmCode"};
    ui::TextBox& code = form.Add<ui::TextBox>("txtCode");
    ui::TextBox& target = form.Add<ui::TextBox>("txtTarget");
    std::vector<std::string> events;
    DragBench() {
        code.SetOLEDragMode(1);
        code.SetText("Dim rs As Recordset");
        code.SetSelStart(4);
        code.SetSelLength(2);
        // The final effect is recorded as a number: the tests expect 1 for a copy and 0 for a drag
        // that ended with no effect.
        code.OnOLECompleteDrag.Connect(
            [this](long effect) { events.push_back("complete " + std::to_string(effect)); });
    }
};

TEST_F(UiTest, AnAutomaticDragOffersTheSelectionAndCopiesWhenOnlyCopyIsAllowed) {
    DragBench bench;
    // The start handler must be connected before the OleDrag is built, because building it starts
    // the drag. Narrowing allowed to Copy here is what leaves the source text whole.
    bench.code.OnOLEStartDrag.Connect([](ui::DataObject&, long& allowed) {
        allowed = ui::dropeffect::Copy;
    });
    // In mode 2 the target takes in the text by itself, with no drop handler connected. In mode 1,
    // used in the next test, the handler receives the data.
    bench.target.SetOLEDropMode(2);
    ui::OleDrag drag(bench.code);
    ASSERT_TRUE(drag.Started());
    EXPECT_EQ(drag.Data().GetData(), "rs");
    EXPECT_EQ(drag.DropOn(bench.target, 0, 0), ui::dropeffect::Copy);
    EXPECT_EQ(bench.target.Text(), "rs");
    EXPECT_EQ(bench.code.Text(), "Dim rs As Recordset");
    EXPECT_EQ(bench.events, std::vector<std::string>{"complete 1"});
}

TEST_F(UiTest, AMovedTextLeavesItsSourceBox) {
    DragBench bench;
    bench.target.SetOLEDropMode(1);
    std::string dropped;
    bench.target.OnOLEDragDrop.Connect(
        [&](ui::DataObject& data, long& effect, int, int, double, double) {
            dropped = data.GetData();
            // No start handler narrows the effects here, so the drop arrives with Move proposed.
            EXPECT_EQ(effect, ui::dropeffect::Move);
        });
    ui::OleDrag drag(bench.code);
    EXPECT_EQ(drag.DropOn(bench.target, 10, 10), ui::dropeffect::Move);
    EXPECT_EQ(dropped, "rs");
    // Just the two selected letters are removed. The spaces on either side of them stay, which
    // gives two in a row.
    EXPECT_EQ(bench.code.Text(), "Dim  As Recordset");
}

TEST_F(UiTest, DroppingOutsideOrCancellingCompletesTheDrag) {
    DragBench bench;
    ui::OleDrag outside(bench.code);
    std::string received;
    // The callback stands for a target outside the program and returns the effect it chose. It is
    // offered both Copy and Move. Returning Copy leaves the text and selection in place for the
    // drags that follow.
    outside.DropOutside([&](const ui::DataObject& data, long allowed) {
        received = data.GetData();
        EXPECT_EQ(allowed, ui::dropeffect::Copy | ui::dropeffect::Move);
        return ui::dropeffect::Copy;
    });
    EXPECT_EQ(received, "rs");
    ui::OleDrag cancelled(bench.code);
    cancelled.Cancel();
    // Cancelling twice must complete the drag once: the list below has a single entry for it.
    cancelled.Cancel();
    // A target that takes no drops leaves the drag with no effect.
    ui::OleDrag refused(bench.code);
    EXPECT_EQ(refused.DropOn(bench.target, 0, 0), ui::dropeffect::None);
    EXPECT_EQ(bench.events,
              (std::vector<std::string>{"complete 1", "complete 0", "complete 0"}));
}

TEST_F(UiTest, ADragWithNothingToCarryDoesNotStart) {
    DragBench bench;
    // With nothing selected, an automatic drag has no text to offer and does not start.
    bench.code.SetSelLength(0);
    ui::OleDrag empty(bench.code);
    EXPECT_FALSE(empty.Started());
    // A manual drag carries what the start handler puts in, here from a list.
    auto& list = bench.form.Add<ui::ListBox>("lstMembers");
    list.OnOLEStartDrag.Connect([](ui::DataObject& data, long& allowed) {
        data.SetData("Call Refresh");
        allowed = ui::dropeffect::Copy;
    });
    ui::OleDrag manual(list);
    EXPECT_TRUE(manual.Started());
    EXPECT_EQ(manual.Data().GetData(), "Call Refresh");
    // The drag that never started raises no completion either. The list's own drag would not show
    // here, as the bench listens to the code box alone.
    EXPECT_TRUE(bench.events.empty());
}

}  // namespace
