// The find-code wizard's reading half on a generated project: 100,000 lines in 200 modules, one
// line in five a declaration. Prints the time of reading the project file and every module (one
// pass over each file) and the time of one filter over the collected declarations, with the line
// and declaration counts.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "BenchScale.h"
#include "host/basMain.h"
#include "projecttools/findcode/frmCodeFindWizard.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point since) { return std::chrono::duration<double>(Clock::now() - since).count(); }

// A module of `lines` lines: a header, then procedures of five lines each.
long WriteModule(const fs::path& path, int module, int lines) {
    std::ofstream out(path, std::ios::binary);
    out << "Attribute VB_Name = \"mod" << module << "\"\r\nOption Explicit\r\n";
    long written = 2;
    for (int procedure = 0; written + 5 <= lines; ++procedure) {
        const char* kind = procedure % 3 == 0 ? "Function" : procedure % 3 == 1 ? "Sub" : "Property Get";
        out << "Public " << kind << " Work" << module << "_" << procedure << "(ByVal lValue As Long)"
            << (procedure % 3 == 1 ? "" : " As Long") << "\r\n"
            << "    Dim lResult As Long\r\n    lResult = lValue * 2\r\n    ' keeps the value\r\n"
            << "End " << (procedure % 3 == 0 ? "Function" : procedure % 3 == 1 ? "Sub" : "Property") << "\r\n";
        written += 5;
    }
    return written;
}

long WriteProject(const fs::path& folder, int modules, int linesPerModule) {
    std::ofstream vbp(folder / "Big.vbp", std::ios::binary);
    vbp << "Type=Exe\r\n";
    long lines = 0;
    for (int module = 0; module < modules; ++module) {
        const std::string file = "mod" + std::to_string(module) + ".bas";
        vbp << "Module=mod" << module << "; " << file << "\r\n";
        lines += WriteModule(folder / file, module, linesPerModule);
    }
    vbp << "Name=\"Big\"\r\n";
    return lines;
}

}  // namespace

int main(int argc, char** argv) {
    const bool shortRun = bench::ShortRun(argc, argv);
    const int modules = bench::Sized(shortRun, 200, 20);
    const fs::path folder = fs::temp_directory_path() / "qv-findcode-bench";
    fs::remove_all(folder);
    fs::create_directories(folder);
    qv::basMain::DatabasePath = (folder / "Quorvanta.mdb").string();
    const long lines = WriteProject(folder, modules, 500);

    qv::frmCodeFindWizard wizard;
    wizard.m_sProject = (folder / "Big.vbp").string();
    auto start = Clock::now();
    wizard.ProjectComponentsRefresh();  // lists the modules, reads them all and filters
    const double read = Seconds(start);
    const long declarations = wizard.m_iProcedureCount;

    wizard.txtFind.SetText("LONG");
    wizard.tmr.SetEnabled(false);  // the filter is run here, not by the keystroke's timer
    start = Clock::now();
    wizard.FunctionsRefresh();
    const double filter = Seconds(start);

    std::printf("%d modules, %ld lines, %ld declarations: read %.3f s, filter \"LONG\" %.3f s (%d listed)\n",
                modules, lines, declarations, read, filter, wizard.lstCode.ListCount());
    fs::remove_all(folder);
    return 0;
}
