#pragma once
// A captioned option group: its caption, as a plain label or as a check box, followed by an
// etched rule to the right edge. It is a container: the option buttons, check boxes, lists and
// text boxes a dialog places inside it are enabled and disabled with it (in check-box mode only
// while the box is ticked) and get matching background colours; it tells its host which of its
// option buttons is selected.
//
// The layout (Redraw) runs on every resize, after every write of Caption, Enabled, CheckBox or
// Value and after every change of the caption box; each of its steps is tried even when an
// earlier one fails. Click is raised whenever the caption box's value changed, by the user or by
// a write of Value; when the host's handler runs, Value and the contents' state are up to date.
//
// Persisted, in this order, a default value not written: "Caption" ("Function"), "Enabled"
// (True), "CheckBox" (False), "Value" (0), "ScaleMode" (1), "EnabledColours" (True), "FontBold"
// (False). A new instance has an empty caption all the same.
#include <string>

#include "platform/ui/UserControl.h"
#include "platform/vb/LateBound.h"

namespace ui {
class CheckBox;
class Label;
class Line;
}  // namespace ui

namespace qv {

class ctlOption : public ui::UserControl, public vb::LateBound {
public:
    ctlOption();

    // Selects the enabled option button with the lowest Index below 100 (each selected on the
    // way raises its Click). An option button that is no array element raises 343.
    void OptionSelectFirstValid();
    void Refresh() {}
    // The Index of the selected option button, its caption into `caption`; -1 and "" when the
    // caption box is unticked; 0 with `caption` untouched when none is selected.
    int OptionSelected(std::string& caption) const;

    const std::string& Caption() const { return caption_; }
    void SetCaption(const std::string& caption);
    void SetEnabled(bool enabled) override;
    bool CheckBox() const { return checkBox_; }
    void SetCheckBox(bool on);
    int Value() const { return value_; }
    void SetValue(int value);
    void SetGroupScaleMode(int mode);
    bool EnabledColours() const { return enabledColours_; }
    void SetEnabledColours(bool on);
    bool FontBold() const;
    void SetFontBold(bool bold);

    const vb::MemberTable& Members() const override { return members_; }

    ui::CheckBox& chk;
    ui::Label& lblCaption;
    ui::Line& lneTop;
    ui::Line& lneBottom;

protected:
    void ReadProperties(const ui::PropertyBag& bag) override;
    void WriteProperties(ui::PropertyBag& bag) const override;
    void Resize() override { Redraw(); }
    // A click on the group's own area does nothing.
    void UserClick() override {}

private:
    void Redraw();
    void LayOutCaption();
    void LayOutRule();
    bool ContentsState();
    void SetContents(bool enabled);
    void chk_Click();
    vb::MemberTable DeclareMembers();

    std::string caption_;
    bool checkBox_ = false;
    int value_ = 0;
    bool enabledColours_ = true;
    vb::MemberTable members_;
};

}  // namespace qv
