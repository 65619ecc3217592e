#pragma once
// What the machine knows about registered type libraries. The IDE asks it when a reference is
// added by GUID or by file and when it checks whether a reference is broken; a tool that needs a
// library its code names (ADODB, DAO) asks for it by that name. The host fills it from the
// registry; the default knows none.
#include <optional>
#include <string>
#include <vector>

namespace vbide {

struct TypeLibInfo {
    std::string guid;  // in braces
    int major = 0;
    int minor = 0;
    std::string name;         // the library's own name (ADODB, DAO ...)
    std::string description;  // its help string
    std::string fullPath;
};

class TypeLibCatalog {
public:
    virtual ~TypeLibCatalog() = default;
    virtual std::optional<TypeLibInfo> ByGuid(const std::string& /*guid*/, int /*major*/, int /*minor*/) const {
        return std::nullopt;
    }
    virtual std::optional<TypeLibInfo> ByPath(const std::string& /*fullPath*/) const { return std::nullopt; }
    // The newest registered version of the libraries named `name` (any letter case).
    virtual std::optional<TypeLibInfo> ByName(const std::string& /*name*/) const { return std::nullopt; }
    // The names of the classes the library `guid` registers ("Recordset" of ADODB).
    virtual std::vector<std::string> ClassNames(const std::string& /*guid*/) const { return {}; }
};

}  // namespace vbide
