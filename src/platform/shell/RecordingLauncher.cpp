/*
 * Both ways of starting a program end in Record, which either raises the error set up by the test
 * or appends one entry.
 */
#include "platform/shell/RecordingLauncher.h"

#include "platform/vb/Error.h"

namespace shell {

void RecordingLauncher::Start(const std::string& program, const std::vector<std::string>& arguments) {
    Record(program, arguments, false);
}

void RecordingLauncher::RunAtTerminal(const std::string& program, const std::vector<std::string>& arguments) {
    Record(program, arguments, true);
}

void RecordingLauncher::Record(const std::string& program, const std::vector<std::string>& arguments, bool atTerminal) {
    // Raised before the append, so a failed start leaves no entry in launches_.
    if (failing_) vb::Raise(vb::err::FileNotFound, "Cannot start " + program + ": No such file or directory");
    launches_.push_back({program, arguments, atTerminal});
}

}  // namespace shell
