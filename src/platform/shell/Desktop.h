#pragma once
// What the add-in opens on the user's desktop, through the current launcher. Text is ANSI.
//
//   OpenInEditor   the user's editor on a file (what the add-in calls "Notepad"): $VISUAL, else
//                  $EDITOR, else xdg-open. $VISUAL and $EDITOR may hold the program followed by
//                  arguments of its own ("code --wait"), split at blanks; the file name is
//                  passed after them as one argument.
//   OpenFolder     a file-manager window on a folder (xdg-open)
//   OpenMailLink   the user's mail program on a mailto: link (xdg-open)
//
// A file or folder name that begins with "-" is passed as "./-name", so that no program takes it
// for an option of its own. Each raises vb::Error 53 when the program cannot be started.
#include <string>
#include <vector>

namespace shell {

void OpenInEditor(const std::string& file);
void OpenFolder(const std::string& folder);
// Raises error 5 for a link that does not begin with "mailto:" (letter case aside).
void OpenMailLink(const std::string& link);

// The editor's program followed by its own arguments, as OpenInEditor starts it.
std::vector<std::string> EditorCommand();

}  // namespace shell
