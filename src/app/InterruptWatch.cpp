/*
 * Turns SIGINT into a flag that Take reads and clears, and keeps the earlier signal action in the
 * object so the destructor can put it back.
 */
#include "app/InterruptWatch.h"

namespace app {

namespace {

volatile std::sig_atomic_t pressed = 0;

void OnInterrupt(int) { pressed = 1; }

}  // namespace

InterruptWatch::InterruptWatch() {
    struct sigaction action {};
    action.sa_handler = OnInterrupt;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;
    sigaction(SIGINT, &action, &previous_);
    // Drops a press left over from an earlier watch.
    pressed = 0;
}

InterruptWatch::~InterruptWatch() { sigaction(SIGINT, &previous_, nullptr); }

bool InterruptWatch::Take() {
    if (!pressed) return false;
    pressed = 0;
    return true;
}

void InterruptWatch::Forget() { pressed = 0; }

}  // namespace app
