#pragma once
// Opening things on the user's desktop for the add-in.
#include <string>

namespace qv::basWin32API {

// Opens a new file-manager window on `folder` ("\" or "/" separators). The program is started
// with the folder as one argument, never through a shell; error 53 when no file manager can be
// started.
void ExploreFolder(const std::string& folder);

}  // namespace qv::basWin32API
