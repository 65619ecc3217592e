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
// The definition's layout: JetDefinitionLayout.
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
