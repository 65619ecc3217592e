#pragma once
// VB's MsgBox and InputBox, asked through the current prompts.
#include <string>

#include "platform/ui/Prompts.h"

namespace ui {

// The button pressed (msgbox::OK ...).
int MsgBox(std::string prompt, long buttons = msgbox::OKOnly, std::string title = {});
// The text entered; "" when cancelled, as in VB.
std::string InputBox(std::string prompt, std::string title = {}, std::string defaultText = {});

}  // namespace ui
