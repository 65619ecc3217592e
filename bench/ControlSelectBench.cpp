// The control selector's Refresh on a project with 40 references to control libraries holding
// 2,000 classes between them, in a registry of 30,000 classes (600 libraries of 50 classes, every
// class a control with a toolbox bitmap whose file is not there). Prints the time of a cold and a
// warm Refresh, the classes listed and how many passes over the registry's classes each took: the
// class index is read once a Refresh, so the cost follows the referenced classes, not the
// references times the registry's size.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "BenchScale.h"
#include "QuietMessages.h"
#include "host/Connect.h"
#include "platform/registry/Registry.h"
#include "platform/typelib/RegistryTypeLibCatalog.h"
#include "platform/ui/Form.h"
#include "platform/vb/ErrorTrap.h"
#include "platform/vb/Value.h"
#include "platform/vbide/VBE.h"
#include "platform/vbide/VBProjects.h"
#include "projecttools/controlselect/ctlControlSelect.h"

using Clock = std::chrono::steady_clock;

namespace {

// Measure divides the class count by this to get the libraries, so a count that is not a multiple
// of 50 is rounded down: 30,000 classes give 600 libraries.
constexpr int ClassesPerLibrary = 50;
// WriteHive numbers its libraries from 0, and the project refers to the first 40 of them. The hive
// must hold at least that many, or some references would name unregistered libraries.
constexpr int References = 40;

double Ms(Clock::time_point from) { return std::chrono::duration<double, std::milli>(Clock::now() - from).count(); }

// `kind` keeps library and class ids apart and must be a hex digit for the result to be a
// well-formed GUID. `n` appears in hex in the first group and in decimal in the last: 'C' and
// 29999 give {C000752F-0000-0000-0000-000000029999}.
std::string Guid(char kind, int n) {
    char text[64];
    std::snprintf(text, sizeof text, "{%c%07X-0000-0000-0000-%012d}", kind, n, n);
    return text;
}

// The backslashes stay doubled in the returned text because a .reg file escapes them inside quoted
// values. WriteProject spells the same path with single ones.
std::string LibraryFile(int library) { return "C:\\\\lib\\\\lib" + std::to_string(library) + ".ocx"; }

// Both streams close when this returns, so the files are complete before Measure builds a Registry
// on the folder.
void WriteHive(const std::string& folder, int libraries) {
    std::ofstream classes(folder + "/HKEY_CLASSES_ROOT.reg");
    classes << "REGEDIT4\n\n";
    for (int library = 0; library < libraries; ++library) {
        // The bracket is left open so that each use can close it or append a subkey first.
        const std::string key = "[HKEY_CLASSES_ROOT\\TypeLib\\" + Guid('A', library) + "\\1.0";
        classes << key << "]\n@=\"Library " << library << "\"\n\n"
                << key << "\\0\\win32]\n@=\"" << LibraryFile(library) << "\"\n\n";
        for (int n = 0; n < ClassesPerLibrary; ++n) {
            // Numbering runs on across libraries, which keeps class ids unique: class 3 of library
            // 2 is number 103.
            const std::string clsid = "[HKEY_CLASSES_ROOT\\CLSID\\" + Guid('C', library * ClassesPerLibrary + n);
            classes << clsid << "]\n@=\"Class\"\n\n"
                    << clsid << "\\Control]\n\n"
                    << clsid << "\\ProgID]\n@=\"Lib" << library << ".Class" << n << ".1\"\n\n"
                    << clsid << "\\ToolboxBitmap32]\n@=\"" << LibraryFile(library) << ", " << n + 1 << "\"\n\n"
                    << clsid << "\\TypeLib]\n@=\"" << Guid('A', library) << "\"\n\n";
        }
    }
    std::ofstream machine(folder + "/HKEY_LOCAL_MACHINE.reg");
    machine << "REGEDIT4\n\n";
    for (int library = 0; library < libraries; ++library)
        machine << "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Visual Basic\\6.0\\" << Guid('A', library) << "#1.0]\n@=\""
                << LibraryFile(library) << "\"\n\n";
}

// The GUID and version 1.0 in each Reference line must match what WriteHive registers.
void WriteProject(const std::string& path, int references) {
    std::ofstream vbp(path);
    vbp << "Type=Exe\r\n";
    for (int library = 0; library < references; ++library)
        vbp << "Reference=*\\G" << Guid('A', library) << "#1.0#0#C:\\lib\\lib" << library << ".ocx#Library " << library
            << "\r\n";
    vbp << "Name=\"Bench\"\r\n";
}

void Measure(const std::string& folder, int classes) {
    const int libraries = classes / ClassesPerLibrary;
    const std::string hive = folder + "/hive" + std::to_string(classes);
    std::filesystem::create_directories(hive);
    WriteHive(hive, libraries);
    WriteProject(folder + "/Bench.vbp", References);
    registry::Registry machine(registry::HiveLocation{hive, ""});
    // The current registry is process-wide and now points to a local, so it has to be put back
    // before `machine` is destroyed.
    registry::Registry* previous = registry::SetCurrent(&machine);
    {
        // This inner scope destroys the IDE, the form and the control while `machine` is still the
        // current registry.
        vbide::VBE vbe;
        vbe.SetTypeLibCatalog(std::make_shared<typelib::RegistryTypeLibCatalog>(machine));
        vbe.SetActiveVBProject(vbe.VBProjects().AddFromFile(folder + "/Bench.vbp"));
        bench::QuietMessages messages;
        qv::Connect connect;
        connect.Messages = &messages;
        long reports = 0;
        // The count runs on over both passes, so the warm line includes the reports of the cold
        // one.
        vb::ScopedErrorReporter count{[&](const vb::ErrorReport&) { return ++reports, true; }};
        ui::Form form{"frmBench"};
        qv::ctlControlSelect& select = form.Add<qv::ctlControlSelect>("ctlControlSelect1");
        select.Connect = vb::Value::Reference(connect, "Connect");
        select.VBInstance = vb::Value::Reference(vbe, "VBE");
        // What one pass over the registry's classes costs on its own.
        const auto indexStart = Clock::now();
        // This pass comes before the cold Refresh, so "cold" means the control's first Refresh,
        // not the first read of the registry.
        const std::size_t indexed = typelib::RegistryTypeLibCatalog(machine).Index().Size();
        std::printf("%6d classes: one pass over the classes %8.1f ms (%zu libraries)\n", classes, Ms(indexStart), indexed);
        for (const char* run : {"cold", "warm"}) {
            const auto start = Clock::now();
            select.Refresh();
            std::printf("%6d classes, %d references: %s Refresh %8.1f ms, %d listed, %zu pass(es) over the classes, "
                        "%ld reports\n",
                        classes, References, run, Ms(start), select.ImageCombo1.ComboItems().Count(),
                        select.IndexReads(), reports);
        }
    }
    registry::SetCurrent(previous);
}

}  // namespace

int main(int argc, char** argv) {
    const bool shortRun = bench::ShortRun(argc, argv);
    // mkdtemp writes the chosen name over the X's, so this must be a writable array.
    char folder[] = "/tmp/qvbench-XXXXXX";
    if (!::mkdtemp(folder)) return 1;
    // A short run has 3,000 classes in 60 libraries, still enough for the 40 references.
    Measure(folder, bench::Sized(shortRun, 30000, 3000));
    std::filesystem::remove_all(folder);
    return 0;
}
