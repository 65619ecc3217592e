#pragma once
// The error report of code that holds no add-in object (the path helpers, the naming engine):
// a new error dialog, without owner window and not tracked, that returns the user's choice.
// `ErrorReporter` is this report as the error trap's reporter, which the program installs while
// no add-in object is connected.
#include <string>

#include "platform/vb/ErrorTrap.h"

namespace qv::basMain {

// True for Continue, False for Cancel.
bool ErrorReport(const std::string& sModule, const std::string& sProcedure, long lLine,
                 long lError, const std::string& sDescription);

vb::ErrorReporter ErrorReporter();

}  // namespace qv::basMain
