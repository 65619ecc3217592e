/*
 * Fills the map in two passes, first the key names and then one registry open for each name in
 * braces. A key is read in its own trap call, so a failure there is reported and the loop goes on
 * unless it was cancelled.
 */
#include "projecttools/VBLibraryMap.h"

#include <optional>
#include <vector>

#include "host/cReadEasyReg.h"
#include "platform/vb/Error.h"
#include "platform/vb/ErrorTrap.h"

namespace qv::VBLibraryMap {

void Read(const std::string& baseKey, const std::string& objectName, std::map<std::string, std::string>& map) {
    vb::ErrorTrap trap(objectName, "ReadVBMapping");
    cReadEasyReg reader;
    std::vector<std::string> names;
    trap([&] {
        if (!reader.OpenRegistry(registry::HKEY_LOCAL_MACHINE, baseKey)) return;
        std::optional<std::vector<std::string>> listed = reader.GetAllSubDirectories();
        if (!listed) vb::Raise(vb::err::TypeMismatch);
        names = std::move(*listed);
    });
    for (const std::string& name : names) {
        if (trap.Cancelled()) return;
        if (!name.starts_with("{")) continue;
        trap([&] {
            cReadEasyReg library;
            // The two parts are joined without a separator, so baseKey must end in a backslash.
            if (!library.OpenRegistry(registry::HKEY_LOCAL_MACHINE, baseKey + name)) return;
            map[library.GetValue("")] = name;
            library.CloseRegistry();
        });
    }
}

}  // namespace qv::VBLibraryMap
