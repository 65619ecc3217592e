// ListView: keyed items and columns, selection events, hit testing and label editing.
#include <functional>
#include <string>
#include <vector>

#include "UiTestFixture.h"
#include "platform/ui/Form.h"
#include "platform/ui/ListView.h"
#include "platform/vb/Error.h"

namespace {

using uitest::UiTest;

// Checks a report list view's keyed items, selection, hit testing, label editing and text
// rendering. Most tests build this bench, which puts the list on its own form with two columns and
// three items, and then act on it through item keys or positions that count from 1. The third item
// is inserted at position 2, so the order is C1, C3, C2, and several expected values depend on
// that. Event tests connect their handlers first and then compare what was logged or stored.
struct ListViewBench {
    ui::Form form{"frmConnections"};
    ui::ListView& list = form.Add<ui::ListView>("lvwConnection");
    ListViewBench() {
        list.SetView(ui::listview::Report);
        // A position of 0 appends, and an empty key leaves the column without a key.
        list.ColumnHeaders().Add(0, "", "Name", 2000.0);
        list.ColumnHeaders().Add(0, "", "Provider", 1500.0);
        list.ListItems().Add(0, "C1", "Orders").SetSubItems(1, "Jet");
        list.ListItems().Add(0, "C2", "Stock").SetSubItems(1, "ODBC");
        list.ListItems().Add(2, "C3", "Between");
    }
};

TEST_F(UiTest, ListItemsAreKeyedAndNumberedFromOne) {
    ListViewBench bench;
    auto& items = bench.list.ListItems();
    // Inserting C3 at position 2 pushed "Stock" to 3; removing C3 brings it back to 2. Indexes
    // follow the current order and are not fixed when an item is added.
    EXPECT_EQ(items.Item("C3").Index(), 2);
    EXPECT_EQ(items.Item(3).Text(), "Stock");
    EXPECT_EQ(items.Item("C2").SubItems(1), "ODBC");
    items.Remove("C3");
    EXPECT_EQ(items.Item("C2").Index(), 2);
}

struct KeyedErrorCase {
    const char* name;
    std::function<void(ListViewBench&)> act;
    long error;
};

class KeyedError : public UiTest, public ::testing::WithParamInterface<KeyedErrorCase> {};

// Each case must raise its error number and leave the item count as it was, so a rejected Add may
// not leave an item behind.
TEST_P(KeyedError, RaisesTheCommonControlsError) {
    ListViewBench bench;
    int before = bench.list.ListItems().Count();
    try {
        GetParam().act(bench);
        // Reached only when the act raised nothing; without it such a case would pass unnoticed.
        ADD_FAILURE() << "no error";
    } catch (const vb::Error& error) {
        EXPECT_EQ(error.Number(), GetParam().error);
    }
    EXPECT_EQ(bench.list.ListItems().Count(), before);
}

INSTANTIATE_TEST_SUITE_P(
    ListItems, KeyedError,
    ::testing::Values(
        KeyedErrorCase{"IndexPastEnd", [](ListViewBench& b) { b.list.ListItems().Item(4); }, 35600},
        KeyedErrorCase{"IndexZero", [](ListViewBench& b) { b.list.ListItems().Item(0); }, 35600},
        KeyedErrorCase{"MissingKey", [](ListViewBench& b) { b.list.ListItems().Item("C9"); }, 35601},
        KeyedErrorCase{"DuplicateKey",
                       [](ListViewBench& b) { b.list.ListItems().Add(0, "C1", "Again"); }, 35602},
        KeyedErrorCase{"NumericKey", [](ListViewBench& b) { b.list.ListItems().Add(0, "12", "x"); },
                       35603},
        KeyedErrorCase{"AddPastEnd", [](ListViewBench& b) { b.list.ListItems().Add(5, "", "x"); },
                       35600},
        KeyedErrorCase{"SubItemBeyondColumns",
                       [](ListViewBench& b) { b.list.ListItems().Item(1).SetSubItems(2, "x"); },
                       380},
        KeyedErrorCase{"FirstColumnNotLeft",
                       [](ListViewBench& b) { b.list.ColumnHeaders().Item(1).SetAlignment(1); },
                       380}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UiTest, AUsersClickRaisesItemClickButSelectingFromCodeDoesNot) {
    ListViewBench bench;
    std::vector<std::string> events;
    bench.list.OnItemClick.Connect([&](ui::ListItem& item) { events.push_back("item " + item.Key()); });
    bench.list.OnClick.Connect([&] { events.push_back("click"); });
    // Both ways of selecting from code, through the list and through the item, must stay silent;
    // the later one wins.
    bench.list.SetSelectedItem(&bench.list.ListItems().Item("C2"));
    bench.list.ListItems().Item("C1").SetSelected(true);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(bench.list.SelectedItem()->Key(), "C1");
    bench.list.ClickItem(bench.list.ListItems().Item("C3"));
    // The item event comes before the plain click event, and the click also takes the selection
    // away from C1.
    EXPECT_EQ(events, (std::vector<std::string>{"item C3", "click"}));
    EXPECT_FALSE(bench.list.ListItems().Item("C1").Selected());
}

TEST_F(UiTest, RemovingTheSelectedItemLeavesNoSelection) {
    ListViewBench bench;
    bench.list.SetSelectedItem(&bench.list.ListItems().Item("C3"));
    bench.list.ListItems().Remove("C3");
    // The selection is a pointer to an item, so it must be reset when that item goes, whether by
    // Remove or by Clear.
    EXPECT_EQ(bench.list.SelectedItem(), nullptr);
    bench.list.SetSelectedItem(&bench.list.ListItems().Item(1));
    bench.list.ListItems().Clear();
    EXPECT_EQ(bench.list.SelectedItem(), nullptr);
}

TEST_F(UiTest, HitTestFindsTheItemUnderTheHeaderRow) {
    ListViewBench bench;
    EXPECT_EQ(bench.list.HitTest(100, 100), nullptr);  // on the column headers
    EXPECT_EQ(bench.list.HitTest(100, 300)->Key(), "C1");
    // Rows are 255 high and the second one holds C3, not C2. Three rows below 300 is 1065, past
    // the last item, so nothing is found.
    EXPECT_EQ(bench.list.HitTest(100, 300 + 255)->Key(), "C3");
    EXPECT_EQ(bench.list.HitTest(100, 300 + 3 * 255), nullptr);
}

TEST_F(UiTest, LabelEditStoresTheTextUnlessAfterLabelEditCancels) {
    ListViewBench bench;
    EXPECT_THROW(bench.list.StartLabelEdit(), vb::Error);  // nothing selected
    bench.list.SetSelectedItem(&bench.list.ListItems().Item("C1"));
    std::string seen;
    bool refuse = false;
    // The handler receives both arguments by reference and refuses by setting cancel. It reads
    // refuse at each call, so one connection serves both edits.
    bench.list.OnAfterLabelEdit.Connect([&](int& cancel, std::string& text) {
        seen = text;
        if (refuse) cancel = 1;
    });
    ASSERT_TRUE(bench.list.StartLabelEdit());
    bench.list.FinishLabelEdit("Orders 2026");
    EXPECT_EQ(seen, "Orders 2026");
    EXPECT_EQ(bench.list.ListItems().Item("C1").Text(), "Orders 2026");
    refuse = true;
    bench.list.StartLabelEdit();
    bench.list.FinishLabelEdit("Refused");
    // The refused text is dropped and the label keeps the value from the first edit.
    EXPECT_EQ(bench.list.ListItems().Item("C1").Text(), "Orders 2026");
}

TEST_F(UiTest, BeforeLabelEditCanRefuseTheEdit) {
    ListViewBench bench;
    bench.list.SetSelectedItem(&bench.list.ListItems().Item("C1"));
    // Cancelling here stops the edit before it begins: StartLabelEdit returns false and no item is
    // being edited.
    bench.list.OnBeforeLabelEdit.Connect([](int& cancel) { cancel = 1; });
    EXPECT_FALSE(bench.list.StartLabelEdit());
    EXPECT_EQ(bench.list.EditingItem(), nullptr);
}

TEST_F(UiTest, AReportViewRendersItsColumnsAndRows) {
    ListViewBench bench;
    bench.list.SetSelectedItem(&bench.list.ListItems().Item("C2"));
    bench.form.Show();
    // Rows come in list order, with the star on the selected C2. C3 has no provider text, so its
    // row ends in the separator and a space.
    EXPECT_EQ(bench.form.Render(),
              "Form frmConnections \"frmConnections\"\n"
              ">  ListView lvwConnection\n"
              "       Name | Provider\n"
              "       Orders | Jet\n"
              "       Between | \n"
              "     * Stock | ODBC\n");
}

// A one-column list whose header has no caption (the object pickers' lists) shows its items
// only: an empty header would read as an empty first item.
TEST_F(UiTest, AReportViewWithoutCaptionsRendersNoHeaderRow) {
    ui::Form form("frmObjects", "frmObjects");
    auto& list = form.Add<ui::ListView>("lvwRecordset");
    list.SetView(ui::listview::Report);
    list.ColumnHeaders().Add(0, "", "");
    // Both items have an empty key, which does not count as a duplicate.
    list.ListItems().Add(0, "", "Customers");
    list.ListItems().Add(0, "", "Orders");
    // The two leading spaces fill the place where a selected item shows its star.
    EXPECT_EQ(list.DescribeItems(), (std::vector<std::string>{"  Customers", "  Orders"}));
}

}  // namespace
