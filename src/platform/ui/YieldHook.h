#pragma once
// What the program's host runs at every yield of the code that runs (every DoEvents), before the
// posted actions and due timers: the terminal front end reads Ctrl-C and redraws its progress
// line there. What the hook raises reaches the code that yielded.
#include <functional>

namespace ui {

// Sets the hook; nullptr removes it.
void SetYieldHook(std::function<void()> hook);

}  // namespace ui
