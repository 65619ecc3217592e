/*
 * Puts generated code on the clipboard or into a module of the IDE's active project, and answers
 * the questions a caller has before choosing a place. Project, pane and module are looked up
 * afresh on each call through helpers that raise an error for a missing one, so only the IDE
 * pointer is kept between calls.
 */
#include "host/CodeDestination.h"

#include "platform/ui/Clipboard.h"
#include "platform/vb/Error.h"
#include "platform/vbide/CodeModule.h"
#include "platform/vbide/CodePane.h"
#include "platform/vbide/Members.h"
#include "platform/vbide/VBComponent.h"
#include "platform/vbide/VBComponents.h"
#include "platform/vbide/VBE.h"
#include "platform/vbide/VBProject.h"
#include "platform/vb/Strings.h"

namespace qv {

namespace {

vbide::VBProject& ActiveProject(vbide::VBE& ide) {
    if (!ide.ActiveVBProject()) vb::Raise(vb::err::ObjectVariableNotSet);
    return *ide.ActiveVBProject();
}

vbide::CodePane& ActivePane(vbide::VBE& ide) {
    if (!ide.ActiveCodePane()) vb::Raise(vb::err::ObjectVariableNotSet);
    return *ide.ActiveCodePane();
}

// The reference shares no ownership, so the pane or component must keep the module alive while it
// is used.
vbide::CodeModule& ModuleOf(const std::shared_ptr<vbide::CodeModule>& module) {
    if (!module) vb::Raise(vb::err::ObjectVariableNotSet);
    return *module;
}

}  // namespace

// The constructor accepts a null IDE; the error comes only when an operation needs one.
vbide::VBE& CodeDestination::Ide() const {
    if (!ide_) vb::Raise(vb::err::ObjectVariableNotSet);
    return *ide_;
}

void CodeDestination::ToClipboard(const std::string& code) {
    ui::Clipboard::Clear();
    ui::Clipboard::SetText(code);
}

vbide::CodeModule& CodeDestination::ActivePaneModule() const { return ModuleOf(ActivePane(Ide()).CodeModule()); }

void CodeDestination::AtCaret(const std::string& code) const {
    long startLine = 0, startColumn = 0, endLine = 0, endColumn = 0;
    ActivePane(Ide()).GetSelection(startLine, startColumn, endLine, endColumn);
    ActivePaneModule().InsertLines(startLine, code);
}

void CodeDestination::ProcedureIntoActivePane(const std::string& code, const std::string& procedure) const {
    vbide::CodeModule& module = ActivePaneModule();
    module.AddFromString(code);
    // The line is known only once the code is in the module, and the name must be that of a member
    // the code declares.
    const long line = module.Members()->Item(procedure).CodeLocation();
    ActivePane(Ide()).SetSelection(line, 1, line, 1);
}

void CodeDestination::IntoComponent(const std::string& component, const std::string& code) const {
    ModuleOf(ActiveProject(Ide()).VBComponents().Item(component)->CodeModule()).AddFromString(code);
}

void CodeDestination::NewComponent(vbide::ComponentType type, const std::string& name, const std::string& code) const {
    vbide::VBComponents& components = ActiveProject(Ide()).VBComponents();
    std::shared_ptr<vbide::VBComponent> added = components.Add(type);
    // The component is already in the project here, so a failed naming or insertion takes it out
    // again before the error goes on to the caller.
    try {
        added->SetName(name);
        ModuleOf(added->CodeModule()).AddFromString(code);
    } catch (...) {
        components.Remove(*added);
        throw;
    }
}

// Tests the pointer itself instead of calling Ide(), so a missing IDE gives false and no error.
bool CodeDestination::HasActiveCodePane() const { return ide_ && ide_->ActiveCodePane(); }

std::vector<std::string> CodeDestination::ComponentNames() const {
    std::vector<std::string> names;
    for (const auto& component : ActiveProject(Ide()).VBComponents())
        if (!component->Name().empty()) names.push_back(component->Name());
    return names;
}

std::shared_ptr<vbide::VBComponent> CodeDestination::Component(const std::string& name) const {
    if (name.empty()) return nullptr;
    return ActiveProject(Ide()).VBComponents().Find(name);
}

bool CodeDestination::HasMember(const vbide::CodeModule& module, const std::string& name) {
    // Text comparison ignores case, so "getname" finds a member GetName.
    for (const vbide::Member& member : *module.Members())
        if (vb::StrComp(member.Name(), name, vb::CompareMethod::Text) == 0) return true;
    return false;
}

}  // namespace qv
