#include "platform/shell/SpawnLauncher.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <thread>

#include "platform/vb/CodePage.h"
#include "platform/vb/Error.h"

extern char** environ;

namespace shell {

namespace {

// Waits for the program in the background so that it leaves no zombie behind.
void ReapWhenDone(pid_t pid) {
    std::thread([pid] {
        int status = 0;
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
}

}  // namespace

void SpawnLauncher::Start(const std::string& program, const std::vector<std::string>& arguments) {
    if (program.empty()) vb::Raise(vb::err::FileNotFound, "No program to start");
    std::vector<std::string> words{vb::AnsiToUtf8(program)};
    for (const std::string& argument : arguments) words.push_back(vb::AnsiToUtf8(argument));
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t none;
    sigset_t all;
    sigemptyset(&none);
    sigfillset(&all);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    posix_spawnattr_setpgroup(&attributes, 0);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setsigdefault(&attributes, &all);

    pid_t pid = 0;
    const int failed = ::posix_spawnp(&pid, argv[0], &actions, &attributes, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    if (failed) vb::Raise(vb::err::FileNotFound, "Cannot start " + program + ": " + std::strerror(failed));
    ReapWhenDone(pid);
}

}  // namespace shell
