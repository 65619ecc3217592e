// User controls: their hooks, the property bag, ambient properties, the extender, contained
// controls, focus and rendering.
#include <string>
#include <vector>

#include "UiTestFixture.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/Form.h"
#include "platform/ui/Keys.h"
#include "platform/ui/Label.h"
#include "platform/ui/OptionButton.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/UserControl.h"
#include "platform/vb/Error.h"

namespace {

using uitest::UiTest;

// A captioned group with a check box that switches what it contains on and off.
class ctlGroup : public ui::UserControl {
public:
    ctlGroup() : UserControl("ctlGroup") {
        // Lets controls of the form be put inside this one with SetContainer; while it is false,
        // that call raises an error.
        SetControlContainer(true);
        check = &Add<ui::CheckBox>("chk");
        label = &Add<ui::Label>("lblCaption");
        check->OnClick.Connect([this] {
            hooks.push_back("check click");
            EnableContents();
        });
    }

    std::string Caption() const { return label->Caption(); }
    // The label gets a copy before the check box takes the string by move. In the other order the
    // label would be given a moved-from string.
    void SetCaption(std::string caption) {
        label->SetCaption(caption);
        check->SetCaption(std::move(caption));
        PropertyChanged("Caption");
    }
    int Value() const { return check->Value(); }
    void SetValue(int value) {
        check->SetValue(value);
        PropertyChanged("Value");
    }

