#pragma once
// What stands in the Find tab's "&Control" page for the component selector (`ctlControlSelect`)
// while no subsystem has registered the real one: a selector with the same members, reached by
// name as the real one is (Connect, VBInstance, Refresh, SelectedProgID), whose list stays
// empty. Its SelectedProgID is therefore always "", so the page's Find beside it answers
// "Nothing to find ?". The list takes the focus as the real selector's does.
#include <string>

#include "platform/ui/UserControl.h"
#include "platform/vb/LateBound.h"

namespace ui {
class ListBox;
}

namespace qv {

class ControlSelectStandIn : public ui::UserControl, public vb::LateBound {
public:
    static constexpr const char* TypeName = "ctlControlSelect";

    ControlSelectStandIn();

    const vb::MemberTable& Members() const override { return members_; }

    ui::ListBox& lstControls;

protected:
    void Resize() override;

private:
    vb::MemberTable DeclareMembers();

    vb::Value connect_;
    vb::Value vbInstance_;
    vb::MemberTable members_;
};

}  // namespace qv
