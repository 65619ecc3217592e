/*
 * Hands out one clock for the whole program: the installed one, else the built-in real clock.
 */
#include "platform/vb/Clock.h"

namespace vb {

namespace {
RealClock realClock;
Clock* installed = nullptr;
}  // namespace

Clock& CurrentClock() { return installed ? *installed : realClock; }

Clock* SetClock(Clock* clock) {
    Clock* previous = installed;
    installed = clock;
    return previous;
}

}  // namespace vb
