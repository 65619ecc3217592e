#pragma once
// Where a code wizard's finish puts the generated text, the same for ADO and DAO: the clipboard,
// the IDE's active code pane, a component of the active project, or a new standard or class
// module. Plain IDE operations; the dialogs decide what is selected and what they show.
//
//   active pane   a whole procedure is added to the pane's module (the IDE places it) and the
//                 caret goes to its first line; statements are inserted above the line where the
//                 selection starts, the caret staying where it was; statements at a procedure
//                 written on one line are refused (error 5 with the refusal), nothing inserted.
//   new component the name is checked by the IDE's rule before anything is added, so a refused
//                 name leaves no stray component; should naming still fail, the new component is
//                 removed again.
// Each of the three returns the project that took the code (the one to give the reference the
// code needs, see LibraryReference).
#include <string>

namespace vbide {
class CodeModule;
class VBE;
class VBProject;
}  // namespace vbide

namespace qv {

class CodePlacement {
public:
    static void ToClipboard(const std::string& text);
    static vbide::VBProject& ToActivePane(vbide::VBE& vbe, const std::string& text, bool procedure,
                                          const std::string& procedureName);
    static vbide::VBProject& ToComponent(vbide::VBE& vbe, const std::string& component, const std::string& text);
    // `kind`: 1 a standard module, 2 a class module.
    static vbide::VBProject& ToNewComponent(vbide::VBE& vbe, int kind, const std::string& name, const std::string& text);

    // Why a new component cannot take `name`, or nullptr: "Please enter a name" (empty), "Please
    // enter a valid name" (not a VB name), "Already exists" (a component of the active project).
    static const char* NewComponentRefusal(vbide::VBE& vbe, const std::string& name);
    // The module has a Sub or Function `procedure`.
    static bool ProcedureExists(const vbide::CodeModule& module, const std::string& procedure);
    // In the active project's component `component`; false on any failure.
    static bool ProcedureExistsIn(vbide::VBE& vbe, const std::string& component, const std::string& procedure);
    // In the active code pane's module; false without one.
    static bool ProcedureExistsInActivePane(vbide::VBE& vbe, const std::string& procedure);
};

}  // namespace qv