    // Both constituents are created by Add in the constructor; these pointers are just a way to
    // reach them and must not be deleted.
    ui::CheckBox* check;
    ui::Label* label;
    std::vector<std::string> hooks;

protected:
    // Runs after construction has finished: a virtual call from the base class constructor would
    // not reach this override.
    void Initialize() override { hooks.push_back("initialize"); }
    void InitProperties() override { hooks.push_back("init properties"); }
    // Sets the constituents directly and not through SetCaption and SetValue, so loading does not
    // count as a property change. The defaults here must equal those in WriteProperties, because a
    // value equal to its default is not stored and comes back from here.
    void ReadProperties(const ui::PropertyBag& bag) override {
        hooks.push_back("read properties");
        label->SetCaption(bag.ReadText("Caption", "Function"));
        check->SetValue(static_cast<int>(bag.ReadLong("Value", 0)));
    }
    void WriteProperties(ui::PropertyBag& bag) const override {
        bag.WriteProperty("Caption", label->Caption(), std::string("Function"));
        // The cast gives value and default the same type, long, which is also what ReadLong
        // returns on the way back.
        bag.WriteProperty("Value", static_cast<long>(check->Value()), 0L);
    }
    void Resize() override { hooks.push_back("resize"); }
    void Show() override { hooks.push_back("show"); }
    void Hide() override { hooks.push_back("hide"); }

private:
    void EnableContents() {
        // ContainedControls leaves out the control's own constituents. The check box thus stays
        // enabled when it switches the contents off, and can switch them on again.
        for (ui::Control* control : ContainedControls()) control->SetEnabled(check->Value() != 0);
    }
};

TEST_F(UiTest, AUserControlRunsItsHooksInVbsOrder) {
    ui::Form form("frmHost");
    auto& group = form.Add<ctlGroup>("ctlOption1");
    group.Move(0, 0, 3000, 600);
    form.Show();
    form.Hide();
    // The Move before Show and the Show itself lead to one resize between them.
    EXPECT_EQ(group.hooks, (std::vector<std::string>{"initialize", "init properties", "resize",
                                                     "show", "hide"}));
    EXPECT_EQ(group.TypeName(), "ctlGroup");
    EXPECT_EQ(group.Ambient().DisplayName, "ctlOption1");
    EXPECT_TRUE(group.Ambient().UserMode);
    EXPECT_EQ(&group.Extender(), static_cast<ui::Control*>(&group));
}

TEST_F(UiTest, AValueEqualToItsDefaultIsNotStored) {
    ui::Form form("frmHost");
    auto& group = form.Add<ctlGroup>("ctlOption1");
    // The same text as the stored default, so the bag ends up with Value alone.
    group.SetCaption("Function");
    group.SetValue(1);
    ui::PropertyBag bag = group.Save();
    ASSERT_EQ(bag.Contents().size(), 1u);
    EXPECT_EQ(bag.Contents()[0].first, "Value");
    // PropertyChanged notes that a setter ran, whether or not the value differs from its default;
    // Caption is listed here though the bag does not hold it.
    EXPECT_EQ(group.ChangedProperties(), (std::vector<std::string>{"Caption", "Value"}));

    auto& copy = form.Add<ctlGroup>("ctlOption2");
    // Caption is missing from the bag, so ReadProperties falls back on "Function".
    copy.Load(bag);
    EXPECT_EQ(copy.Caption(), "Function");
    EXPECT_EQ(copy.Value(), 1);

    // Writing a default removes what an earlier write stored.
    bag.WriteProperty("value", 0L, 0L);
    EXPECT_TRUE(bag.Contents().empty());
}

TEST_F(UiTest, APropertyBagConvertsWhatItHoldsToTheDefaultsType) {
    ui::PropertyBag bag;
    // Text is stored although the default is a Boolean; conversion waits until the value is read.
    bag.WriteProperty("Enabled", std::string("0"), true);
    bag.WriteProperty("ButtonHeight", std::string("17.5"), 17.0);
    bag.WriteProperty("Caption", std::string("Scope"), std::string("Function"));
    EXPECT_FALSE(bag.ReadBool("ENABLED", true));
    EXPECT_EQ(bag.ReadDouble("ButtonHeight", 17), 17.5);
    // Reading as a whole number rounds: 17.5 becomes 18, where cutting off the fraction would give
    // 17.
    EXPECT_EQ(bag.ReadLong("ButtonHeight", 17), 18);
    EXPECT_EQ(bag.ReadText("Missing", "x"), "x");
    EXPECT_THROW(bag.ReadLong("Caption", 0), vb::Error);
    // VB's True is -1, so these two count as equal. Text and a number do not, even when the text
    // spells the number.
    EXPECT_TRUE(ui::SameValue(true, -1L));
    EXPECT_FALSE(ui::SameValue(std::string("1"), 1L));
}

TEST_F(UiTest, ContainedControlsFollowTheGroupsCheckBox) {
    ui::Form form("frmHost");
    auto& group = form.Add<ctlGroup>("ctlOptionLoop");
    auto& option = form.AddElement<ui::OptionButton>("optLoop", 0);
    auto& text = form.Add<ui::TextBox>("txtName");
    option.SetContainer(&group);
    text.SetContainer(&group);
    form.Add<ui::TextBox>("txtOutside");
    ASSERT_EQ(group.ContainedControls().size(), 2u);
    // Starts from checked, so that the click below goes from 1 to 0 and disables the contents.
    group.SetValue(1);
    EXPECT_TRUE(text.Enabled());
    group.check->Click();
    EXPECT_EQ(group.Value(), 0);
    EXPECT_FALSE(option.Enabled());
    EXPECT_TRUE(form.Get("txtOutside").Enabled());
    group.SetControlContainer(false);
    EXPECT_THROW(form.Get("txtOutside").SetContainer(&group), vb::Error);
}

TEST_F(UiTest, FocusGoesToAConstituentAndTheFormSeesTheUserControl) {
    ui::Form form("frmHost");
    form.Add<ui::TextBox>("txtFirst");
    auto& group = form.Add<ctlGroup>("ctlOption1");
    form.Show();
    form.SendKey(ui::key::Tab);
    // The focus is seen at two levels: FocusedControl gives the check box inside, while the form's
    // ActiveControl stops at the user control.
    EXPECT_EQ(form.FocusedControl(), group.check);
    EXPECT_EQ(form.ActiveControl(), &group);
    EXPECT_EQ(group.ActiveControl(), group.check);
}

TEST_F(UiTest, AUserControlRendersItsConstituentsAndContents) {
    ui::Form form("frmHost", "Host");
    auto& group = form.Add<ctlGroup>("ctlOption1");
    group.SetCaption("Scope");
    group.label->SetVisible(false);
    auto& option = form.AddElement<ui::OptionButton>("optScope", 0);
    option.SetCaption("Local");
    option.SetContainer(&group);
    // The option is not marked [disabled] although the check box is off: EnableContents runs on
    // the check box's click, not when a control is put into the group.
    EXPECT_EQ(form.Render(),
              "Form frmHost \"Host\"\n"
              "   ctlGroup ctlOption1\n"
              "     CheckBox chk [ ] \"Scope\"\n"
              "     OptionButton optScope(0) ( ) \"Local\"\n");
}

TEST_F(UiTest, ConstituentsArePlacedInTheUserControlsScale) {
    ui::Form form("frmHost");
    auto& group = form.Add<ctlGroup>("ctlFlasher1");
    group.SetScaleMode(ui::scale::Pixels);
    group.SetBorderStyle(1);
    group.Move(0, 0, 300, 300);
    // A pixel is 15 twips here, so 300 twips are 20 pixels, and the border takes one on either
    // side: 20 - 2 = 18.
    EXPECT_EQ(group.ScaleWidth(), 18);
    group.label->Move(2, 3);
    // Left was given as 2 pixels: 2 * 15 = 30 twips.
    EXPECT_EQ(group.label->LeftTwips(), 30);
    group.label->SetAutoSize(true);
    group.label->SetCaption("&Loop");
    // The "&" marks the access key and takes no width, so "&Loop" measures as "Loop".
    EXPECT_EQ(group.label->Width(), 20);  // four characters of 5 pixels
}

}  // namespace
