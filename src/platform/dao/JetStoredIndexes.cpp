/*
 * Walks a table definition's bytes to find where its index entries lie, then resolves each logical
 * index to the real one it points at. Column names vary in length, so they must be stepped over
 * one by one before either index array can be located. Read checks bounds first, because RealIndex
 * dereferences its reads untested.
 */
#include "platform/dao/JetStoredIndexes.h"

#include <cstdint>

#include "platform/dao/JetDefinitionLayout.h"
#include "platform/dao/JetDefinitionReader.h"

namespace dao {

namespace {

constexpr int kIndexKeySlots = 10;
constexpr int kUnusedKeySlot = 0xFFFF;

// The keys and flags of the real index whose entry starts at `at`.
JetStoredIndexes::Index RealIndex(const JetDefinitionReader& reader, const JetDefinitionLayout& layout, size_t at) {
    JetStoredIndexes::Index index;
    for (int slot = 0; slot < kIndexKeySlots; ++slot) {
        // A slot takes three bytes, column number then order byte: slot 2 starts at keysAt + 6,
        // its order byte at + 8.
        size_t key = at + layout.keysAt + 3 * static_cast<size_t>(slot);
        auto column = reader.Number(key, 2);
        // Skips rather than stops, so a used slot after an unused one still counts.
        if (*column == kUnusedKeySlot) continue;
        index.keys.push_back({static_cast<int>(*column), *reader.Number(key + 2, 1) == 0});
    }
    index.flags = static_cast<int>(*reader.Number(at + layout.flagsAt, 1));
    return index;
}

}  // namespace

std::optional<std::vector<JetStoredIndexes::Index>> JetStoredIndexes::Read(std::string_view definition, bool jet4) {
    const JetDefinitionLayout& layout = JetDefinitionLayout::Of(jet4);
    JetDefinitionReader reader(definition);
    auto columns = reader.Number(layout.columnCount, 2);
    auto logicalCount = reader.Number(layout.logicalCount, 4);
    auto realCount = reader.Number(layout.realCount, 4);
    if (!columns || !logicalCount || !realCount) return std::nullopt;
    size_t at = layout.headerSize + *realCount * layout.realEntrySize + *columns * layout.columnSize;
    for (std::uint32_t i = 0; i < *columns; ++i) {
        auto length = reader.Number(at, layout.nameLengthSize);
        if (!length) return std::nullopt;
        at += layout.nameLengthSize + *length;
    }
    const size_t realStart = at;
    const size_t logicalStart = realStart + *realCount * layout.realIndexSize;
    // The real entries lie before the logical ones, so this one check covers both arrays.
    if (!reader.Fits(logicalStart, *logicalCount * layout.logicalIndexSize)) return std::nullopt;
    std::vector<Index> indexes;
    for (std::uint32_t i = 0; i < *logicalCount; ++i) {
        auto real = reader.Number(logicalStart + i * layout.logicalIndexSize + layout.realIndexAt, 4);
        // Numbers count from zero: with two real indexes, 2 fails the whole read.
        if (*real >= *realCount) return std::nullopt;
        indexes.push_back(RealIndex(reader, layout, realStart + *real * layout.realIndexSize));
    }
    return indexes;
}

}  // namespace dao
