/*
 * Holds at most one registry key open for reading and returns its sub-key names and values as
 * text. OpenRegistry must succeed before the two readers give anything; `isOpen_` is the gate they
 * check, and the destructor uses it to decide on closing. The registry calls for opening, listing
 * and reading run inside a silent trap, so a raised error shows only as the result that was set
 * before the trap ran.
 */
#include "host/cReadEasyReg.h"

#include <cstdio>

#include "platform/vb/ErrorTrap.h"

namespace qv {

namespace {

// Read, enumerate and read-control rights: what a reader needs and no more.
constexpr long ReadAccess =
    registry::READ_CONTROL | registry::KEY_ENUMERATE_SUB_KEYS | registry::KEY_QUERY_VALUE;

// Every byte as two upper-case hexadecimal digits followed by a blank.
std::string HexPairs(const std::string& data) {
    std::string text;
    // Two digits, the blank and the NUL that snprintf adds.
    char pair[4];
    // Taken as unsigned, since a negative char would be widened and print as more than two digits.
    for (unsigned char byte : data) {
        std::snprintf(pair, sizeof pair, "%02X ", byte);
        text += pair;
    }
    return text;
}

// A text value as stored: its terminating NUL, when it has one, is not part of the text.
std::string TextWithoutTerminator(const std::string& data) {
    // One NUL at most is removed; others inside or before it stay in the text.
    if (!data.empty() && data.back() == '\0') return data.substr(0, data.size() - 1);
    return data;
}

// The text that stands for a value of `type` with the bytes `data`.
std::string ValueText(long type, const std::string& data) {
    switch (type) {
        case registry::REG_NONE: return "Not defined value_type=REG_NONE";
        case registry::REG_SZ:
        case registry::REG_EXPAND_SZ: return TextWithoutTerminator(data);
        case registry::REG_BINARY:
        // The bytes keep their stored order and are not joined into a number: 0A 00 00 00 reads
        // "0A 00 00 00 ".
        case registry::REG_DWORD: return HexPairs(data);
        case registry::REG_DWORD_BIG_ENDIAN: return data.substr(0, 4);
        case registry::REG_LINK: return "Not defined value_type=REG_LINK";
        case registry::REG_MULTI_SZ: return data;
        case registry::REG_RESOURCE_LIST: return "Not defined value_type=REG_RESOURCE_LIST";
        case registry::REG_FULL_RESOURCE_DESCRIPTOR:
            return "Not defined value_type=REG_FULL_RESOURCE_DESCRIPTOR";
        case registry::REG_RESOURCE_REQUIREMENTS_LIST:
            return "Not defined value_type=REG_RESOURCE_REQUIREMENTS_LIST";
        default: return "value_type=" + std::to_string(type);
    }
}

// A trap for the reader's own failures: none is reported, the procedure is left.
vb::ErrorTrap SilentTrap(const char* procedure) {
    vb::ErrorTrap trap("cReadEasyReg", procedure);
    // Exit abandons only the guarded body. Each caller therefore sets its result variable to the
    // failure value before it runs the trap.
    trap.HandleAll([](const vb::Error&) { return vb::ErrorTrap::Handled::Exit; });
    return trap;
}

}  // namespace

cReadEasyReg::~cReadEasyReg() {
    if (isOpen_) CloseRegistry();
}

bool cReadEasyReg::OpenRegistry(registry::HKEY RtHKey, const std::string& SbDr) {
    // Recorded before the attempt, so RegistryRootKey and SubDirectory name the key last asked
    // for, even when opening it failed.
    rootKey_ = RtHKey;
    subDirectory_ = SbDr;
    if (isOpen_) {
        CloseRegistry();
        // CloseRegistry leaves the flag set when it fails, so it is cleared here in any case.
        isOpen_ = false;
    }
    // Stays at this non-success value if the open call raises an error, so the object then counts
    // as closed.
    long result = -1;
    vb::ErrorTrap trap = SilentTrap("OpenRegistry");
    trap([&] { result = registry::RegOpenKeyEx(RtHKey, SbDr, 0, ReadAccess, &openKey_); });
    isOpen_ = result == registry::ERROR_SUCCESS;
    return isOpen_;
}

std::optional<std::vector<std::string>> cReadEasyReg::GetAllSubDirectories() {
    if (!isOpen_) return std::nullopt;
    std::optional<std::vector<std::string>> names;
    vb::ErrorTrap trap = SilentTrap("GetAllSubDirectories");
    trap([&] {
        std::vector<std::string> found;
        std::string name;
        // Any code other than success ends the listing, not just the one for no more items.
        for (long index = 0; registry::RegEnumKey(openKey_, index, &name) == registry::ERROR_SUCCESS;
             ++index)
            found.push_back(name.substr(0, name.find('\0')));
        // Handed over only once the loop is done, so an error on the way gives no list instead of
        // a partial one.
        names = std::move(found);
    });
    return names;
}

std::string cReadEasyReg::GetValue(const std::string& VarName) {
    if (!isOpen_) return "";
    std::string text;
    vb::ErrorTrap trap = SilentTrap("GetValue");
    trap([&] {
        long type = 0;
        long size = 0;
        // Asks for type and size without fetching data, which lets a missing value, a denied one
        // and other failures be told apart before the real read.
        long result = registry::RegQueryValueEx(openKey_, VarName, &type, nullptr, &size);
        if (result == registry::ERROR_FILE_NOT_FOUND) return;
        if (result == registry::ERROR_ACCESS_DENIED) {
            text = "Access Denied";
            return;
        }
        if (result != registry::ERROR_SUCCESS) {
            text = "RegQueryValueEx Returned : (" + std::to_string(result) + ")";
            return;
        }
        std::string data;
        if (registry::RegQueryValueEx(openKey_, VarName, &type, &data, &size) != registry::ERROR_SUCCESS)
            return;
        // Cut to the reported size first, so that the formatting sees only bytes that belong to
        // the value.
        text = ValueText(type, data.substr(0, static_cast<std::size_t>(size)));
    });
    return text;
}

bool cReadEasyReg::CloseRegistry() {
    // On failure nothing changes: the key still counts as open, and a later call can try again.
    if (registry::RegCloseKey(openKey_) != registry::ERROR_SUCCESS) return false;
    isOpen_ = false;
    openKey_ = 0;
    return true;
}

}  // namespace qv
