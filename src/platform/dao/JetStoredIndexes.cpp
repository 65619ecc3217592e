#include "platform/dao/JetStoredIndexes.h"

#include <cstdint>

namespace dao {

namespace {

// Where things stand in a table definition of one engine version.
struct DefinitionLayout {
    size_t columnCount, logicalCount, realCount, headerSize;
    size_t realEntrySize, columnSize, nameLengthSize;
    size_t realIndexSize, keysAt, flagsAt;
    size_t logicalIndexSize, realIndexAt;
};

constexpr DefinitionLayout kJet4Definition{45, 47, 51, 63, 12, 25, 2, 52, 4, 46, 28, 8};
constexpr DefinitionLayout kJet3Definition{25, 27, 31, 43, 8, 18, 1, 39, 0, 38, 20, 4};
constexpr int kIndexKeySlots = 10;
constexpr int kUnusedKeySlot = 0xFFFF;

// Little-endian reads that fail past the end of the bytes.
class DefinitionReader {
public:
    explicit DefinitionReader(std::string_view bytes) : bytes_(bytes) {}

    bool Fits(size_t at, size_t size) const { return at <= bytes_.size() && size <= bytes_.size() - at; }

    std::optional<std::uint32_t> Number(size_t at, size_t size) const {
        if (!Fits(at, size)) return std::nullopt;
        std::uint32_t value = 0;
        for (size_t i = size; i-- > 0;) value = value << 8 | static_cast<unsigned char>(bytes_[at + i]);
        return value;
    }

private:
    std::string_view bytes_;
};

// The keys and flags of the real index whose entry starts at `at`.
JetStoredIndexes::Index RealIndex(const DefinitionReader& reader, const DefinitionLayout& layout, size_t at) {
    JetStoredIndexes::Index index;
    for (int slot = 0; slot < kIndexKeySlots; ++slot) {
        size_t key = at + layout.keysAt + 3 * static_cast<size_t>(slot);
        auto column = reader.Number(key, 2);
        if (*column == kUnusedKeySlot) continue;
        index.keys.push_back({static_cast<int>(*column), *reader.Number(key + 2, 1) == 0});
    }
    index.flags = static_cast<int>(*reader.Number(at + layout.flagsAt, 1));
    return index;
}

}  // namespace

std::optional<std::vector<JetStoredIndexes::Index>> JetStoredIndexes::Read(std::string_view definition, bool jet4) {
    const DefinitionLayout& layout = jet4 ? kJet4Definition : kJet3Definition;
    DefinitionReader reader(definition);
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
    if (!reader.Fits(logicalStart, *logicalCount * layout.logicalIndexSize)) return std::nullopt;
    std::vector<Index> indexes;
    for (std::uint32_t i = 0; i < *logicalCount; ++i) {
        auto real = reader.Number(logicalStart + i * layout.logicalIndexSize + layout.realIndexAt, 4);
        if (*real >= *realCount) return std::nullopt;
        indexes.push_back(RealIndex(reader, layout, realStart + *real * layout.realIndexSize));
    }
    return indexes;
}

}  // namespace dao
