// The "Line numbers" page of the Procedures tab: numbers on the procedure at the caret of the
// active code pane, added or removed in one step that changes only the lines whose text changes.
#include <span>

#include "codetools/LineNumbering.h"
#include "codetools/ctlProcedures.h"
#include "host/Connect.h"
#include "host/IMessages.h"
#include "platform/vb/ErrorTrap.h"
#include "platform/vb/NotNothing.h"
#include "platform/vbide/CodeModule.h"
#include "platform/vbide/CodePane.h"
#include "platform/vbide/VBE.h"

namespace qv {

int ctlProcedures::StringFirstChar(const std::string& sText) { return LineNumbering::StringFirstChar(sText); }

void ctlProcedures::ctlGridLight2_ButtonClick(const std::string& sText) {
    if (sText == "Add line numbers") LineNumbersAdd();
    else if (sText == "Remove line numbers") LineNumbersRemove();
}

// The procedure at the caret, or false after showing why there is none.
bool ctlProcedures::FindProcedureAtCaret(ProcedureAtCaret& at) const {
    at.pane = vb::NotNothing(VBInstance).ActiveCodePane();
    if (!at.pane) {
        MessagesWindow().ShowError("No codepane active");
        return false;
    }
    long startColumn = 0, endLine = 0, endColumn = 0;
    at.pane->GetSelection(at.caretLine, startColumn, endLine, endColumn);
    at.module = at.pane->CodeModule();
    vbide::ProcKind kind = vbide::ProcKind::Proc;
    std::string name = at.module->ProcOfLine(at.caretLine, kind);
    if (name.empty()) {
        MessagesWindow().ShowError("No procedure selected");
        return false;
    }
    at.start = at.module->ProcStartLine(name, kind);
    at.declaration = at.module->ProcBodyLine(name, kind);
    at.count = at.module->ProcCountLines(name, kind);
    return true;
}

// Reads the procedure at the caret, lets `change` number or un-number it (false: it showed why
// not, and nothing is written), writes back the lines that changed and puts the caret at the
// start of its line.
template <class Change>
void ctlProcedures::LineNumbersChange(const char* procedure, Change&& change) {
    vb::ErrorTrap trap("ctlProcedures", procedure);
    ProcedureAtCaret at;
    bool found = false;
    trap([&] { found = FindProcedureAtCaret(at); });
    if (trap.Cancelled() || !found) return;
    std::vector<std::string_view> lines;  // the module's own texts: it does not change before the write
    trap([&] { lines = at.module->LineTexts(at.start, at.count); });
    if (trap.Cancelled()) return;
    LineNumbering numbering(std::move(lines), static_cast<size_t>(at.declaration - at.start));
    bool changed = false;
    trap([&] { changed = change(numbering); });
    if (trap.Cancelled() || !changed) return;
    trap([&] {
        const size_t first = numbering.Declaration(), last = numbering.EndLine();
        at.module->ReplaceTexts(at.start + static_cast<long>(first),
                                std::span(numbering.Lines()).subspan(first, last - first + 1), numbering.NewTexts());
    });
    trap([&] { at.pane->SetSelection(at.caretLine, 1, at.caretLine, 1); });
}

void ctlProcedures::LineNumbersAdd() {
    LineNumbersChange("LineNumbersAdd", [this](LineNumbering& numbering) {
        if (numbering.BodyNumbered()) {
            MessagesWindow().ShowError("Line numbers already used in this procedure.");
            return false;
        }
        numbering.Add();
        return true;
    });
}

void ctlProcedures::LineNumbersRemove() {
    LineNumbersChange("LineNumbersRemove", [this](LineNumbering& numbering) {
        if (!numbering.BodyNumbered()) {
            MessagesWindow().ShowError("Line numbers not used in this procedure");
            return false;
        }
        numbering.Remove();
        return true;
    });
}

}  // namespace qv
