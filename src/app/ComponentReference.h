#pragma once
// How the commands name a component: NAME, or PROJECT.NAME for the component of a given project.
// In a group whose projects share modules (a client and a server listing the same files), each
// project holds a copy of its own, and PROJECT.NAME reaches the one wanted. A plain NAME that
// components of several projects hold is refused, naming the choices, rather than one of them
// chosen behind the user's back. Names compare without letter case, as the IDE's do; neither a
// project's nor a component's name holds a ".", so the first one splits the two.
#include <memory>
#include <string>
#include <vector>

namespace vbide {
class VBComponent;
class VBE;
}  // namespace vbide

namespace app {

class ComponentReference {
public:
    // The component `reference` names; error 5 saying what is missing or which copies it could be.
    static std::shared_ptr<vbide::VBComponent> Find(vbide::VBE& vbe, const std::string& reference);
    // How a command names `component`: its name, or PROJECT.NAME when a component of another
    // project has that name too.
    static std::string Of(vbide::VBE& vbe, const vbide::VBComponent& component);
    // Every reference that names one component: the names of one project's only, and with more
    // than one project open PROJECT.NAME for every component.
    static std::vector<std::string> All(vbide::VBE& vbe);

private:
    // The components of every project that have `name`, in the order of the projects.
    static std::vector<std::shared_ptr<vbide::VBComponent>> Named(vbide::VBE& vbe, const std::string& name);
    static std::string Qualified(const vbide::VBComponent& component);
};

}  // namespace app
