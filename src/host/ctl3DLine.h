#pragma once
// An etched horizontal separator: a shadow line with a highlight line one pixel below it, across
// the control's whole width. Its height is always 48 twips. Enabled (persisted as "Enabled",
// default True) shows the highlight line when True and hides it, so the line looks flat, when
// False; reading the stored value leaves the highlight line as it is.
#include "platform/ui/UserControl.h"
#include "platform/vb/LateBound.h"

namespace ui {
class Line;
}

namespace qv {

class ctl3DLine : public ui::UserControl, public vb::LateBound {
public:
    static constexpr double FixedHeight = 48;

    ctl3DLine();

    // A horizontal line at `y` from x 0 in `color`, as the etched rules are drawn (this line and
    // the option group's rule).
    static ui::Line& AddRule(ui::ControlHost& host, const char* name, double y, long color);

    void SetEnabled(bool enabled) override;
    void Refresh() {}

    const vb::MemberTable& Members() const override { return members_; }

    ui::Line& lneTop;
    ui::Line& lneBottom;

protected:
    void ReadProperties(const ui::PropertyBag& bag) override;
    void WriteProperties(ui::PropertyBag& bag) const override;
    void Resize() override;

private:
    vb::MemberTable DeclareMembers();

    vb::MemberTable members_;
};

}  // namespace qv
