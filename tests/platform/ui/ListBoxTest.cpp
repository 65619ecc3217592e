// List entries: sorted insertion, ListIndex kept on its entry, multi-select, the entry under a
// point, and typing into the edit part of a combo box.
#include <functional>
#include <string>
#include <vector>

#include "UiTestFixture.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Form.h"
#include "platform/ui/Keys.h"
#include "platform/ui/ListBox.h"

namespace {

using uitest::UiTest;

// Drives list and combo controls on a form through the shared fixture and checks their entries,
// chosen index and raised events. The helper below copies a control's entries into a vector, so a
// whole list can be compared at once. The tests fill a control, connect counting or logging
// handlers where events matter, act through calls or simulated clicks and keys, then compare.
// Entry positions count from 0, and -1 stands for no entry.
std::vector<std::string> Entries(const ui::ListControl& list) {
    std::vector<std::string> entries;
    for (int i = 0; i < list.ListCount(); ++i) entries.push_back(list.List(i));
    return entries;
}

TEST_F(UiTest, ASortedListPlacesEntriesIgnoringCaseAndTellsNewIndex) {
    ui::Form form("frmList");
    auto& list = form.Add<ui::ListBox>("lstTables");
    list.SetSorted(true);
    for (const char* table : {"orders", "Customers", "Products", "customers"}) list.AddItem(table);
    EXPECT_EQ(Entries(list),
              (std::vector<std::string>{"Customers", "customers", "orders", "Products"}));
    // "customers" was added last and equals "Customers" when case is ignored, so it lands behind
    // it at position 1, ahead of "orders".
    EXPECT_EQ(list.NewIndex(), 1);
    list.AddItem("First", 0);  // an index wins over the sort order
    EXPECT_EQ(list.List(0), "First");
    // Reading past the end yields an empty string instead of raising an error.
    EXPECT_EQ(list.List(99), "");
}

struct IndexCase {
    const char* name;
    int selected;
    std::function<void(ui::ListBox&)> edit;
    int expected;
};

class ListIndexFollows : public UiTest, public ::testing::WithParamInterface<IndexCase> {};

// Each case starts with "c" chosen at index 2. Removing "a" moves it to 1, inserting at 1 moves it
// to 3, and removing "c" itself or clearing the list gives -1.
TEST_P(ListIndexFollows, TheChosenEntryWithoutRaisingClick) {
    ui::Form form("frmList");
    auto& list = form.Add<ui::ListBox>("lstItems");
    for (const char* item : {"a", "b", "c", "d"}) list.AddItem(item);
    list.SetListIndex(GetParam().selected);
    int clicks = 0;
    // Connected after the initial choice, so that only events raised by the edit can be counted.
    list.OnClick.Connect([&] { ++clicks; });
    GetParam().edit(list);
    EXPECT_EQ(list.ListIndex(), GetParam().expected);
    EXPECT_EQ(clicks, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Edits, ListIndexFollows,
    ::testing::Values(
        IndexCase{"RemoveBefore", 2, [](ui::ListBox& l) { l.RemoveItem(0); }, 1},
        IndexCase{"RemoveAfter", 2, [](ui::ListBox& l) { l.RemoveItem(3); }, 2},
        IndexCase{"RemoveChosen", 2, [](ui::ListBox& l) { l.RemoveItem(2); }, -1},
        IndexCase{"InsertBefore", 2, [](ui::ListBox& l) { l.AddItem("x", 1); }, 3},
        IndexCase{"Append", 2, [](ui::ListBox& l) { l.AddItem("x"); }, 2},
        IndexCase{"Clear", 2, [](ui::ListBox& l) { l.Clear(); }, -1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UiTest, MultiSelectClicksToggleOrExtendTheSelection) {
    ui::Form form("frmList");
    auto& list = form.Add<ui::ListBox>("lstFields");
    for (const char* item : {"ID", "Name", "Price"}) list.AddItem(item);
    list.SetMultiSelect(2);
    int clicks = 0;
    list.OnClick.Connect([&] { ++clicks; });
    list.ClickItem(0);
    // Ctrl adds entry 2 and keeps entry 0; a second Ctrl click on entry 0 takes it out again.
    list.ClickItem(2, ui::shift::Ctrl);
    EXPECT_EQ(list.SelCount(), 2);
    list.ClickItem(0, ui::shift::Ctrl);
    EXPECT_FALSE(list.Selected(0));
    list.ClickItem(1);  // a plain click selects that entry alone
    EXPECT_EQ(list.SelCount(), 1);
    EXPECT_TRUE(list.Selected(1));
    // Every click counts, including the one that deselected an entry.
    EXPECT_EQ(clicks, 4);
}

TEST_F(UiTest, TheEntryUnderAPointCountsFromTheTopEntryShown) {
    ui::Form form("frmList");
    auto& list = form.Add<ui::ListBox>("lstMembers");
    for (const char* item : {"a", "b", "c", "d"}) list.AddItem(item);
    EXPECT_EQ(list.ItemAt(0), 0);
    EXPECT_EQ(list.ItemAt(194), 0);
    // A row is 195 units high: 194 is still in row 0, and 195 starts row 1.
    EXPECT_EQ(list.ItemAt(195), 1);
    EXPECT_EQ(list.ItemAt(-1), -1);
    list.SetTopIndex(2);
    // 200 falls in the second visible row, so with entry 2 on top the result is 2 + 1 = 3. At 400
    // the third visible row would be entry 4, which does not exist, hence -1.
    EXPECT_EQ(list.ItemAt(200), 3);
    EXPECT_EQ(list.ItemAt(400), -1);
    form.SetScaleMode(ui::scale::Pixels);
    // The point is read in the form's scale mode: 13 pixels at 15 twips each are 195 twips, again
    // the second visible row.
    EXPECT_EQ(list.ItemAt(13), 3);
}

TEST_F(UiTest, TypingIntoAComboRaisesChangeAndFindsTheEntry) {
    ui::Form form("frmCombo");
    auto& combo = form.Add<ui::ComboBox>("cmbFunction");
    for (const char* type : {"Boolean", "Long", "String"}) combo.AddItem(type);
    std::vector<std::string> events;
    combo.OnChange.Connect([&] { events.push_back("change " + combo.Text()); });
    combo.OnClick.Connect([&] { events.push_back("click " + combo.Text()); });
    form.Show();
    form.TypeText("lo");
    form.SendKey(ui::key::Back);
    form.TypeText("ong");
    // The typed "long" matches "Long" regardless of case, and the text stays as typed.
    EXPECT_EQ(combo.ListIndex(), 1);
    form.SendKey(ui::key::Down);
    // Each keystroke that alters the text, Back included, raises one change event. Moving with
    // Down to "String" raises a click and no change event.
    EXPECT_EQ(events, (std::vector<std::string>{"change l", "change lo", "change l", "change lo",
                                                "change lon", "change long", "click String"}));
}

TEST_F(UiTest, TypingIntoADropDownListChoosesTheNextEntryWithThatLetter) {
    ui::Form form("frmCombo");
    auto& combo = form.Add<ui::ComboBox>("cmbScope");
    combo.SetStyle(ui::combostyle::DropDownList);
    for (const char* scope : {"Private", "Public", "Friend"}) combo.AddItem(scope);
    form.Show();
    form.TypeText("p");
    EXPECT_EQ(combo.Text(), "Private");
    // The search starts after the current entry, so repeating the letter moves from "Private" to
    // "Public".
    form.TypeText("p");
    EXPECT_EQ(combo.Text(), "Public");
    // No entry starts with "x", so the choice stays.
    form.TypeText("x");
    EXPECT_EQ(combo.Text(), "Public");
}

}  // namespace
