/*
 * Packs the arguments of each question into a request for the prompts that are current at the time
 * of the call, and hands back the answer.
 */
#include "platform/ui/Interaction.h"

namespace ui {

int MsgBox(std::string prompt, long buttons, std::string title) {
    return CurrentPrompts().MsgBox({std::move(prompt), buttons, std::move(title)});
}

std::string InputBox(std::string prompt, std::string title, std::string defaultText) {
    auto answer =
        CurrentPrompts().InputBox({std::move(prompt), std::move(title), std::move(defaultText)});
    // An empty answer and a cancelled box look the same to the caller; AskLogin keeps them apart.
    return answer.value_or(std::string());
}

std::string BrowseForFolder(std::string title) {
    return CurrentPrompts().BrowseFolder({std::move(title)}).value_or(std::string());
}

std::optional<LoginAnswer> AskLogin(std::string title, std::string userName) {
    return CurrentPrompts().Login({std::move(title), std::move(userName)});
}

}  // namespace ui
