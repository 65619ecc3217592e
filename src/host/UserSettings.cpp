/*
 * Reads and writes preferences under the application title. The overloads taking a Setting supply
 * section and default, then pass on to the text ones. SettingsLoad copies three values into
 * basWizard, so a later Write shows there only after another load.
 */
#include "host/UserSettings.h"

#include "host/basWizard.h"
#include "platform/registry/Settings.h"
#include "platform/vb/Conversion.h"

namespace qv::UserSettings {

std::string Read(const std::string& section, const std::string& key,
                 const std::string& defaultValue) {
    return registry::GetSetting(AppTitle, section, key, defaultValue);
}

void Write(const std::string& section, const std::string& key, const std::string& value) {
    registry::SaveSetting(AppTitle, section, key, value);
}

std::string Read(const Setting& setting) {
    return Read(SettingsSection, setting.key, setting.defaultValue);
}

void Write(const Setting& setting, const std::string& value) {
    Write(SettingsSection, setting.key, value);
}

void SettingsLoad() {
    basWizard::SettingUser = Read(User);
    basWizard::SettingCompany = Read(Company);
    // Val reads a leading number: "-1" gives True, "0" or a word gives False.
    basWizard::SettingShowTitles = vb::Val(Read(ShowTitles)) != 0;
}

}  // namespace qv::UserSettings
