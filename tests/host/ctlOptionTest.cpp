// The option group and the separator line, placed on a form with real contents as a dialog
// places them.
#include <string>
#include <vector>

#include "host/ctl3DLine.h"
#include "host/ctlOption.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/Form.h"
#include "platform/ui/Label.h"
#include "platform/ui/Line.h"
#include "platform/ui/OptionButton.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/UiTestFixture.h"
#include "support/VbErrors.h"

namespace {

using qv::ctl3DLine;
using qv::ctlOption;
namespace color = ui::color;

class ctlOptionTest : public uitest::UiTest {
protected:
    // The contents are put in the group by SetContainer after the form has made them, so the group
    // has to find them through their container. The text box, the three options and the check box
    // cover the kinds of control whose state and colours the tests compare.
    ctlOptionTest() {
        group.Move(0, 0, 3000, 1200);
        text.SetContainer(&group);
        for (int i = 0; i < 3; ++i) {
            // The options form a control array with indexes 0 to 2, which OptionSelected and
            // OptionSelectFirstValid work with.
            auto& option = form.AddElement<ui::OptionButton>("optKind", i);
            option.SetCaption("Kind " + std::to_string(i));
            option.SetContainer(&group);
            options.push_back(&option);
        }
        box.SetContainer(&group);
        // The handler notes the state of the text box at the moment of the click. The recorded
        // strings therefore also prove that the contents were switched before the event was
        // raised, not after it.
        group.OnClick.Connect([this] {
            clicks.push_back("Value " + std::to_string(group.Value()) + ", text " +
                             (text.Enabled() ? "enabled" : "disabled"));
        });
    }

