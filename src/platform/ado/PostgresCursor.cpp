#include "platform/ado/PostgresCursor.h"

#include <algorithm>

#include "platform/ado/ProviderFailure.h"

namespace ado {

namespace {

// The server's codes for a statement it does not take as a cursor's query: a feature it does not
// support there (FOR UPDATE in a cursor kept past a commit, a WITH that writes), and text DECLARE
// cannot hold.
constexpr const char* kFeatureNotSupported = "0A000";
constexpr const char* kSyntaxError = "42601";

}  // namespace

PostgresCursor::PostgresCursor(unsigned long number, bool columnsKnown, std::size_t first)
    : name_("qv_cursor_" + std::to_string(number)), columnsKnown_(columnsKnown), first_(first) {}

std::string PostgresCursor::Declaration(const std::string& select) const {
    // The query ends on a line of its own, so that a comment closing its last line ends there.
    const std::string declare = "DECLARE " + name_ + " NO SCROLL CURSOR WITH HOLD FOR " + select + "\n; ";
    if (first_ > 0) return declare + "FETCH " + std::to_string(first_) + " FROM " + name_ + "; " + Close();
    return declare + Fetch();
}

std::string PostgresCursor::Fetch() const { return "FETCH " + std::to_string(kBatchRows) + " FROM " + name_; }

std::string PostgresCursor::Close() const { return "CLOSE " + name_; }

bool PostgresCursor::Refused(const ProviderFailure& failure) {
    return std::any_of(failure.Errors().begin(), failure.Errors().end(), [](const Error& error) {
        return error.SQLState == kFeatureNotSupported || error.SQLState == kSyntaxError;
    });
}

}  // namespace ado
