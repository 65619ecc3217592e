#pragma once
// Where the hive lives.
//
//   folder      the hive files HKEY_CURRENT_USER.reg, HKEY_LOCAL_MACHINE.reg and
//               HKEY_CLASSES_ROOT.reg: $QUORVANTA_REGISTRY_DIR when set (tests), else
//               $XDG_CONFIG_HOME/quorvanta, else ~/.config/quorvanta
//   winePrefix  a Wine prefix whose user.reg and system.reg are read, read-only, under the hive,
//               so that a VB6 IDE run under Wine shares its recent files and registered
//               libraries: $QUORVANTA_WINEPREFIX when set (set and empty: none); else, unless
//               $QUORVANTA_REGISTRY_DIR is set, $WINEPREFIX, else ~/.wine when it holds a
//               registry; "" for none
#include <string>

namespace registry {

struct HiveLocation {
    std::string folder;
    std::string winePrefix;

    static HiveLocation FromEnvironment();
};

}  // namespace registry
