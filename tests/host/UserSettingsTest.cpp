/*
 * Checks how settings are read, written and loaded, against a registry store that starts empty.
 * Read and Write work on single entries, in the "Settings" section or in one named by the caller,
 * while SettingsLoad copies entries into globals of basWizard. The tests therefore write first,
 * load next and then look at the globals, or look into the store directly.
 */
#include "host/UserSettings.h"

#include <gtest/gtest.h>

#include <optional>

#include "host/basWizard.h"
#include "platform/registry/Registry.h"
#include "platform/registry/Settings.h"
#include "support/TempFolder.h"

namespace wz = qv::basWizard;
namespace settings = qv::UserSettings;

namespace {

// An empty settings store of the test's own.
class UserSettingsTest : public ::testing::Test {
protected:
    UserSettingsTest() : previous_(registry::SetCurrent(&registry_)) {
        // These are globals, so values from an earlier test are cleared and what a test sees comes
        // from its own SettingsLoad.
        wz::SettingUser.clear();
        wz::SettingCompany.clear();
        wz::SettingShowTitles = false;
    }
    ~UserSettingsTest() override { registry::SetCurrent(previous_); }

    // The default "(none)" tells an absent entry from one stored as empty text.
    static std::string Stored(const char* section, const char* key) {
        return registry::GetSetting("Quorvanta", section, key, "(none)");
    }

    // The order of these members matters: the folder must exist before the registry over it, and
    // the registry before previous_, whose initializer makes it current.
    qvtest::TempFolder folder;
    registry::Registry registry_{registry::HiveLocation{folder.Path(), ""}};
    registry::Registry* previous_;
};

}  // namespace

TEST_F(UserSettingsTest, AnEmptyStoreGivesTheDefaults) {
    settings::SettingsLoad();
    EXPECT_EQ(wz::SettingUser, "[USER - See setup]");
    EXPECT_EQ(wz::SettingCompany, "[COMPANY - See setup]");
    EXPECT_FALSE(wz::SettingShowTitles);
    struct Case { settings::Setting setting; const char* value; };
    for (const Case& c : std::vector<Case>{
             {settings::ShowWindow, "-1"}, {settings::TabSelected, "1"},
             {settings::WizardTemplate, "frmWizardBlue"}, {settings::ConnectionVar, "gsConnection$"},
             {settings::ConnectionObj, "goConnection"}, {settings::DatabaseVar, "gsDatabase$"},
             {settings::DatabaseObj, "goDatabase"}, {settings::FieldMethod, "0"},
             {settings::LoopType, "1"}}) {
        EXPECT_EQ(settings::Read(c.setting), c.value) << c.setting.key;
    }
    EXPECT_EQ(settings::Read("frmCodeWizardADO", settings::ShowIntroduction.key,
                             settings::ShowIntroduction.defaultValue),
              "Yes");
    EXPECT_EQ(Stored("Settings", "User"), "(none)");  // reading writes nothing
}

TEST_F(UserSettingsTest, WritesGoToTheAddInsSectionAndAnEmptyTextStays) {
    settings::Write(settings::User, "");
    settings::Write(settings::Company, "Acme");
    settings::Write("frmStringWizard", "ShowIntroduction", "No");
    EXPECT_EQ(Stored("Settings", "User"), "");
    EXPECT_EQ(Stored("Settings", "Company"), "Acme");
    EXPECT_EQ(Stored("frmStringWizard", "ShowIntroduction"), "No");
    settings::SettingsLoad();
    // A stored empty text counts as set, so the default "[USER - See setup]" does not come back.
    EXPECT_EQ(wz::SettingUser, "");
    EXPECT_EQ(wz::SettingCompany, "Acme");
}

TEST_F(UserSettingsTest, ShowTitlesIsTrueWhenTheLeadingNumberIsNotZero) {
    struct Case { const char* stored; bool showTitles; };
    // A space before the number and text after it are passed over, so " 1" and "1abc" count as 1.
    // A text that does not start with a number counts as 0, and that includes "True".
    for (const Case& c : std::vector<Case>{
             {"1", true}, {"2", true}, {"-1", true}, {"1abc", true}, {" 1", true},
             {"0", false}, {"", false}, {"yes", false}, {"True", false}}) {
        settings::Write(settings::ShowTitles, c.stored);
        settings::SettingsLoad();
        EXPECT_EQ(wz::SettingShowTitles, c.showTitles) << '"' << c.stored << '"';
    }
}
