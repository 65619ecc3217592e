#pragma once
// The order of a table's fields as a Jet file stores it. Each column keeps a number for its
// life: the order it was made in, counting the columns deleted before it. The table's order is
// another: the order in which the definition lists the columns' entries, which is where Access
// puts a field added between others or moved in design view. Rows, DAO's Fields, SELECT * and a
// positional INSERT all follow the table's order; only a row's storage follows the numbers.
#include <optional>
#include <string_view>
#include <vector>

namespace dao {

class JetColumnOrder {
public:
    // The column numbers of a table definition in the table's order. `definition` is the
    // definition's bytes, its pages joined, every page after the first without its 8-byte
    // header. nullopt when the bytes end before the columns' entries do.
    static std::optional<std::vector<int>> Read(std::string_view definition, bool jet4);
};

}  // namespace dao
