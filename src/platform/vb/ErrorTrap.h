#pragma once
// The error trap every procedure with real logic runs its statements under.
//
//   vb::ErrorTrap trap("Connect", "AddinInstance_OnStartupComplete");
//   trap([&] { FirstStatement(); });
//   trap([&] { SecondStatement(); });
//   trap.Ignore([&] { StatementWhoseErrorsAreIgnored(); });
//   return result;
//
// A statement that raises calls the current error reporter with the object and procedure names,
// the statement's source line, the error number and its text. Continue resumes with the next
// statement; Cancel makes every later statement of the trap a no-op, so the procedure runs on to
// its normal exit and returns its default or partial result. Known numbers can be handled first
// with `Handle` without reaching the reporter. A statement that throws is left where it failed:
// values it should have set stay as they were.
#include <functional>
#include <source_location>
#include <string>
#include <vector>

#include "platform/vb/Error.h"

namespace vb {

struct ErrorReport {
    std::string object;
    std::string procedure;
    long line = 0;
    long number = 0;
    std::string description;
};

// Returns true for Continue, false for Cancel.
using ErrorReporter = std::function<bool(const ErrorReport&)>;

// The installed reporters, newest last: the newest one still installed is the current one. Each
// installer removes only its own entry, so installers that overlap (A, B, then A leaves) never
// put back a reporter that was removed meanwhile. With no reporter installed, an error is written
// to standard error and the procedure is cancelled.
using ReporterId = unsigned long;
ReporterId AddErrorReporter(ErrorReporter reporter);
void RemoveErrorReporter(ReporterId id);
bool ReportError(const ErrorReport& report);
// Reports through the newest reporter installed before reporter `id` (a reporter that passes a
// report on to the one it stands in front of).
bool ReportErrorBelow(ReporterId id, const ErrorReport& report);

// Installs a reporter for the lifetime of the object (tests, dialogs that report locally).
class ScopedErrorReporter {
public:
    explicit ScopedErrorReporter(ErrorReporter reporter);
    ~ScopedErrorReporter();
    ScopedErrorReporter(const ScopedErrorReporter&) = delete;
    ScopedErrorReporter& operator=(const ScopedErrorReporter&) = delete;

private:
    ReporterId id_;
};

// Turns whatever a statement threw into the VB error it stands for.
Error CurrentError();

// Runs `body`; what it raised goes to `failed` as the VB error it stands for. True when `body`
// raised nothing.
template <class Body, class Failed>
bool Catching(Body body, Failed failed) {
    try {
        body();
        return true;
    } catch (...) {
        failed(CurrentError());
        return false;
    }
}

class ErrorTrap {
public:
    // What a handler for a known number decides: the statement is skipped and the procedure goes
    // on (Resume Next), or it is left (Exit), or the error goes on to the reporter after all.
    enum class Handled { ResumeNext, Exit, Report };
    using Handler = std::function<Handled(const Error&)>;

    ErrorTrap(std::string object, std::string procedure);

    // Runs one statement under the trap. Returns false when the statement failed or the
    // procedure has been cancelled, true when it ran to its end.
    template <class Statement>
    bool operator()(Statement&& statement,
                    std::source_location where = std::source_location::current()) {
        if (cancelled_) return false;
        try {
            std::forward<Statement>(statement)();
            return true;
        } catch (...) {
            Failed(CurrentError(), static_cast<long>(where.line()));
            return false;
        }
    }

    // Runs one statement whose errors are ignored: a failure skips it silently.
    template <class Statement>
    bool Ignore(Statement&& statement) {
        if (cancelled_) return false;
        try {
            std::forward<Statement>(statement)();
            return true;
        } catch (...) {
            lastError_ = CurrentError().Number();
            return false;
        }
    }

    // Handles error `number` with `handler` before the reporter sees it.
    ErrorTrap& Handle(long number, Handler handler);
    // Handles every error with `handler` first (a local message box, a filter on several numbers).
    ErrorTrap& HandleAll(Handler handler);

    // Leaves the procedure without an error (Exit Sub / Exit Function).
    void Exit() { cancelled_ = true; }
    bool Cancelled() const { return cancelled_; }
    // Number of the last error this trap saw (0 when none), as Err.Number after Resume Next.
    long LastError() const { return lastError_; }
    void ClearError() { lastError_ = 0; }

private:
    void Failed(const Error& error, long line);

    std::string object_;
    std::string procedure_;
    std::vector<std::pair<long, Handler>> handlers_;
    bool cancelled_ = false;
    long lastError_ = 0;
};

}  // namespace vb
