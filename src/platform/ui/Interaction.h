#pragma once
// VB's MsgBox and InputBox, the shell's folder picker and the login question, asked through the
// current prompts.
#include <string>

#include "platform/ui/Prompts.h"

namespace ui {

// The button pressed (msgbox::OK ...).
int MsgBox(std::string prompt, long buttons = msgbox::OKOnly, std::string title = {});
// The text entered; "" when cancelled, as in VB.
std::string InputBox(std::string prompt, std::string title = {}, std::string defaultText = {});
// The chosen folder; "" when cancelled.
std::string BrowseForFolder(std::string title);
// The user name and password; none when cancelled.
std::optional<LoginAnswer> AskLogin(std::string title, std::string userName = {});

}  // namespace ui
