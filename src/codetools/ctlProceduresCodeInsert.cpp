// The "Insert code" page of the Procedures tab: one button per code-insert snippet, in table
// order after "Setup...". Pressing one puts the snippet's end code, start code and declarations
// (in that order, bottom up, so that no part moves the line of a later one) into the code module
// of the component selected in the IDE, each at the place its position names.
//
// The active code pane counts only when it shows the selected component's module; otherwise
// the snippet is placed as without a pane (its declarations alone, or the message). Positions
// that need the procedure at the caret are all checked before anything goes in, so "No procedure
// selected" leaves the module as it was. A declarations position never chosen acts as "Start of
// declarations".
#include <algorithm>
#include <climits>
#include <optional>

#include "codegen/OneLineProcedure.h"
#include "codetools/SnippetStore.h"
#include "codetools/SnippetTokens.h"
#include "codetools/ctlControlCode.h"
#include "codetools/ctlProcedures.h"
#include "host/Connect.h"
#include "host/IMessages.h"
#include "host/basMain.h"
#include "host/basStringFunctions.h"
#include "host/basWizard.h"
#include "host/ctlGridLight.h"
#include "platform/vb/ErrorTrap.h"
#include "platform/vb/NotNothing.h"
#include "platform/vb/Strings.h"
#include "platform/vbide/CodeModule.h"
#include "platform/vbide/CodePane.h"
#include "platform/vbide/Members.h"
#include "platform/vbide/VBComponent.h"
#include "platform/vbide/VBE.h"

