#pragma once
// One example line for each of the session's commands, for `help COMMAND`.
#include <string>

namespace app {

// The example for the command `name` (lower case); "" when it has none.
std::string CommandExample(const std::string& name);

}  // namespace app
