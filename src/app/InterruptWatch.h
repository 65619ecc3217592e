#pragma once
// Ctrl-C while a command runs. The signal handler only sets a flag (all a handler may safely do);
// the session reads it at the operation's next yield point and acts there. While a watch exists
// SIGINT is caught; the handler that was there before comes back when it goes. The handler is
// installed without SA_RESTART, so a blocking read returns EINTR at once.
#include <csignal>

namespace app {

class InterruptWatch {
public:
    InterruptWatch();
    ~InterruptWatch();
    InterruptWatch(const InterruptWatch&) = delete;
    InterruptWatch& operator=(const InterruptWatch&) = delete;

    // Whether Ctrl-C was pressed since the last Take, and forgets it.
    static bool Take();
    static void Forget();

private:
    struct sigaction previous_ {};
};

}  // namespace app
