/*
 * Hands finished text either to the clipboard or to a code module reached through the IDE's object
 * model. The placing functions first resolve the project, pane or module, raising
 * ObjectVariableNotSet when a link is missing, and return the project they wrote to. The query
 * functions at the end work the other way round: they catch what the same helpers raise and answer
 * with a plain value, so they can be asked while no project or pane is open.
 */
#include "codegen/CodePlacement.h"

#include "codegen/OneLineProcedure.h"
#include "platform/ui/Clipboard.h"
#include "platform/vb/Error.h"
#include "platform/vbide/AnsiText.h"
#include "platform/vbide/CodeModule.h"
#include "platform/vbide/CodePane.h"
#include "platform/vbide/CodeStatement.h"
#include "platform/vbide/VBComponent.h"
#include "platform/vbide/VBComponents.h"
#include "platform/vbide/VBE.h"
#include "platform/vbide/VBProject.h"

namespace qv {

namespace {

// Turns a missing active project into a Visual Basic error, so callers can use the reference
// without a check of their own.
vbide::VBProject& ActiveProject(vbide::VBE& vbe) {
    auto project = vbe.ActiveVBProject();
    if (!project) vb::Raise(vb::err::ObjectVariableNotSet);
    return *project;
}

vbide::CodeModule& ModuleOf(const std::shared_ptr<vbide::VBComponent>& component) {
    if (!component || !component->CodeModule()) vb::Raise(vb::err::ObjectVariableNotSet);
    return *component->CodeModule();
}

vbide::CodePane& ActivePane(vbide::VBE& vbe) {
    auto pane = vbe.ActiveCodePane();
    if (!pane) vb::Raise(vb::err::ObjectVariableNotSet);
    return *pane;
}

// Whether the text's first statement (past blank and comment lines) declares a procedure.
bool DeclaresProcedure(const std::string& text) {
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string_view line(text.data() + start, end - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        const vbide::CodeStatement statement(line);
        // The first statement settles it: a text that opens with a Dim line and has a procedure
        // further down counts as statements, and so does a text of comments alone.
        if (!statement.IsBlank()) return statement.Procedure().has_value();
        start = end + 1;
    }
    return false;
}

}  // namespace

void CodePlacement::ToClipboard(const std::string& text) {
    ui::Clipboard::Clear();
    ui::Clipboard::SetText(text);
}

vbide::VBProject& CodePlacement::ToActivePane(vbide::VBE& vbe, const std::string& text, bool procedure,
                                              const std::string& procedureName) {
    vbide::CodePane& pane = ActivePane(vbe);
    auto module = pane.CodeModule();
    // The whole chain up to the project is checked before anything is inserted, so a broken link
    // leaves the module as it was.
    if (!module || !module->Parent() || !module->Parent()->Collection()) vb::Raise(vb::err::ObjectVariableNotSet);
    vbide::VBProject& project = *module->Parent()->Collection();
    if (procedure) {
        module->AddFromString(text);
        // The lookup has to follow the insertion: the IDE chooses where the procedure goes, so its
        // line is known only once it is a member of the module.
        const long line = module->Members()->Item(procedureName).CodeLocation();
        pane.SetSelection(line, 1, line, 1);
        return project;
    }
    long startLine = 0, startColumn = 0, endLine = 0, endColumn = 0;
    pane.GetSelection(startLine, startColumn, endLine, endColumn);
    // Statements at a procedure written on one line would land outside it; a whole procedure
    // placed there goes in ahead of it.
    if (!DeclaresProcedure(text))
        if (std::string oneLine = OneLineProcedure::At(*module, startLine); !oneLine.empty())
            vb::Raise(vb::err::InvalidProcedureCall, OneLineProcedure::Refusal(oneLine));
    module->InsertLines(startLine, text);
    return project;
}

vbide::VBProject& CodePlacement::ToComponent(vbide::VBE& vbe, const std::string& component, const std::string& text) {
    vbide::VBProject& project = ActiveProject(vbe);
    ModuleOf(project.VBComponents().Item(component)).AddFromString(text);
    return project;
}

vbide::VBProject& CodePlacement::ToNewComponent(vbide::VBE& vbe, int kind, const std::string& name, const std::string& text) {
    vbide::VBProject& project = ActiveProject(vbe);
    vbide::VBComponents& components = project.VBComponents();
    // The component has to exist before it can be named. If naming fails it is taken out again and
    // the same error goes on to the caller.
    auto component = components.Add(static_cast<vbide::ComponentType>(kind));
    try {
        component->SetName(name);
    } catch (...) {
        components.Remove(*component);
        throw;
    }
    ModuleOf(component).AddFromString(text);
    return project;
}

const char* CodePlacement::NewComponentRefusal(vbide::VBE& vbe, const std::string& name) {
    if (name.empty()) return "Please enter a name";
    if (!vbide::IsValidVBName(name)) return "Please enter a valid name";
    // A lookup that throws is read as "the name is free". A missing active project ends in the
    // same handler, so that case gives nullptr as well.
    try {
        if (ActiveProject(vbe).VBComponents().Item(name)) return "Already exists";
    } catch (...) {
        // Not a component of the project.
    }
    return nullptr;
}

bool CodePlacement::ProcedureExists(const vbide::CodeModule& module, const std::string& procedure) {
    try {
        // The line number itself is not used; the call is made to see whether it throws. Only the
        // kind Proc is asked for, so a property procedure of that name is not looked up.
        module.ProcBodyLine(procedure, vbide::ProcKind::Proc);
        return true;
    } catch (...) {
        return false;
    }
}

bool CodePlacement::ProcedureExistsIn(vbide::VBE& vbe, const std::string& component, const std::string& procedure) {
    try {
        return ProcedureExists(ModuleOf(ActiveProject(vbe).VBComponents().Item(component)), procedure);
    } catch (...) {
        return false;
    }
}

bool CodePlacement::ProcedureExistsInActivePane(vbide::VBE& vbe, const std::string& procedure) {
    try {
        auto module = ActivePane(vbe).CodeModule();
        return module && ProcedureExists(*module, procedure);
    } catch (...) {
        return false;
    }
}

}  // namespace qv
