#pragma once
// Where a wizard's finish puts the code it generated, in the IDE's active project: the clipboard,
// the active code pane (at the caret's line, or a whole procedure added to its module with the
// caret then on the procedure's first line), an existing component, or a new standard or class
// module. Component and member names compare without regard to letter case, as the IDE's do.
//
// Without an IDE, an active project or an active code pane where one is needed, error 91; a
// component the project does not have, error 9. A new module whose name the IDE refuses is taken
// out of the project again: nothing half-added stays behind.
#include <memory>
#include <string>
#include <vector>

#include "platform/vbide/Enums.h"

namespace vbide {
class CodeModule;
class VBComponent;
class VBE;
}  // namespace vbide

namespace qv {

class CodeDestination {
public:
    explicit CodeDestination(vbide::VBE* ide) : ide_(ide) {}

    static void ToClipboard(const std::string& code);
    // Inserts the code in front of the caret's line.
    void AtCaret(const std::string& code) const;
    // Adds a procedure to the active pane's module and puts the caret on its first line.
    void ProcedureIntoActivePane(const std::string& code, const std::string& procedure) const;
    void IntoComponent(const std::string& component, const std::string& code) const;
    void NewComponent(vbide::ComponentType type, const std::string& name, const std::string& code) const;

    bool HasActiveCodePane() const;
    // The names of the active project's components, in project order, the empty ones left out.
    std::vector<std::string> ComponentNames() const;
    // The active project's component of that name, or nullptr (also for an empty name).
    std::shared_ptr<vbide::VBComponent> Component(const std::string& name) const;
    // Whether the module already has a member (a procedure, a variable) of that name.
    static bool HasMember(const vbide::CodeModule& module, const std::string& name);
    // The active code pane's module (error 91 without one).
    vbide::CodeModule& ActivePaneModule() const;

private:
    vbide::VBE& Ide() const;

    vbide::VBE* ide_;
};

}  // namespace qv
