// Figures for the Procedures tab. (1) The member list of a module of 500 and 5,000 procedures
// (ComponentActivated: the module read in one call and parsed in memory) and a click on a member:
// the cost per procedure must not grow with the module. (2) Adding and then removing line numbers
// on a module whose one procedure holds nearly every line, at 6,000, 60,000 and 600,000 lines,
// next to one memchr pass over the same bytes in the same run; then adding and removing again.
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "BenchScale.h"
#include "QuietMessages.h"
#include "codetools/ctlProcedures.h"
#include "host/Connect.h"
#include "host/IMessages.h"
#include "platform/ui/Form.h"
#include "platform/ui/ListBox.h"
#include "platform/vbide/CodeModule.h"
#include "platform/vbide/CodePane.h"
#include "platform/vbide/VBComponent.h"
#include "platform/vbide/VBComponents.h"
#include "platform/vbide/VBE.h"
#include "platform/vbide/VBProject.h"

namespace {

using bench::QuietMessages;

double Seconds(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

struct Stage {
    vbide::VBE vbe;
    QuietMessages messages;
    qv::Connect connect;
    ui::Form window{"frmBench"};
    qv::ctlProcedures& tab = window.Add<qv::ctlProcedures>("ctlProcedures1");
    std::shared_ptr<vbide::VBComponent> component;

    explicit Stage(const std::string& text) {
        connect.Messages = &messages;
        tab.VBInstance = &vbe;
        tab.Connect = &connect;
        auto project = vbe.VBProjects().Add(vbide::ProjectType::StandardExe);
        component = project->VBComponents().Add(vbide::ComponentType::StdModule);
        component->CodeModule()->InsertLines(1, text);
    }
};

void MemberList(int procedures) {
    std::string text = "Option Explicit\r\n";
    for (int p = procedures; p-- > 0;) {  // written in reverse order: the list sorts every entry
        text += "\r\nPublic Function Proc" + std::to_string(p) + "(ByVal value As Long) As Long\r\n";
        for (int line = 0; line < 8; ++line) text += "    value = value * 2 + " + std::to_string(line) + "\r\n";
        text += "End Function\r\n";
    }
    Stage stage(text);
    auto start = std::chrono::steady_clock::now();
    stage.tab.ComponentActivated(stage.component);
    double listed = Seconds(start);
    // The first click lets the IDE index the module's procedures; the clicks after it use the index.
    start = std::chrono::steady_clock::now();
    stage.tab.lstMembers.ClickItem(stage.tab.lstMembers.ListCount() / 2);
    double first = Seconds(start);
    start = std::chrono::steady_clock::now();
    stage.tab.lstMembers.ClickItem(stage.tab.lstMembers.ListCount() / 3);
    double clicked = Seconds(start);
    std::printf("%5d procedures: member list %8.2f ms (%5.2f us a procedure), first click %7.2f ms, next %6.1f us\n",
                procedures, listed * 1e3, listed * 1e6 / procedures, first * 1e3, clicked * 1e6);
}

// Adding then removing line numbers, as a multiple of one memchr pass over the module, at most.
constexpr double NumberingAim = 20;

void Numbering(long lines) {
    std::string text = "Option Explicit\r\n\r\nPublic Sub Everything()\r\n";
    for (long i = 0; i < lines; ++i) text += i % 10 == 9 ? "    ' a comment\r\n" : "    total = total + 1\r\n";
    text += "End Sub\r\n";
    Stage stage(text);
    auto pane = stage.component->CodeModule()->CodePane();
    pane->Show();
    pane->SetSelection(10, 1, 10, 1);

    auto addThenRemove = [&] {
        auto start = std::chrono::steady_clock::now();
        stage.tab.LineNumbersAdd();
        stage.tab.LineNumbersRemove();
        return Seconds(start);
    };
    // The first time pays for memory the process never used before (in a virtual machine a page
    // fault can cost tens of microseconds); the second reuses what the first gave back.
    const double numbered = addThenRemove();
    const double again = addThenRemove();

    auto start = std::chrono::steady_clock::now();
    size_t breaks = 0;
    for (const char* at = text.data(); (at = static_cast<const char*>(std::memchr(at, '\n', text.data() + text.size() - at)));
         ++at)
        ++breaks;
    double scanned = Seconds(start);
    std::printf("%7ld lines: add then remove %9.2f ms, again %9.2f ms, one memchr pass %7.3f ms (%zu breaks), "
                "ratio %6.1f, again %6.1f (aim %.0f)\n",
                lines, numbered * 1e3, again * 1e3, scanned * 1e3, breaks, numbered / scanned, again / scanned,
                NumberingAim);
}

}  // namespace

int main(int argc, char** argv) {
    const bool shortRun = bench::ShortRun(argc, argv);
    MemberList(500);
    MemberList(bench::Sized(shortRun, 5000, 1000));
    Numbering(6000);
    Numbering(60000);
    Numbering(bench::Sized(shortRun, 600000, 60000));
    return 0;
}
