#pragma once
// The Yes/No question some tools ask on an unexpected error instead of the error dialog: titled
// with the procedure's name, "Error", the number (a blank before it, or its minus sign), the
// description in parentheses, a full stop, a line break and "Continue ?".
#include <string>

#include "platform/vb/ErrorTrap.h"

namespace qv::ContinueQuestion {

std::string Text(const vb::Error& error);
// True when the user answers Yes.
bool Ask(const std::string& procedure, const vb::Error& error);
// A trap handler that asks: Yes goes on with the next statement, No leaves the procedure.
vb::ErrorTrap::Handler Handler(const std::string& procedure);

}  // namespace qv::ContinueQuestion
