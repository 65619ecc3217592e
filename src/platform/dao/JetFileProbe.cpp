#include "platform/dao/JetFileProbe.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <map>
#include <mutex>
#include <optional>

#include "platform/dao/JetFileVersion.h"

namespace dao {

namespace {

constexpr int kChildSurvived = 0;

// The child reads with its output silenced (libmdb's complaints about the pages it meets) and
// leaves without running the parent's exit handlers.
[[noreturn]] void RunChild(const std::function<void()>& readAll) {
    int null = ::open("/dev/null", O_WRONLY);
    if (null >= 0) {
        ::dup2(null, STDOUT_FILENO);
        ::dup2(null, STDERR_FILENO);
    }
    try {
        readAll();
    } catch (...) {
    }
    ::_exit(kChildSurvived);
}

// Runs `readAll` in a child process; nullopt when no child could be started or waited for.
std::optional<bool> ChildSurvives(const std::function<void()>& readAll) {
    pid_t pid = ::fork();
    if (pid < 0) return std::nullopt;
    if (pid == 0) RunChild(readAll);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0)
        if (errno != EINTR) return std::nullopt;
    return WIFEXITED(status) && WEXITSTATUS(status) == kChildSurvived;
}

}  // namespace

bool JetFileProbe::Survives(const std::string& nativePath, const std::function<void()>& readAll) {
    const std::optional<JetFileVersion> version = JetFileVersion::Of(nativePath);
    if (!version) return true;  // opening it reports what is wrong
    static std::mutex mutex;
    static std::map<std::string, bool> verdicts;
    std::lock_guard<std::mutex> lock(mutex);
    if (auto known = verdicts.find(version->Key()); known != verdicts.end()) return known->second;
    std::optional<bool> survived = ChildSurvives(readAll);
    if (!survived) return true;
    // A file changed within the last tick may change again without its version changing.
    if (version->Settled()) verdicts.emplace(version->Key(), *survived);
    return *survived;
}

}  // namespace dao
