#pragma once
// The add-in's per-user preferences: short texts in VB's settings store under the application
// title "Quorvanta", addressed by section and key. A read names a default, returned when the key
// does not exist (a stored empty text comes back as it is); a write creates what it needs.
// Nothing is ever deleted.
#include <string>

namespace qv::UserSettings {

inline constexpr const char* AppTitle = "Quorvanta";
inline constexpr const char* SettingsSection = "Settings";

// A key of section "Settings" with its default.
struct Setting {
    const char* key;
    const char* defaultValue;
};

inline constexpr Setting User{"User", "[USER - See setup]"};
inline constexpr Setting Company{"Company", "[COMPANY - See setup]"};
inline constexpr Setting ShowTitles{"ShowTitles", "0"};
inline constexpr Setting ShowWindow{"ShowWindow", "-1"};
inline constexpr Setting TabSelected{"TabSelected", "1"};
inline constexpr Setting WizardTemplate{"WizardTemplate", "frmWizardBlue"};
inline constexpr Setting Connection{"Connection", "1"};
inline constexpr Setting ConnectionVar{"ConnectionVar", "gsConnection$"};
inline constexpr Setting ConnectionObj{"ConnectionObj", "goConnection"};
inline constexpr Setting Database{"Database", "1"};
inline constexpr Setting DatabaseVar{"DatabaseVar", "gsDatabase$"};
inline constexpr Setting DatabaseObj{"DatabaseObj", "goDatabase"};
inline constexpr Setting FieldMethod{"FieldMethod", "0"};
inline constexpr Setting LoopType{"LoopType", "1"};

// The key of a dialog's own section (named after its form): "Yes" or "No".
inline constexpr Setting ShowIntroduction{"ShowIntroduction", "Yes"};

std::string Read(const std::string& section, const std::string& key,
                 const std::string& defaultValue);
void Write(const std::string& section, const std::string& key, const std::string& value);

// A key of section "Settings", with its own default.
std::string Read(const Setting& setting);
void Write(const Setting& setting, const std::string& value);

// Reads "User", "Company" and "ShowTitles" into basWizard's SettingUser, SettingCompany and
// SettingShowTitles (True when the number the stored text begins with is not 0). What
// Connect.SettingsLoad does at start-up and after the setup dialog saved.
void SettingsLoad();

}  // namespace qv::UserSettings
