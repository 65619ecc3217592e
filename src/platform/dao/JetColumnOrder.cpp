#include "platform/dao/JetColumnOrder.h"

#include "platform/dao/JetDefinitionLayout.h"
#include "platform/dao/JetDefinitionReader.h"

namespace dao {

std::optional<std::vector<int>> JetColumnOrder::Read(std::string_view definition, bool jet4) {
    const JetDefinitionLayout& layout = JetDefinitionLayout::Of(jet4);
    JetDefinitionReader reader(definition);
    auto columns = reader.Number(layout.columnCount, 2);
    auto realCount = reader.Number(layout.realCount, 4);
    if (!columns || !realCount) return std::nullopt;
    const size_t first = layout.headerSize + *realCount * layout.realEntrySize;
    std::vector<int> numbers;
    for (std::uint32_t i = 0; i < *columns; ++i) {
        auto number = reader.Number(first + i * layout.columnSize + layout.columnNumberAt, 2);
        if (!number) return std::nullopt;
        numbers.push_back(static_cast<int>(*number));
    }
    return numbers;
}

}  // namespace dao
