/*
 * Draws a captioned group and keeps the controls placed inside it in step with the group's own
 * state. SetCaption, SetEnabled, SetCheckBox and SetValue store their state, call Redraw and then
 * report the change through PropertyChanged. A click on the caption box enters through chk_Click,
 * which also goes through Redraw before it raises OnClick. Redraw places the caption, then the
 * rule that starts after it, then copies value_ into the box and last enables and colours the
 * contents. DeclareMembers offers the public operations by name to late-bound callers.
 */
#include "host/ctlOption.h"

#include <cmath>

#include "host/ctl3DLine.h"

#include "platform/ui/CheckBox.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/Line.h"
#include "platform/ui/OptionButton.h"
#include "platform/ui/Timer.h"
#include "platform/vb/ErrorTrap.h"

namespace qv {

namespace {

// The rule's right end is fixed far beyond the default width of 3000, so a layout pass has to move
// the left end alone.
constexpr double RuleEnd = 16000;
constexpr double RuleGap = 105;
constexpr double BoxLabelLeft = 300;
// Exclusive upper bound for OptionSelectFirstValid: an option button with Index 99 can be chosen,
// one with Index 100 cannot.
constexpr int LowestIndexStart = 100;

// A line has neither Enabled nor a background; an image and a timer have no background.
bool HasEnabled(const ui::Control& control) { return !dynamic_cast<const ui::Line*>(&control); }
bool HasBackColor(const ui::Control& control) {
    // Builds on HasEnabled so that a line is ruled out here too; a new control type without a
    // background must be added to this test before SetContents meets it.
    return HasEnabled(control) && !dynamic_cast<const ui::Image*>(&control) &&
           !dynamic_cast<const ui::Timer*>(&control);
}

bool IsOptionOrCheck(const ui::Control& control) {
    return dynamic_cast<const ui::OptionButton*>(&control) || dynamic_cast<const ui::CheckBox*>(&control);
}

}  // namespace

ctlOption::ctlOption()
    : UserControl("ctlOption"),
      chk(Add<ui::CheckBox>("chk")),
      lblCaption(Add<ui::Label>("lblCaption")),
      lneTop(ctl3DLine::AddRule(*this, "lneTop", 75, ui::color::ButtonShadow)),
      lneBottom(ctl3DLine::AddRule(*this, "lneBottom", 83, ui::color::Highlight3D)),
      members_(DeclareMembers()) {
    SetControlContainer(true);
    SetDefaultSize(3000, 1200);
    // The box starts hidden because checkBox_ starts as false; LayOutCaption swaps it with the
    // label later.
    chk.Move(0, -8, 1215, 255);
    chk.SetVisible(false);
    lblCaption.SetBackStyle(0);
    lblCaption.SetAutoSize(true);
    lblCaption.Move(0, 0);
    lneTop.SetX2(RuleEnd);
    lneBottom.SetX2(RuleEnd);
    chk.OnClick.Connect([this] { chk_Click(); });
}

vb::MemberTable ctlOption::DeclareMembers() {
    vb::MemberTable table;
    table.Method("OptionSelectFirstValid", 0, 0, [this](std::vector<vb::Value>&) {
             OptionSelectFirstValid();
             return vb::Value();
         })
        .Method("Refresh", 0, 0, [this](std::vector<vb::Value>&) {
            Refresh();
            return vb::Value();
        })
        .Property("Caption", [this] { return vb::Value(caption_); },
                  [this](const vb::Value& v) { SetCaption(v.Text()); })
        .Method("OptionSelected", 0, 1,
                [this](std::vector<vb::Value>& args) {
                    // The caption argument works by reference: its text goes in, and the result is
                    // written back into args[0]. A caller that passes no argument still gets the
                    // index.
                    std::string caption = args.empty() ? std::string() : args[0].Text();
                    int index = OptionSelected(caption);
                    if (!args.empty()) args[0] = vb::Value(caption);
                    return vb::Value(index);
                })
        .Property("Enabled", [this] { return vb::Value(Enabled()); },
                  [this](const vb::Value& v) { SetEnabled(v.Boolean()); })
        .Property("CheckBox", [this] { return vb::Value(checkBox_); },
                  [this](const vb::Value& v) { SetCheckBox(v.Boolean()); })
        .Property("Value", [this] { return vb::Value(value_); },
                  [this](const vb::Value& v) { SetValue(v.Integer()); })
        .Property("ScaleMode", [this] { return vb::Value(ScaleMode()); },
                  [this](const vb::Value& v) { SetGroupScaleMode(v.Integer()); })
        .Property("EnabledColours", [this] { return vb::Value(enabledColours_); },
                  [this](const vb::Value& v) { SetEnabledColours(v.Boolean()); })
        .Property("FontBold", [this] { return vb::Value(FontBold()); },
                  [this](const vb::Value& v) { SetFontBold(v.Boolean()); })
        .Event("Click", [this](vb::MemberTable::Sink sink) { OnClick.Connect([sink] { sink({}); }); });
    return table;
}

void ctlOption::OptionSelectFirstValid() {
    int lowest = LowestIndexStart;
    for (ui::Control* control : ContainedControls()) {
        auto* option = dynamic_cast<ui::OptionButton*>(control);
        // The bound drops to each accepted Index, so with enabled buttons 5, 2 and 7 the loop
        // selects 5, then 2, and skips 7. Container order therefore does not affect which button
        // is selected last.
        if (!option || !option->Enabled() || option->Index() >= lowest) continue;
        option->SetValue(true);
        lowest = option->Index();
    }
}

int ctlOption::OptionSelected(std::string& caption) const {
    int selected = 0;
    vb::ErrorTrap trap("ctlOption", "OptionSelected");
    // An unticked caption box overrides the contents, so a button that still holds its selection
    // is not reported.
    if (checkBox_ && value_ == 0) {
        caption.clear();
        return -1;
    }
    for (ui::Control* control : ContainedControls()) {
        auto* option = dynamic_cast<ui::OptionButton*>(control);
        if (!option || !option->Value()) continue;
        // If reading Index fails, selected keeps its earlier value, yet the caption below is still
        // taken. The loop does not stop at a match, so the last selected button in container order
        // decides.
        trap.Ignore([&] { selected = option->Index(); });
        caption = option->Caption();
    }
    return selected;
}

void ctlOption::SetCaption(const std::string& caption) {
    caption_ = caption;
    Redraw();
    PropertyChanged("Caption");
}

void ctlOption::SetEnabled(bool enabled) {
    lblCaption.SetEnabled(enabled);
    // Hiding the highlight line while disabled leaves the shadow line alone, so the rule loses its
    // etched look.
    lneBottom.SetVisible(enabled);
    // The base class must hold the new state before Redraw, because ContentsState reads Enabled()
    // to decide about the contents.
    UserControl::SetEnabled(enabled);
    Redraw();
    PropertyChanged("Enabled");
}

void ctlOption::SetCheckBox(bool on) {
    checkBox_ = on;
    Redraw();
    PropertyChanged("CheckBox");
}

void ctlOption::SetValue(int value) {
    value_ = value;
    Redraw();
    PropertyChanged("Value");
}

void ctlOption::SetGroupScaleMode(int mode) {
    SetScaleMode(mode);
    PropertyChanged("ScaleMode");
}

void ctlOption::SetEnabledColours(bool on) {
    // Nothing is recoloured here; SetContents reads the flag on the next Redraw.
    enabledColours_ = on;
    PropertyChanged("EnabledColours");
}

bool ctlOption::FontBold() const { return lblCaption.Font().bold; }

void ctlOption::SetFontBold(bool bold) {
    lblCaption.Font().bold = bold;
    lblCaption.SetAutoSize(true);
    PropertyChanged("FontBold");
}

void ctlOption::chk_Click() {
    // Take the box's value first: Redraw writes value_ back into the box and would otherwise undo
    // the click.
    value_ = chk.Value();
    Redraw();
    OnClick();
}

void ctlOption::Redraw() {
    vb::ErrorTrap trap("ctlOption", "Redraw");
    trap.Ignore([&] { LayOutCaption(); });
    trap.Ignore([&] { LayOutRule(); });
    trap.Ignore([&] { chk.SetValue(value_); });
    // Stays false if ContentsState fails, so the contents are then disabled.
    bool contents = false;
    trap.Ignore([&] { contents = ContentsState(); });
    SetContents(contents);
}

void ctlOption::LayOutCaption() {
    lblCaption.SetCaption(caption_);
    if (checkBox_) {
        chk.SetVisible(true);
        chk.SetCaption(caption_);
        lblCaption.SetVisible(false);
        // The hidden label still serves as the measure of the caption text. With a label width of
        // 900 the box becomes 1200 wide, which ends where the label ends, at 300 + 900.
        lblCaption.SetLeft(BoxLabelLeft);
        chk.SetWidth(200 + lblCaption.Width() + 100);
    } else {
        chk.SetVisible(false);
        lblCaption.SetVisible(true);
        lblCaption.SetLeft(0);
    }
}

void ctlOption::LayOutRule() {
    // Needs the label position set by LayOutCaption. A label 900 wide gives 0 + 900 + 105 = 1005
    // without the box and 300 + 900 + 105 = 1305 with it.
    double x = std::nearbyint(lblCaption.Left() + lblCaption.Width()) + RuleGap;
    lneTop.SetX1(x);
    lneBottom.SetX1(x);
}

// Besides returning whether the contents are usable, this passes the group's Enabled to the
// caption controls. The box itself stays enabled when unticked, so that the user can tick it
// again.
bool ctlOption::ContentsState() {
    lblCaption.SetEnabled(Enabled());
    if (!checkBox_) return Enabled();
    chk.SetEnabled(Enabled());
    return Enabled() && value_ != 0;
}

void ctlOption::SetContents(bool enabled) {
    long field = enabled ? ui::color::WindowBackground : ui::color::ButtonFace;
    for (ui::Control* control : ContainedControls()) {
        // Option buttons and check boxes keep the button-face colour in both states; the window
        // background is for the other controls while enabled.
        if (IsOptionOrCheck(*control)) {
            if (enabledColours_) control->SetBackColor(ui::color::ButtonFace);
            control->SetEnabled(enabled);
            continue;
        }
        if (HasEnabled(*control)) control->SetEnabled(enabled);
        if (enabledColours_ && HasBackColor(*control)) control->SetBackColor(field);
    }
}

void ctlOption::ReadProperties(const ui::PropertyBag& bag) {
    caption_ = bag.ReadText("Caption", "Function");
    // Calling the base class directly avoids the Redraw and PropertyChanged of this class's own
    // SetEnabled while properties are loading.
    UserControl::SetEnabled(bag.ReadBool("Enabled", true));
    checkBox_ = bag.ReadBool("CheckBox", false);
    value_ = static_cast<int>(bag.ReadLong("Value", 0));
    lblCaption.SetCaption(caption_);
    SetScaleMode(static_cast<int>(bag.ReadLong("ScaleMode", ui::scale::Twips)));
    enabledColours_ = bag.ReadBool("EnabledColours", true);
    lblCaption.Font().bold = bag.ReadBool("FontBold", false);
}

void ctlOption::WriteProperties(ui::PropertyBag& bag) const {
    // Each default must equal the one in ReadProperties: a value equal to its default is not
    // stored and comes back as the reader's default.
    bag.WriteProperty("Caption", caption_, std::string("Function"));
    bag.WriteProperty("Enabled", Enabled(), true);
    bag.WriteProperty("CheckBox", checkBox_, false);
    bag.WriteProperty("Value", static_cast<long>(value_), 0L);
    bag.WriteProperty("ScaleMode", static_cast<long>(ScaleMode()), static_cast<long>(ui::scale::Twips));
    bag.WriteProperty("EnabledColours", enabledColours_, true);
    bag.WriteProperty("FontBold", FontBold(), false);
}

}  // namespace qv
