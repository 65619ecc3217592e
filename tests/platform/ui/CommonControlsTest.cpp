// TabStrip, Toolbar, ProgressBar, UpDown, FlatScrollBar, ImageList and ImageCombo.
#include <string>
#include <vector>

#include "UiTestFixture.h"
#include "platform/ui/FlatScrollBar.h"
#include "platform/ui/Form.h"
#include "platform/ui/ImageCombo.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/Toolbar.h"
#include "platform/ui/UpDown.h"
#include "platform/vb/Error.h"

namespace {

using uitest::UiTest;

// Returns 0 when act raises nothing, so comparing with an error number also fails if the call
// unexpectedly succeeds. Exceptions of other types are not caught here and fail the test.
long ErrorOf(const std::function<void()>& act) {
    try {
        act();
    } catch (const vb::Error& error) {
        return error.Number();
    }
    return 0;
}

// The handlers capture this, and tabs refers into form, so a bench has to stay where it was built
// and must not be copied. The form is declared before tabs because tabs is initialised from it.
struct TabBench {
    ui::Form form{"frmTabs"};
    ui::TabStrip& tabs = form.Add<ui::TabStrip>("tabMain");
    std::vector<std::string> events;
    TabBench() {
        // Index 0 appends, so the tabs are numbered 1 to 3 in the order of these calls. The
        // handlers are connected afterwards, which keeps anything raised while the tabs are added
        // out of events.
        tabs.Tabs().Add(0, "Quorvanta", "Quorvanta");
        tabs.Tabs().Add(0, "DataEnvironment", "DataEnvironment");
        tabs.Tabs().Add(0, "Third", "Third");
        tabs.OnBeforeClick.Connect([this](int&) { events.push_back("before"); });
        // The handler reads the key from SelectedItem, so the recorded text also shows that the
        // selection has already changed when Click is raised.
        tabs.OnClick.Connect([this] { events.push_back("click " + tabs.SelectedItem()->Key()); });
    }
};

TEST_F(UiTest, TheFirstTabIsSelectedAndANewSelectionRaisesClickOnce) {
    TabBench bench;
    EXPECT_EQ(bench.tabs.SelectedItem()->Key(), "Quorvanta");
    // Selecting the tab that is already selected must raise neither event, which is why the
    // expected list starts with the change to DataEnvironment.
    bench.tabs.SetSelectedItem(&bench.tabs.Tabs().Item(1));  // already selected
    // Selecting from code and clicking a tab go through the same pair of events, BeforeClick and
    // then Click.
    bench.tabs.Tabs().Item("DataEnvironment").SetSelected(true);
    bench.tabs.ClickTab(bench.tabs.Tabs().Item(3));
    EXPECT_EQ(bench.events, (std::vector<std::string>{"before", "click DataEnvironment", "before",
                                                      "click Third"}));
}

TEST_F(UiTest, BeforeClickCanKeepTheSelectedTab) {
    TabBench bench;
    // This handler joins the one the bench connected, and both run: the first still records
    // "before", the second sets cancel. A nonzero cancel keeps the old selection and suppresses
    // Click.
    bench.tabs.OnBeforeClick.Connect([](int& cancel) { cancel = 1; });
    bench.tabs.ClickTab(bench.tabs.Tabs().Item(2));
    EXPECT_EQ(bench.tabs.SelectedItem()->Index(), 1);
    EXPECT_EQ(bench.events, std::vector<std::string>{"before"});
}

TEST_F(UiTest, RemovingTheSelectedTabSelectsItsNeighbourQuietly) {
    TabBench bench;
    bench.tabs.Tabs().Item(3).SetSelected(true);
    // The selection made just above has raised its own events. They are dropped here so that the
    // final check covers the removals alone.
    bench.events.clear();
    // The last tab is both selected and removed, so the selection falls back to the one before it,
    // DataEnvironment.
    bench.tabs.Tabs().Remove(3);
    EXPECT_EQ(bench.tabs.SelectedItem()->Key(), "DataEnvironment");
    // Removing a tab in front of the selected one moves the selected tab from position 2 to 1. The
    // selection must follow the tab, not the number.
    bench.tabs.Tabs().Remove("Quorvanta");
    EXPECT_EQ(bench.tabs.SelectedItem()->Key(), "DataEnvironment");
    bench.tabs.Tabs().Clear();
    EXPECT_EQ(bench.tabs.SelectedItem(), nullptr);
    EXPECT_TRUE(bench.events.empty());
}

TEST_F(UiTest, TheClientAreaLeavesRoomForTheTabHeaders) {
    TabBench bench;
    bench.tabs.Move(120, 240, 3000, 2000);
    // The border takes 30 twips on each side: 120 + 30 = 150 for the left edge and 3000 - 60 =
    // 2940 for the width. One row of headers takes another 300 twips from the height.
    EXPECT_EQ(bench.tabs.ClientLeft(), 150);
    EXPECT_EQ(bench.tabs.ClientTop(), 240 + 30 + 300);
    EXPECT_EQ(bench.tabs.ClientWidth(), 2940);
    EXPECT_EQ(bench.tabs.ClientHeight(), 2000 - 60 - 300);
    bench.tabs.SetPlacement(1);  // headers along the bottom
    // With the headers at the bottom the top edge is 240 + 30 = 270. The height stays 1640,
    // because the header row takes the same room at either end.
    EXPECT_EQ(bench.tabs.ClientTop(), 270);
    EXPECT_EQ(bench.tabs.ClientHeight(), 1640);
}

// Rows of headers: a fixed tab height; several rows when MultiRow and the tabs (a caption's 5
// pixels a character at 8.25 points, 10 at 16.5, and 12 more) do not fit along the strip's 196
// inner pixels; a fixed tab width with the fixed width style; at least the minimum width.
TEST_F(UiTest, TheHeaderRowsFollowTheTabHeightFontAndRows) {
    TabBench bench;  // "Quorvanta", "DataEnvironment", "Third": 57, 87 and 37 pixels wide
    bench.tabs.Move(0, 0, 3000, 2000);
    bench.tabs.SetTabFixedHeight(450);
    EXPECT_EQ(bench.tabs.ClientTop(), 30 + 450);
    // A fixed height of 0 returns to the height measured from the font.
    bench.tabs.SetTabFixedHeight(0);
    bench.tabs.SetMultiRow(true);
    EXPECT_EQ(bench.tabs.Rows(), 1);  // 181 pixels fit in 196
    // Font() gives access to the strip's own font, so the new size counts at the next call of
    // Rows. 102 + 162 and 162 + 62 are both more than 196, so no two neighbours share a row.
    bench.tabs.Font().size = 16.5;    // 102, 162 and 62 pixels: a row each
    EXPECT_EQ(bench.tabs.Rows(), 3);
    // A header row is now 33 pixels, or 495 twips, high. Three rows and the border give 30 + 1485
    // = 1515.
    EXPECT_EQ(bench.tabs.ClientTop(), 30 + 3 * (26 + 7) * 15);
    bench.tabs.Font().size = 8.25;
    bench.tabs.SetTabWidthStyle(2);
    bench.tabs.SetTabFixedWidth(1200);  // 80 pixels a tab
    // Two tabs take 160 pixels, and a third would need 240 of the 196, so it starts a second row.
    EXPECT_EQ(bench.tabs.Rows(), 2);
    // The fixed width of 1200 is still set, but it does not apply under style 0. The minimum width
    // set next decides instead.
    bench.tabs.SetTabWidthStyle(0);
    bench.tabs.SetTabMinWidth(1500);  // 100 pixels a tab: one in each row
    // Two tabs of 100 pixels need 200, just over the 196 there are.
    EXPECT_EQ(bench.tabs.Rows(), 3);
    bench.tabs.SetMultiRow(false);
    // Without MultiRow there is one row however wide the tabs are.
    EXPECT_EQ(bench.tabs.Rows(), 1);
    EXPECT_THROW(bench.tabs.SetTabFixedHeight(-1), vb::Error);
}

// One button of each kind the tests press, plus a drop-down with a hidden entry. As in TabBench
// the handlers capture this, so the bench must not be copied or moved.
struct ToolbarBench {
    ui::Form form{"frmWizard"};
    ui::Toolbar& bar = form.Add<ui::Toolbar>("tbrSteps");
    std::vector<std::string> events;
    ToolbarBench() {
        bar.Buttons().Add(0, "Add", "Add");
        bar.Buttons().Add(0, "Bold", "Bold", ui::buttonstyle::Check);
        bar.Buttons().Add(0, "", "", ui::buttonstyle::Separator);
        // Left starts pressed, so the group has a member to release when Right is pressed. The
        // value is set before the handlers are connected.
        bar.Buttons().Add(0, "Left", "Left", ui::buttonstyle::ButtonGroup).SetValue(1);
        bar.Buttons().Add(0, "Right", "Right", ui::buttonstyle::ButtonGroup);
        auto& design = bar.Buttons().Add(0, "Design", "Design", ui::buttonstyle::DropDown);
        design.ButtonMenus().Add(0, "Grab", "Grab");
        // The hidden entry stays in the collection, and just the menu that is shown leaves it out.
        design.ButtonMenus().Add(0, "Hidden", "Hidden").SetVisible(false);
        design.ButtonMenus().Add(0, "Show", "Show");
        bar.OnButtonClick.Connect([this](ui::Button& b) { events.push_back("button " + b.Key()); });
        bar.OnButtonMenuClick.Connect(
            [this](ui::ButtonMenu& m) { events.push_back("menu " + m.Key()); });
    }
};

TEST_F(UiTest, PressingToolbarButtonsTogglesChecksAndGroups) {
    ToolbarBench bench;
    auto& buttons = bench.bar.Buttons();
    bench.bar.PressButton(buttons.Item("Bold"));
    bench.bar.PressButton(buttons.Item("Right"));
    // The separator was added with an empty key, so it is fetched by its position.
    bench.bar.PressButton(buttons.Item(3));  // the separator
    buttons.Item("Add").SetEnabled(false);
    bench.bar.PressButton(buttons.Item("Add"));
    EXPECT_EQ(buttons.Item("Bold").Value(), 1);
    // Pressing Right releases Left, as the two belong to one group. The release raises no event of
    // its own: the list below holds "button Right" and nothing for Left.
    EXPECT_EQ(buttons.Item("Left").Value(), 0);
    EXPECT_EQ(buttons.Item("Right").Value(), 1);
    EXPECT_EQ(bench.events, (std::vector<std::string>{"button Bold", "button Right"}));
}

TEST_F(UiTest, AButtonMenuOffersItsShownEntriesThroughThePrompts) {
    ToolbarBench bench;
    // The answers are queued in the order the menus will open: the first menu is answered with
    // Show, the second is closed without a choice. They must be queued before OpenButtonMenu asks
    // for them.
    prompts.ExpectPopupMenu("Design", "Show").ExpectPopupMenu("Design", std::nullopt);
    auto& design = bench.bar.Buttons().Item("Design");
    bench.bar.OpenButtonMenu(design);
    EXPECT_EQ(prompts.LastPopupMenu().captions, (std::vector<std::string>{"Grab", "Show"}));
    bench.bar.OpenButtonMenu(design);
    // ChooseButtonMenu raises the menu event directly, with no prompt. The list below therefore
    // has two entries for three actions, since the closed menu raised nothing.
    bench.bar.ChooseButtonMenu(design.ButtonMenus().Item("Grab"));
    EXPECT_EQ(bench.events, (std::vector<std::string>{"menu Show", "menu Grab"}));
}

TEST_F(UiTest, AProgressValueOutsideItsRangeRaises380) {
    ui::Form form("frmProgress");
    auto& bar = form.Add<ui::ProgressBar>("barStatus");
    bar.SetMax(10);
    // The maximum itself is a valid value. The first refused value above it is 11.
    bar.SetValue(10);
    EXPECT_EQ(ErrorOf([&] { bar.SetValue(11); }), 380);
    EXPECT_EQ(ErrorOf([&] { bar.SetValue(-1); }), 380);
    EXPECT_EQ(ErrorOf([&] { bar.SetMax(0); }), 380);
    // The three refused calls must leave both the value and the range as they were.
    EXPECT_EQ(bar.Value(), 10);
    // Lowering the maximum below the current value is not an error: the value is pulled down from
    // 10 to 5.
    bar.SetMax(5);
    EXPECT_EQ(bar.Value(), 5);
}

TEST_F(UiTest, AnUpDownStepsWrapsAndKeepsItsBuddyInStep) {
    ui::Form form("frmSpin");
    auto& buddy = form.Add<ui::TextBox>("txtIndex");
    auto& spin = form.Add<ui::UpDown>("updIndex");
    spin.SetBuddyControl(&buddy);
    // The buddy's text follows the value once both the buddy and SyncBuddy are set. After the
    // first click the text box reads "1".
    spin.SetSyncBuddy(true);
    spin.SetMax(3);
    std::vector<std::string> events;
    spin.OnUpClick.Connect([&] { events.push_back("up"); });
    spin.OnChange.Connect([&] { events.push_back("change " + std::to_string(spin.Value())); });
    spin.ClickUp();
    EXPECT_EQ(buddy.Text(), "1");
    spin.SetValue(3);
    spin.ClickUp();  // at the top, no wrap: nothing changes
    // With Wrap on, a step up from the maximum of 3 goes round to 0, and the buddy follows.
    spin.SetWrap(true);
    spin.ClickUp();
    EXPECT_EQ(spin.Value(), 0);
    EXPECT_EQ(buddy.Text(), "0");
    // A click raises "up" before the change it causes, and raises it even when the value cannot
    // move. SetValue raises the change alone.
    EXPECT_EQ(events, (std::vector<std::string>{"up", "change 1", "change 3", "up", "up",
                                                "change 0"}));
    // Wrap applies to clicks. A value set from code outside the range is refused although Wrap is
    // still on.
    EXPECT_EQ(ErrorOf([&] { spin.SetValue(4); }), 380);
}

TEST_F(UiTest, AFlatScrollBarMovesByItsChangesWithinItsRange) {
    ui::Form form("frmScroll");
    auto& bar = form.Add<ui::FlatScrollBar>("FlatScrollBar1");
    bar.SetMax(9);
    bar.SetLargeChange(4);
    int changes = 0;
    bar.OnChange.Connect([&] { ++changes; });
    bar.ScrollLarge(1);
    bar.ScrollSmall(1);
    // The argument is a number of steps. The large changes alone add up to 4 + 8 = 12, past the
    // maximum of 9, so the bar stops at 9 and raises no error.
    bar.ScrollLarge(2);
    EXPECT_EQ(bar.Value(), 9);
    bar.ScrollLarge(1);  // already at the end
    // Three calls moved the bar. The fourth left the value at 9 and so raised no change.
    EXPECT_EQ(changes, 3);
    bar.SetMax(4);
    EXPECT_EQ(bar.Value(), 4);
}

TEST_F(UiTest, ImagesAreNamedByKeyOrIndex) {
    ui::Form form("frmImages");
    auto& images = form.Add<ui::ImageList>("imlConnection");
    images.ListImages().Add(0, "Access97", ui::Picture("BM1"));
    images.ListImages().Add(0, "ODBC", ui::Picture("BM2"));
    EXPECT_EQ(images.Named("ODBC")->Index(), 2);
    // A name that is no key is read as an index counted from 1. An index past the end and an empty
    // name both give null.
    EXPECT_EQ(images.Named("1")->Key(), "Access97");
    EXPECT_EQ(images.Named("3"), nullptr);
    EXPECT_EQ(images.Named(""), nullptr);
    // The list already holds images, and their size can no longer be changed.
    EXPECT_EQ(ErrorOf([&] { images.SetImageWidth(32); }), 380);
}

TEST_F(UiTest, AnImageComboSelectionShowsItsTextAndClicksOnce) {
    ui::Form form("frmClasses");
    auto& combo = form.Add<ui::ImageCombo>("ImageCombo1");
    combo.ComboItems().Add(0, "{A}", "First.Class", "1");
    combo.ComboItems().Add(0, "{B}", "Second.Class");
    int clicks = 0;
    combo.OnClick.Connect([&] { ++clicks; });
    combo.SetSelectedItem(&combo.ComboItems().Item("{B}"));
    // The item is already selected, so this second route to the same selection raises no further
    // click.
    combo.ComboItems().Item("{B}").SetSelected(true);
    EXPECT_EQ(combo.Text(), "Second.Class");
    EXPECT_EQ(clicks, 1);
    combo.ComboItems().Remove("{B}");
    // Removing the selected entry leaves nothing selected, unlike the tab strip, which moves on to
    // a neighbour.
    EXPECT_EQ(combo.SelectedItem(), nullptr);
}

}  // namespace
