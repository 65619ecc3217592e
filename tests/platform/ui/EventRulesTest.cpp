// VB's event rule: a value set by code raises the same event as the user's action, synchronously
// and once; setting the value a control already has raises nothing where VB raises nothing; a
// value the control refuses raises VB's error and changes nothing.
#include <functional>
#include <string>

#include "UiTestFixture.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/Form.h"
#include "platform/ui/Label.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/OptionButton.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/Timer.h"
#include "platform/vb/Error.h"

namespace {

using uitest::UiTest;

// One control on a fresh form, with counters on its events.
struct Bench {
    ui::Form form{"frmBench"};
    int clicks = 0;
    int changes = 0;

    template <class T>
    T& Place(const std::string& name) {
        T& control = form.Add<T>(name);
        // The handlers keep this Bench's address, so it must not be copied or moved once a control
        // is placed; the cases take it by reference for that reason.
        control.OnClick.Connect([this] { ++clicks; });
        // For a control type without an OnChange member the connection is dropped at compile time,
        // and its change count stays at 0.
        if constexpr (requires { control.OnChange; })
            control.OnChange.Connect([this] { ++changes; });
        return control;
    }
};

// The act places its control and performs the action on it. The two numbers are the totals
// expected from counters that start at zero, so any event raised during preparation counts too
// unless the case connects its handler late.
struct EventRuleCase {
    const char* name;
    std::function<void(Bench&)> act;
    int clicks;
    int changes;
};

class EventRule : public UiTest, public ::testing::WithParamInterface<EventRuleCase> {};

TEST_P(EventRule, CodeSetValueRaisesTheUsersEventOnce) {
    Bench bench;
    GetParam().act(bench);
    EXPECT_EQ(bench.clicks, GetParam().clicks);
    EXPECT_EQ(bench.changes, GetParam().changes);
}

// Takes the common list type so that list boxes and combo boxes can share it. The entries get the
// indexes 0 and 1, which makes 2 the first index out of range, and adding them selects nothing.
void TwoEntries(ui::ListControl& list) {
    list.AddItem("Alpha");
    list.AddItem("Beta");
}

// The two numbers that close a case are clicks, then changes.
INSTANTIATE_TEST_SUITE_P(
    Controls, EventRule,
    ::testing::Values(
        EventRuleCase{"TextNew", [](Bench& b) { b.Place<ui::TextBox>("txt").SetText("abc"); }, 0, 1},
        EventRuleCase{"TextSame",
                 [](Bench& b) {
                     // Added directly instead of through Place, so that the first SetText goes
                     // uncounted and just the repeated one is measured.
                     auto& t = b.form.Add<ui::TextBox>("txt");
                     t.SetText("abc");
                     t.OnChange.Connect([&b] { ++b.changes; });
                     t.SetText("abc");
                 },
                 0, 0},
        EventRuleCase{"SelText",
                 [](Bench& b) {
                     auto& t = b.Place<ui::TextBox>("txt");
                     // Nothing is selected in the empty box, so the text is inserted at the caret,
                     // and that counts as one change.
                     t.SetSelText("x");
                 },
                 0, 1},
        EventRuleCase{"LabelCaption", [](Bench& b) { b.Place<ui::Label>("lbl").SetCaption("Hi"); }, 0,
                 1},
        EventRuleCase{"CheckBoxChecked",
                 [](Bench& b) { b.Place<ui::CheckBox>("chk").SetValue(ui::checkvalue::Checked); },
                 1, 0},
        EventRuleCase{"CheckBoxSame",
                 [](Bench& b) { b.Place<ui::CheckBox>("chk").SetValue(ui::checkvalue::Unchecked); },
                 0, 0},
        EventRuleCase{"OptionSelected",
                 [](Bench& b) { b.Place<ui::OptionButton>("opt").SetValue(true); }, 1, 0},
        EventRuleCase{"OptionSelectedAgain",
                 [](Bench& b) {
                     // The handler is connected after the option is already selected, so a click
                     // could come from the second SetValue alone.
                     auto& o = b.form.Add<ui::OptionButton>("opt");
                     o.SetValue(true);
                     o.OnClick.Connect([&b] { ++b.clicks; });
                     o.SetValue(true);
                 },
                 0, 0},
        EventRuleCase{"OptionCleared",
                 [](Bench& b) {
                     auto& o = b.form.Add<ui::OptionButton>("opt");
                     o.SetValue(true);
                     o.OnClick.Connect([&b] { ++b.clicks; });
                     // Clearing an option by code raises no Click, unlike selecting it.
                     o.SetValue(false);
                 },
                 0, 0},
        EventRuleCase{"ListIndex",
                 [](Bench& b) {
                     auto& l = b.Place<ui::ListBox>("lst");
                     TwoEntries(l);
                     l.SetListIndex(1);
                 },
                 1, 0},
        // VB raises Click again for the index the list already has.
        EventRuleCase{"ListIndexSame",
                 [](Bench& b) {
                     auto& l = b.Place<ui::ListBox>("lst");
                     TwoEntries(l);
                     // Both calls count: the first moves from no selection to entry 1, the second
                     // repeats it, giving 2 clicks.
                     l.SetListIndex(1);
                     l.SetListIndex(1);
                 },
                 2, 0},
        EventRuleCase{"ListSelected",
                 [](Bench& b) {
                     auto& l = b.Place<ui::ListBox>("lst");
                     TwoEntries(l);
                     // Selecting through SetSelected raises the same single Click as setting the
                     // index.
                     l.SetSelected(0, true);
                 },
                 1, 0},
        EventRuleCase{"ListAddRemoveClear",
                 [](Bench& b) {
                     auto& l = b.Place<ui::ListBox>("lst");
                     TwoEntries(l);
                     // Removing "Alpha" and then clearing the rest changes the contents without
                     // any event, as nothing was selected.
                     l.RemoveItem(0);
                     l.Clear();
                 },
                 0, 0},
        EventRuleCase{"ComboListIndexClicksWithoutChange",
                 [](Bench& b) {
                     auto& c = b.Place<ui::ComboBox>("cmb");
                     TwoEntries(c);
                     // The combo's text becomes "Alpha" here, yet this is reported as a Click and
                     // not as a Change.
                     c.SetListIndex(0);
                 },
                 1, 0},
        EventRuleCase{"ComboText", [](Bench& b) { b.Place<ui::ComboBox>("cmb").SetText("x"); }, 0, 1},
        EventRuleCase{"ComboListText",
                 [](Bench& b) {
                     auto& c = b.Place<ui::ComboBox>("cmb");
                     c.SetStyle(ui::combostyle::DropDownList);
                     TwoEntries(c);
                     // In this style the text can only name an entry. "beta" matches "Beta"
                     // without regard to case and selects it, hence a Click and no Change.
                     c.SetText("beta");
                 },
                 1, 0},
        EventRuleCase{"ButtonValue",
                 [](Bench& b) { b.Place<ui::CommandButton>("cmd").SetValue(true); }, 1, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UiTest, ComboListIndexShowsTheEntryAndTextFindsIt) {
    ui::Form form("frmCombo");
    auto& combo = form.Add<ui::ComboBox>("cmb");
    TwoEntries(combo);
    std::string textInClick;
    // Reading the text inside the handler shows that it is already updated when Click is raised; a
    // read after SetListIndex could not tell.
    combo.OnClick.Connect([&] { textInClick = combo.Text(); });
    combo.SetListIndex(1);
    EXPECT_EQ(textInClick, "Beta");
    // Index and text follow each other in both directions: "alpha" finds entry 0 despite its case,
    // while "Gamma" matches nothing and leaves -1, no selection.
    combo.SetText("alpha");
    EXPECT_EQ(combo.ListIndex(), 0);
    combo.SetText("Gamma");
    EXPECT_EQ(combo.ListIndex(), -1);
}

TEST_F(UiTest, SelectingAnOptionClearsOnlyItsOwnGroup) {
    ui::Form form("frmOptions");
    auto& a = form.Add<ui::OptionButton>("optA");
    auto& b = form.Add<ui::OptionButton>("optB");
    a.SetValue(true);
    // Connected once a is already selected, so the counter would catch a Click caused by b taking
    // the selection away. Both options sit directly on the form, which makes them one group.
    int aClicks = 0;
    a.OnClick.Connect([&] { ++aClicks; });
    b.SetValue(true);
    EXPECT_FALSE(a.Value());
    EXPECT_TRUE(b.Value());
    EXPECT_EQ(aClicks, 0);
}

// One refused value, told in three steps that share nothing but the Bench: arrange places the
// control in a valid state, act must raise the given VB error number, and state renders the
// property at stake as text, so that one test can compare properties of different types.
struct RefusedCase {
    const char* name;
    long error;
    std::function<void(Bench&)> arrange;
    std::function<void(Bench&)> act;
    std::function<std::string(Bench&)> state;
};

class RefusedValue : public UiTest, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(RefusedValue, RaisesTheVbErrorAndChangesNothing) {
    Bench bench;
    GetParam().arrange(bench);
    std::string before = GetParam().state(bench);
    // Arranging may raise events of its own; the check box case clicks once when it is set to 1.
    // The counts are therefore compared with these snapshots and not with zero.
    int clicks = bench.clicks;
    int changes = bench.changes;
    try {
        GetParam().act(bench);
        // This records the failure and carries on, so the state and the counters are still
        // compared when no error came.
        ADD_FAILURE() << "no error raised";
    } catch (const vb::Error& error) {
        EXPECT_EQ(error.Number(), GetParam().error);
    }
    EXPECT_EQ(GetParam().state(bench), before);
    EXPECT_EQ(bench.clicks, clicks);
    EXPECT_EQ(bench.changes, changes);
}

// Finds a placed control again by its name. The steps of a case are separate lambdas without
// captures, so they cannot hand each other a reference.
template <class T>
T& The(Bench& b, const char* name) {
    return b.form.Get<T>(name);
}

// Most cases sit just outside a limit. With two entries, index 2 is past the end and -2 is below
// -1, which means no selection. AddItem is tried at 3, since 2 is the place right after the last
// entry. A timer interval of 65536 is one above VB's maximum of 65535, and scale mode 8 is one
// above its last mode, 7.
INSTANTIATE_TEST_SUITE_P(
    Controls, RefusedValue,
    ::testing::Values(
        RefusedCase{"CheckBoxValue", 380,
                    [](Bench& b) { b.Place<ui::CheckBox>("chk").SetValue(1); },
                    [](Bench& b) { The<ui::CheckBox>(b, "chk").SetValue(3); },
                    [](Bench& b) { return std::to_string(The<ui::CheckBox>(b, "chk").Value()); }},
        RefusedCase{"ListIndexPastEnd", 380,
                    [](Bench& b) { TwoEntries(b.Place<ui::ListBox>("lst")); },
                    [](Bench& b) { The<ui::ListBox>(b, "lst").SetListIndex(2); },
                    [](Bench& b) { return std::to_string(The<ui::ListBox>(b, "lst").ListIndex()); }},
        RefusedCase{"ListIndexBelowNone", 380,
                    [](Bench& b) { TwoEntries(b.Place<ui::ListBox>("lst")); },
                    [](Bench& b) { The<ui::ListBox>(b, "lst").SetListIndex(-2); },
                    [](Bench& b) { return std::to_string(The<ui::ListBox>(b, "lst").ListIndex()); }},
        RefusedCase{"AddItemPastEnd", 5,
                    [](Bench& b) { TwoEntries(b.Place<ui::ListBox>("lst")); },
                    [](Bench& b) { The<ui::ListBox>(b, "lst").AddItem("x", 3); },
                    [](Bench& b) { return std::to_string(The<ui::ListBox>(b, "lst").ListCount()); }},
        RefusedCase{"RemoveItemMissing", 5,
                    [](Bench& b) { TwoEntries(b.Place<ui::ListBox>("lst")); },
                    [](Bench& b) { The<ui::ListBox>(b, "lst").RemoveItem(2); },
                    [](Bench& b) { return std::to_string(The<ui::ListBox>(b, "lst").ListCount()); }},
        RefusedCase{"DropDownListTextNotInList", 383,
                    [](Bench& b) {
                        auto& c = b.Place<ui::ComboBox>("cmb");
                        c.SetStyle(ui::combostyle::DropDownList);
                        TwoEntries(c);
                        // Selecting "Alpha" first gives the state a text that is not empty, so the
                        // comparison would notice if the refused "Gamma" replaced or cleared it.
                        c.SetListIndex(0);
                    },
                    [](Bench& b) { The<ui::ComboBox>(b, "cmb").SetText("Gamma"); },
                    [](Bench& b) { return The<ui::ComboBox>(b, "cmb").Text(); }},
        RefusedCase{"TimerIntervalAboveRange", 380,
                    [](Bench& b) { b.Place<ui::Timer>("tmr").SetInterval(100); },
                    [](Bench& b) { The<ui::Timer>(b, "tmr").SetInterval(65536); },
                    [](Bench& b) { return std::to_string(The<ui::Timer>(b, "tmr").Interval()); }},
        RefusedCase{"TimerIntervalNegative", 380,
                    [](Bench& b) { b.Place<ui::Timer>("tmr").SetInterval(100); },
                    [](Bench& b) { The<ui::Timer>(b, "tmr").SetInterval(-1); },
                    [](Bench& b) { return std::to_string(The<ui::Timer>(b, "tmr").Interval()); }},
        RefusedCase{"NegativeWidth", 380, [](Bench& b) { b.Place<ui::TextBox>("txt"); },
                    [](Bench& b) { The<ui::TextBox>(b, "txt").SetWidth(-1); },
                    [](Bench& b) { return std::to_string(The<ui::TextBox>(b, "txt").Width()); }},
        RefusedCase{"SystemColourOutOfRange", 380, [](Bench& b) { b.Place<ui::TextBox>("txt"); },
                    [](Bench& b) { The<ui::TextBox>(b, "txt").SetBackColor(0x80000040L); },
                    [](Bench& b) { return std::to_string(The<ui::TextBox>(b, "txt").BackColor()); }},
        RefusedCase{"NegativeSelStart", 380,
                    [](Bench& b) { b.Place<ui::TextBox>("txt").SetText("abc"); },
                    [](Bench& b) { The<ui::TextBox>(b, "txt").SetSelStart(-1); },
                    [](Bench& b) { return std::to_string(The<ui::TextBox>(b, "txt").SelStart()); }},
        RefusedCase{"FormScaleMode", 380, [](Bench&) {},
                    [](Bench& b) { b.form.SetScaleMode(8); },
                    [](Bench& b) { return std::to_string(b.form.ScaleMode()); }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
