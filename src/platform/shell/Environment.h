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

// Whether the add-in runs "from source", the development mode in which it shows its debugging
// aids (on Windows: its code runs inside the IDE's own executable). Here the environment
// variable QUORVANTA_FROM_SOURCE says so: set to anything but "" or "0".
bool RunsFromSource();

}  // namespace shell
