/*
 * Turns exceptions thrown by trapped statements into numbered errors and decides who answers them.
 * A trap converts the exception with CurrentError, offers it to its own handlers in order, then
 * passes it to the newest installed reporter. A false answer cancels the trap. The reporter list
 * is shared by all traps in the process.
 */
#include "platform/vb/ErrorTrap.h"

#include "platform/vb/Interrupted.h"

#include <exception>
#include <iostream>
#include <new>
#include <vector>

namespace vb {

namespace {

struct InstalledReporter {
    ReporterId id;
    ErrorReporter reporter;
};

// Built on first use, so a reporter can be installed during static initialization. Entries are
// appended with rising ids, so list order is also age order.
std::vector<InstalledReporter>& Reporters() {
    static std::vector<InstalledReporter> reporters;
    return reporters;
}

// Stands in a handler entry for "matches every number"; Handle called with -1 therefore acts as
// HandleAll.
constexpr long AnyNumber = -1;

}  // namespace

// Ids start at 1 and are not reused, which leaves 0 free to mean "no limit" in
// ReportThroughNewest.
ReporterId AddErrorReporter(ErrorReporter reporter) {
    static ReporterId last = 0;
    Reporters().push_back({++last, std::move(reporter)});
    return last;
}

void RemoveErrorReporter(ReporterId id) {
    auto& reporters = Reporters();
    // An id that is no longer installed matches nothing, so removing it twice is harmless.
    std::erase_if(reporters, [id](const InstalledReporter& each) { return each.id == id; });
}

namespace {

// The newest reporter older than `below` (all of them for 0) answers; with none, the error goes
// to standard error and the procedure is cancelled.
bool ReportThroughNewest(ReporterId below, const ErrorReport& report) {
    for (auto each = Reporters().rbegin(); each != Reporters().rend(); ++each) {
        // Empty functions are passed over, since calling one would throw. With ids 1, 2 and 3
        // installed, below = 3 asks reporter 2.
        if (!each->reporter || (below != 0 && each->id >= below)) continue;
        // A copy: the reporter may install or remove reporters while it runs.
        ErrorReporter current = each->reporter;
        // Returns at once, because the call may have changed the list and invalidated the
        // iterator.
        return current(report);
    }
    std::cerr << "Error " << report.number << " in " << report.object << "." << report.procedure
              << " line " << report.line << ": " << report.description << "\n";
    return false;
}

}  // namespace

bool ReportError(const ErrorReport& report) { return ReportThroughNewest(0, report); }

bool ReportErrorBelow(ReporterId id, const ErrorReport& report) { return ReportThroughNewest(id, report); }

ScopedErrorReporter::ScopedErrorReporter(ErrorReporter reporter)
    : id_(AddErrorReporter(std::move(reporter))) {}

ScopedErrorReporter::~ScopedErrorReporter() { RemoveErrorReporter(id_); }

// An interruption is no error: it is thrown on from here, past the trap that asked.
Error CurrentError() {
    // Rethrows the exception being handled to sort it by type, so this must be called from inside
    // a catch block; with no active exception, the bare throw ends the program.
    try {
        throw;
    } catch (const Interrupted&) {
        throw;
    } catch (const Error& error) {
        // Must come before the std::exception branch, which would also match Error and replace its
        // number with 51.
        return error;
    } catch (const std::bad_alloc&) {
        return Error(err::OutOfMemory);
    } catch (const std::exception& other) {
        return Error(51, std::string("Internal error: ") + other.what());
    } catch (...) {
        return Error(51);
    }
}

ErrorTrap::ErrorTrap(std::string object, std::string procedure)
    : object_(std::move(object)), procedure_(std::move(procedure)) {}

ErrorTrap& ErrorTrap::Handle(long number, Handler handler) {
    handlers_.emplace_back(number, std::move(handler));
    return *this;
}

ErrorTrap& ErrorTrap::HandleAll(Handler handler) { return Handle(AnyNumber, std::move(handler)); }

// Handlers are tried in the order they were added and the first match decides, so one added after
// HandleAll is not reached. lastError_ is set first, so a handler can already read it.
void ErrorTrap::Failed(const Error& error, long line) {
    lastError_ = error.Number();
    for (const auto& [number, handler] : handlers_) {
        if (number != AnyNumber && number != error.Number()) continue;
        switch (handler(error)) {
            case Handled::ResumeNext: return;
            case Handled::Exit: cancelled_ = true; return;
            case Handled::Report: break;
        }
        // A handler that answers Report ends the search too; later matching handlers are not
        // asked.
        break;
    }
    ErrorReport report{object_, procedure_, line, error.Number(), error.Description()};
    if (!ReportError(report)) cancelled_ = true;
}

}  // namespace vb
