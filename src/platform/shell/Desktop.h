#pragma once
// What the add-in opens on the user's desktop, through the current launcher. Text is ANSI.
//
//   OpenInEditor   the user's editor on a file (what the add-in calls "Notepad"): $VISUAL, else
//                  $EDITOR, else xdg-open. $VISUAL and $EDITOR may hold the program followed by
//                  arguments of its own ("code --wait"), split at blanks; the file name is
//                  passed after them as one argument. That editor runs at the terminal in the
//                  foreground and the prompt waits until it ends, as git runs it (vi, nano; a
//                  window of its own needs its wait option, "code --wait"). A run without a
//                  terminal (a script, a pipe) cannot show it: it is not started, and error 53
//                  says so, as for an opener that is missing. xdg-open hands the file to the
//                  desktop and is not waited for.
//   OpenFolder     a file-manager window on a folder (xdg-open)
//   OpenMailLink   the user's mail program on a mailto: link (xdg-open)
//
// A file or folder name that begins with "-" is passed as "./-name", so that no program takes it
// for an option of its own. Each raises vb::Error 53 when the program cannot be started.
#include <string>

namespace shell {

void OpenInEditor(const std::string& file);
void OpenFolder(const std::string& folder);
// Raises error 5 for a link that does not begin with "mailto:" (letter case aside).
void OpenMailLink(const std::string& link);

}  // namespace shell
