// Figures for the IDE model: opening and saving a project of about 300,000 lines in 150 files,
// and ProcOfLine and Members over a module of 60,000 lines.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "platform/vbide/CodeModule.h"
#include "platform/vbide/VBComponent.h"
#include "platform/vbide/VBE.h"
#include "platform/vbide/VBProject.h"

namespace fs = std::filesystem;

namespace {

double Seconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// A module of `procedures` procedures of 20 lines each, after a few declarations.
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

}  // namespace

int main() {
    fs::path folder = fs::temp_directory_path() / ("qv-idebench-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    std::ofstream vbp(folder / "Big.vbp", std::ios::binary);
    vbp << "Type=Exe\r\n";
    long totalLines = 0;
    for (int f = 0; f < 150; ++f) {
        std::string name = "basPart" + std::to_string(f);
        std::string text = ModuleText(name, 105);
        totalLines += static_cast<long>(std::count(text.begin(), text.end(), '\n'));
        std::ofstream(folder / (name + ".bas"), std::ios::binary) << text;
        vbp << "Module=" << name << "; " << name << ".bas\r\n";
    }
    vbp << "Name=\"Big\"\r\n";
    vbp.close();

    vbide::VBE vbe;
    auto start = std::chrono::steady_clock::now();
    auto project = vbe.VBProjects().AddFromFile((folder / "Big.vbp").string());
    std::printf("open project: %ld lines in %ld files: %.3f s\n", totalLines, project->VBComponents().Count(),
                Seconds(start));
    start = std::chrono::steady_clock::now();
    project->Save();
    std::printf("save project without edits (nothing written): %.3f s\n", Seconds(start));
    start = std::chrono::steady_clock::now();
    long members = 0;
    for (const auto& component : project->VBComponents()) members += component->CodeModule()->Members()->Count();
    std::printf("members of every module (%ld): %.3f s\n", members, Seconds(start));

    auto module = vbide::CodeModule::FromText(ModuleText("basHuge", 3150));
    long lines = module->CountOfLines();
    vbide::ProcKind kind;
    start = std::chrono::steady_clock::now();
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
    start = std::chrono::steady_clock::now();
    for (int i = 0; i < 100; ++i) {
        module->InsertLines(1, "' edit");
        module->ProcOfLine(lines / 2, kind);
    }
    std::printf("100 edits, each followed by ProcOfLine: %.4f s\n", Seconds(start));

    fs::remove_all(folder);
    return 0;
}
