/*
 * Builds a form that hosts user controls for trying them out. Host creates and stacks them, hands
 * each the host objects it has properties for, subscribes to its events, then sizes and shows the
 * form. Both of those steps work through the control's late-bound member table, and a control
 * without one is placed but otherwise left alone.
 */
#include "app/UserControlTestForm.h"

#include <algorithm>

#include "host/Connect.h"
#include "host/UserControls.h"
#include "platform/ui/UserControl.h"
#include "platform/vb/CodePage.h"
#include "platform/vb/LateBound.h"
#include "platform/vbide/VBE.h"

namespace app {

UserControlTestForm::UserControlTestForm(std::ostream& out) : Form("frmTest", "Test form"), out_(out) {}

void UserControlTestForm::Host(const std::vector<std::string>& types, qv::Connect& connect, vbide::VBE& vbe) {
    for (const std::string& type : types)
        if (!qv::UserControls::Registered(type))
            vb::Raise(vb::err::InvalidProcedureCall, "There is no user control of type \"" + type + "\".");
    double top = 0;
    double width = 0;
    for (const std::string& type : types) {
        ui::UserControl& control = qv::UserControls::Create(*this, type, type + "1");
        control.Move(0, top);
        // Heights of 1200 and 800 put the second control at 1200 and make the stack 2000 high.
        top += control.Height();
        width = std::max(width, control.Width());
        // The host objects come before the subscriptions, so events raised while they are being
        // set are not printed.
        GiveHostObjects(control, connect, vbe);
        PrintEvents(control);
    }
    // The client area is never smaller than 3000 by 1000, even with no controls.
    SetClientSize(std::max(width, 3000.0), std::max(top, 1000.0));
    Show();
}

void UserControlTestForm::GiveHostObjects(ui::UserControl& control, qv::Connect& connect, vbide::VBE& vbe) {
    auto* late = dynamic_cast<vb::LateBound*>(&control);
    if (!late) return;
    const vb::MemberTable& members = late->Members();
    if (members.HasProperty("VBInstance")) members.Let("VBInstance", vb::Value::Reference(vbe, "VBE"));
    if (members.HasProperty("Connect")) members.Let("Connect", vb::Value::Reference(connect, "Connect"));
}

void UserControlTestForm::PrintEvents(ui::UserControl& control) {
    auto* late = dynamic_cast<vb::LateBound*>(&control);
    if (!late) return;
    std::string name = control.Name();
    // The handler outlives this loop, so it copies both names; it also uses the form's stream, so
    // the form must outlive the subscription.
    for (const std::string& event : late->Members().Events())
        late->Members().Subscribe(event, [this, name, event](const std::vector<vb::Value>& arguments) {
            std::string line = "event " + name + "." + event;
            for (const vb::Value& argument : arguments) line += " " + argument.Display();
            out_ << vb::AnsiToUtf8(line) << "\n";
        });
}

}  // namespace app
