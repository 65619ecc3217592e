// The opening of the Components and References dialog over a large Wine prefix: the component
// catalogue's own operations (class scan, type-library scan, the IDE's library map, the
// favorites and project reads) on generated system.reg hives of 3,000, 30,000 and 100,000
// classes, one in ten a control, every seventh library registered with three versions.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "BenchScale.h"
#include "host/basMain.h"
#include "platform/registry/Registry.h"
#include "platform/vbide/VBE.h"
#include "projecttools/favorites/FavoriteTables.h"
#include "projecttools/favorites/FavoritesCatalogue.h"

using Clock = std::chrono::steady_clock;

namespace {

// The aim: system.reg read and both scans of 30,000 classes in under 0.4 s in all, growing linearly.
constexpr double AimUsPerClass = 400.0 * 1000.0 / 30000;

double Ms(Clock::time_point from) { return std::chrono::duration<double, std::milli>(Clock::now() - from).count(); }

// Gives each number its own GUID: `n` stands in the first group as seven hex digits behind the
// one-letter prefix, and again in decimal in the last. Guid("C", 10) is
// {C000000A-0000-0000-0000-000000000010}. The prefixes C and A, both hex digits, keep class ids
// and library ids apart.
std::string Guid(const char* prefix, int n) {
    char text[64];
    std::snprintf(text, sizeof text, "{%s%07X-0000-0000-0000-%012d}", prefix, n, n);
    return text;
}

// Writes the hive as text, key by key. Backslashes inside a key or value are doubled in the file,
// hence four in the literals. `libraries` must be at least 1, since class numbers are taken modulo
// it.
void WriteSystemReg(const std::string& path, int classes, int libraries) {
    std::ofstream out(path);
    out << "WINE REGISTRY Version 2\n;; All keys relative to \\\\Machine\n\n#arch=win32\n\n";
    for (int i = 0; i < classes; ++i) {
        // The bracket stays open so that the same text can start the class's own key and its
        // subkeys.
        const std::string key = "[Software\\\\Classes\\\\CLSID\\\\" + Guid("C", i);
        out << key << "] 1700000000\n#time=1d\n@=\"Class " << i << "\"\n\n";
        if (i % 10 == 0) out << key << "\\\\Control] 1700000000\n\n";
        out << key << "\\\\InprocServer32] 1700000000\n@=\"C:\\\\windows\\\\system32\\\\lib" << i
            << ".dll\"\n\"ThreadingModel\"=\"Apartment\"\n\n";
        // Classes share libraries in turn: with 3,000 classes and 300 libraries, library 0 is
        // named by classes 0, 300, 600 and so on to 2700, ten in all.
        out << key << "\\\\TypeLib] 1700000000\n@=\"" << Guid("A", i % libraries) << "\"\n\n";
    }
    for (int i = 0; i < libraries; ++i) {
        // Libraries 0, 7, 14 and so on get versions 1.0, 2.0 and 3.0, the others 1.0 alone; 300
        // libraries make 386 version keys.
        for (int version = 1; version <= (i % 7 == 0 ? 3 : 1); ++version) {
            const std::string key = "[Software\\\\Classes\\\\TypeLib\\\\" + Guid("A", i) + "\\\\" +
                                    std::to_string(version) + ".0";
            out << key << "] 1700000000\n@=\"Library " << i << "\"\n\n";
            out << key << "\\\\0\\\\win32] 1700000000\n@=\"C:\\\\windows\\\\system32\\\\lib" << i << "-"
                << version << ".tlb\"\n\n";
            out << key << "\\\\FLAGS] 1700000000\n@=\"0\"\n\n";
        }
        // One library in fifty is also in the IDE's map, under its version 1.0 and that version's
        // file: library 50 maps to lib50-1.tlb.
        if (i % 50 == 0)
            out << "[Software\\\\Microsoft\\\\Visual Basic\\\\6.0\\\\" << Guid("A", i) << "#1.0#0] 1700000000\n"
                << "@=\"C:\\\\windows\\\\system32\\\\lib" << i << "-1.tlb\"\n\n";
    }
}

// Takes the catalogue's progress and grid calls and drops them, so the times hold no drawing.
class QuietSurface : public qv::FavoritesSurface {
public:
    void ProgressVisible(bool) override {}
    void ProgressMax(long) override {}
    void ProgressMin(long) override {}
    void ProgressValue(long) override {}
    void Pump() override {}
    std::string FindText(qv::FavoritesGrid) override { return ""; }
    void GridRowCount(qv::FavoritesGrid, long) override {}
    void GridRow(qv::FavoritesGrid, long) override {}
    void GridCol(qv::FavoritesGrid, long) override {}
    void ApplyEnabled(bool) override {}
};

void Measure(const std::string& folder, int classes) {
    const std::string prefix = folder + "/prefix" + std::to_string(classes);
    std::filesystem::create_directories(prefix);
    WriteSystemReg(prefix + "/system.reg", classes, classes / 10);
    registry::Registry machine(registry::HiveLocation{prefix + "/hive", prefix});
    // The current registry is now a local object, so the previous one must be put back before this
    // function returns.
    registry::Registry* previous = registry::SetCurrent(&machine);
    vbide::VBE ide;
    ide.VBProjects().Add(vbide::ProjectType::StandardExe);
    QuietSurface surface;
    qv::FavoritesCatalogue catalogue(surface);
    catalogue.VBInstance = &ide;

    // The hive is written and the catalogue set up before the clock starts; `start` spans all the
    // steps, `step` is reset for each.
    const auto start = Clock::now();
    auto step = Clock::now();
    registry::HKEY key = 0;
    // Opening a first key is timed by itself as the reading of system.reg, to keep that cost out
    // of the class scan's figure.
    registry::RegOpenKeyEx(registry::HKEY_CLASSES_ROOT, "CLSID", 0, registry::KEY_READ, &key);
    registry::RegCloseKey(key);
    const double read = Ms(step);
    step = Clock::now();
    catalogue.ClsidCycle();
    const double classScan = Ms(step);
    step = Clock::now();
    catalogue.TypeLibCycle();
    const double typeLibScan = Ms(step);
    step = Clock::now();
    catalogue.ReadVBMapping();
    const double map = Ms(step);
    step = Clock::now();
    catalogue.ComponentFavoritesRead();
    catalogue.ComponentProjectRead();
    catalogue.ReferenceFavoritesRead();
    catalogue.ReferenceProjectRead();
    catalogue.FindComponents();
    const double reads = Ms(step);
    const double total = Ms(start);
    // The aim covers these three steps only, so the map and the reads are left out. At 13.33 us
    // per class it comes to 40 ms for 3,000 classes and 1,333 ms for 100,000.
    const double readAndScans = read + classScan + typeLibScan;
    std::printf("%7d classes: system.reg read %7.1f ms, class scan %7.1f ms (%ld components), type-library scan %7.1f ms "
                "(%ld references), map %5.1f ms, reads %5.1f ms, total %7.1f ms\n"
                "               read and scans %7.1f ms, %.2f us per class (aim: %.0f ms at this size, %.2f us per class)\n",
                classes, read, classScan, catalogue.m_colComponents.Count(), typeLibScan,
                catalogue.m_colReferences.Count(), map, reads, total, readAndScans, readAndScans * 1000.0 / classes,
                AimUsPerClass * classes / 1000.0, AimUsPerClass);
    registry::SetCurrent(previous);
}

}  // namespace

int main(int argc, char** argv) {
    const bool shortRun = bench::ShortRun(argc, argv);
    // An array, not a pointer to a literal, because mkdtemp writes the name it chose over the X's.
    char folder[] = "/tmp/qvbench-XXXXXX";
    if (!::mkdtemp(folder)) return 1;
    // Keeps the database inside the temporary folder, so it goes with the hives at the end.
    qv::basMain::DatabasePath = std::string(folder) + "/Quorvanta.mdb";
    qv::FavoriteTables::Register();
    std::printf("aim: system.reg read, class scan and type-library scan of 30,000 classes in under 400 ms in all, "
                "growing linearly (%.2f us per class)\n", AimUsPerClass);
    for (int classes : {3000, 30000, 100000}) {
        // The sizes rise, so a short run stops after the first.
        if (shortRun && classes > 3000) break;
        Measure(folder, classes);
    }
    std::filesystem::remove_all(folder);
    return 0;
}
