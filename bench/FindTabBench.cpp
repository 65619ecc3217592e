// Figures for the Find tab's code search on a generated project of 30,000 and of 300,000 lines in
// 150 modules, with and without "Match Case", next to `git grep -F` (and -F -i) over the same
// files in a temporary repository, in the same run. Prints both times, their ratio, and the
// number of lines with hits, which must agree; and how many rows the results grid read.
#include <chrono>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <utility>

#include "BenchScale.h"
#include "QuietMessages.h"
#include "codetools/ctlFind.h"
#include "host/Connect.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/Form.h"
#include "platform/ui/Grid.h"
#include "platform/ui/TextBox.h"
#include "platform/vbide/VBComponent.h"
#include "platform/vbide/VBE.h"
#include "platform/vbide/VBProject.h"
#include "platform/vbide/VBProjects.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr const char* Target = "Customer";

double Seconds(Clock::time_point since) { return std::chrono::duration<double>(Clock::now() - since).count(); }

// One line of generated code; some hold the target, in several letter cases.
std::string CodeLine(long n) {
    switch (n % 16) {
        case 3: return "    Set oCustomer = New clsCustomer";
        case 7: return "    ' the CUSTOMER's address lines";
        case 11: return "    sName = customerName(lIndex)";
        case 12: return "End Sub";
        case 13: return "";
        case 14: return "Public Sub Work" + std::to_string(n) + "(ByVal lIndex As Long)";
        default: return "    lTotal = lTotal + lIndex * " + std::to_string(n % 97);
    }
}

long WriteProject(const fs::path& folder, int modules, int linesPerModule) {
    std::ofstream vbp(folder / "Big.vbp", std::ios::binary);
    vbp << "Type=Exe\r\n";
    long lines = 0;
    for (int module = 0; module < modules; ++module) {
        const std::string name = "mod" + std::to_string(module);
        vbp << "Module=" << name << "; " << name << ".bas\r\n";
        std::ofstream out(folder / (name + ".bas"), std::ios::binary);
        out << "Attribute VB_Name = \"" << name << "\"\r\nOption Explicit\r\n";
        for (long line = 1; line < linesPerModule; ++line) out << CodeLine(line + module) << "\r\n";
        lines += linesPerModule;
    }
    vbp << "Name=\"Big\"\r\n";
    return lines;
}

// git grep's count of matching lines over the repository in `folder`, and its time.
std::pair<long, double> GitGrep(const fs::path& folder, bool ignoreCase) {
    const fs::path counts = folder.parent_path() / "qv-findtab-bench-counts.txt";
    const std::string command = "git -C '" + folder.string() + "' grep -c -F " + (ignoreCase ? "-i " : "") + Target +
                                " > '" + counts.string() + "'";
    auto start = Clock::now();
    const int status = std::system(command.c_str());
    const double seconds = Seconds(start);
    long lines = status == 0 ? 0 : -1;
    std::ifstream in(counts);
    // One line a file: "path:count".
    for (std::string line; std::getline(in, line);) lines += std::stol(line.substr(line.rfind(':') + 1));
    fs::remove(counts);
    return {lines, seconds};
}

struct Stage {
    vbide::VBE vbe;
    bench::QuietMessages messages;
    qv::Connect connect;
    ui::Form window{"frmBench"};
    qv::ctlFind& tab = window.Add<qv::ctlFind>("ctlFind1");
    long rowsRead = 0;

    explicit Stage(const fs::path& vbp) {
        connect.Messages = &messages;
        tab.VBInstance = &vbe;
        tab.Connect = &connect;
        window.Show();
        vbe.SetActiveVBProject(vbe.VBProjects().AddFromFile(vbp.string()));
        tab.grdResults.OnUnboundReadData.Connect([this](long, std::vector<dao::Value>&) { ++rowsRead; });
    }

    // The time of one search, and the number of lines with hits.
    std::pair<long, double> Search(bool matchCase) {
        tab.txtFind.SetText(Target);
        tab.chkMatchCase.SetValue(matchCase ? 1 : 0);
        rowsRead = 0;
        auto start = Clock::now();
        tab.cmdFind.Click();
        const double seconds = Seconds(start);
        std::set<std::pair<const vbide::VBComponent*, long>> lines;
        for (long i = 0; i < tab.grdResults.RowCount(); ++i) {
            const qv::FindResult& hit = tab.Results()[static_cast<size_t>(i)];
            lines.insert({hit.Component.get(), hit.Line});
        }
        return {static_cast<long>(lines.size()), seconds};
    }
};

void Run(int modules, int linesPerModule) {
    const fs::path folder = fs::temp_directory_path() / "qv-findtab-bench";
    fs::remove_all(folder);
    fs::create_directories(folder);
    const long lines = WriteProject(folder, modules, linesPerModule);
    const std::string git = "git -C '" + folder.string() + "' ";
    if (std::system((git + "init -q && " + git + "add -A").c_str()) != 0) std::printf("git could not make the repository\n");
    Stage stage(folder / "Big.vbp");
    for (bool matchCase : {true, false}) {
        auto [found, seconds] = stage.Search(matchCase);
        auto [grepped, grepSeconds] = GitGrep(folder, !matchCase);
        std::printf("%7ld lines, %-16s: Find tab %8.2f ms, git grep %7.2f ms, ratio %5.1f; lines with hits %ld / %ld%s;"
                    " %ld hits, grid read %ld rows\n",
                    lines, matchCase ? "Match Case" : "any letter case", seconds * 1e3, grepSeconds * 1e3,
                    grepSeconds > 0 ? seconds / grepSeconds : 0.0, found, grepped, found == grepped ? "" : " DIFFER",
                    stage.tab.grdResults.RowCount(), stage.rowsRead);
    }
    fs::remove_all(folder);
}

}  // namespace

int main(int argc, char** argv) {
    const bool shortRun = bench::ShortRun(argc, argv);
    Run(150, 200);
    if (!shortRun) Run(150, 2000);
    return 0;
}
