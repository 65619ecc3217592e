#pragma once
// A property value that points into a form's binary companion (.frx, .ctx, .pgx, .dox, .dsx):
// `"Form1.frx":01A4`, or `$"Form1.frx":01A4` for a text kept there. The offset is hexadecimal,
// any number of digits, and counts bytes from the start of the companion file.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vbide {

struct FrxReference {
    std::string fileName;  // as written between the quotes
    std::uint32_t offset = 0;
    bool text = false;     // written with a leading "$"

    // Nothing when the value is not such a reference (or its offset does not fit in 32 bits).
    static std::optional<FrxReference> Parse(std::string_view value);
    std::string ToString() const;
};

}  // namespace vbide
