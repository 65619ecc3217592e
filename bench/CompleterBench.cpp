// Figures for the code completer: Enter on a block statement typed in a procedure of a module of
// 6,000, 60,000 and 600,000 lines, timing the key event alone (the code window's own edit before
// it is not counted). The completer reads only the procedure around the caret, so the work of an
// Enter on a block that is closed already is the same in every module: raised again at once, with
// the caches warm, it takes the same time. Right after the code window's edit, which moves every
// line below the caret in the module's list of lines, the caches are cold in a large module; an
// Enter that inserts the closing line makes such a move itself. Last, Enter on a Type typed in
// the declarations section of a module of 600 and of 60,000 lines: the scan covers the
// declarations only, so what grows with the module is the IDE model's own cost of the edit.
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

#include "BenchScale.h"
#include "QuietMessages.h"
#include "codetools/frmSubclass.h"
#include "host/Connect.h"
#include "host/IMessages.h"
#include "platform/vbide/CodeModule.h"
#include "platform/vbide/CodePane.h"
#include "platform/vbide/VBComponent.h"
#include "platform/vbide/VBComponents.h"
#include "platform/vbide/VBE.h"
#include "platform/vbide/VBProject.h"

namespace {

using bench::QuietMessages;

// `procedures` procedures of 20 lines. Each ends with an "End If" whose If the benchmark types.
std::string ModuleText(int procedures) {
    std::string text = "Option Explicit\r\n";
    for (int p = 0; p < procedures; ++p) {
        text += "\r\nPublic Sub Proc" + std::to_string(p) + "(ByVal value As Long)\r\n";
        for (int line = 0; line < 16; ++line) text += "    value = value * 2 + " + std::to_string(line) + "\r\n";
        text += "    End If\r\nEnd Sub\r\n";
    }
    return text;
}

// A module of `procedures` generated procedures shown in a code pane, with the completer hooked to it.
struct HookedModule {
    explicit HookedModule(int procedures) {
        auto project = vbe.VBProjects().Add(vbide::ProjectType::StandardExe);
        module = project->VBComponents().Add(vbide::ComponentType::StdModule)->CodeModule();
        module->InsertLines(1, ModuleText(procedures));
        pane = module->CodePane();
        pane->Show();
        connect.Messages = &messages;
        hook.VBInstance = &vbe;
        hook.Connect = &connect;
    }

    vbide::VBE vbe;
    std::shared_ptr<vbide::CodeModule> module;
    std::shared_ptr<vbide::CodePane> pane;
    QuietMessages messages;
    qv::Connect connect;
    qv::frmSubclass hook;
};

struct Figures {
    long lines = 0;
    double checked = 0;    // seconds per Enter whose block is closed already: the scan alone
    double repeated = 0;   // the same key event raised again at once, with warm caches
    double completed = 0;  // seconds per Enter that inserts the closing line
};

Figures Run(int procedures, int presses) {
    HookedModule bench(procedures);
    auto& module = bench.module;
    auto& pane = bench.pane;
    auto& hook = bench.hook;

    // The line after the middle procedure's declaration: the typed line goes there.
    const long target = 4 + (procedures / 2) * 20;
    auto press = [&](const char* typed, long& inserted, bool again) {
        // What the code window does before the hook hears the key: the typed line, then Enter.
        module->InsertLines(target, typed);
        module->InsertLines(target + 1, "    ");
        pane->SetSelection(target + 1, 5, target + 1, 5);
        long before = module->CountOfLines();
        long key = 13;
        if (again) hook.whkCodepaneEvents_KeyPressed(key);
        auto start = std::chrono::steady_clock::now();
        hook.whkCodepaneEvents_KeyPressed(key);
        double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        inserted = module->CountOfLines() - before;
        module->DeleteLines(target, 2 + inserted);  // back as it was
        return seconds;
    };
    Figures figures{module->CountOfLines()};
    long inserted = 0;
    for (int i = 0; i < presses; ++i) {
        figures.checked += press("    If value > 1 Then", inserted, false) / presses;
        figures.repeated += press("    If value > 1 Then", inserted, true) / presses;
        figures.completed += press("    While value > 1", inserted, false) / presses;
    }
    std::printf("module of %6ld lines, us per Enter: closed block %6.1f (raised again at once %4.1f), "
                "inserting \"wend\" %6.1f (%d presses each)\n",
                figures.lines, figures.checked * 1e6, figures.repeated * 1e6, figures.completed * 1e6, presses);
    return figures;
}

// Enter after "Private Type tPoint" typed in the declarations section (line 2), which inserts
// "End Type"; microseconds per Enter.
double RunDeclarations(int procedures, int presses) {
    HookedModule bench(procedures);
    auto& module = bench.module;
    auto& pane = bench.pane;
    auto& hook = bench.hook;
    double seconds = 0;
    for (int i = 0; i < presses; ++i) {
        module->InsertLines(2, "Private Type tPoint");
        module->InsertLines(3, "");
        pane->SetSelection(3, 1, 3, 1);
        long before = module->CountOfLines();
        long key = 13;
        auto start = std::chrono::steady_clock::now();
        hook.whkCodepaneEvents_KeyPressed(key);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        module->DeleteLines(2, 2 + (module->CountOfLines() - before));
    }
    double micros = seconds / presses * 1e6;
    std::printf("module of %6ld lines, us per Enter on a Type in the declarations section: %8.1f (%d presses)\n",
                module->CountOfLines(), micros, presses);
    return micros;
}

}  // namespace

int main(int argc, char** argv) {
    const bool shortRun = bench::ShortRun(argc, argv);
    Figures small = Run(300, bench::Sized(shortRun, 2000, 100));
    Figures large = Run(3000, bench::Sized(shortRun, 2000, 100));
    Figures huge = Run(bench::Sized(shortRun, 30000, 6000), bench::Sized(shortRun, 500, 20));
    std::printf("closed block, time against the %ld-line module: %.2f at %ld lines, %.2f at %ld\n", small.lines,
                large.checked / small.checked, large.lines, huge.checked / small.checked, huge.lines);
    std::printf("the same raised again at once: %.2f at %ld lines, %.2f at %ld\n", large.repeated / small.repeated,
                large.lines, huge.repeated / small.repeated, huge.lines);
    std::printf("inserting Enter, time against the %ld-line module: %.2f at %ld lines, %.2f at %ld\n", small.lines,
                large.completed / small.completed, large.lines, huge.completed / small.completed, huge.lines);
    double declarationsSmall = RunDeclarations(30, bench::Sized(shortRun, 2000, 100));
    double declarationsLarge = RunDeclarations(3000, bench::Sized(shortRun, 200, 20));
    std::printf("Enter in the declarations section, time against the 600-line module: %.2f at 60,000 lines\n",
                declarationsLarge / declarationsSmall);
    return 0;
}
