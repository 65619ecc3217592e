/*
 * Chooses the hive folder and the Wine prefix by trying environment variables in turn, with the
 * home folder as the fallback. A variable set to nothing counts as unset wherever Set tests it.
 */
#include "platform/registry/HiveLocation.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

#include "platform/registry/FileStamp.h"

namespace registry {

namespace {

const char* Env(const char* name) { return std::getenv(name); }

bool Set(const char* value) { return value && *value; }

std::string HomeFolder() {
    if (const char* home = Env("HOME"); Set(home)) return home;
    if (const passwd* user = ::getpwuid(::getuid()); user && user->pw_dir) return user->pw_dir;
    return "/tmp";
}

std::string DefaultWinePrefix() {
    if (const char* prefix = Env("WINEPREFIX"); Set(prefix)) return prefix;
    const std::string prefix = HomeFolder() + "/.wine";
    if (FileStamp::Of(prefix + "/user.reg").exists || FileStamp::Of(prefix + "/system.reg").exists) return prefix;
    return {};
}

}  // namespace

HiveLocation HiveLocation::FromEnvironment() {
    HiveLocation location;
    const char* testFolder = Env("QUORVANTA_REGISTRY_DIR");
    if (Set(testFolder))
        location.folder = testFolder;
    else if (const char* config = Env("XDG_CONFIG_HOME"); Set(config) && config[0] == '/')
        location.folder = std::string(config) + "/quorvanta";
    else
        location.folder = HomeFolder() + "/.config/quorvanta";

    // Only presence is tested here, so an empty value still ends the search and leaves no Wine
    // prefix. The default prefix is not looked for either while the test folder is in use.
    if (const char* wine = Env("QUORVANTA_WINEPREFIX"))
        location.winePrefix = wine;
    else if (!Set(testFolder))
        location.winePrefix = DefaultWinePrefix();
    return location;
}

}  // namespace registry
