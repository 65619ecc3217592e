/*
 * Names are checked first, then joined to a path below HKEY_CURRENT_USER, and single values are
 * reached through a key that SettingsKey opens and closes. Failures go two ways: reads turn a
 * refused registry call into the default text or an empty list, while saving and deleting raise an
 * error that carries the path and the registry's code. Text is written with a closing NUL and cut
 * at the first NUL when read.
 */
#include "platform/registry/Settings.h"

#include "platform/registry/Registry.h"
#include "platform/vb/Error.h"

namespace registry {

namespace {

// Without a section the path stops at the application's key, which is how DeleteSetting reaches
// all of its sections at once.
std::string SectionPath(std::string_view app, std::string_view section = {}) {
    std::string path = std::string(ProgramSettingsKey) + "\\" + std::string(app);
    if (!section.empty()) path += "\\" + std::string(section);
    return path;
}

void RequireNames(std::initializer_list<std::string_view> names) {
    for (std::string_view name : names)
        if (name.empty()) vb::Raise(vb::err::InvalidProcedureCall);
}

[[noreturn]] void RaiseRefused(std::string_view what, const std::string& path, long code) {
    vb::Raise(vb::err::InvalidProcedureCall,
              std::string(what) + " HKEY_CURRENT_USER\\" + path + " (registry error " + std::to_string(code) + ")");
}

// A key of the current user's settings, closed when it goes out of scope.
class SettingsKey {
public:
    SettingsKey(const std::string& path, long access, bool create = false)
        : result_(create ? RegCreateKeyEx(HKEY_CURRENT_USER, path, 0, access, &key_)
                         : RegOpenKeyEx(HKEY_CURRENT_USER, path, 0, access, &key_)) {}
    ~SettingsKey() {
        // Only a successful open or create leaves a handle to close.
        if (result_ == ERROR_SUCCESS) RegCloseKey(key_);
    }
    SettingsKey(const SettingsKey&) = delete;
    SettingsKey& operator=(const SettingsKey&) = delete;

    long Result() const { return result_; }
    HKEY Handle() const { return key_; }

private:
    // Must stay declared before result_: members are initialised in this order, and the call that
    // sets result_ writes the handle here. The other way round, the 0 would overwrite the open
    // handle.
    HKEY key_ = 0;
    long result_;
};

bool IsText(long type) { return type == REG_SZ || type == REG_EXPAND_SZ; }

}  // namespace

std::string GetSetting(std::string_view app, std::string_view section, std::string_view key,
                       std::string_view defaultValue) {
    RequireNames({app, section, key});
    SettingsKey settings(SectionPath(app, section), KEY_QUERY_VALUE);
    long type = REG_NONE;
    std::string data;
    // The order matters: the query runs only on an opened key, and the type is looked at only
    // after the query has filled it. A value that is no text counts as missing.
    if (settings.Result() != ERROR_SUCCESS ||
        RegQueryValueEx(settings.Handle(), key, &type, &data, nullptr) != ERROR_SUCCESS || !IsText(type))
        return std::string(defaultValue);
    // Without a NUL, find gives npos and substr keeps the whole data.
    return data.substr(0, data.find('\0'));
}

void SaveSetting(std::string_view app, std::string_view section, std::string_view key, std::string_view setting) {
    RequireNames({app, section, key});
    const std::string path = SectionPath(app, section);
    SettingsKey settings(path, KEY_WRITE, true);
    if (settings.Result() != ERROR_SUCCESS) RaiseRefused("Cannot save the setting in", path, settings.Result());
    std::string data(setting);
    data += '\0';
    if (const long result = RegSetValueEx(settings.Handle(), key, REG_SZ, data); result != ERROR_SUCCESS)
        RaiseRefused("Cannot save the setting in", path, result);
}

void DeleteSetting(std::string_view app, std::string_view section, std::string_view key) {
    RequireNames({app});
    // A key without a section would otherwise be looked for as a value directly in the
    // application's key.
    if (section.empty() && !key.empty()) vb::Raise(vb::err::InvalidProcedureCall);
    const std::string path = SectionPath(app, section);
    long result = ERROR_SUCCESS;
    if (key.empty()) {
        result = RegDeleteTree(HKEY_CURRENT_USER, path);
    } else {
        SettingsKey settings(path, KEY_SET_VALUE);
        result = settings.Result() == ERROR_SUCCESS ? RegDeleteValue(settings.Handle(), key) : settings.Result();
    }
    if (result != ERROR_SUCCESS)
        RaiseRefused("Cannot delete the setting", key.empty() ? path : path + " value " + std::string(key), result);
}

std::vector<std::pair<std::string, std::string>> GetAllSettings(std::string_view app, std::string_view section) {
    RequireNames({app, section});
    std::vector<std::pair<std::string, std::string>> settings;
    SettingsKey key(SectionPath(app, section), KEY_QUERY_VALUE);
    if (key.Result() != ERROR_SUCCESS) return settings;
    std::string name;
    std::string data;
    long type = REG_NONE;
    // The index counts values of every type, so one that is no text is skipped without ending the
    // loop. Any result but success ends it, and what was gathered so far is returned.
    for (long i = 0; RegEnumValue(key.Handle(), i, &name, &type, &data) == ERROR_SUCCESS; ++i)
        if (IsText(type)) settings.emplace_back(name, data.substr(0, data.find('\0')));
    return settings;
}

}  // namespace registry
