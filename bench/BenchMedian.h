#pragma once
// A step's time as the median of five runs, in milliseconds: one slow run (the machine busy
// elsewhere) does not move it.
#include <algorithm>
#include <functional>
#include <vector>

#include "BenchClock.h"

namespace bench {

inline double MedianOfFive(const std::function<void()>& step) {
    std::vector<double> times;
    for (int run = 0; run < 5; ++run) {
        const auto start = Clock::now();
        step();
        times.push_back(Milliseconds(start));
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

}  // namespace bench
