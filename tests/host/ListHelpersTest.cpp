// Selecting list entries by item data and by text, and selecting a text box's whole text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/basMain.h"
#include "host/basWizard.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Form.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/ListView.h"
#include "platform/ui/ScriptedPrompts.h"
#include "platform/ui/TextBox.h"

namespace {

// Checks the helpers that choose a list row by item data or by text, select the focused control's
// text, read a number from a list view key and ask for a folder. The fixture gives a list box and
// a combo box the same four rows and records their clicks in one vector, which tells a selection
// that raised the event from a call that changed nothing. In the selection tables a control keeps
// its choice from case to case, so the order of the cases matters.
class ListHelpers : public ::testing::Test {
protected:
    ListHelpers() {
        list.OnClick.Connect([this] { clicks.push_back(list.ListIndex()); });
        combo.OnClick.Connect([this] { clicks.push_back(combo.ListIndex()); });
        for (auto* control : std::vector<ui::ListControl*>{&list, &combo}) {
            int data = 10;
            for (const char* text : {"Form1", "form1", "Form2", "Form1"}) {
                control->AddItem(text);
                control->SetItemData(control->NewIndex(), data);
                data = data == 10 ? -1 : data + 1;
            }
        }
        // Item data: Form1 10, form1 -1, Form2 0, Form1 1.
    }
    ~ListHelpers() override { form.Unload(); }

    ui::Form form{"frmTest"};
    ui::ListBox& list = form.Add<ui::ListBox>("lstSteps");
    ui::ComboBox& combo = form.Add<ui::ComboBox>("cmbCodeDrop");
    std::vector<int> clicks;
};

}  // namespace

TEST_F(ListHelpers, SelectingByItemDataChoosesTheFirstMatchAndRaisesClick) {
    struct Case { long itemData; int index; std::vector<int> clicks; };
    // 7 belongs to no row, so the index 0 expected there is the choice left by the case for 10,
    // and no click is recorded.
    for (const Case& c : std::vector<Case>{{-1, 1, {1}}, {0, 2, {2}}, {10, 0, {0}}, {7, 0, {}}}) {
        for (ui::ListControl* control : std::vector<ui::ListControl*>{&list, &combo}) {
            clicks.clear();
            qv::basMain::ListSelectByItemData(*control, c.itemData);
            EXPECT_EQ(control->ListIndex(), c.index) << c.itemData;
            EXPECT_EQ(clicks, c.clicks) << c.itemData;
        }
    }
}

TEST_F(ListHelpers, SelectingByTextIsExactAndChoosesTheFirstMatch) {
    struct Case { const char* text; int index; std::vector<int> clicks; };
    // "Form1" stands at rows 0 and 3, and the lower row wins. The last three cases expect 2
    // because the "Form2" case has just chosen it.
    for (const Case& c : std::vector<Case>{
             {"form1", 1, {1}}, {"Form1", 0, {0}}, {"Form2", 2, {2}},
             {"FORM2", 2, {}}, {"", 2, {}}, {"Form", 2, {}}}) {  // no match keeps the choice
        for (ui::ListControl* control : std::vector<ui::ListControl*>{&list, &combo}) {
            clicks.clear();
            qv::basWizard::ListSelectText(*control, c.text);
            EXPECT_EQ(control->ListIndex(), c.index) << c.text;
            EXPECT_EQ(clicks, c.clicks) << c.text;
        }
    }
}

TEST_F(ListHelpers, AnEmptyListIsLeftAlone) {
    list.Clear();
    qv::basMain::ListSelectByItemData(list, 0);
    qv::basWizard::ListSelectText(list, "");
    EXPECT_EQ(list.ListIndex(), -1);
    EXPECT_TRUE(clicks.empty());
}

TEST(TextSelectAll, SelectsTheWholeTextOfTheActiveControl) {
    ui::Form form{"frmSetup"};
    auto& user = form.Add<ui::TextBox>("txtUser");
    auto& combo = form.Add<ui::ComboBox>("cmbName");
    user.SetText("[USER - See setup]");
    combo.SetText("Sales");
    form.Show();
    // Every text box of the dialogs calls it from its GotFocus.
    user.OnGotFocus.Connect([] { qv::basMain::TextSelectAll(); });
    combo.OnGotFocus.Connect([] { qv::basMain::TextSelectAll(); });
    // The combo takes the focus first, so the later user.SetFocus() is a real change of focus. The
    // handlers pass no control: the helper has to find the active one itself.
    combo.SetFocus();
    EXPECT_EQ(combo.SelStart(), 0);
    EXPECT_EQ(combo.SelLength(), 5);
    user.SetFocus();
    EXPECT_EQ(user.SelStart(), 0);
    EXPECT_EQ(user.SelText(), "[USER - See setup]");
    form.Unload();
    qv::basMain::TextSelectAll();  // no active form: nothing happens
}

TEST(ListViewSelectedKeyID, TheNumberAfterThePrefixOfTheSelectedKey) {
    ui::Form form{"frmConnections"};
    auto& view = form.Add<ui::ListView>("lvwConnection");
    struct Case { const char* key; int prefixLength; long id; };
    // Text after the prefix is read as far as it is numeric, then rounded with halves going to the
    // even neighbour: 2.5 gives 2, 3.5 gives 4. No leading number gives 0, as for "Cx", or for
    // "C12" with prefix 0, where the text still starts with C. A prefix longer than the key gives
    // -1.
    for (const Case& c : std::vector<Case>{
             {"C12", 1, 12}, {"C", 1, 0}, {"C", 2, -1}, {"C7x", 1, 7}, {"Cx", 1, 0},
             {"C 3", 1, 3}, {"C2.5", 1, 2}, {"C3.5", 1, 4}, {"AB15", 2, 15}, {"C12", 0, 0}}) {
        view.ListItems().Clear();
        ui::ListItem& item = view.ListItems().Add(0, c.key, "Sales");
        view.SetSelectedItem(&item);
        EXPECT_EQ(qv::basWizard::ListViewSelectedKeyID(view, c.prefixLength), c.id)
            << c.key << " " << c.prefixLength;
    }
    // The last item is still in the list; the missing selection alone gives -1.
    view.SetSelectedItem(nullptr);
    EXPECT_EQ(qv::basWizard::ListViewSelectedKeyID(view, 1), -1);
}

TEST(BrowseDirectory, AsksForAFolderWithTheDefaultOrGivenTitle) {
    ui::ScriptedPrompts prompts([](const std::string& failure) { ADD_FAILURE() << failure; });
    ui::ScopedPrompts scoped(prompts);
    // Answers are scripted in call order. std::nullopt plays the cancelled dialog, which the
    // caller receives as an empty string.
    prompts.ExpectFolder("Select a folder.", std::string("/home/ann/Projects"))
        .ExpectFolder("Templates", std::nullopt);
    EXPECT_EQ(qv::basMain::BrowseDirectory(), "/home/ann/Projects");
    EXPECT_EQ(qv::basMain::BrowseDirectory("Templates"), "");  // cancelled
    EXPECT_TRUE(prompts.Verify());
}
