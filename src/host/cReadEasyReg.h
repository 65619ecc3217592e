#pragma once
// A read-only registry reader: opens a key under any root, lists the names of its sub-keys,
// reads a value as text and closes the key again. One object may open, read and close many keys
// in turn; a key still open when the object goes is closed.
#include <optional>
#include <string>
#include <vector>

#include "platform/registry/Registry.h"

namespace qv {

class cReadEasyReg {
public:
    cReadEasyReg() = default;
    ~cReadEasyReg();
    cReadEasyReg(const cReadEasyReg&) = delete;
    cReadEasyReg& operator=(const cReadEasyReg&) = delete;

    // The names of the open key's sub-keys in the registry's order (an empty list for a key
    // without sub-keys); nothing when no key is open or the listing failed.
    std::optional<std::vector<std::string>> GetAllSubDirectories();

    // The value `VarName` of the open key as text ("" reads the key's default value): a string
    // without its NUL, binary and DWORD data as hexadecimal pairs each followed by a blank, a
    // multi-string with all its NULs; "" when no key is open or the value is missing, "Access
    // Denied" or "RegQueryValueEx Returned : (<code>)" when the registry refuses.
    std::string GetValue(const std::string& VarName);

    // Opens the key `SbDr` under the root `RtHKey` for reading, closing any key open before.
    // False, with no key open, when it cannot be opened.
    bool OpenRegistry(registry::HKEY RtHKey, const std::string& SbDr);

    // Closes the open key; True when it was closed.
    bool CloseRegistry();

    registry::HKEY RegistryRootKey() const { return rootKey_; }
    const std::string& SubDirectory() const { return subDirectory_; }
    bool IsOpen() const { return isOpen_; }

private:
    registry::HKEY rootKey_ = 0;
    std::string subDirectory_;
    registry::HKEY openKey_ = 0;
    bool isOpen_ = false;
};

}  // namespace qv
