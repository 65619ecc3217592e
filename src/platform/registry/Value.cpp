/*
 * Converts between C++ values and the raw bytes of a registry value. The static makers write the
 * layout for their type, and Text, Strings and Number read it back. The readers don't look at the
 * type, so the caller has to pick the one that fits.
 */
#include "platform/registry/Value.h"

#include <utility>

namespace registry {

Value Value::String(std::string name, std::string_view text, long type) {
    std::string data(text);
    data += '\0';
    return {std::move(name), type, std::move(data)};
}

// {"a", "bc"} becomes the six bytes a, NUL, b, c, NUL, NUL; an empty list becomes a single NUL. An
// empty string inside the list reads back as the end of it.
Value Value::MultiString(std::string name, const std::vector<std::string>& strings) {
    std::string data;
    for (const std::string& s : strings) {
        data += s;
        data += '\0';
    }
    data += '\0';
    return {std::move(name), REG_MULTI_SZ, std::move(data)};
}

Value Value::Dword(std::string name, std::uint32_t number) {
    std::string data(4, '\0');
    for (int i = 0; i < 4; ++i) data[i] = static_cast<char>((number >> (8 * i)) & 0xFF);
    return {std::move(name), REG_DWORD, std::move(data)};
}

Value Value::Binary(std::string name, std::string bytes) {
    return {std::move(name), REG_BINARY, std::move(bytes)};
}

std::string Value::Text() const { return data.substr(0, data.find('\0')); }

std::vector<std::string> Value::Strings() const {
    std::vector<std::string> strings;
    std::size_t start = 0;
    while (start < data.size()) {
        std::size_t end = data.find('\0', start);
        // A last string without its NUL is still taken, up to the end of the data.
        if (end == std::string::npos) end = data.size();
        if (end == start) break;  // the closing NUL
        strings.push_back(data.substr(start, end - start));
        start = end + 1;
    }
    return strings;
}

// Data shorter than four bytes leaves the upper bits 0. The cast to unsigned char keeps a byte
// such as 0xFF from being sign-extended over the bits above it.
std::uint32_t Value::Number() const {
    std::uint32_t number = 0;
    for (std::size_t i = 0; i < 4 && i < data.size(); ++i)
        number |= static_cast<std::uint32_t>(static_cast<unsigned char>(data[i])) << (8 * i);
    return number;
}

}  // namespace registry
