#pragma once
// The indexes of a table as a Jet file stores them in the table's definition.
//
// Each index DAO lists is a logical index (it has the name) that points at a real index, the
// B-tree the engine keeps; several logical indexes may share one real index, as the index of a
// foreign key shares the keys of another index of the table. The logical index says which real
// index it uses; its own number only orders the logical indexes, and it may skip numbers (an
// index deleted). A real index names its key columns by column number: the number a column keeps
// for its life, which counts the columns deleted before it was added, so it need not be the
// column's place in the table. The logical indexes come in the order the definition lists them,
// which is the order of their names.
//
// The definition (Jet 4 layout; Jet 3 in parentheses): a header of 63 (43) bytes with the number
// of columns at 45 (25), of logical indexes at 47 (27) and of real indexes at 51 (31); 12 (8)
// bytes a real index; 25 (18) bytes a column; the column names, each after a length of 2 (1)
// bytes; then 52 (39) bytes a real index: 4 bytes (none), ten key slots of a 2-byte column number
// (0xFFFF unused) and an order byte (0 descending), and the index flags at byte 46 (38); then
// 28 (20) bytes a logical index, with the number of the real index it uses at byte 8 (4).
#include <optional>
#include <string_view>
#include <vector>

namespace dao {

class JetStoredIndexes {
public:
    struct Key {
        int columnNumber;
        bool descending;
    };
    struct Index {
        std::vector<Key> keys;  // in key order
        int flags = 0;          // of the real index: 0x01 unique, 0x02 ignore nulls, 0x08 required
    };

    // The logical indexes of a table definition, each with the keys and flags of the real index
    // it uses. `definition` is the definition's bytes, its pages joined, every page after the
    // first without its 8-byte header. nullopt when the bytes end before the indexes do, or a
    // logical index points at no real index.
    static std::optional<std::vector<Index>> Read(std::string_view definition, bool jet4);
};

}  // namespace dao
