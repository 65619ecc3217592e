#pragma once
// Shared by the data-source tests: a settings database of the test's own, a registry of its own,
// a manual clock, the error reports collected (answered with `reportAnswer`, Continue unless a
// test says otherwise), and scripted prompts that fail the
// test on any question it did not expect.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "host/basMain.h"
#include "naming/basNaming.h"
#include "platform/registry/Registry.h"
#include "platform/ui/ScriptedPrompts.h"
#include "platform/vb/Clock.h"
#include "platform/vb/ErrorTrap.h"
#include "support/TempFolder.h"

namespace qvtest {

class DataSourceFixture : public ::testing::Test {
protected:
    DataSourceFixture()
        : previousPath_(qv::basMain::DatabasePath),
          previousRegistry_(registry::SetCurrent(&registry_)),
          previousClock_(vb::SetClock(&clock)) {
        qv::basMain::DatabasePath = folder.File("Quorvanta.mdb");
    }
    ~DataSourceFixture() override {
        vb::SetClock(previousClock_);
        registry::SetCurrent(previousRegistry_);
        qv::basMain::DatabasePath = previousPath_;
    }

    // The value `name` of HKEY_CURRENT_USER\`key` set to `text` as a string (its NUL added).
    void RegistryString(registry::HKEY root, const std::string& key, const std::string& name,
                        const std::string& text) {
        registry::HKEY handle = 0;
        ASSERT_EQ(registry::RegCreateKeyEx(root, key, 0, registry::KEY_ALL_ACCESS, &handle), 0);
        registry::RegSetValueEx(handle, name, registry::REG_SZ, text + '\0');
        registry::RegCloseKey(handle);
    }

    TempFolder folder;
    TempFolder hive;
    vb::ManualClock clock;
    std::vector<vb::ErrorReport> reports;
    bool reportAnswer = true;
    ui::ScriptedPrompts prompts{[](const std::string& failure) { ADD_FAILURE() << failure; }};

private:
    std::string previousPath_;
    registry::Registry registry_{registry::HiveLocation{hive.Path(), ""}};
    registry::Registry* previousRegistry_;
    vb::Clock* previousClock_;
    vb::ScopedErrorReporter reporter_{[this](const vb::ErrorReport& report) {
        reports.push_back(report);
        return reportAnswer;
    }};
    ui::ScopedPrompts scopedPrompts_{prompts};
};

// The same, with the settings database's default naming convention in use (records derive their
// code names from it, and the system-object marks live in it).
class NamingFixture : public DataSourceFixture {
protected:
    NamingFixture() : previousNaming_(qv::basNaming::NamingRelease()) {
        qv::basNaming::NamingLoadDefault();
    }
    ~NamingFixture() override { qv::basNaming::NamingUse(std::move(previousNaming_)); }

private:
    std::unique_ptr<qv::clsNaming> previousNaming_;
};

}  // namespace qvtest
