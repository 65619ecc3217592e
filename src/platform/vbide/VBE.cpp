/*
 * Keeps the IDE's current project, component and code pane, and tells the event sinks when a
 * project or component is selected or activated. Each change is stored before its event goes out,
 * so a handler sees the new state. The Forget methods clear these references when a component or
 * project goes away.
 */
#include "platform/vbide/VBE.h"

#include "platform/vbide/CodeModule.h"
#include "platform/vbide/CodePane.h"
#include "platform/vbide/VBComponent.h"
#include "platform/vbide/VBProject.h"

namespace vbide {

VBE::VBE()
    : projects_(*this),
      applicationWindow_(this, WindowType::Other, "", "IDEOwner"),
      mainWindow_(this, WindowType::MainWindow, "Microsoft Visual Basic [design]", "wndclass_desked_gsk"),
      windows_(this),
      commandBars_(this),
      typeLibs_(std::make_shared<TypeLibCatalog>()) {
    mainWindow_.SetOwner(applicationWindow_.HWnd());
    mainWindow_.SetVisible(true);
}

// Projects are shared and may outlive the IDE, so they are detached while its members still exist.
VBE::~VBE() {
    activePane_.reset();
    selected_.reset();
    activeProject_.reset();
    for (const auto& project : projects_) project->Detach();
}

void VBE::SetActiveVBProject(std::shared_ptr<VBProject> project) {
    if (project == activeProject_) return;
    activeProject_ = std::move(project);
    // Clearing the active project with null raises nothing.
    if (activeProject_) events_.RaiseProjects([&](VBProjectsEvents& sink) { sink.ItemActivated(*activeProject_); });
}

void VBE::SelectComponent(std::shared_ptr<VBComponent> component) {
    selected_ = std::move(component);
    if (selected_)
        events_.RaiseComponents(selected_->Collection(), [&](VBComponentsEvents& sink) { sink.ItemSelected(*selected_); });
}

void VBE::ActivateComponent(std::shared_ptr<VBComponent> component) {
    if (!component) return;
    // The project comes first, so its ItemActivated precedes the component's. ItemSelected is not
    // raised on this path.
    if (component->Collection()) SetActiveVBProject(component->Collection()->shared_from_this());
    selected_ = component;
    events_.RaiseComponents(component->Collection(), [&](VBComponentsEvents& sink) { sink.ItemActivated(*component); });
}

void VBE::SetTypeLibCatalog(std::shared_ptr<TypeLibCatalog> catalog) {
    typeLibs_ = catalog ? std::move(catalog) : std::make_shared<TypeLibCatalog>();
}

void VBE::Forget(VBComponent& component) {
    if (selected_.get() == &component) selected_.reset();
    auto module = component.CodeModule();
    if (activePane_ && module && activePane_->CodeModule() == module) {
        // The focus is compared and cleared before the reset, because the pane's window is reached
        // through activePane_.
        if (FocusWindow() == &activePane_->Window()) SetFocusWindow(nullptr);
        activePane_.reset();
    }
}

void VBE::Forget(VBProject& project) {
    for (const auto& component : project.VBComponents()) Forget(*component);
    if (activeProject_.get() == &project) {
        activeProject_.reset();
        // The caller must have taken the project out of projects_ already, or Item(1) could make
        // it active again.
        if (projects_.Count() > 0) SetActiveVBProject(projects_.Item(1));
    }
}

}  // namespace vbide
