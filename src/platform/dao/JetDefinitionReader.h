/*
 * Decodes unsigned numbers from a byte view it does not own, checking each read against the view's
 * length first.
 */
#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace dao {

// Little-endian reads of a definition's bytes that fail past their end.
class JetDefinitionReader {
public:
    explicit JetDefinitionReader(std::string_view bytes) : bytes_(bytes) {}

    // Subtracting after the first test avoids the wraparound that `at + size` could have.
    bool Fits(size_t at, size_t size) const { return at <= bytes_.size() && size <= bytes_.size() - at; }

    std::optional<std::uint32_t> Number(size_t at, size_t size) const {
        if (!Fits(at, size)) return std::nullopt;
        std::uint32_t value = 0;
        // Runs from the last byte down: 34 12 gives 0x1234.
        for (size_t i = size; i-- > 0;) value = value << 8 | static_cast<unsigned char>(bytes_[at + i]);
        return value;
    }

private:
    std::string_view bytes_;
};

}  // namespace dao
