#pragma once
// Where the add-in's user controls are made by their type name ("ctlOption", "ctlBrowse"), for a
// host that places them by name: the program's test form for trying a user control. Each
// subsystem registers its own, as it registers its tool dialogs. A host that gives a control the
// add-in object and the IDE sets its "Connect" (a qv::Connect) and "VBInstance" (a vbide::VBE)
// by name when the control has them.
#include <functional>
#include <string>
#include <vector>

#include "platform/ui/ControlHost.h"
#include "platform/ui/UserControl.h"

namespace qv {

class UserControls {
public:
    using Factory = std::function<ui::UserControl&(ui::ControlHost& host, const std::string& name)>;

    static void Register(const std::string& typeName, Factory factory);
    template <class Control>
    static void Register(const std::string& typeName) {
        Register(typeName, [](ui::ControlHost& host, const std::string& name) -> ui::UserControl& {
            return host.Add<Control>(name);
        });
    }
    // The host's own: the option group, the separator line, the browse button, the flasher and
    // the two flat button lists.
    static void RegisterHostControls();

    static bool Registered(const std::string& typeName);
    // A new control of `typeName` on `host` (any letter case); error 5 naming an unknown type.
    static ui::UserControl& Create(ui::ControlHost& host, const std::string& typeName, const std::string& name);
    // The registered type names, sorted.
    static std::vector<std::string> TypeNames();
};

}  // namespace qv
