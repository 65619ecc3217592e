/*
 * Both prompts make the same DataLink call; its flag tells an edit from a new string, and no
 * result means cancelled.
 */
#include "platform/ui/DataLinks.h"

#include "platform/ui/Prompts.h"

namespace ui {

std::optional<std::string> DataLinks::PromptNew() {
    return CurrentPrompts().DataLink({std::string(), false});
}

bool DataLinks::PromptEdit(std::string& connectionString) {
    std::optional<std::string> edited = CurrentPrompts().DataLink({connectionString, true});
    if (!edited) return false;
    connectionString = std::move(*edited);
    return true;
}

}  // namespace ui
