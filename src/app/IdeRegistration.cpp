/*
 * Makes sure the class key of the Data Environment designer exists and has a default value, giving
 * up silently when the key cannot be opened.
 */
#include "app/IdeRegistration.h"

#include <string>

#include "platform/registry/Registry.h"
#include "platform/vbide/DesignerClasses.h"

namespace app::IdeRegistration {

void DesignerClassesRegister() {
    registry::HKEY key = 0;
    std::string subKey = std::string("CLSID\\") + vbide::DataEnvironmentClassId;
    if (registry::RegCreateKeyEx(registry::HKEY_CLASSES_ROOT, subKey, 0, registry::KEY_ALL_ACCESS,
                                 &key) != registry::ERROR_SUCCESS)
        return;
    long type = 0;
    // The empty name means the key's default value; the null buffers ask only whether it exists.
    // REG_SZ data includes its closing null character.
    if (registry::RegQueryValueEx(key, "", &type, nullptr, nullptr) != registry::ERROR_SUCCESS)
        registry::RegSetValueEx(key, "", registry::REG_SZ,
                                std::string(vbide::DataEnvironmentClassName) + '\0');
    registry::RegCloseKey(key);
}

}  // namespace app::IdeRegistration
