#pragma once
// The data-link dialog: a new connection string (PromptNew), or an existing one edited in place
// (PromptEdit), asked through the prompts.
#include <optional>
#include <string>

namespace ui {

class DataLinks {
public:
    // The new connection's string; none when the user cancelled.
    static std::optional<std::string> PromptNew();
    // True when the user confirmed; `connectionString` then holds the edited string, and is
    // left as it was otherwise.
    static bool PromptEdit(std::string& connectionString);
};

}  // namespace ui
