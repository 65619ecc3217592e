#pragma once
// A benchmark step run in a child process of its own, so that what it reads and keeps is measured
// alone: printed are its milliseconds and how far it raised the process's peak resident memory
// (getrusage maxrss).
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <string>

namespace bench {

inline long PeakKilobytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// Runs `step` (which returns its milliseconds) in a child process and prints its figures.
inline void InChild(const std::string& title, const std::function<double()>& step) {
    std::fflush(stdout);
    const pid_t child = fork();
    if (child == 0) {
        const long before = PeakKilobytes();
        const double ms = step();
        std::printf("%-44s %10.2f %12ld\n", title.c_str(), ms, PeakKilobytes() - before);
        std::fflush(stdout);
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
}

}  // namespace bench
