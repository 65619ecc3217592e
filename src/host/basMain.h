#pragma once
// Path, file and selection helpers that nearly every dialog and tool of the add-in calls, and
// two program-wide globals. Paths may use "\" or "/" as separator.
#include <optional>
#include <string>

#include "platform/dao/SettingsDatabase.h"

namespace ui {
class ListControl;
}

namespace qv::basMain {

// The settings database's full path, set at connection. The platform keeps it, so that the
// subsystems that open the database find it without reaching back into the add-in's host.
inline std::string& DatabasePath = dao::SettingsDatabase::AddinPath();
// True while the add-in runs from source inside a development IDE.
inline bool IDEDesignMode = false;

// Splits `fullPath` at its last separator into `folder` (separator included) and a file part,
// and the file part at its first dot into `name` and `extension` (dot included). Without a dot
// `extension` is left as it was.
void Filename(const std::string& fullPath, std::string& folder, std::string& name,
              std::string& extension);

// The path up to and including its last separator; "" when it has none.
std::string UpDir(const std::string& path);

// The folder `path` with a final separator: itself when it ends in one (or is empty), else with
// the separator it uses: "\" for a Windows-style path (backslashes and no slash), "/" for any
// other.
std::string WithFinalSeparator(const std::string& path);

// True when the length of the file `path` can be read. A missing file, folder or device and an
// empty or malformed name give False silently; any other failure goes to the error report, and
// the answer is then True for Continue and False for Cancel.
bool FileExists(const std::string& path);

// Selects the whole text of the active control of the active form (a text box or the text of
// a combo box); does nothing when there is none.
void TextSelectAll();

// Selects the first entry of a list or combo box, from index 0 up, whose ItemData equals
// `itemData`, raising the list's Click as the user's choice would; no match changes nothing.
void ListSelectByItemData(ui::ListControl& list, long itemData);

// The folder the user picks in the folder picker (only file-system folders can be chosen),
// titled `title` or "Select a folder." when none is given; "" when the user cancels.
std::string BrowseDirectory(const std::optional<std::string>& title = std::nullopt);

// The name under which `path` is opened on this system: the path up to its first NUL (as the
// system's own calls read a name; registry strings keep theirs), itself when it names something,
// else the file a Wine prefix's drive letter maps it to ("C:\..." as the prefix's IDE wrote it)
// when that exists, else with every "\" read as "/" (paths built the Windows way by the
// add-in's callers).
std::string LocalPath(const std::string& path);

}  // namespace qv::basMain
