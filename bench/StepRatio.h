#pragma once
// The ratio of two benchmark steps' figures (ChildFigures), printed.
#include <cstdio>

#include "ChildFigures.h"

namespace bench {

// Prints the ratios of time and of peak memory of `ours` to `theirs`.
inline void Ratio(const char* what, const StepFigures& ours, const StepFigures& theirs) {
    if (theirs.ms <= 0) return;
    std::printf("%-44s %10.2fx %11.2fx\n", what, ours.ms / theirs.ms,
                theirs.peakKilobytes > 0 ? static_cast<double>(ours.peakKilobytes) / theirs.peakKilobytes : 0.0);
}

}  // namespace bench
