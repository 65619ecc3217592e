/*
 * Draws an etched rule from two lines that Resize stretches to the control's width while holding
 * the height fixed. Late-bound callers reach Enabled and Refresh through a member table built in
 * the constructor.
 */
#include "host/ctl3DLine.h"

#include "platform/ui/Line.h"

namespace qv {

// Giving both ends the same y keeps the line horizontal. X2 is left to the caller; here Resize
// sets it.
ui::Line& ctl3DLine::AddRule(ui::ControlHost& host, const char* name, double y, long color) {
    auto& line = host.Add<ui::Line>(name);
    line.SetY1(y);
    line.SetY2(y);
    line.SetBorderColor(color);
    return line;
}

ctl3DLine::ctl3DLine()
    : UserControl("ctl3DLine"),
      lneTop(AddRule(*this, "lneTop", 0, ui::color::ButtonShadow)),
      lneBottom(AddRule(*this, "lneBottom", 8, ui::color::Highlight3D)),
      members_(DeclareMembers()) {
    SetDefaultSize(4815, FixedHeight);
}

vb::MemberTable ctl3DLine::DeclareMembers() {
    vb::MemberTable table;
    table.Property("Enabled", [this] { return vb::Value(Enabled()); },
                   [this](const vb::Value& v) { SetEnabled(v.Boolean()); })
        .Method("Refresh", 0, 0, [this](std::vector<vb::Value>&) {
            Refresh();
            return vb::Value();
        });
    return table;
}

void ctl3DLine::SetEnabled(bool enabled) {
    UserControl::SetEnabled(enabled);
    lneBottom.SetVisible(enabled);
    PropertyChanged("Enabled");
}

void ctl3DLine::Resize() {
    lneTop.SetX2(ScaleWidth());
    lneBottom.SetX2(ScaleWidth());
    // Moving only on a wrong height means that a resize caused by this move finds nothing left to
    // correct.
    if (HeightTwips() != FixedHeight) MoveTwips(LeftTwips(), TopTwips(), WidthTwips(), FixedHeight);
}

// Calls the base setter directly, so loading does not report a property change.
void ctl3DLine::ReadProperties(const ui::PropertyBag& bag) { UserControl::SetEnabled(bag.ReadBool("Enabled", true)); }

void ctl3DLine::WriteProperties(ui::PropertyBag& bag) const { bag.WriteProperty("Enabled", Enabled(), true); }

}  // namespace qv
