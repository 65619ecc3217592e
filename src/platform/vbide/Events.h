#pragma once
// The IDE's event sources. Component, file and reference events can be had for one project or,
// with no project, for all of them; the model raises each event on both.
#include <map>

#include "platform/vbide/CommandBarEvents.h"
#include "platform/vbide/EventSource.h"
#include "platform/vbide/FileControlEvents.h"
#include "platform/vbide/ReferencesEvents.h"
#include "platform/vbide/SelectedVBControlsEvents.h"
#include "platform/vbide/VBBuildEvents.h"
#include "platform/vbide/VBComponentsEvents.h"
#include "platform/vbide/VBProjectsEvents.h"

namespace vbide {

class VBProject;

// Event sources of one kind: one for all projects and one per project asked for.
template <class Sink>
class ProjectEventSources {
public:
    EventSource<Sink>& For(const VBProject* project) { return project ? each_[project] : all_; }
    template <class Call>
    void Raise(const VBProject* project, Call&& call) const {
        if (auto it = each_.find(project); it != each_.end()) it->second.Raise(call);
        all_.Raise(call);
    }
    void Forget(const VBProject* project) { each_.erase(project); }

private:
    EventSource<Sink> all_;
    std::map<const VBProject*, EventSource<Sink>> each_;
};

class Events {
public:
    EventSource<vbide::VBProjectsEvents>& VBProjectsEvents() { return projects_; }
    EventSource<vbide::VBBuildEvents>& VBBuildEvents() { return build_; }
    EventSource<vbide::VBComponentsEvents>& VBComponentsEvents(const VBProject* project = nullptr) {
        return components_.For(project);
    }
    EventSource<vbide::FileControlEvents>& FileControlEvents(const VBProject* project = nullptr) {
        return files_.For(project);
    }
    EventSource<vbide::ReferencesEvents>& ReferencesEvents(const VBProject* project = nullptr) {
        return references_.For(project);
    }
    // A new source of a command-bar control's click events, connected while it is held.
    std::shared_ptr<vbide::CommandBarEvents> CommandBarEvents(CommandBarControl& control) {
        return vbide::CommandBarEvents::For(control);
    }
    // The selection events of every form designer; a designer's own are its SelectionEvents.
    EventSource<vbide::SelectedVBControlsEvents>& SelectedVBControlsEvents() { return selectedControls_; }

    // Raising, for the model.
    template <class Call>
    void RaiseProjects(Call&& call) const { projects_.Raise(call); }
    template <class Call>
    void RaiseComponents(const VBProject* project, Call&& call) const { components_.Raise(project, call); }
    template <class Call>
    void RaiseFiles(const VBProject* project, Call&& call) const { files_.Raise(project, call); }
    template <class Call>
    void RaiseReferences(const VBProject* project, Call&& call) const { references_.Raise(project, call); }
    template <class Call>
    void RaiseBuild(Call&& call) const { build_.Raise(call); }
    // Drops the sources of a project that was closed.
    void Forget(const VBProject* project) {
        components_.Forget(project);
        files_.Forget(project);
        references_.Forget(project);
    }

private:
    EventSource<vbide::VBProjectsEvents> projects_;
    EventSource<vbide::VBBuildEvents> build_;
    ProjectEventSources<vbide::VBComponentsEvents> components_;
    ProjectEventSources<vbide::FileControlEvents> files_;
    ProjectEventSources<vbide::ReferencesEvents> references_;
    EventSource<vbide::SelectedVBControlsEvents> selectedControls_;
};

}  // namespace vbide
