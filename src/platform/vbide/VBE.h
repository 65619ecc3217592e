#pragma once
// The IDE root object: its projects, the active project, code pane and selected component, the
// main window and the event sources. Headless: what a user would do with the mouse is done by
// calling the model (Activate, Show, SetFocus), which raises the events the IDE raises.
#include <memory>
#include <string>
#include <utility>

#include "platform/vbide/CommandBars.h"
#include "platform/vbide/Events.h"
#include "platform/vbide/KeyboardHook.h"
#include "platform/vbide/MessageHook.h"
#include "platform/vbide/TypeLibCatalog.h"
#include "platform/vbide/VBProjects.h"
#include "platform/vbide/Window.h"
#include "platform/vbide/WindowRegistry.h"
#include "platform/vbide/Windows.h"
#include "platform/vbide/WrittenFiles.h"

namespace vbide {

class CodePane;
class VBComponent;
class VBProject;

class VBE {
public:
    VBE();
    ~VBE();
    VBE(const VBE&) = delete;
    VBE& operator=(const VBE&) = delete;

    vbide::VBProjects& VBProjects() { return projects_; }
    std::shared_ptr<VBProject> ActiveVBProject() const { return activeProject_; }
    // Raises ItemActivated when the active project changes.
    void SetActiveVBProject(std::shared_ptr<VBProject> project);
    std::shared_ptr<vbide::CodePane> ActiveCodePane() const { return activePane_; }
    void SetActiveCodePane(std::shared_ptr<vbide::CodePane> pane) { activePane_ = std::move(pane); }
    std::shared_ptr<VBComponent> SelectedVBComponent() const { return selected_; }
    // Selects the component as a click in the project window does (raises ItemSelected).
    void SelectComponent(std::shared_ptr<VBComponent> component);
    // Selects and activates it (raises ItemActivated); its project becomes the active one.
    void ActivateComponent(std::shared_ptr<VBComponent> component);

    Window& MainWindow() { return mainWindow_; }
    // The hidden window that owns the main window and the command-bar popups.
    Window& ApplicationWindow() { return applicationWindow_; }
    vbide::Windows& Windows() { return windows_; }
    vbide::CommandBars& CommandBars() { return commandBars_; }
    // Every window of this IDE, with the answers Windows gives about them.
    WindowRegistry& Desktop() { return *desktop_; }
    const std::shared_ptr<WindowRegistry>& DesktopRegistry() const { return desktop_; }
    vbide::KeyboardHook& KeyboardHook() { return keyboardHook_; }
    vbide::MessageHook& MessageHook() { return messageHook_; }
    std::string Version() const { return version_; }
    // Another IDE version, as a test of what depends on it gives one.
    void SetVersion(std::string version) { version_ = std::move(version); }
    vbide::Events& Events() { return events_; }

    // The window holding the keyboard focus, or nullptr.
    Window* FocusWindow() const { return desktop_->Focus(); }
    void SetFocusWindow(Window* window) { desktop_->SetFocus(window); }

    const TypeLibCatalog& TypeLibs() const { return *typeLibs_; }
    void SetTypeLibCatalog(std::shared_ptr<TypeLibCatalog> catalog);

    // Whether a save asks (through the prompts) before it replaces a file that another program
    // changed since this IDE read it, as at a terminal; when not (the default, as in a script),
    // the save refuses with error 75.
    bool AsksBeforeOverwriting() const { return asksBeforeOverwriting_; }
    void SetAsksBeforeOverwriting(bool ask) { asksBeforeOverwriting_ = ask; }

    // What this IDE's projects last wrote to each file, and which project wrote it.
    vbide::WrittenFiles& WrittenFiles() { return writtenFiles_; }

    // Drops what the IDE holds of a component or project that goes away.
    void Forget(VBComponent& component);
    void Forget(VBProject& project);

private:
    std::shared_ptr<WindowRegistry> desktop_ = std::make_shared<WindowRegistry>();
    vbide::KeyboardHook keyboardHook_;
    vbide::MessageHook messageHook_;
    vbide::Events events_;
    vbide::VBProjects projects_;
    Window applicationWindow_;
    Window mainWindow_;
    vbide::Windows windows_;
    vbide::CommandBars commandBars_;
    std::shared_ptr<VBProject> activeProject_;
    std::shared_ptr<vbide::CodePane> activePane_;
    std::shared_ptr<VBComponent> selected_;
    std::shared_ptr<TypeLibCatalog> typeLibs_;
    std::string version_ = "6.00";
    bool asksBeforeOverwriting_ = false;
    vbide::WrittenFiles writtenFiles_;
};

}  // namespace vbide
