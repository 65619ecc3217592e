/*
 * Makes user controls from a program-wide map of type names to factories. Register fills the map,
 * and Create and Registered look names up through Find, which ignores letter case. The host's own
 * controls are known only after RegisterHostControls has run.
 */
#include "host/UserControls.h"

#include <map>

#include "host/ctl3DLine.h"
#include "host/ctlBrowse.h"
#include "host/ctlFlasher.h"
#include "host/ctlGridLight.h"
#include "host/ctlMenuBar.h"
#include "host/ctlOption.h"
#include "platform/vb/Error.h"
#include "platform/vb/Strings.h"

namespace qv {

namespace {
std::map<std::string, UserControls::Factory>& Factories() {
    static std::map<std::string, UserControls::Factory> factories;
    return factories;
}

const UserControls::Factory* Find(const std::string& typeName) {
    // The map orders its keys by exact spelling, so a lookup that ignores case has to walk the
    // entries. When two names differ only in case, the one that sorts first answers.
    for (const auto& [name, factory] : Factories())
        if (vb::StrComp(name, typeName, vb::CompareMethod::Text) == 0) return &factory;
    return nullptr;
}
}  // namespace

void UserControls::Register(const std::string& typeName, Factory factory) {
    Factories()[typeName] = std::move(factory);
}

void UserControls::RegisterHostControls() {
    Register<ctlOption>("ctlOption");
    Register<ctl3DLine>("ctl3DLine");
    Register<ctlBrowse>("ctlBrowse");
    Register<ctlFlasher>("ctlFlasher");
    Register<ctlGridLight>("ctlGridLight");
    Register<ctlMenuBar>("ctlMenuBar");
}

bool UserControls::Registered(const std::string& typeName) { return Find(typeName) != nullptr; }

ui::UserControl& UserControls::Create(ui::ControlHost& host, const std::string& typeName, const std::string& name) {
    const Factory* factory = Find(typeName);
    // Raise does not return, so the factory is not null below.
    if (!factory)
        vb::Raise(vb::err::InvalidProcedureCall, "There is no user control of type \"" + typeName + "\".");
    return (*factory)(host, name);
}

std::vector<std::string> UserControls::TypeNames() {
    std::vector<std::string> names;
    for (const auto& entry : Factories()) names.push_back(entry.first);
    return names;
}

}  // namespace qv
