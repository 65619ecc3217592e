#include "platform/vbide/SaveStep.h"

#include <csignal>
#include <cstdlib>
#include <string>

namespace vbide {

namespace {

// Read at every step, not once: a test sets them in a process it forked.
std::string_view StepNamedBy(const char* variable) {
    const char* value = std::getenv(variable);
    return value ? value : "";
}

bool StepAsked() { return !StepNamedBy("QUORVANTA_KILL_AT").empty() || !StepNamedBy("QUORVANTA_PAUSE_AT").empty(); }

}  // namespace

void SaveStep::Reached(std::string_view step) {
    if (step == StepNamedBy("QUORVANTA_KILL_AT")) std::raise(SIGKILL);
    if (step == StepNamedBy("QUORVANTA_PAUSE_AT")) std::raise(SIGSTOP);
}

void SaveStep::Replacing() {
    // Counted only while a step is asked for, so that a process forked from one that saved
    // before counts from its own first replacement.
    if (!StepAsked()) return;
    static int replaced = 0;
    Reached("replace:" + std::to_string(++replaced));
}

void SaveStep::Recording(std::size_t n) {
    if (StepAsked()) Reached("record:" + std::to_string(n));
}

}  // namespace vbide
