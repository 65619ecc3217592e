#pragma once
// Facts about the running add-in and its user. Text is ANSI.
#include <string>

namespace shell {

// The name the user logged on with (what Windows' GetUserName gives).
std::string UserName();

// The program's own file (what Windows' GetModuleFileName gives for the add-in's module).
std::string ModuleFileName();

// The add-in's own folder (VB's App.Path), without a final slash: $QUORVANTA_HOME when set
// (tests, an unusual install), else the folder of the program's file.
std::string AddinFolder();

// Whether $QUORVANTA_HOME names the add-in's folder (tests, a settings home of one's own): the
// add-in then keeps the files it writes (its settings database) there, as it keeps them beside
// its module on Windows.
bool AddinFolderNamed();

// Where the add-in keeps the files it writes for its user when no add-in folder is named, never
// beside the program: $XDG_DATA_HOME/quorvanta when that is an absolute path, else
// ~/.local/share/quorvanta. The folder is made when missing.
std::string UserDataFolder();

// Whether the add-in runs "from source", the development mode in which it shows its debugging
// aids (on Windows: its code runs inside the IDE's own executable). Here the environment
// variable QUORVANTA_FROM_SOURCE says so: set to anything but "" or "0".
bool RunsFromSource();

}  // namespace shell
