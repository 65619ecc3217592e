// Block completion: after Enter, a block statement on the line above the caret gets its closing
// statement below the caret line, unless its scope already closes it. A statement continued over
// several lines (" _") is read as one, both where it is typed and where the scope is counted.
#include <algorithm>
#include <vector>

#include "codetools/BlockTables.h"
#include "codetools/CompleterLine.h"
#include "codetools/ConditionalBranches.h"
#include "codetools/frmSubclass.h"
#include "host/IMessages.h"
#include "platform/vb/Error.h"
#include "platform/vb/ErrorTrap.h"
#include "platform/vb/Strings.h"
#include "platform/vbide/CodeModule.h"
#include "platform/vbide/CodePane.h"

namespace qv {

void frmSubclass::CodeWindowKey_Return() {
    vb::ErrorTrap trap("frmSubclass", "CodeWindowKey_Return");
    long line = 0;
    std::string above;
    trap([&] { line = std::max(CaretLine(), 2L); });
    trap([&] {
        if (!Module().Lines(line - 1, 1).empty()) above = StatementEndingAt(Module(), line - 1);
    });
    if (trap.Cancelled() || above.empty()) return;

    CompleterLine opener(above);
    const BlockOpener* row = BlockTables::OpenerFor(opener);
    if (!row) return;
    const BlockKind& kind = *BlockTables::Kind(row->kind);
    // The line must leave a block of its kind open: no single-line If, no loop closed on its line.
    if (BlockTables::Opened(kind, opener) <= BlockTables::Closed(kind, opener)) return;
    bool closed = false;
    trap([&] { closed = CodeClosed(row->kind); });
    if (trap.Cancelled() || closed) return;

    std::string text = opener.Indent() + BlockTables::ClosingText(*row, opener.Indent(),
                                                                  BlockTables::OpeningWord(kind, opener),
                                                                  LoopVariable(opener));
    trap([&] { Module().InsertLines(line + 1, text); });
    trap([&] { SendKeys(row->keys); });
    trap([&] {
        MessagesWindow().ValueIncrement("Keystrokes saved",
                                        std::to_string(text.size() + static_cast<size_t>(row->keysCounted)));
    });
}

// Word 2 of a For line, word 3 of a For Each line; a variable typed without blanks before its
// "=" ends there.
std::string frmSubclass::LoopVariable(const CompleterLine& line) {
    std::string variable = line.Word(2);
    if (CompleterLine::SameKeyword(variable, "Each")) variable = line.Word(3);
    return variable.substr(0, variable.find('='));
}

std::string frmSubclass::StatementEndingAt(const vbide::CodeModule& module, long last) const {
    long first = last;
    while (first > 1 && CompleterLine::GoesOn(module.Lines(first - 1, 1))) --first;
    std::vector<std::string> lines;
    for (long number = first; number <= last; ++number) lines.push_back(module.Lines(number, 1));
    return CompleterLine::Joined(lines);
}

// Openers and closers of the kind over the scope's statements, a statement continued over several
// lines counted once, where it ends; of the branches of an #If group only one is counted.
bool frmSubclass::CodeClosed(const std::string& kind) {
    vb::ErrorTrap trap("frmSubclass", "CodeClosed");
    long openers = 0, closers = 0;
    trap([&] {
        const BlockKind* row = BlockTables::Kind(kind);
        if (!row) vb::Raise(vb::err::InvalidProcedureCall);
        const vbide::CodeModule& module = Module();
        const long caretLine = CaretLine();
        LineRange scope = CurrentScope(module, caretLine);
        std::vector<std::string> lines;
        for (long number = scope.first; number <= scope.last; ++number) lines.push_back(module.Lines(number, 1));
        ConditionalBranches branches(lines, scope.first, caretLine > 1 ? caretLine - 1 : caretLine);
        std::vector<std::string> statement;
        for (long number = scope.first; number <= scope.last; ++number) {
            statement.push_back(lines[static_cast<size_t>(number - scope.first)]);
            if (CompleterLine::GoesOn(statement.back()) && number < scope.last) continue;
            CompleterLine line(CompleterLine::Joined(statement));
            statement.clear();
            if (!branches.Counts(number)) continue;
            openers += BlockTables::Opened(*row, line);
            closers += BlockTables::Closed(*row, line);
        }
    });
    trap([&] { MessagesWindow().AddItem(std::to_string(openers) + ":" + std::to_string(closers)); });
    bool closed = false;
    trap([&] { closed = closers >= openers; });
    return closed;
}

// The procedure that holds the block being typed (the line above the caret), or the module's
// declarations section when that line lies outside every procedure: a Type or Enum is balanced
// over the declarations, from the first line through the caret line at least.
frmSubclass::LineRange frmSubclass::CurrentScope(const vbide::CodeModule& module,
                                                 long caretLine) const {
    long probe = caretLine > 1 ? caretLine - 1 : caretLine;
    vbide::ProcKind kind = vbide::ProcKind::Proc;
    std::string name = module.ProcOfLine(probe, kind);
    if (name.empty()) return {1, std::max(module.CountOfDeclarationLines(), caretLine)};
    long first = module.ProcStartLine(name, kind);
    return {first, first + module.ProcCountLines(name, kind) - 1};
}

}  // namespace qv
