#pragma once
// The launcher tests install: it starts nothing and records each program with its arguments,
// and whether it was run at the terminal. It can also be told to fail, as a launcher does when
// the program is missing, and to have no terminal, as in a script's run.
#include <string>
#include <vector>

#include "platform/shell/Launcher.h"

namespace shell {

class RecordingLauncher : public Launcher {
public:
    struct Launch {
        std::string program;
        std::vector<std::string> arguments;
        bool atTerminal = false;
        bool operator==(const Launch&) const = default;
    };

    void Start(const std::string& program, const std::vector<std::string>& arguments) override;
    bool HasTerminal() const override { return terminal_; }
    void RunAtTerminal(const std::string& program, const std::vector<std::string>& arguments) override;

    const std::vector<Launch>& Launches() const { return launches_; }
    void Clear() { launches_.clear(); }
    // From now on every start raises error 53, as for a program that is not installed.
    void FailStarts(bool fail = true) { failing_ = fail; }
    void SetTerminal(bool terminal) { terminal_ = terminal; }

private:
    void Record(const std::string& program, const std::vector<std::string>& arguments, bool atTerminal);

    std::vector<Launch> launches_;
    bool failing_ = false;
    bool terminal_ = true;
};

}  // namespace shell
