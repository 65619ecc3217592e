#include "platform/shell/SpawnLauncher.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <iostream>
#include <thread>

#include "platform/vb/CodePage.h"
#include "platform/vb/Error.h"

extern char** environ;

namespace shell {

namespace {

int WaitFor(pid_t pid) {
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return status;
}

// Waits for the program in the background so that it leaves no zombie behind.
void ReapWhenDone(pid_t pid) {
    std::thread([pid] { WaitFor(pid); }).detach();
}

// Starts `program`; `own` gives it a process group of its own and /dev/null for its input, else
// it shares both with this program. Every signal has its default action in it, none is blocked.
pid_t Spawn(const std::string& program, const std::vector<std::string>& arguments, bool own) {
    if (program.empty()) vb::Raise(vb::err::FileNotFound, "No program to start");
    std::vector<std::string> words{vb::AnsiToUtf8(program)};
    for (const std::string& argument : arguments) words.push_back(vb::AnsiToUtf8(argument));
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (own) posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t none;
    sigset_t all;
    sigemptyset(&none);
    sigfillset(&all);
    posix_spawnattr_setflags(&attributes, static_cast<short>((own ? POSIX_SPAWN_SETPGROUP : 0) | POSIX_SPAWN_SETSIGMASK |
                                                             POSIX_SPAWN_SETSIGDEF));
    posix_spawnattr_setpgroup(&attributes, 0);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setsigdefault(&attributes, &all);

    pid_t pid = 0;
    const int failed = ::posix_spawnp(&pid, argv[0], &actions, &attributes, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    if (failed) vb::Raise(vb::err::FileNotFound, "Cannot start " + program + ": " + std::strerror(failed));
    return pid;
}

// Ignores a signal for the object's lifetime, then puts back what was there.
class IgnoredSignal {
public:
    explicit IgnoredSignal(int signal) : signal_(signal) {
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        sigemptyset(&ignore.sa_mask);
        ::sigaction(signal_, &ignore, &previous_);
    }
    ~IgnoredSignal() { ::sigaction(signal_, &previous_, nullptr); }
    IgnoredSignal(const IgnoredSignal&) = delete;
    IgnoredSignal& operator=(const IgnoredSignal&) = delete;

private:
    int signal_;
    struct sigaction previous_ {};
};

}  // namespace

void SpawnLauncher::Start(const std::string& program, const std::vector<std::string>& arguments) {
    ReapWhenDone(Spawn(program, arguments, true));
}

void SpawnLauncher::RunAtTerminal(const std::string& program, const std::vector<std::string>& arguments) {
    // What was printed so far goes to the screen before the program takes it.
    std::cout.flush();
    std::cerr.flush();
    IgnoredSignal interrupt(SIGINT), quit(SIGQUIT);
    WaitFor(Spawn(program, arguments, false));
}

}  // namespace shell
