// Figures for the IDE model: opening and saving a project of about 300,000 lines in 170 files,
// beside a plain read of the same files; the program opening it and quitting, as a process,
// beside `cat` of its files; ProcOfLine and Members over a module of 60,000 lines;
// and edits, whose cost must follow the lines they change and not the module: every line of a
// module replaced one by one, and 10,000 edits each followed by ProcOfLine, in modules of
// 6,000, 60,000 and 600,000 lines; and adding controls to a form.
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

#include "BenchScale.h"
#include "platform/vbide/CodeModule.h"
#include "platform/vbide/VBComponent.h"
#include "platform/vbide/VBComponents.h"
#include "platform/vbide/VBControl.h"
#include "platform/vbide/VBE.h"
#include "platform/vbide/VBForm.h"
#include "platform/vbide/VBProject.h"
#include "platform/vbide/VBProjects.h"

namespace fs = std::filesystem;

namespace {

double Seconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// A module of `procedures` procedures of 19 lines each, after a few declarations.
std::string ModuleText(const std::string& name, int procedures) {
    std::string text = "Attribute VB_Name = \"" + name + "\"\r\nOption Explicit\r\n\r\nPrivate mCount As Long\r\n";
    for (int p = 0; p < procedures; ++p) {
        std::string proc = "Proc" + std::to_string(p);
        text += "\r\n' " + proc + ": does its part of the work\r\n";
        text += "Public Function " + proc + "(ByVal value As Long, _\r\n    ByVal factor As Long) As Long\r\n";
        for (int line = 0; line < 13; ++line)
            text += "    value = value * factor + " + std::to_string(line) + " ' step " + std::to_string(line) + "\r\n";
        text += "    " + proc + " = value\r\nEnd Function\r\n";
    }
    return text;
}

// Reads every file the way `cat` does: one buffer, read after read.
long PlainRead(const std::vector<fs::path>& files) {
    static char buffer[1 << 17];
    long bytes = 0;
    for (const fs::path& file : files) {
        int fd = ::open(file.c_str(), O_RDONLY);
        for (ssize_t got; (got = ::read(fd, buffer, sizeof buffer)) > 0;) bytes += got;
        ::close(fd);
    }
    return bytes;
}

// The best of five runs of a shell command (after one run that warms the caches), in seconds.
double BestRun(const std::string& command) {
    double best = 1e9;
    for (int run = 0; run < 6; ++run) {
        auto start = std::chrono::steady_clock::now();
        if (std::system(command.c_str()) != 0) return -1;
        if (run > 0) best = std::min(best, Seconds(start));
    }
    return best;
}

// The program opening a project and quitting, as a multiple of `cat` of its files, that users
// should wait at most.
constexpr double OpeningAim = 1.3;

// The program opening the project and quitting, started as a user starts it, against `cat` of
// the project's files; its add-in folder, settings and registry in `folder`.
void ProgramFigures(const std::string& program, const fs::path& folder, const std::vector<fs::path>& files) {
    std::ofstream(folder / "quit.qvs") << "quit\n";
    fs::create_directories(folder / "addin");
    const std::string environment = "QUORVANTA_HOME='" + (folder / "addin").string() + "' QUORVANTA_REGISTRY_DIR='" +
                                    (folder / "hive").string() + "' QUORVANTA_WINEPREFIX= ";
    const double opened = BestRun(environment + "'" + program + "' '" + (folder / "Big.vbp").string() + "' --script '" +
                                  (folder / "quit.qvs").string() + "' >/dev/null");
    std::string cat = "cat";
    for (const fs::path& file : files) cat += " '" + file.string() + "'";
    const double read = BestRun(cat + " >/dev/null");
    std::printf("program opening the project and quitting: %.4f s; cat of its files %.4f s; ratio %.2f (aim %.1f)\n",
                opened, read, opened / read, OpeningAim);
}

void ProjectFigures(const std::string& program, const fs::path& folder, int files, int procedures) {
    std::ofstream vbp(folder / "Big.vbp", std::ios::binary);
    vbp << "Type=Exe\r\n";
    long totalLines = 0;
    std::vector<fs::path> paths{folder / "Big.vbp"};
    for (int f = 0; f < files; ++f) {
        std::string name = "basPart" + std::to_string(f);
        std::string text = ModuleText(name, procedures);
        totalLines += static_cast<long>(std::count(text.begin(), text.end(), '\n'));
        std::ofstream(folder / (name + ".bas"), std::ios::binary) << text;
        paths.push_back(folder / (name + ".bas"));
        vbp << "Module=" << name << "; " << name << ".bas\r\n";
    }
    vbp << "Name=\"Big\"\r\n";
    vbp.close();

    // The best of a few runs of each, alternating, so that both meet the same warm cache.
    double open = 1e9, read = 1e9;
    long bytes = 0;
    for (int run = 0; run < 5; ++run) {
        auto start = std::chrono::steady_clock::now();
        bytes = PlainRead(paths);
        read = std::min(read, Seconds(start));
        vbide::VBE vbe;
        start = std::chrono::steady_clock::now();
        vbe.VBProjects().AddFromFile((folder / "Big.vbp").string());
        open = std::min(open, Seconds(start));
    }
    std::printf("open project: %ld lines (%ld bytes) in %d files: %.4f s; plain read of the same files %.4f s; "
                "ratio %.2f\n", totalLines, bytes, files + 1, open, read, open / read);
    ProgramFigures(program, folder, paths);

    vbide::VBE vbe;
    auto project = vbe.VBProjects().AddFromFile((folder / "Big.vbp").string());
    auto start = std::chrono::steady_clock::now();
    project->Save();
    std::printf("save project without edits (nothing written): %.4f s\n", Seconds(start));
    start = std::chrono::steady_clock::now();
    long members = 0;
    for (const auto& component : project->VBComponents()) members += component->CodeModule()->Members()->Count();
    std::printf("members of every module (%ld): %.4f s\n", members, Seconds(start));
    auto module = project->VBComponents().Item(1)->CodeModule();
    module->ReplaceLine(10, module->Lines(10, 1) + " ' edited");
    start = std::chrono::steady_clock::now();
    project->Save();
    std::printf("save after a one-line edit of one module (%ld lines): %.4f s\n", module->CountOfLines(),
                Seconds(start));
}

void QueryFigures(int procedures) {
    auto module = vbide::CodeModule::FromText(ModuleText("basHuge", procedures));
    long lines = module->CountOfLines();
    vbide::ProcKind kind;
    auto start = std::chrono::steady_clock::now();
    module->ProcOfLine(lines, kind);
    std::printf("module of %ld lines: first ProcOfLine (builds the index): %.4f s\n", lines, Seconds(start));
    start = std::chrono::steady_clock::now();
    long named = 0;
    for (long line = 1; line <= lines; ++line) named += module->ProcOfLine(line, kind).empty() ? 0 : 1;
    std::printf("ProcOfLine on every one of its %ld lines: %.4f s (%ld inside procedures)\n", lines, Seconds(start), named);
    start = std::chrono::steady_clock::now();
    long count = module->Members()->Count();
    std::printf("Members (%ld): %.4f s\n", count, Seconds(start));
    start = std::chrono::steady_clock::now();
    for (int i = 0; i < 1000; ++i) count = module->Members()->Count();
    std::printf("Members again 1000 times: %.4f s\n", Seconds(start));
}

// Every line replaced by itself and a blank, one ReplaceLine each: declarations, End lines and
// comments between procedures included.
void ReplaceEveryLine(int procedures) {
    auto module = vbide::CodeModule::FromText(ModuleText("basEdit", procedures));
    const long lines = module->CountOfLines();
    vbide::ProcKind kind;
    module->ProcOfLine(1, kind);
    auto start = std::chrono::steady_clock::now();
    for (long line = 1; line <= lines; ++line) module->ReplaceLine(line, module->Lines(line, 1) + " ");
    const double seconds = Seconds(start);
    std::printf("module of %7ld lines: every line replaced one by one: %.4f s, %.2f us a line\n", lines, seconds,
                seconds / static_cast<double>(lines) * 1e6);
}

// Typing in one place: `edits` edits (a line inserted, then deleted) each followed by ProcOfLine,
// in the body of the middle procedure, and the same in the declarations section.
void EditsInOnePlace(int procedures, int edits) {
    auto module = vbide::CodeModule::FromText(ModuleText("basEdit", procedures));
    const long lines = module->CountOfLines();
    vbide::ProcKind kind;
    const long body = 4 + (procedures / 2) * 19 + 6;
    struct Place {
        const char* what;
        long line;
        const char* text;
    } places[] = {{"in a procedure's body", body, "    value = 0"}, {"in the declarations", 3, "Private mMore As Long"}};
    for (const Place& place : places) {
        module->ProcOfLine(1, kind);
        auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < edits; ++i) {
            if (i % 2 == 0) module->InsertLines(place.line, place.text);
            else module->DeleteLines(place.line);
            module->ProcOfLine(place.line, kind);
        }
        const double seconds = Seconds(start);
        std::printf("module of %7ld lines: %d edits %s, each followed by ProcOfLine: %.4f s, %.2f us an edit\n", lines,
                    edits, place.what, seconds, seconds / edits * 1e6);
    }
}