    // The form must stay the first member: the references below are bound to controls it creates,
    // and members are initialised in the order of declaration.
    ui::Form form{"frmHost"};
    ctlOption& group = form.Add<ctlOption>("ctlOption1");
    ui::TextBox& text = form.Add<ui::TextBox>("txtName");
    ui::CheckBox& box = form.Add<ui::CheckBox>("chkSome");
    std::vector<ui::OptionButton*> options;
    std::vector<std::string> clicks;
};

TEST_F(ctlOptionTest, StateFollowsCheckBoxModeEnabledAndValue) {
    struct Case {
        bool checkBox;
        bool enabled;
        int value;
        bool chkShown, chkEnabled;
        int chkValue;
        bool contents, label, highlight;
    };
    // With the check box shown, value 0 disables the contents but leaves the label and the
    // highlight on, and value 2 counts as ticked just as 1 does. Without the check box the value
    // has no say, so 0 still gives enabled contents. A disabled group turns off contents, label
    // and highlight whatever its value.
    const Case cases[] = {
        {true, true, 0, true, true, 0, false, true, true},
        {true, true, 1, true, true, 1, true, true, true},
        {true, true, 2, true, true, 2, true, true, true},
        {true, false, 1, true, false, 1, false, false, false},
        {false, true, 0, false, true, 0, true, true, true},
        {false, false, 0, false, true, 0, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.checkBox << c.enabled << c.value);
        // The distance of c from the start of the array is the case number, giving the names
        // ctlCase0 to ctlCase5. This works only while c is a reference into the array and not a
        // copy.
        ctlOption& g = form.Add<ctlOption>("ctlCase" + std::to_string(&c - cases));
        auto& contained = form.Add<ui::TextBox>("txtCase" + std::to_string(&c - cases));
        contained.SetContainer(&g);
        g.SetCaption("Loop");
        g.SetCheckBox(c.checkBox);
        g.SetValue(c.value);
        g.SetEnabled(c.enabled);
        EXPECT_EQ(g.chk.Visible(), c.chkShown);
        EXPECT_EQ(g.lblCaption.Visible(), !c.checkBox);
        // Without check box mode the box is hidden, so its enabled state is compared only when it
        // shows.
        if (c.checkBox) {
            EXPECT_EQ(g.chk.Enabled(), c.chkEnabled);
        }
        EXPECT_EQ(g.chk.Value(), c.chkValue);
        EXPECT_EQ(contained.Enabled(), c.contents);
        EXPECT_EQ(g.lblCaption.Enabled(), c.label);
        EXPECT_EQ(g.lneBottom.Visible(), c.highlight);
    }
}

TEST_F(ctlOptionTest, TheRuleStartsAfterTheCaptionAndTheBoxFitsIt) {
    group.SetCaption("Scope");  // five characters of 5 pixels: 375 twips
    // The rule begins 105 twips after the end of the caption, here at 480, so that it does not run
    // through the text.
    EXPECT_EQ(group.lneTop.X1(), 375 + 105);
    EXPECT_EQ(group.lneBottom.X1(), 375 + 105);
    EXPECT_EQ(group.lneTop.X2(), 16000);
    group.SetCheckBox(true);
    // The caption moves right by 300 twips to make room for the tick box, and the rule moves with
    // it: 300 + 375 + 105 = 780.
    EXPECT_EQ(group.lblCaption.Left(), 300);
    EXPECT_EQ(group.chk.Width(), 375 + 300);
    EXPECT_EQ(group.chk.Caption(), "Scope");
    EXPECT_EQ(group.lneTop.X1(), 300 + 375 + 105);
}

TEST_F(ctlOptionTest, ContentsGetTheirColoursOnlyWithEnabledColours) {
    // White differs from both colours the group hands out, so a change by the group cannot be
    // missed.
    text.SetBackColor(color::White);
    group.SetEnabled(false);
    EXPECT_EQ(text.BackColor(), color::ButtonFace);
    EXPECT_EQ(options[1]->BackColor(), color::ButtonFace);
    EXPECT_EQ(box.BackColor(), color::ButtonFace);
    group.SetEnabled(true);
    // Enabling does not bring back the white set before: a text box gets the window background,
    // while an option button keeps the button face in both states.
    EXPECT_EQ(text.BackColor(), color::WindowBackground);
    EXPECT_EQ(options[1]->BackColor(), color::ButtonFace);

    // Off: no colour changes, not even at the next layout; the state still follows.
    text.SetBackColor(color::White);
    options[0]->SetBackColor(color::White);
    group.SetEnabledColours(false);
    group.SetEnabled(false);
    EXPECT_EQ(text.BackColor(), color::White);
    EXPECT_EQ(options[0]->BackColor(), color::White);
    EXPECT_FALSE(text.Enabled());
    EXPECT_FALSE(options[0]->Enabled());
}

TEST_F(ctlOptionTest, EnabledColoursAloneWaitsForTheNextLayout) {
    group.SetEnabledColours(false);
    group.SetEnabled(false);
    // White is set after the group was disabled, so only a later layout can replace it.
    text.SetBackColor(color::White);
    group.SetEnabledColours(true);
    EXPECT_EQ(text.BackColor(), color::White);
    // A new caption forces a layout, and that is when the colour setting made above takes effect.
    group.SetCaption("Again");
    EXPECT_EQ(text.BackColor(), color::ButtonFace);
}

TEST_F(ctlOptionTest, SelectFirstValidTakesTheLowestEnabledIndex) {
    std::vector<std::string> optionClicks;
    for (auto* option : options)
        option->OnClick.Connect([&, option] { optionClicks.push_back(option->DisplayName()); });
    // With index 0 disabled, index 1 is the lowest that can be chosen. The list of clicks shows
    // that the choice raises a single click, on that option alone.
    options[0]->SetEnabled(false);
    group.OptionSelectFirstValid();
    EXPECT_FALSE(options[0]->Value());
    EXPECT_TRUE(options[1]->Value());
    EXPECT_FALSE(options[2]->Value());
    EXPECT_EQ(optionClicks, (std::vector<std::string>{"optKind(1)"}));
}

TEST_F(ctlOptionTest, SelectFirstValidIgnoresIndexesFromHundredAndRaisesForAPlainOption) {
    ui::Form other("frmOther");
    auto& g = other.Add<ctlOption>("ctlOption1");
    auto& high = other.AddElement<ui::OptionButton>("optHigh", 100);
    high.SetContainer(&g);
    // The search stops below index 100, so this option is passed over although it is enabled and
    // the only one in the group.
    g.OptionSelectFirstValid();
    EXPECT_FALSE(high.Value());

    auto& plain = other.Add<ui::OptionButton>("optPlain");
    plain.SetContainer(&g);
    // An option outside a control array has no index to read, which raises error 343 instead of
    // being skipped.
    EXPECT_EQ(qvtest::ErrorNumberOf([&] { g.OptionSelectFirstValid(); }), 343);
}

TEST_F(ctlOptionTest, OptionSelectedGivesTheIndexAndCaption) {
    std::string caption = "untouched";
    // With nothing chosen the result is 0, which is also the index of the first option. The
    // untouched caption is what tells the two apart.
    EXPECT_EQ(group.OptionSelected(caption), 0);
    EXPECT_EQ(caption, "untouched");

    options[2]->SetValue(true);
    EXPECT_EQ(group.OptionSelected(caption), 2);
    EXPECT_EQ(caption, "Kind 2");

    group.SetCheckBox(true);  // value 0: unticked
    // An unticked box gives -1 and empties the caption, unlike a group with nothing chosen. The
    // option itself stays selected underneath, so ticking the box gives index 2 again.
    EXPECT_EQ(group.OptionSelected(caption), -1);
    EXPECT_EQ(caption, "");
    group.SetValue(1);
    EXPECT_EQ(group.OptionSelected(caption), 2);
}

TEST_F(ctlOptionTest, ValueRaisesOneClickOnAChangeAndNoneOtherwise) {
    group.SetCheckBox(true);
    // The value is 0 already, so this is no change and raises nothing.
    group.SetValue(0);
    EXPECT_TRUE(clicks.empty());
    group.SetValue(1);
    EXPECT_EQ(clicks, (std::vector<std::string>{"Value 1, text enabled"}));
    group.SetValue(1);
    EXPECT_EQ(clicks.size(), 1u);

    form.Show();
    // The click goes in through the box and not through SetValue, yet it must update Value and the
    // contents before the same single event.
    group.chk.Click();  // the user unticks the box
    EXPECT_EQ(clicks.back(), "Value 0, text disabled");
    EXPECT_EQ(group.Value(), 0);
    EXPECT_EQ(clicks.size(), 2u);
}

TEST_F(ctlOptionTest, PersistenceRoundTrip) {
    group.SetCaption("Function");
    group.SetCheckBox(true);
    group.SetValue(1);
    group.SetFontBold(true);
    ui::PropertyBag bag = group.Save();
    std::vector<std::string> names;
    for (const auto& [name, value] : bag.Contents()) names.push_back(name);
    // Only values that differ from their stored default are in the bag. "Function" is that default
    // for the caption, so it is left out here and Load supplies it again, although a new instance
    // starts with an empty caption.
    EXPECT_EQ(names, (std::vector<std::string>{"CheckBox", "Value", "FontBold"}));

    auto& copy = form.Add<ctlOption>("ctlOption2");
    EXPECT_EQ(copy.Caption(), "");  // a new instance
    copy.Load(bag);
    EXPECT_EQ(copy.Caption(), "Function");
    EXPECT_TRUE(copy.CheckBox());
    EXPECT_EQ(copy.Value(), 1);
    EXPECT_TRUE(copy.FontBold());
    EXPECT_EQ(copy.lblCaption.Caption(), "Function");
}

TEST_F(ctlOptionTest, AGroupStoredDisabledKeepsItsHighlightUntilEnabledIsWritten) {
    ui::PropertyBag bag;
    // The last argument is the default; false differs from it, so the entry is really written.
    bag.WriteProperty("Enabled", false, true);
    auto& stored = form.Add<ctlOption>("ctlOption2");
    stored.Load(bag);
    EXPECT_FALSE(stored.Enabled());
    EXPECT_TRUE(stored.lneBottom.Visible());
    // Load takes over the state without touching the highlight. Writing the same value again must
    // therefore still update it and not return early as unchanged.
    stored.SetEnabled(false);
    EXPECT_FALSE(stored.lneBottom.Visible());
}

TEST_F(ctlOptionTest, TheLineIsAlways48TwipsHighAndAsWideAsItsHost) {
    auto& line = form.Add<ctl3DLine>("ctl3DLine1");
    line.Move(0, 600, 4815, 500);
    // The height of 500 asked for above is overruled, while the width of 4815 is accepted and
    // passed on to both lines.
    EXPECT_EQ(line.Height(), 48);
    EXPECT_EQ(line.lneTop.X2(), 4815);
    EXPECT_EQ(line.lneBottom.X2(), 4815);
    EXPECT_EQ(line.lneBottom.Y1(), 8);
    line.SetEnabled(false);
    EXPECT_FALSE(line.lneBottom.Visible());
    EXPECT_EQ(line.Save().Contents().size(), 1u);
}

}  // namespace
