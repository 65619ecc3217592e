#pragma once
// A second program in a test: a body run in a process of its own (forked), while this one goes on
// or waits for its end.
#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <functional>

namespace vbide::test {

struct Running {
    pid_t pid = -1;
    // Its exit status, or minus the signal that ended it.
    int Wait() const {
        int status = 0;
        ::waitpid(pid, &status, 0);
        return WIFSIGNALED(status) ? -WTERMSIG(status) : WEXITSTATUS(status);
    }
};

// Starts `body` in a process of its own, which ends with what it returns (3 when it raised).
inline Running Start(const std::function<int()>& body) {
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
        int code = 3;
        try {
            code = body();
        } catch (...) {
            code = 4;
        }
        ::_exit(code);
    }
    return {child};
}

// Runs `body` in a process of its own, as a second program, to its end; its exit status, or minus
// the signal that ended it.
inline int InAnotherProcess(const std::function<int()>& body) { return Start(body).Wait(); }

// Runs `body` as InAnotherProcess does, as the user `uid` of the group `gid` (and no other; 6 when
// the process may not become them: acting as another user needs root).
inline int InAnotherProcessAs(uid_t uid, gid_t gid, const std::function<int()>& body) {
    return InAnotherProcess([&] {
        const gid_t groups[] = {gid};
        if (::setgroups(1, groups) != 0 || ::setgid(gid) != 0 || ::setuid(uid) != 0) return 6;
        return body();
    });
}

}  // namespace vbide::test
