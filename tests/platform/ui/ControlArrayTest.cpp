// Control arrays, lookups, containers and the coordinates they give their controls.
#include <functional>
#include <string>
#include <vector>

#include "UiTestFixture.h"
#include "platform/ui/Form.h"
#include "platform/ui/Frame.h"
#include "platform/ui/Label.h"
#include "platform/ui/OptionButton.h"
#include "platform/ui/TextBox.h"
#include "platform/vb/Error.h"

namespace {

using uitest::UiTest;

// Two groups of option buttons: optKind(0..2) inside fraKind, optScope(0..1) on the form.
class OptionsForm : public ui::Form {
public:
    // The order of creation matters to the tests: it fixes the order of Controls(), the starting
    // tab indexes (fraKind 0, optKind 1 to 3, optScope 4 and 5, txtName 6) and the starting
    // z-order. Adding or moving a control here changes the expected lists below.
    OptionsForm() : Form("frmOptions", "Options") {
        frame = &Add<ui::Frame>("fraKind");
        frame->SetCaption("Kind");
        for (int i = 0; i < 3; ++i) {
            auto& option = AddElement<ui::OptionButton>("optKind", i);
            option.SetContainer(frame);
            // The index is captured by value, since the loop variable is gone by the time a click
            // arrives. The optScope buttons get no handler, so clicked records the optKind group
            // alone.
            option.OnClick.Connect([this, i] { clicked.push_back(i); });
        }
        for (int i = 0; i < 2; ++i) AddElement<ui::OptionButton>("optScope", i);
        Add<ui::TextBox>("txtName");
    }
    ui::Frame* frame;
    std::vector<int> clicked;
};

TEST_F(UiTest, AnArrayElementIsFoundByNameAndIndexAndKnowsItsIndex) {
    OptionsForm form;
    // The lookup ignores letter case, and the index picks the element from the array.
    auto& second = form.Get<ui::OptionButton>("OPTKIND", 1);
    EXPECT_EQ(second.Index(), 1);
    EXPECT_EQ(second.DisplayName(), "optKind(1)");
    second.SetValue(true);
    // Setting Value to true from code raises Click just as a user's click would, so the handler
    // has recorded index 1.
    EXPECT_EQ(form.clicked, std::vector<int>{1});
    std::vector<std::string> names;
    for (ui::Control* control : form.Controls()) names.push_back(control->DisplayName());
    EXPECT_EQ(names, (std::vector<std::string>{"fraKind", "optKind(0)", "optKind(1)", "optKind(2)",
                                               "optScope(0)", "optScope(1)", "txtName"}));
    EXPECT_EQ(form.Controls().Array("optScope").size(), 2u);
}

// The name becomes part of the generated test's name, so it must be unique and made of letters,
// digits or underscores. The error is the number the lookup must raise.
struct LookupCase {
    const char* name;
    std::function<void(ui::Form&)> lookup;
    long error;
};

class FailedLookup : public UiTest, public ::testing::WithParamInterface<LookupCase> {};

TEST_P(FailedLookup, RaisesVbsError) {
    // Each case gets its own form, because some of them add controls or change containers.
    OptionsForm form;
    try {
        GetParam().lookup(form);
        // Reached when the lookup raised nothing, which would otherwise pass unnoticed.
        ADD_FAILURE() << "no error";
    } catch (const vb::Error& error) {
        EXPECT_EQ(error.Number(), GetParam().error);
    }
}

// The numbers group the cases. 343 covers an index that does not fit, in both directions: left out
// for an array or given for a plain control. 340 is an index the array lacks, 730 an unknown name,
// 13 a control of another kind, 360 a name or element already taken, and 380 a container that
// cannot be accepted.
INSTANTIATE_TEST_SUITE_P(
    Lookups, FailedLookup,
    ::testing::Values(
        LookupCase{"MissingName", [](ui::Form& f) { f.Get("txtMissing"); }, 730},
        LookupCase{"ArrayWithoutIndex", [](ui::Form& f) { f.Get("optKind"); }, 343},
        LookupCase{"PlainControlWithIndex", [](ui::Form& f) { f.Get("txtName", 0); }, 343},
        LookupCase{"MissingElement", [](ui::Form& f) { f.Get("optKind", 7); }, 340},
        LookupCase{"WrongKind", [](ui::Form& f) { f.Get<ui::TextBox>("optKind", 0); }, 13},
        LookupCase{"IndexOfPlainControl", [](ui::Form& f) { f.Get("txtName").Index(); }, 343},
        LookupCase{"DuplicateElement", [](ui::Form& f) { f.AddElement<ui::Label>("optKind", 2); },
                   360},
        LookupCase{"NameOfAnArray", [](ui::Form& f) { f.Add<ui::Label>("optScope"); }, 360},
        LookupCase{"ContainerThatHoldsNothing",
                   [](ui::Form& f) { f.Get("optScope", 0).SetContainer(&f.Get("txtName")); }, 380},
        LookupCase{"ContainerInsideItself",
                   [](ui::Form& f) {
                       auto& inner = f.Add<ui::Frame>("fraInner");
                       inner.SetContainer(&f.Get("fraKind"));
                       // fraInner already sits in fraKind, so this call would close a circle in
                       // which each frame contains the other. Walking up the containers would then
                       // never reach the form.
                       f.Get("fraKind").SetContainer(&inner);
                   },
                   380}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UiTest, OptionButtonsFormOneGroupPerContainer) {
    OptionsForm form;
    form.Get<ui::OptionButton>("optScope", 1).SetValue(true);
    form.Get<ui::OptionButton>("optKind", 0).SetValue(true);
    // Selecting optKind(2) clears optKind(0) in the same frame. optScope(1) keeps its value,
    // because it belongs to the form.
    form.Get<ui::OptionButton>("optKind", 2).SetValue(true);
    EXPECT_TRUE(form.Get<ui::OptionButton>("optScope", 1).Value());
    EXPECT_FALSE(form.Get<ui::OptionButton>("optKind", 0).Value());
    EXPECT_TRUE(form.Get<ui::OptionButton>("optKind", 2).Value());
    // Moved onto the form, an option joins the form's group.
    auto& moved = form.Get<ui::OptionButton>("optKind", 2);
    // A null container means the form itself. The control keeps its name and index in optKind, so
    // the check below shows that grouping goes by container and not by array.
    moved.SetContainer(nullptr);
    form.Get<ui::OptionButton>("optScope", 0).SetValue(true);
    EXPECT_FALSE(moved.Value());
}

TEST_F(UiTest, AContainerHidesAndDisablesWhatItHolds) {
    OptionsForm form;
    // Without Show the form is not on display and Shown could not be true for anything on it.
    form.Show();
    auto& option = form.Get<ui::OptionButton>("optKind", 0);
    EXPECT_TRUE(option.Shown());
    form.frame->SetVisible(false);
    EXPECT_FALSE(option.Shown());
    // Visible is the control's own setting and stays true. Shown also takes the containers into
    // account.
    EXPECT_TRUE(option.Visible());
    form.frame->SetVisible(true);
    form.frame->SetEnabled(false);
    // The button itself is still enabled. The disabled frame is what stops the click, so neither
    // the value nor the Click event changes.
    option.Click();
    EXPECT_FALSE(option.Value());
    EXPECT_TRUE(form.clicked.empty());
}

TEST_F(UiTest, PositionsAreInTheContainersScale) {
    OptionsForm form;
    form.SetScaleMode(3);  // pixels
    auto& box = form.Get("txtName");
    box.Move(10, 20, 100, 21);
    // At 15 twips a pixel, 10 pixels are 150 twips and 21 are 315. Width() answers in the form's
    // scale and gives back 100.
    EXPECT_EQ(box.LeftTwips(), 150);
    EXPECT_EQ(box.HeightTwips(), 315);
    EXPECT_EQ(box.Width(), 100);
    // Inside a frame, positions stay in twips whatever the form's scale.
    auto& option = form.Get("optKind", 0);
    option.Move(120, 240);
    EXPECT_EQ(option.LeftTwips(), 120);
}

TEST_F(UiTest, SettingTabIndexRenumbersTheOthers) {
    OptionsForm form;
    auto& text = form.Get("txtName");
    EXPECT_EQ(text.TabIndex(), 6);
    // The text box moves from 6 to 1. The controls that held 1 to 5 each move up by one, so the
    // indexes stay 0 to 6 without a gap or a duplicate.
    text.SetTabIndex(1);
    std::vector<std::string> order;
    for (ui::Control* control : form.TabOrder()) order.push_back(control->DisplayName());
    EXPECT_EQ(order, (std::vector<std::string>{"fraKind", "txtName", "optKind(0)", "optKind(1)",
                                               "optKind(2)", "optScope(0)", "optScope(1)"}));
    // An index past the end is brought back to the last position, 6, without an error.
    text.SetTabIndex(99);
    EXPECT_EQ(text.TabIndex(), 6);
}

TEST_F(UiTest, ZOrderBringsToTheFrontOrSendsToTheBack) {
    OptionsForm form;
    auto& frame = *form.frame;
    auto& text = form.Get("txtName");
    // A control created later starts in front of the earlier ones.
    EXPECT_LT(frame.ZPosition(), text.ZPosition());
    frame.ZOrder();
    EXPECT_GT(frame.ZPosition(), text.ZPosition());
    frame.ZOrder(1);
    // Called without an argument, ZOrder brings the frame to the front, and 1 sends it to the
    // back, behind even optKind(0), which was created right after it.
    EXPECT_LT(frame.ZPosition(), form.Get("optKind", 0).ZPosition());
}

}  // namespace
