/*
 * Fetches one registry value and turns it into text in two layers. The outer routine opens the
 * key, has the inner one fill a variant, closes the key and only then formats what the variant
 * holds. The inner routine asks for type and size first, then fetches the data in a second call.
 */
#include "host/basRegistry.h"

namespace qv::basRegistry {

std::string RegValueRead(const std::string& keyPath, const std::string& valueName) {
    registry::HKEY key = 0;
    if (registry::RegOpenKeyEx(registry::HKEY_CURRENT_USER, keyPath, 0, registry::KEY_QUERY_VALUE,
                               &key) != registry::ERROR_SUCCESS)
        return "";
    RegValue value;
    // The status can be dropped here: a failed or unsupported read leaves `value` as monostate,
    // which passes both tests below and ends as "".
    RegValueQuery(key, valueName, value);
    registry::RegCloseKey(key);
    if (const auto* text = std::get_if<std::string>(&value)) return *text;
    if (const auto* number = std::get_if<std::int32_t>(&value)) return std::to_string(*number);
    return "";
}

long RegValueQuery(registry::HKEY key, const std::string& valueName, RegValue& result) {
    long type = 0;
    long size = 0;
    long status = registry::RegQueryValueEx(key, valueName, &type, nullptr, &size);
    if (status != registry::ERROR_SUCCESS) return status;
    std::string data;
    switch (type) {
        case registry::REG_SZ:
            status = registry::RegQueryValueEx(key, valueName, &type, &data, &size);
            if (status == registry::ERROR_SUCCESS)
                result = data.substr(0, static_cast<std::size_t>(size));
            else
                result = std::monostate{};
            return status;
        case registry::REG_DWORD: {
            size = 4;
            status = registry::RegQueryValueEx(key, valueName, &type, &data, &size);
            if (status == registry::ERROR_SUCCESS)
                result = static_cast<std::int32_t>(registry::Value{valueName, type, data}.Number());
            return status;
        }
        default: return registry::ERROR_SUCCESS;
    }
}

}  // namespace qv::basRegistry
