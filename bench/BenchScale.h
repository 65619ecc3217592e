#pragma once
// The size a benchmark runs at. By default the full size its figures are quoted at; CI runs every
// benchmark short (`--short` on the command line, or QV_BENCH_SHORT=1) to show that it builds,
// runs and prints its figures. No benchmark asserts anything about time.
#include <cstdlib>
#include <cstring>

namespace bench {

inline bool ShortRun(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--short") == 0) return true;
    const char* env = std::getenv("QV_BENCH_SHORT");
    return env && *env && std::strcmp(env, "0") != 0;
}

// `full` normally, `small` in a short run.
inline int Sized(bool shortRun, int full, int small) { return shortRun ? small : full; }

}  // namespace bench
