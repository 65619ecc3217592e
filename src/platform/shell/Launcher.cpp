/*
 * Keeps one program-wide pointer to an installed launcher and falls back to a static SpawnLauncher
 * while that pointer is null.
 */
#include "platform/shell/Launcher.h"

#include "platform/shell/SpawnLauncher.h"

namespace shell {

namespace {
SpawnLauncher realLauncher;
Launcher* installed = nullptr;
}  // namespace

Launcher& CurrentLauncher() { return installed ? *installed : realLauncher; }

Launcher* SetLauncher(Launcher* launcher) {
    Launcher* previous = installed;
    installed = launcher;
    return previous;
}

}  // namespace shell
