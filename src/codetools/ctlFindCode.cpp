// The Find tab's code search.
#include "codetools/ctlFind.h"

#include "host/IMessages.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/EventLoop.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Keys.h"
#include "platform/ui/TextBox.h"
#include "platform/vb/DateTime.h"
#include "platform/vb/ErrorTrap.h"
#include "platform/vb/Format.h"
#include "platform/vb/NotNothing.h"
#include "platform/vb/Strings.h"
#include "platform/vbide/CodeModule.h"
#include "platform/vbide/TextSearch.h"
#include "platform/vbide/VBComponent.h"
#include "platform/vbide/VBComponents.h"
#include "platform/vbide/VBE.h"
#include "platform/vbide/VBProject.h"

namespace qv {

namespace {

// A search yields to the IDE on the lines of a module whose index (from 0) is a multiple of this.
constexpr long YieldEvery = 10;

}  // namespace

// Returns columns counted from 1 and resumes at the end of each hit: "ab" in "xabab" is found at
// offset 1, the search goes on from offset 3, and the result is 2 and 4. The find text must not be
// empty, or the loop would not move on; FindCode turns an empty text away first.
std::vector<long> ctlFind::FindInLine(std::string_view line, const vbide::TextSearch& search) {
    std::vector<long> positions;
    size_t from = 0;
    while (auto match = search.FindIn(line, from, line.size())) {
        positions.push_back(static_cast<long>(match->begin) + 1);
        from = match->end;
    }
    return positions;
}

void ctlFind::cmdFind_Click() {
    if (!m_bRunning) FindCode();
}

void ctlFind::txtFind_KeyPress(int& keyAscii) {
    if (keyAscii != ui::key::Return) return;
    // Enter is swallowed even while a search runs, so that it does not reach the text box as a
    // character.
    keyAscii = 0;
    if (!m_bRunning) FindCode();
}

void ctlFind::FindCode() {
    vb::ErrorTrap trap("ctlFind", "FindCode");
    const double started = vb::Timer();
    std::string find;
    // A failed read that is continued leaves the text empty, and the search then ends as one with
    // nothing to find.
    trap([&] { find = txtFind.Text(); });
    if (find.empty()) {
        trap([&] { MessagesWindow().ShowError("Nothing to find ?"); });
        trap([&] { txtFind.SetFocus(); });
        return;
    }
    // Made only after the check for an empty text, so that a refused search leaves the buttons and
    // the running mark alone.
    const RunningSearch running(*this, cmdFind, cmdStop, trap);
    trap([&] { grdResults.Column("Line").SetVisible(true); });
    trap([&] { StopTakesPlaceOf(cmdStop, cmdFind); });
    std::shared_ptr<vbide::VBProject> project;
    trap([&] { project = vb::NotNothing(VBInstance).ActiveVBProject(); });
    trap([&] { MessagesWindow().StatusSetup(vb::NotNothing(project).VBComponents().Count()); });
    bool matchCase = false;
    trap([&] { matchCase = chkMatchCase.Value() != 0; });
    // Cleared before the first component, or a Stop pressed in an earlier search would end this
    // one at once.
    m_bStop = false;
    long k = 1, n = 0;
    const vbide::TextSearch search(find, false, matchCase, false);
    if (project)
        for (const auto& component : project->VBComponents()) {
            // The flag changes while FindInComponent yields, as the Stop button's click runs
            // there; the hits counted in n so far are still shown below.
            if (trap.Cancelled() || m_bStop) break;
            trap([&] {
                MessagesWindow().ShowInfo("Found " + std::to_string(n) + " matches, Searching '" + component->Name() + "'", 5);
            });
            trap([&] { MessagesWindow().StatusShow(k); });
            ++k;
            FindInComponent(trap, *component, search, n);
        }
    trap([&] { MessagesWindow().StatusStop(); });
    trap([&] { ResultsShow(n); });
    trap([&] { FindButtonsBack(cmdFind, cmdStop); });
    trap([&] { MessagesWindow().AddItem(vb::Format(vb::Timer() - started, "00.00") + " : to search for code."); });
}

// The hits of one component, added after the `n` found so far. A component without a name,
// without a code module (a resource file, a related document) or without lines is passed over.
void ctlFind::FindInComponent(vb::ErrorTrap& trap, vbide::VBComponent& component, const vbide::TextSearch& search,
                              long& n) {
    std::shared_ptr<vbide::CodeModule> module;
    long count = 0;
    trap([&] {
        if (component.Name().empty()) return;
        module = component.CodeModule();
        if (module) count = module->CountOfLines();
    });
    // One test for several cases: the count also stays 0 when there is no name, no module, or the
    // read failed.
    if (count == 0) return;
    std::string code;
    trap([&] { code = module->Lines(1, count); });
    if (!search.FindIn(code, 0, code.size())) return;
    // Each hit shares ownership of its component, which must itself be held by a shared_ptr, as
    // those of the project's collection are.
    const std::shared_ptr<vbide::VBComponent> held = component.shared_from_this();
    size_t start = 0;
    // A start equal to the size is still a line, the empty one after a final line break. After the
    // last line, start is the size plus 2, which ends the loop.
    for (long i = 0; i < count && start <= code.size(); ++i) {
        if (trap.Cancelled()) return;
        size_t end = code.find("\r\n", start);
        if (end == std::string::npos) end = code.size();
        const std::string_view line(code.data() + start, end - start);
        trap([&] {
            // The end column is the one just past the hit: 3 characters found at column 5 are
            // stored as 5 and 8.
            for (long position : FindInLine(line, search))
                ResultStore(++n, FindResult{vb::Trim(line), i + 1, position, position + static_cast<long>(search.Length()), held});
        });
        // Index 0 counts too, so even a short module with a hit yields once. The Stop flag is
        // tested straight afterwards, as the click can only have run in here.
        if (i % YieldEvery == 0) trap([&] { ui::DoEvents(); });
        if (m_bStop) return;
        start = end + 2;
    }
}

}  // namespace qv
