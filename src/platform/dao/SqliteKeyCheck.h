#pragma once
// One check a write to a table makes as a trigger holds it: after `event` ("INSERT", "UPDATE" or
// "DELETE") of a row of `table`, the write is refused by `refusal` (a statement raising the
// engine's error) when `when` holds of the row (NEW, OLD).
#include <string>

namespace dao {

struct SqliteKeyCheck {
    std::string table, event, when, refusal;
};

}  // namespace dao
