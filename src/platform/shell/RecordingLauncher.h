#pragma once
// The launcher tests install: it starts nothing and records each program with its arguments.
// It can also be told to fail, as a launcher does when the program is missing.
#include <string>
#include <vector>

#include "platform/shell/Launcher.h"

namespace shell {

class RecordingLauncher : public Launcher {
public:
    struct Launch {
        std::string program;
        std::vector<std::string> arguments;
        bool operator==(const Launch&) const = default;
    };

    void Start(const std::string& program, const std::vector<std::string>& arguments) override;

    const std::vector<Launch>& Launches() const { return launches_; }
    void Clear() { launches_.clear(); }
    // From now on every start raises error 53, as for a program that is not installed.
    void FailStarts(bool fail = true) { failing_ = fail; }

private:
    std::vector<Launch> launches_;
    bool failing_ = false;
};

}  // namespace shell
