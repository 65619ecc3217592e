/*
 * Converts a folder's path to its local form and opens it on the desktop.
 */
#include "host/basWin32API.h"

#include "host/basMain.h"
#include "platform/shell/Desktop.h"

namespace qv::basWin32API {

void ExploreFolder(const std::string& folder) { shell::OpenFolder(basMain::LocalPath(folder)); }

}  // namespace qv::basWin32API
