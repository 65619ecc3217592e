#pragma once
// The launcher that starts real programs (posix_spawnp with an argument vector). Arguments are
// converted from ANSI to UTF-8 on the way out.
//
// Start: the program's standard input is /dev/null, it runs in a process group of its own (a
// Ctrl-C at the add-in's terminal does not reach it), and it is reaped when it ends.
// RunAtTerminal: the program shares the terminal and the process group, so that the terminal's
// keys reach it and not the prompt; while it runs this program ignores Ctrl-C and Ctrl-\ (they
// are the program's), as system() does, and waits for it.
//
// Whether the run has a terminal to give is said when the launcher is made: by default it has
// none, as in a script; the program installs one that has when a person works at the prompt.
#include "platform/shell/Launcher.h"

namespace shell {

class SpawnLauncher : public Launcher {
public:
    explicit SpawnLauncher(bool terminal = false) : terminal_(terminal) {}

    void Start(const std::string& program, const std::vector<std::string>& arguments) override;
    bool HasTerminal() const override { return terminal_; }
    void RunAtTerminal(const std::string& program, const std::vector<std::string>& arguments) override;

private:
    bool terminal_;
};

}  // namespace shell
