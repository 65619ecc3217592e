#include "platform/ado/SqliteDriverSettings.h"

#include <odbcinst.h>

#include <algorithm>
#include <cstdlib>
#include <optional>

#include "platform/ado/ConnectionString.h"
#include "platform/vb/Error.h"
#include "platform/vb/Strings.h"

namespace ado {

namespace {

// The bound where neither the connection string nor its data source says.
constexpr int kDefaultBound = 5000;

// Entry `key` of section `section` of the driver manager's file `file` (odbc.ini, odbcinst.ini);
// empty where it has none.
std::string ProfileEntry(const std::string& section, const char* key, const char* file) {
    if (section.empty()) return {};
    char value[1024] = {};
    const int length = SQLGetPrivateProfileString(section.c_str(), key, "", value, sizeof value, file);
    return length > 0 ? std::string(value, static_cast<size_t>(std::min<int>(length, sizeof value - 1))) : std::string();
}

std::string Unbraced(const std::string& name) {
    if (name.size() >= 2 && name.front() == '{' && name.back() == '}') return name.substr(1, name.size() - 2);
    return name;
}

// Whether driver `driver` (a name of odbcinst.ini, or the path of its library) is SQLite's.
bool IsSqliteDriver(const std::string& driver) {
    const auto mentions = [](const std::string& text) { return vb::LCase(text).find("sqlite") != std::string::npos; };
    return !driver.empty() && (mentions(driver) || mentions(ProfileEntry(driver, "Driver", "odbcinst.ini")));
}

// The Timeout `odbc` asks for, as the driver reads it: its own, else its data source's.
std::string AskedTimeout(const ConnectionString& given) {
    if (given.Has("Timeout")) return given.Get("Timeout");
    return ProfileEntry(given.Get("DSN"), "Timeout", "odbc.ini");
}

std::optional<ConnectionString> Parsed(const std::string& odbc) {
    try {
        return ConnectionString::Parse(odbc);
    } catch (const vb::Error&) {
        return std::nullopt;
    }
}

}  // namespace

bool SqliteDriverSettings::NamedBy(const std::string& odbc) {
    const auto given = Parsed(odbc);
    if (!given) return false;
    const std::string driver = Unbraced(given->Get("Driver"));
    return IsSqliteDriver(driver.empty() ? ProfileEntry(given->Get("DSN"), "Driver", "odbc.ini") : driver);
}

int SqliteDriverSettings::BusyBound(const std::string& odbc) {
    const auto given = Parsed(odbc);
    const std::string timeout = given ? AskedTimeout(*given) : std::string();
    if (timeout.empty()) return kDefaultBound;
    return std::max(0, std::atoi(timeout.c_str()));
}

std::string SqliteDriverSettings::Reported(const std::string& connected, const std::string& odbc) {
    // The driver writes its Timeout as one pair among those it gives, each ended by ";".
    const size_t start = connected.starts_with("Timeout=") ? 0 : connected.find(";Timeout=");
    if (start == std::string::npos) return connected;
    const size_t value = connected.find('=', start) + 1;
    const size_t end = std::min(connected.find(';', value), connected.size());
    const auto given = Parsed(odbc);
    return connected.substr(0, value) + (given ? AskedTimeout(*given) : std::string()) + connected.substr(end);
}

}  // namespace ado
