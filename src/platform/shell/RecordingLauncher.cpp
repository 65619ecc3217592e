#include "platform/shell/RecordingLauncher.h"

#include "platform/vb/Error.h"

namespace shell {

void RecordingLauncher::Start(const std::string& program, const std::vector<std::string>& arguments) {
    if (failing_) vb::Raise(vb::err::FileNotFound, "Cannot start " + program + ": No such file or directory");
    launches_.push_back({program, arguments});
}

}  // namespace shell
