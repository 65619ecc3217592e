// The registry scan of the component catalogue over a large Wine prefix: how long reading
// system.reg takes, and how long the class and type-library walks take once it is read.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/registry/Registry.h"

using namespace registry;
using Clock = std::chrono::steady_clock;

namespace {

double Ms(Clock::time_point from) { return std::chrono::duration<double, std::milli>(Clock::now() - from).count(); }

std::string Guid(const char* prefix, int n) {
    char text[64];
    std::snprintf(text, sizeof text, "{%s%04X-0000-0000-0000-%012d}", prefix, n & 0xFFFF, n);
    return text;
}

// A system.reg with `classes` classes (one in ten a control) and `libraries` type libraries.
void WriteSystemReg(const std::string& path, int classes, int libraries) {
    std::ofstream out(path);
    out << "WINE REGISTRY Version 2\n;; All keys relative to \\\\Machine\n\n#arch=win32\n\n";
    for (int i = 0; i < classes; ++i) {
        const std::string key = "[Software\\\\Classes\\\\CLSID\\\\" + Guid("C", i);
        out << key << "] 1700000000\n#time=1d\n@=\"Class " << i << "\"\n\n";
        if (i % 10 == 0) out << key << "\\\\Control] 1700000000\n\n";
        out << key << "\\\\InprocServer32] 1700000000\n@=\"C:\\\\windows\\\\system32\\\\lib" << i
            << ".dll\"\n\"ThreadingModel\"=\"Apartment\"\n\n";
        out << key << "\\\\TypeLib] 1700000000\n@=\"" << Guid("A", i % libraries) << "\"\n\n";
    }
    for (int i = 0; i < libraries; ++i) {
        const std::string key = "[Software\\\\Classes\\\\TypeLib\\\\" + Guid("A", i) + "\\\\1.0";
        out << key << "] 1700000000\n@=\"Library " << i << "\"\n\n";
        out << key << "\\\\0\\\\win32] 1700000000\n@=\"C:\\\\windows\\\\system32\\\\lib" << i << ".tlb\"\n\n";
        out << key << "\\\\FLAGS] 1700000000\n@=\"0\"\n\n";
    }
}

std::string DefaultValue(const std::string& path) {
    HKEY key = 0;
    if (RegOpenKeyEx(HKEY_CLASSES_ROOT, path, 0, 0x20009, &key) != ERROR_SUCCESS) return {};
    std::string data;
    RegQueryValueEx(key, "", nullptr, &data, nullptr);
    RegCloseKey(key);
    return data;
}

std::vector<std::string> SubKeys(const std::string& path) {
    std::vector<std::string> names;
    HKEY key = 0;
    if (RegOpenKeyEx(HKEY_CLASSES_ROOT, path, 0, 0x20009, &key) != ERROR_SUCCESS) return names;
    std::string name;
    for (long i = 0; RegEnumKeyEx(key, i, &name) == ERROR_SUCCESS; ++i) names.push_back(name);
    RegCloseKey(key);
    return names;
}

}  // namespace

int main() {
    char folder[] = "/tmp/qvbench-XXXXXX";
    if (!::mkdtemp(folder)) return 1;
    const std::string prefix = folder;
    const int classes = 30000;
    const int libraries = 3000;
    WriteSystemReg(prefix + "/system.reg", classes, libraries);
    Registry registry(HiveLocation{prefix + "/hive", prefix});
    SetCurrent(&registry);

    auto start = Clock::now();
    const std::vector<std::string> clsids = SubKeys("CLSID");
    std::printf("read system.reg (%d classes, %d libraries) and list CLSID: %.1f ms\n", classes, libraries, Ms(start));

    start = Clock::now();
    int controls = 0;
    for (const std::string& clsid : clsids) {
        const std::vector<std::string> names = SubKeys("Clsid\\" + clsid);
        if (names.empty() || (names.front() != "Control" && names.front() != "Controls")) continue;
        const std::string lib = DefaultValue("Clsid\\" + clsid + "\\TypeLib");
        const std::vector<std::string> versions = SubKeys("TypeLib\\" + lib.substr(0, lib.find('\0')));
        if (!versions.empty()) DefaultValue("TypeLib\\" + lib.substr(0, lib.find('\0')) + "\\" + versions.back());
        ++controls;
    }
    std::printf("class scan: %zu classes, %d controls: %.1f ms\n", clsids.size(), controls, Ms(start));

    start = Clock::now();
    int versions = 0;
    for (const std::string& lib : SubKeys("TypeLib")) {
        for (const std::string& v : SubKeys("TypeLib\\" + lib)) {
            DefaultValue("TypeLib\\" + lib + "\\" + v);
            DefaultValue("TypeLib\\" + lib + "\\" + v + "\\FLAGS");
            DefaultValue("TypeLib\\" + lib + "\\" + v + "\\0\\win32");
            ++versions;
        }
    }
    std::printf("type-library scan: %d versions: %.1f ms\n", versions, Ms(start));
    SetCurrent(nullptr);
    std::filesystem::remove_all(prefix);
    return 0;
}
