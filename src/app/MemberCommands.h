#pragma once
// The commands that reach a member by name, as a host reaches a user control's or a shared
// dialog's members: `property TARGET NAME [VALUE]` reads or writes a property, `call TARGET
// METHOD [ARGS...]` runs a method and prints its result (and every argument passed by reference
// that it changed). Width and Height of a control are the host's: setting them resizes it.
//
// TARGET is a control of the current dialog (a dotted path reaches into a user control) or an
// open dialog by name. Values are read as typed: True or False, a number, an object another
// member gave (`@ctlADOConnection1.Connection`), else text.
#include <ostream>
#include <string>
#include <vector>

namespace ui {
class Form;
}
namespace vb {
class MemberTable;
class Value;
}  // namespace vb

namespace app {

class MemberCommands {
public:
    using Words = std::vector<std::string>;

    // `dialog`: the current dialog, nullptr when there is none.
    MemberCommands(ui::Form* dialog, std::ostream& out) : dialog_(dialog), out_(out) {}

    void Property(const std::string& target, const std::string& name, const std::string* value);
    void Call(const std::string& target, const std::string& method, const Words& arguments);

private:
    const vb::MemberTable& Members(const std::string& target) const;
    vb::Value Argument(const std::string& word) const;
    bool SetSize(const std::string& target, const std::string& name, const std::string& value) const;

    ui::Form* dialog_;
    std::ostream& out_;
};

}  // namespace app
