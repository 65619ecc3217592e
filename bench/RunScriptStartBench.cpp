// Figures for scripts/run.sh on an unchanged tree, which the README says "starts at once": in a
// scratch clone that holds the checkout's sources, with run.sh and deps.sh as they are, a build
// script that makes a stand-in program and a dpkg-query on the PATH that finds every package
// installed, the first run checks the packages and builds; every later run, nothing changed,
// only looks and starts the program. The stand-in program prints a line and ends, so what is
// timed is run.sh's own work. The checkout is the folder above this benchmark's build folder.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "BenchClock.h"
#include "BenchScale.h"

namespace fs = std::filesystem;

namespace {

void WriteExecutable(const fs::path& file, const std::string& text) {
    std::ofstream(file) << text;
    fs::permissions(file, fs::perms::owner_all, fs::perm_options::add);
}

// The clone: the checkout's sources, its run.sh and deps.sh, and the stand-ins.
void MakeClone(const fs::path& checkout, const fs::path& clone, const fs::path& tools) {
    fs::create_directories(clone / "scripts");
    fs::create_directories(tools);
    for (const char* folder : {"src", "Templates", "cmake"})
        fs::copy(checkout / folder, clone / folder, fs::copy_options::recursive);
    fs::copy_file(checkout / "CMakeLists.txt", clone / "CMakeLists.txt");
    for (const char* script : {"run.sh", "deps.sh"})
        fs::copy_file(checkout / "scripts" / script, clone / "scripts" / script);
    WriteExecutable(clone / "scripts/build.sh",
                    "#!/bin/sh\ncd \"$(dirname \"$0\")/..\" && mkdir -p build &&\n"
                    "printf '#!/bin/sh\\necho started\\n' > build/quorvanta && chmod +x build/quorvanta\n");
    WriteExecutable(tools / "dpkg-query", "#!/bin/sh\necho 'install ok installed'\n");
}

// One run of the clone's run.sh from the folder beside it, in milliseconds; -1 when it failed.
double TimedRun(const fs::path& folder, const fs::path& tools) {
    const std::string command = "cd '" + folder.string() + "' && PATH='" + tools.string() +
                                "':\"$PATH\" ../clone/scripts/run.sh My.vbp >/dev/null 2>&1";
    const auto start = bench::Clock::now();
    const int status = std::system(command.c_str());
    const double ms = bench::Milliseconds(start);
    return status == 0 ? ms : -1;
}

}  // namespace

int main(int argc, char** argv) {
    const bool shortRun = bench::ShortRun(argc, argv);
    const fs::path checkout = fs::absolute(argv[0]).parent_path().parent_path();
    if (!fs::exists(checkout / "scripts/run.sh")) {
        std::printf("run.sh start: no checkout above %s, nothing measured\n", fs::absolute(argv[0]).parent_path().c_str());
        return 0;
    }
    const fs::path folder = fs::temp_directory_path() / ("qv-runbench-" + std::to_string(::getpid()));
    const fs::path tools = folder / "tools", elsewhere = folder / "elsewhere";
    MakeClone(checkout, folder / "clone", tools);
    fs::create_directories(elsewhere);

    const double first = TimedRun(elsewhere, tools);
    const int runs = bench::Sized(shortRun, 50, 5);
    std::vector<double> unchanged;
    for (int i = 0; i < runs; ++i) unchanged.push_back(TimedRun(elsewhere, tools));
    fs::remove_all(folder);
    if (first < 0 || std::find(unchanged.begin(), unchanged.end(), -1.0) != unchanged.end()) {
        std::printf("run.sh start: a run failed\n");
        return 1;
    }
    std::sort(unchanged.begin(), unchanged.end());
    std::printf("run.sh start, first run (packages checked, stand-in build): %8.1f ms\n", first);
    std::printf("run.sh start on an unchanged tree, %d runs: median %6.1f ms, fastest %6.1f ms, slowest %6.1f ms\n",
                runs, unchanged[unchanged.size() / 2], unchanged.front(), unchanged.back());
    return 0;
}
