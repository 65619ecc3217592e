#pragma once
// VB's settings store for programs: text values kept at
// HKEY_CURRENT_USER\Software\VB and VBA Program Settings\<app>\<section>, one value per key.
// As in VB, an empty application, section or key name is error 5, and deleting a section or key
// that does not exist is error 5. Text is ANSI.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace registry {

inline constexpr const char* ProgramSettingsKey = "Software\\VB and VBA Program Settings";

// The stored text of the setting, or `defaultValue` when it does not exist (a stored empty text
// is returned as it is).
std::string GetSetting(std::string_view app, std::string_view section, std::string_view key,
                       std::string_view defaultValue = {});
// Stores the text, creating the section and the key when needed.
void SaveSetting(std::string_view app, std::string_view section, std::string_view key, std::string_view setting);
// Deletes the key; without a key the whole section; without a section every setting of `app`.
void DeleteSetting(std::string_view app, std::string_view section = {}, std::string_view key = {});
// Every key of the section with its text, in the order they were first saved; empty when the
// section does not exist.
std::vector<std::pair<std::string, std::string>> GetAllSettings(std::string_view app, std::string_view section);

}  // namespace registry
