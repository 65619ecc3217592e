#pragma once
// Helpers of the code wizards and tools: the folder part of a path, stripping and removing
// text, and reading a form's name or one procedure's text out of a VB source file. Also the
// program-wide globals that the user settings and the dialog timings fill.
#include <string>
#include <vector>

namespace ui {
class Control;
class ControlHost;
class ListControl;
class ListView;
}

namespace qv::basWizard {

// When the last dialog was asked to show (seconds since midnight, as VB's Timer).
inline double StartTime = 0;
// The user settings, loaded by Connect.SettingsLoad.
inline std::string SettingUser;
inline std::string SettingCompany;
inline bool SettingShowTitles = false;

// Selects the first entry of a list or combo box, from index 0 up, whose text equals `text`
// exactly, raising the list's Click as the user's choice would; no match changes nothing.
void ListSelectText(ui::ListControl& list, const std::string& text);

// Gives the focus to the first control of `form`, in its control order, that lies directly in
// `container` and is visible and a tab stop (a user control passes it on to its first part that
// takes it). Every failure is ignored: a hidden form, or a first control that cannot take the
// focus, ends the walk without one.
void FocusFirstControl(const ui::ControlHost& form, const ui::Control& container);

// The lines of a text file as VB's Line Input reads them, read in one go so that the file is
// closed again before any line is looked at. A line ends at CR LF, CR or LF. Raises VB's error
// for a file that cannot be opened (52 for an empty name, 53, 70, 75, 76).
std::vector<std::string> ReadLines(const std::string& path);

// The number in the selected item's key after its first `prefixLength` characters (the number
// the rest begins with, rounded; 0 when it begins with none); -1 when no item is selected or
// the key is shorter than the prefix.
long ListViewSelectedKeyID(const ui::ListView& listView, int prefixLength);

// The text before the last separator ("\" or "/"), the separator excluded; "" when the only
// separator stands first. A path without a separator raises error 5.
std::string PathParent(const std::string& path);

// The text without any character that occurs in `characters`.
std::string StringStripChars(const std::string& text, const std::string& characters);

// The text with every occurrence of `search` removed, left to right without overlap; the text
// unchanged when `search` does not occur or is empty.
std::string StringRemoveAll(const std::string& text, const std::string& search);

// The name that a form file's "Begin VB.Form" or "Begin VB.MDIForm" line declares; "Not Found"
// when the file does not exist, "" when it has no such line or cannot be read.
std::string FormFileFormName(const std::string& path);

// The name that a user-control file's "Begin VB.UserControl" line declares; as FormFileFormName.
std::string UserControlFileName(const std::string& path);

// The lines of every procedure in the source file that `declaration` opens (compared with each
// trimmed line, the file's first line skipped), each followed by CR LF, up to and including its
// "End Sub", "End Function" or "End Property". "" when the declaration does not occur. A missing
// or empty file raises its error to the caller.
std::string FileProcedureText(const std::string& path, const std::string& declaration);

}  // namespace qv::basWizard
