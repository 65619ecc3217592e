#pragma once
// One named value of a registry key: its type and its data, held as the bytes the ANSI registry
// calls hand out. A string value (REG_SZ, REG_EXPAND_SZ) holds its text followed by the
// terminating NUL; a REG_MULTI_SZ holds each string followed by a NUL and then the closing NUL;
// a REG_DWORD holds four bytes, least significant first.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace registry {

inline constexpr long REG_NONE = 0;
inline constexpr long REG_SZ = 1;
inline constexpr long REG_EXPAND_SZ = 2;
inline constexpr long REG_BINARY = 3;
inline constexpr long REG_DWORD = 4;
inline constexpr long REG_DWORD_BIG_ENDIAN = 5;
inline constexpr long REG_LINK = 6;
inline constexpr long REG_MULTI_SZ = 7;
inline constexpr long REG_RESOURCE_LIST = 8;
inline constexpr long REG_FULL_RESOURCE_DESCRIPTOR = 9;
inline constexpr long REG_RESOURCE_REQUIREMENTS_LIST = 10;
inline constexpr long REG_QWORD = 11;

struct Value {
    std::string name;  // "" is the key's default value
    long type = REG_NONE;
    std::string data;

    static Value String(std::string name, std::string_view text, long type = REG_SZ);
    static Value MultiString(std::string name, const std::vector<std::string>& strings);
    static Value Dword(std::string name, std::uint32_t number);
    static Value Binary(std::string name, std::string bytes);

    // The text of a string value: its data up to the first NUL.
    std::string Text() const;
    // The strings of a REG_MULTI_SZ value, without their NULs.
    std::vector<std::string> Strings() const;
    // The number of a four-byte value (REG_DWORD).
    std::uint32_t Number() const;

    bool operator==(const Value&) const = default;
};

}  // namespace registry
