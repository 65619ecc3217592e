/*
 * Offers a list box that fills the control, and a member table through which callers set and read
 * values by name; the values set are stored and handed back, with no other effect here.
 */
#include "codetools/ControlSelectStandIn.h"

#include <algorithm>

#include "platform/ui/ListBox.h"

namespace qv {

ControlSelectStandIn::ControlSelectStandIn()
    : UserControl(TypeName), lstControls(Add<ui::ListBox>("lstControls")), members_(DeclareMembers()) {
    SetDefaultSize(2400, 1200);
}

void ControlSelectStandIn::Resize() {
    // A negative scale size is raised to 0 before the list is sized.
    lstControls.Move(0, 0, std::max(0.0, ScaleWidth()), std::max(0.0, ScaleHeight()));
}

vb::MemberTable ControlSelectStandIn::DeclareMembers() {
    vb::MemberTable table;
    // The lambdas hold this object's address, so the table serves this instance only.
    table.Property("Connect", [this] { return connect_; }, [this](const vb::Value& v) { connect_ = v; })
        .Property("VBInstance", [this] { return vbInstance_; }, [this](const vb::Value& v) { vbInstance_ = v; })
        .Property("SelectedProgID", [] { return vb::Value(std::string()); })
        .Method("Refresh", 0, 0, [this](std::vector<vb::Value>&) {
            lstControls.Clear();
            return vb::Value();
        });
    return table;
}

}  // namespace qv