namespace qv {

namespace {


bool NeedsProcedure(const std::string& position) {
    return position == "Before start of current procedure" || position == "After start of current procedure" ||
           position == "Before end of current procedure" || position == "After end of current procedure";
}

// The word a procedure's kind text is: "Sub", "Function" or "Friend" from its declaration with
// leading Public, Private and Static taken off; "Property" for any property procedure.
std::string ProcedureKindText(const vbide::CodeModule& module, const std::string& name, vbide::ProcKind kind) {
    if (kind != vbide::ProcKind::Proc) return "Property";
    std::string declaration = vb::Trim(module.Lines(module.ProcBodyLine(name, kind), 1));
    for (bool taken = true; taken;) {
        taken = false;
        for (const char* word : {"Public ", "Private ", "Static "}) {
            if (!declaration.starts_with(word)) continue;
            declaration = vb::Trim(declaration.substr(std::string(word).size()));
            taken = true;
        }
    }
    return vb::Trim(basStringFunctions::FirstWord(declaration));
}

}  // namespace

// Where a snippet goes and what its tokens stand for, read once before anything is inserted.
struct ctlProcedures::InsertTarget {
    std::shared_ptr<vbide::CodeModule> module;
    std::string componentName;
    bool hasPane = false;
    long startLine = 1, endLine = 1;
    std::string procedure;
    vbide::ProcKind kind = vbide::ProcKind::Proc;
    std::string kindText;
};

void ctlProcedures::Setup() { CodeInsertLoad(); }

void ctlProcedures::CodeInsertLoad() {
    vb::ErrorTrap trap("ctlProcedures", "CodeInsertLoad");
    std::vector<std::string> titles;
    trap([&] { titles = SnippetStore(snippetkind::CodeInsert, basMain::DatabasePath).Titles(); });
    std::string list = ctlControlCode::SetupCaption;
    for (const std::string& title : titles) list += "," + title;
    ctlGridLight1.SetButtonList(list);
}

void ctlProcedures::ctlGridLight1_ButtonClick(const std::string& sText) {
    vb::ErrorTrap trap("ctlProcedures", "ctlGridLight1_ButtonClick");
    if (sText == ctlControlCode::SetupCaption)
        trap([&] { vb::NotNothing(Connect).ShowCodeInsert(); });
    else
        QuickCodeInsert(sText);
}

std::string ctlProcedures::CodeTokensReplace(const std::string& sText, const InsertTarget& target) const {
    SnippetTokens::Values values = {{"$PROC$", target.procedure},          {"$PROCTYPE$", target.kindText},
                                    {"$MODULE$", target.componentName},    {"$USER$", basWizard::SettingUser},
                                    {"$COMPANY$", basWizard::SettingCompany}, {"$DATE$", SnippetTokens::Today()}};
    return SnippetTokens::Expand(SnippetTokens::Kind::CodeInsert, sText, values);
}

bool ctlProcedures::InsertTargetRead(vbide::VBComponent& component, InsertTarget& target) const {
    target.componentName = component.Name();
    target.module = component.CodeModule();
    if (!target.module) return false;
    auto pane = vb::NotNothing(VBInstance).ActiveCodePane();
    target.hasPane = pane && pane->CodeModule() == target.module;
    if (!target.hasPane) return true;
    long startColumn = 0, endColumn = 0;
    pane->GetSelection(target.startLine, startColumn, target.endLine, endColumn);
    target.procedure = target.module->ProcOfLine(target.startLine, target.kind);
    if (!target.procedure.empty()) target.kindText = ProcedureKindText(*target.module, target.procedure, target.kind);
    return true;
}

// The line the end code goes ahead of.
long ctlProcedures::EndCodeLine(const InsertTarget& target, const std::string& position) const {
    const vbide::CodeModule& module = *target.module;
    if (position == "After end of current procedure")
        return module.ProcStartLine(target.procedure, target.kind) + module.ProcCountLines(target.procedure, target.kind);
    if (position != "Before end of current procedure") return target.endLine;
    // The procedure's own closing line: the last of its lines whose first word is "End".
    const long start = module.ProcStartLine(target.procedure, target.kind);
    const long count = module.ProcCountLines(target.procedure, target.kind);
    for (long offset = count - 1; offset >= 1; --offset)
        if (vb::Trim(basStringFunctions::FirstWord(module.Lines(start + offset, 1))) == "End") return start + offset;
    return start;
}

// The procedure written on one line that the start or end code (a position given for each part
// that is not empty) would go into, or "": the current procedure for its start and end, the one
// the selection lies on for the selection's places. Above its start and below its end are outside
// it and take code as before.
std::string ctlProcedures::OneLineTarget(const InsertTarget& target, const std::string* startPosition,
                                         const std::string* endPosition) const {
    if (!target.hasPane) return {};
    const vbide::CodeModule& module = *target.module;
    auto intoProcedure = [&](const std::string& position, const char* inside, const char* outside, long selected) {
        if (position == outside) return std::string();
        if (position != inside) return OneLineProcedure::At(module, selected);
        const bool oneLine = OneLineProcedure::Of(module, target.procedure, target.kind).endsProcedure;
        return oneLine ? target.procedure : std::string();
    };
    std::string name;
    if (startPosition)
        name = intoProcedure(*startPosition, "After start of current procedure", "Before start of current procedure",
                             target.startLine);
    if (name.empty() && endPosition)
        name = intoProcedure(*endPosition, "Before end of current procedure", "After end of current procedure",
                             target.endLine);
    return name;
}

// The line the start code goes ahead of.
long ctlProcedures::StartCodeLine(const InsertTarget& target, const std::string& position) const {
    const vbide::CodeModule& module = *target.module;
    if (position == "Before start of current procedure")
        return std::max(1L, module.ProcStartLine(target.procedure, target.kind));
    if (position == "After start of current procedure") return BodyStartLine(module, target.procedure, target.kind);
    return target.startLine;
}

void ctlProcedures::QuickCodeInsert(const std::string& sTitle) {
    vb::ErrorTrap trap("ctlProcedures", "QuickCodeInsert");
    std::shared_ptr<vbide::VBComponent> component;
    trap([&] { component = vb::NotNothing(VBInstance).SelectedVBComponent(); });
    if (trap.Cancelled() || !component || component->Name().empty()) return;
    std::optional<Snippet> snippet;
    trap([&] { snippet = SnippetStore(snippetkind::CodeInsert, basMain::DatabasePath).Read(sTitle); });
    if (trap.Cancelled() || !snippet) return;
    const std::string& declarations = snippet->Text("Declarations");
    const std::string& codeStart = snippet->Text("CodeStart");
    const std::string& codeEnd = snippet->Text("CodeEnd");

    InsertTarget target;
    bool found = false;
    trap([&] { found = InsertTargetRead(*component, target); });
    if (trap.Cancelled() || !found) return;
    if (!target.hasPane && (!codeStart.empty() || !codeEnd.empty())) {
        trap([&] { MessagesWindow().ShowError("The codepane for this object must be open..."); });
        return;
    }
    const bool needsProcedure = (!codeEnd.empty() && NeedsProcedure(snippet->Text("PositionEnd"))) ||
                                (!codeStart.empty() && NeedsProcedure(snippet->Text("PositionStart")));
    if (needsProcedure && target.procedure.empty()) {
        trap([&] { MessagesWindow().ShowError("No procedure selected"); });
        return;
    }
    std::string oneLine;
    trap([&] {
        oneLine = OneLineTarget(target, codeStart.empty() ? nullptr : &snippet->Text("PositionStart"),
                                codeEnd.empty() ? nullptr : &snippet->Text("PositionEnd"));
    });
    if (trap.Cancelled()) return;
    if (!oneLine.empty()) {
        trap([&] { MessagesWindow().ShowError(OneLineProcedure::Refusal(oneLine)); });
        return;
    }
    if (!codeEnd.empty())
        trap([&] { target.module->InsertLines(EndCodeLine(target, snippet->Text("PositionEnd")), CodeTokensReplace(codeEnd, target)); });
    if (!codeStart.empty())
        trap([&] {
            target.module->InsertLines(StartCodeLine(target, snippet->Text("PositionStart")), CodeTokensReplace(codeStart, target));
        });
    if (!declarations.empty())
        trap([&] {
            long line = snippet->Text("PositionDeclarations") == "End of declarations" ? EndOfDeclarations() : 1;
            target.module->InsertLines(line, CodeTokensReplace(declarations, target));
        });
}

// The first line of the first procedure (the comment lines above it included), found among the
// module's methods and property procedures; the line after the declarations in a module without
// procedures. Events and Declare statements stand inside the declarations and offer nothing.
long ctlProcedures::EndOfDeclarations() {
    vb::ErrorTrap trap("ctlProcedures", "EndOfDeclarations");
    long first = 0;
    trap([&] {
        auto module = vb::NotNothing(vb::NotNothing(VBInstance).SelectedVBComponent()).CodeModule();
        const vbide::CodeModule& code = vb::NotNothing(module);
        long smallest = LONG_MAX;
        for (const vbide::Member& member : *code.Members()) {
            std::vector<vbide::ProcKind> kinds;
            if (member.Type() == vbide::MemberType::Method) kinds = {vbide::ProcKind::Proc};
            if (member.Type() == vbide::MemberType::Property)
                kinds = {vbide::ProcKind::Get, vbide::ProcKind::Let, vbide::ProcKind::Set};
            for (vbide::ProcKind kind : kinds) {
                try {
                    smallest = std::min(smallest, code.ProcStartLine(member.Name(), kind));
                } catch (const vb::Error&) {  // a kind the property lacks, a Declare statement
                }
            }
        }
        first = smallest == LONG_MAX ? code.CountOfDeclarationLines() + 1 : smallest;
    });
    return std::max(1L, first);
}

}  // namespace qv
