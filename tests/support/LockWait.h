#pragma once
// Waits until a child process is blocked on a flock (the kernel lists it in /proc/locks as
// waiting, "-> FLOCK") or has ended, checking every 10 ms for up to 20 s.
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <string>

namespace qvtest {

struct LockWait {
    bool waiting = false;  // the process waits for a lock
    bool ended = false;    // the process ended first (its status in `status`)
    int status = 0;
};

inline LockWait WaitUntilBlockedOnLock(pid_t process) {
    LockWait wait;
    for (int tries = 0; tries < 2000 && !wait.waiting && !wait.ended; ++tries) {
        wait.ended = ::waitpid(process, &wait.status, WNOHANG) == process;
        std::ifstream locks("/proc/locks");
        for (std::string line; !wait.waiting && std::getline(locks, line);)
            wait.waiting = line.find("-> FLOCK") != std::string::npos &&
                           (" " + line + " ").find(" " + std::to_string(process) + " ") != std::string::npos;
        if (!wait.waiting && !wait.ended) ::usleep(10000);
    }
    return wait;
}

}  // namespace qvtest
