#pragma once
// A benchmark step run in a child process of its own, so that what it reads and keeps is measured
// alone: printed are its milliseconds and how far it raised the process's peak resident memory
// (getrusage maxrss), or the peak of a program it ran where that is higher (psql); both are handed
// back to the caller, which may print them as ratios.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>

namespace bench {

inline long PeakKilobytes(int who = RUSAGE_SELF) {
    rusage usage{};
    getrusage(who, &usage);
    return usage.ru_maxrss;
}

struct StepFigures {
    double ms = 0;
    long peakKilobytes = 0;
};

// Runs `step` (which returns its milliseconds) in a child process, prints its figures and returns
// them (zeros when the child did not report).
inline StepFigures InChild(const std::string& title, const std::function<double()>& step) {
    std::fflush(stdout);
    int channel[2];
    if (pipe(channel) != 0) return {};
    const pid_t child = fork();
    if (child == 0) {
        close(channel[0]);
        const long before = PeakKilobytes();
        StepFigures figures;
        figures.ms = step();
        figures.peakKilobytes = std::max(PeakKilobytes() - before, PeakKilobytes(RUSAGE_CHILDREN));
        std::printf("%-44s %10.2f %12ld\n", title.c_str(), figures.ms, figures.peakKilobytes);
        std::fflush(stdout);
        if (write(channel[1], &figures, sizeof figures) != sizeof figures) _exit(1);
        _exit(0);
    }
    close(channel[1]);
    StepFigures figures;
    if (read(channel[0], &figures, sizeof figures) != sizeof figures) figures = {};
    close(channel[0]);
    int status = 0;
    waitpid(child, &status, 0);
    return figures;
}

}  // namespace bench
