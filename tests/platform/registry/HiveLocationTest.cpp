/*
 * Checks how HiveLocation::FromEnvironment picks the folder of the hive files and the Wine prefix
 * from five environment variables. A table row gives the variables and both expected results; the
 * loop sets them, asks once and compares. The two temporary home folders differ in one thing, a
 * .wine folder holding a user.reg, which lets a row tell a found prefix from none.
 */
#include "platform/registry/HiveLocation.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/ScopedEnv.h"
#include "support/TempFolder.h"

using qvtest::ScopedEnv;
using registry::HiveLocation;

TEST(HiveLocation, TheEnvironmentChoosesTheHiveFolderAndTheWinePrefix) {
    qvtest::TempFolder home;
    qvtest::TempFolder homeWithWine;
    std::filesystem::create_directory(homeWithWine.File(".wine"));
    homeWithWine.Write(".wine/user.reg", "WINE REGISTRY Version 2\n");
    struct Case {
        const char* what;
        const char* testFolder;
        const char* testPrefix;
        const char* config;
        const char* winePrefix;
        std::string homeFolder;
        std::string folder;
        std::string prefix;
    };
    // Once the test folder or the test prefix is given, WINEPREFIX no longer counts: the first and
    // last rows set it to /wine and still expect an empty prefix.
    const std::vector<Case> cases = {
        {"test folder, no Wine", "/t/reg", nullptr, "/cfg", "/wine", home.Path(), "/t/reg", ""},
        {"test folder with a test prefix", "/t/reg", "/t/wine", nullptr, "/wine", home.Path(), "/t/reg", "/t/wine"},
        {"XDG config and WINEPREFIX", nullptr, nullptr, "/cfg", "/wine", home.Path(), "/cfg/quorvanta", "/wine"},
        {"a relative XDG config is ignored", nullptr, nullptr, "cfg", nullptr, home.Path(),
         home.Path() + "/.config/quorvanta", ""},
        {"~/.wine when it holds a registry", nullptr, nullptr, nullptr, nullptr, homeWithWine.Path(),
         homeWithWine.Path() + "/.config/quorvanta", homeWithWine.Path() + "/.wine"},
        {"an empty test prefix turns Wine off", nullptr, "", nullptr, "/wine", home.Path(),
         home.Path() + "/.config/quorvanta", ""},
    };
    for (const Case& c : cases) {
        // The guards last one iteration, so the location must be read while they are in scope.
        ScopedEnv a("QUORVANTA_REGISTRY_DIR", c.testFolder);
        ScopedEnv b("QUORVANTA_WINEPREFIX", c.testPrefix);
        ScopedEnv d("XDG_CONFIG_HOME", c.config);
        ScopedEnv e("WINEPREFIX", c.winePrefix);
        ScopedEnv f("HOME", c.homeFolder.c_str());
        const HiveLocation location = HiveLocation::FromEnvironment();
        EXPECT_EQ(location.folder, c.folder) << c.what;
        EXPECT_EQ(location.winePrefix, c.prefix) << c.what;
    }
}
