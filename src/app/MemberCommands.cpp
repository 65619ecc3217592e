/*
 * Looks up members by name on a control or dialog, reads, writes or calls them, and prints what a
 * read or a call gave. `Property` and `Call` both resolve the target through `Members` and turn
 * typed words into values through `Argument`, which itself goes back to `Members` when a word
 * refers to another object's member. A property write is offered to `SetSize` first and reaches
 * the member table only when that declines it. No lookup is kept between commands, and a target
 * that cannot be resolved raises an error.
 */
#include "app/MemberCommands.h"

#include "app/ControlActions.h"
#include "host/ToolDialogs.h"
#include "platform/ui/Form.h"
#include "platform/ui/Screen.h"
#include "platform/vb/CodePage.h"
#include "platform/vb/LateBound.h"
#include "platform/vb/Strings.h"

namespace app {

namespace {

// An open dialog of that name, else the add-in's shared instance of it (a shared form is reached
// by name before it is first shown, as the add-in's own code reaches it).
const vb::LateBound* OpenDialog(const std::string& name) {
    // The first open form of that name decides: if it is not late bound the cast gives nullptr,
    // and the shared instance is not tried.
    for (ui::Form* form : ui::Screen::Forms())
        if (vb::StrComp(form->Name(), name, vb::CompareMethod::Text) == 0)
            return dynamic_cast<const vb::LateBound*>(form);
    if (qv::ToolDialogs::Registered(name))
        return dynamic_cast<const vb::LateBound*>(qv::ToolDialogs::Shared(name).get());
    return nullptr;
}

// `Find` reports a missing control by raising, so a `vb::Error` is the "no" here; other exceptions
// pass through.
bool HasControl(ui::Form& dialog, const std::string& target) {
    try {
        ControlActions::Find(dialog, target);
        return true;
    } catch (const vb::Error&) {
        return false;
    }
}

}  // namespace

const vb::MemberTable& MemberCommands::Members(const std::string& target) const {
    // A control of the current dialog comes before a dialog of the same name, even when that
    // control turns out to have no members to offer.
    if (dialog_ && HasControl(*dialog_, target)) {
        ui::Control& control = ControlActions::Find(*dialog_, target);
        if (auto* late = dynamic_cast<const vb::LateBound*>(&control)) return late->Members();
        vb::Raise(vb::err::InvalidProcedureCall,
                  control.DisplayName() + " (" + control.TypeName() + ") has no members a host reaches by name.");
    }
    if (const vb::LateBound* dialog = OpenDialog(target)) return dialog->Members();
    vb::Raise(vb::err::InvalidProcedureCall,
              "There is no control or dialog \"" + target + "\" whose members a host reaches by name.");
}

// Width and Height are the host's own properties of every control it places (VB's extender):
// a new size lays the control out again.
bool MemberCommands::SetSize(const std::string& target, const std::string& name, const std::string& value) const {
    // Returning false means "not a resize" and sends the caller on to the member table; it is not
    // a failure.
    const bool width = vb::StrComp(name, "Width", vb::CompareMethod::Text) == 0;
    if (!width && vb::StrComp(name, "Height", vb::CompareMethod::Text) != 0) return false;
    if (!dialog_ || !HasControl(*dialog_, target)) return false;
    ui::Control& control = ControlActions::Find(*dialog_, target);
    // A control that has its own Width or Height member keeps it: the write then goes to that
    // member.
    if (auto* late = dynamic_cast<const vb::LateBound*>(&control); late && late->Members().HasProperty(name)) return false;
    const double size = Argument(value).Number();
    // `Move` takes the whole rectangle, so the position and the other dimension are handed back as
    // they are.
    control.Move(control.Left(), control.Top(), width ? size : control.Width(), width ? control.Height() : size);
    return true;
}

vb::Value MemberCommands::Argument(const std::string& word) const {
    if (word.size() < 2 || word[0] != '@') return vb::Value::Parse(word);
    // The last dot divides the word, so the target may itself be a dotted path: "@a.b.C" reads
    // member "C" of "a.b". A dot at index 1, as in "@.C", would leave the target empty and is
    // refused.
    size_t dot = word.rfind('.');
    if (dot == std::string::npos || dot < 2)
        vb::Raise(vb::err::InvalidProcedureCall, "An object is written @TARGET.MEMBER, not \"" + word + "\".");
    return Members(word.substr(1, dot - 1)).Get(word.substr(dot + 1));
}

void MemberCommands::Property(const std::string& target, const std::string& name, const std::string* value) {
    // This must come before `Members`, which raises for a control without a member table, though
    // such a control can still be resized.
    if (value && SetSize(target, name, *value)) return;
    const vb::MemberTable& members = Members(target);
    if (value) {
        members.Let(name, Argument(*value));
        return;
    }
    out_ << vb::AnsiToUtf8(target + "." + name + " = " + members.Get(name).Display()) << "\n";
}

void MemberCommands::Call(const std::string& target, const std::string& method, const Words& arguments) {
    const vb::MemberTable& members = Members(target);
    std::vector<vb::Value> values;
    for (const std::string& word : arguments) values.push_back(Argument(word));
    // The method may change `values` in place, so their texts are taken before the call and
    // compared after it.
    std::vector<std::string> before;
    for (const vb::Value& value : values) before.push_back(value.Display());
    vb::Value result = members.Call(method, values);
    std::string line = target + "." + method;
    if (!result.IsEmpty()) line += " = " + result.Display();
    out_ << vb::AnsiToUtf8(line) << "\n";
    for (size_t i = 0; i < values.size(); ++i)
        if (values[i].Display() != before[i])
            out_ << vb::AnsiToUtf8("  argument " + std::to_string(i + 1) + " = " + values[i].Display()) << "\n";
}

}  // namespace app
