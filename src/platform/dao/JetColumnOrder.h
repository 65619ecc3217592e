#pragma once
// The order of a table's fields as a Jet file stores it. Each column keeps a number for its
// life: the order it was made in, counting the columns deleted before it, which places its value
// in a row; the definition lists the columns by it. The table's order is another: each column's
// entry also holds its place in the table (from 1), which is where Access puts a field added
// between others, moved in design view or made again with another type. Rows, DAO's Fields,
// SELECT * and a positional INSERT all follow the table's order. The engine's own tables hold no
// places (0): their fields stay in the order they are listed.
#include <optional>
#include <string_view>
#include <vector>

namespace dao {

class JetColumnOrder {
public:
    // The column numbers of a table definition in the table's order (columns of one place, or of
    // none, in the order they are listed). `definition` is the
    // definition's bytes, its pages joined, every page after the first without its 8-byte
    // header. nullopt when the bytes end before the columns' entries do.
    static std::optional<std::vector<int>> Read(std::string_view definition, bool jet4);
};

}  // namespace dao
