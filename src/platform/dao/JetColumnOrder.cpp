/*
 * Reads each column's number and place from a table definition's bytes, at offsets the format's
 * layout gives, and returns the numbers sorted by place.
 */
#include "platform/dao/JetColumnOrder.h"

#include <algorithm>

#include "platform/dao/JetDefinitionLayout.h"
#include "platform/dao/JetDefinitionReader.h"

namespace dao {

std::optional<std::vector<int>> JetColumnOrder::Read(std::string_view definition, bool jet4) {
    const JetDefinitionLayout& layout = JetDefinitionLayout::Of(jet4);
    JetDefinitionReader reader(definition);
    auto columns = reader.Number(layout.columnCount, 2);
    auto realCount = reader.Number(layout.realCount, 4);
    if (!columns || !realCount) return std::nullopt;
    // The column entries start after the header and realCount entries of another kind, so their
    // offset differs from table to table.
    const size_t first = layout.headerSize + *realCount * layout.realEntrySize;
    struct Entry {
        int place, number;
    };
    std::vector<Entry> entries;
    // With no columns the loop is skipped and the result is an empty list, not nullopt.
    for (std::uint32_t i = 0; i < *columns; ++i) {
        const size_t entry = first + i * layout.columnSize;
        auto number = reader.Number(entry + layout.columnNumberAt, 2);
        auto place = reader.Number(entry + layout.columnPlaceAt, 2);
        if (!number || !place) return std::nullopt;
        entries.push_back({static_cast<int>(*place), static_cast<int>(*number)});
    }
    // The sort must be stable, since equal places keep their listed order: numbers 0, 1, 2 with
    // places 2, 1, 2 give 1, 0, 2.
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.place < b.place; });
    std::vector<int> numbers;
    for (const Entry& e : entries) numbers.push_back(e.number);
    return numbers;
}

}  // namespace dao
