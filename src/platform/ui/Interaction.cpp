#include "platform/ui/Interaction.h"

namespace ui {

int MsgBox(std::string prompt, long buttons, std::string title) {
    return CurrentPrompts().MsgBox({std::move(prompt), buttons, std::move(title)});
}

std::string InputBox(std::string prompt, std::string title, std::string defaultText) {
    auto answer =
        CurrentPrompts().InputBox({std::move(prompt), std::move(title), std::move(defaultText)});
    return answer.value_or(std::string());
}

}  // namespace ui