// Controls added to a form: the second 500 on a form that holds 500 cost as much as the first.
void FormFigures() {
    vbide::VBE vbe;
    auto project = vbe.VBProjects().Add(vbide::ProjectType::StandardExe);
    auto form = std::dynamic_pointer_cast<vbide::VBForm>(
        project->VBComponents().Add(vbide::ComponentType::VBForm)->Designer());
    for (int round = 1; round <= 2; ++round) {
        auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < 500; ++i) form->VBControls().Add(i % 2 ? "VB.CommandButton" : "VB.Label");
        std::printf("500 controls added to a form of %ld: %.4f s\n", form->VBControls().Count() - 500, Seconds(start));
    }
}

}  // namespace

int main(int argc, char** argv) {
    const bool shortRun = bench::ShortRun(argc, argv);
    fs::path folder = fs::temp_directory_path() / ("qv-idebench-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    // The program beside this benchmark in the build folder.
    const std::string program = (fs::absolute(argv[0]).parent_path() / "quorvanta").string();
    ProjectFigures(program, folder, bench::Sized(shortRun, 170, 20), 93);
    fs::remove_all(folder);
    FormFigures();

    QueryFigures(3158);
    for (int procedures : {316, 3158, 31579}) {
        if (shortRun && procedures > 3158) break;
        ReplaceEveryLine(procedures);
    }
    for (int procedures : {316, 3158, 31579}) {
        if (shortRun && procedures > 3158) break;
        EditsInOnePlace(procedures, 10000);
    }
    return 0;
}
