// Line shortcuts: after "=" (or "+") in a code window, expand a shortcut ending and swap the
// sides of an assignment typed with "==".
#include "codetools/LineShortcuts.h"
#include "codetools/frmSubclass.h"
#include "platform/vb/ErrorTrap.h"
#include "platform/vbide/CodeModule.h"
#include "platform/vbide/CodePane.h"

namespace qv {

// Any failure ends the routine quietly: the line keeps what it has reached.
void frmSubclass::CodeShortcutExpand() {
    vb::ErrorTrap trap("frmSubclass", "CodeShortcutExpand");
    trap.HandleAll([](const vb::Error&) { return vb::ErrorTrap::Handled::Exit; });
    long line = 0, column = 0, endLine = 0, endColumn = 0;
    std::string text;
    trap([&] {
        Pane().GetSelection(line, column, endLine, endColumn);
        text = Module().Lines(line, 1);
    });
    trap([&] {
        auto expansion = LineShortcuts::Expand(text);
        if (!expansion) return;
        Module().ReplaceLine(line, expansion->line);
        text = Module().Lines(line, 1);
        long length = static_cast<long>(text.size());
        Pane().SetSelection(line, length + 1 - expansion->selectedChars, endLine, length + 1);
    });
    trap([&] {
        auto swap = LineShortcuts::SwapSides(text, column);
        if (!swap) return;
        Module().ReplaceLine(line, swap->line);
        Pane().SetSelection(line, swap->caretColumn, endLine, swap->caretColumn);
    });
}

}  // namespace qv
