#pragma once
// The providers a connection string can name. The built-in ones are the SQLite provider
// ("Quorvanta.SQLite"), ODBC ("MSDASQL") and the Jet providers; tests and the program add
// others (a scripted stand-in for a server that has no engine here).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ado/ConnectionString.h"
#include "platform/ado/Session.h"

namespace ado {

// The name of the SQLite provider of our own.
inline constexpr const char* kSqliteProvider = "Quorvanta.SQLite";
inline constexpr const char* kOdbcProvider = "MSDASQL";

struct OpenRequest {
    ConnectionString settings;  // the connection string as written, parsed
    std::string user;
    std::string password;
};

using SessionFactory = std::function<std::unique_ptr<Session>(const OpenRequest&)>;

class ProviderRegistry {
public:
    // Adds or replaces the provider `name`. A name is found without regard to case, and with or
    // without a version suffix (".1").
    static void Register(const std::string& name, SessionFactory factory);
    static void Unregister(const std::string& name);
    // The factory for `name`, or nullptr when no such provider is installed.
    static const SessionFactory* Find(const std::string& name);
    // The names of the providers installed, as registered, in alphabetical order.
    static std::vector<std::string> Names();
};

}  // namespace ado
