#pragma once
// Reads one named value of a key under HKEY_CURRENT_USER as text. Never writes.
#include <cstdint>
#include <string>
#include <variant>

#include "platform/registry/Registry.h"

namespace qv::basRegistry {

// What one read of a value gives: nothing, a string (with its terminating NUL) or a DWORD.
using RegValue = std::variant<std::monostate, std::string, std::int32_t>;

// The value `valueName` of the key HKEY_CURRENT_USER\`keyPath` as text: a string value as read,
// its terminating NUL kept as the last character (callers cut the text at its first NUL); a
// DWORD as its decimal digits; "" for a missing key or value or a value of any other type.
// The key is opened with query access only, so a key that may be read but not written reads.
std::string RegValueRead(const std::string& keyPath, const std::string& valueName);

// Reads the value `valueName` of the open key `key` into `result`: REG_SZ as its bytes with
// the NUL (nothing when the read fails), REG_DWORD as its number; any other type leaves
// `result` as it was and gives 0. Returns the registry's result code (0 for success).
long RegValueQuery(registry::HKEY key, const std::string& valueName, RegValue& result);

}  // namespace qv::basRegistry
