#pragma once
// The launcher that starts real programs (posix_spawnp with an argument vector). Arguments are
// converted from ANSI to UTF-8 on the way out. The program's standard input is /dev/null, it runs
// in a process group of its own (a Ctrl-C at the add-in's terminal does not reach it), and it is
// reaped when it ends.
#include "platform/shell/Launcher.h"

namespace shell {

class SpawnLauncher : public Launcher {
public:
    void Start(const std::string& program, const std::vector<std::string>& arguments) override;
};

}  // namespace shell
