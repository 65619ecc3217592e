#pragma once
// The data-link component (MSDASC.DataLinks): asks the user for a connection string through the
// data-link prompt, for a new connection or to edit one. A typed string is checked by opening it;
// when it does not open, the user is told why and asked again with the text typed.
#include <memory>
#include <optional>
#include <string>

#include "platform/ado/Connection.h"

namespace ado {

class DataLinks {
public:
    // A new, closed connection whose ConnectionString is the one the user gave; nullptr when
    // the user cancelled.
    std::shared_ptr<Connection> PromptNew();
    // Lets the user edit the string of a closed connection; true when confirmed (the
    // connection then holds the new string), false when cancelled (nothing changed).
    bool PromptEdit(Connection& connection);

private:
    // Asks until a string opens or the user cancels; `start` fills the dialog first.
    std::optional<std::string> AskUntilItOpens(std::string start, bool edit);
};

}  // namespace ado
