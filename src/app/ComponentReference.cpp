/*
 * Translates between components and the names commands use for them, by walking the projects of
 * the IDE afresh on each call. Lookup, naming and listing apply the same rule: a bare name serves
 * only while one component has it, and otherwise the project's name goes in front. Nothing is
 * cached, so the answers follow projects and components as they come and go.
 */
#include "app/ComponentReference.h"

#include <map>

#include "platform/vb/Error.h"
#include "platform/vb/Strings.h"
#include "platform/vbide/VBComponent.h"
#include "platform/vbide/VBComponents.h"
#include "platform/vbide/VBE.h"
#include "platform/vbide/VBProject.h"
#include "platform/vbide/VBProjects.h"

namespace app {

namespace {

bool SameName(const std::string& a, const std::string& b) { return vb::StrComp(a, b, vb::CompareMethod::Text) == 0; }

}  // namespace

std::vector<std::shared_ptr<vbide::VBComponent>> ComponentReference::Named(vbide::VBE& vbe, const std::string& name) {
    std::vector<std::shared_ptr<vbide::VBComponent>> found;
    for (const auto& project : vbe.VBProjects())
        for (const auto& component : project->VBComponents())
            if (SameName(component->Name(), name)) found.push_back(component);
    return found;
}

// A component without a collection has no project to name, so its bare name is the best that can
// be given.
std::string ComponentReference::Qualified(const vbide::VBComponent& component) {
    const vbide::VBProject* project = component.Collection();
    return project ? project->Name() + "." + component.Name() : component.Name();
}

std::shared_ptr<vbide::VBComponent> ComponentReference::Find(vbide::VBE& vbe, const std::string& reference) {
    const size_t dot = reference.find('.');
    if (dot != std::string::npos) {
        const std::string projectName = reference.substr(0, dot), name = reference.substr(dot + 1);
        bool projectFound = false;
        for (const auto& project : vbe.VBProjects()) {
            if (!SameName(project->Name(), projectName)) continue;
            // The search goes on after a project without the component, in case another project
            // has the same name. The flag then tells a missing project from a missing component in
            // the errors below.
            projectFound = true;
            for (const auto& component : project->VBComponents())
                if (SameName(component->Name(), name)) return component;
        }
        if (!projectFound) vb::Raise(vb::err::InvalidProcedureCall, "There is no project \"" + projectName + "\".");
        vb::Raise(vb::err::InvalidProcedureCall,
                  "Project " + projectName + " has no component \"" + name + "\".");
    }
    const auto found = Named(vbe, reference);
    if (found.empty()) vb::Raise(vb::err::InvalidProcedureCall, "There is no component \"" + reference + "\".");
    if (found.size() > 1) {
        std::string choices;
        for (const auto& component : found) choices += (choices.empty() ? "" : ", ") + Qualified(*component);
        vb::Raise(vb::err::InvalidProcedureCall,
                  "Several projects have a component \"" + reference + "\": name one as " + choices + ".");
    }
    return found.front();
}

// The count includes the component itself, hence more than one rather than more than none.
std::string ComponentReference::Of(vbide::VBE& vbe, const vbide::VBComponent& component) {
    return Named(vbe, component.Name()).size() > 1 ? Qualified(component) : component.Name();
}

std::vector<std::string> ComponentReference::All(vbide::VBE& vbe) {
    std::map<std::string, int> holders;  // by name in lower case: how many components have it
    for (const auto& project : vbe.VBProjects())
        for (const auto& component : project->VBComponents()) ++holders[vb::LCase(component->Name())];
    std::vector<std::string> references;
    const bool group = vbe.VBProjects().Count() > 1;
    for (const auto& project : vbe.VBProjects())
        for (const auto& component : project->VBComponents()) {
            // With projects A (modX, frmY) and B (modX), the counts are modx 2 and frmy 1, and the
            // list becomes A.modX, frmY, A.frmY, B.modX. The bare modX is left out because `Find`
            // would refuse it.
            if (holders[vb::LCase(component->Name())] == 1) references.push_back(component->Name());
            if (group) references.push_back(Qualified(*component));
        }
    return references;
}

}  // namespace app
