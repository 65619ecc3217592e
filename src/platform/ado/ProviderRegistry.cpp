/*
 * Maps provider names to the factories that open their sessions, in one process-wide table that
 * Register, Unregister and Find share. Keys are lower case, which makes lookups ignore case, while
 * each entry keeps the name as it was registered.
 */
#include "platform/ado/ProviderRegistry.h"

#include <cctype>
#include <map>

#include "platform/ado/JetSession.h"
#include "platform/ado/OdbcSession.h"
#include "platform/ado/SqliteSession.h"

namespace ado {

namespace {

std::string LowerCase(std::string name) {
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return name;
}

// "msdasql.1" -> "msdasql"; a name without a numeric suffix stays as it is.
std::string WithoutVersion(const std::string& key) {
    size_t dot = key.rfind('.');
    // Only an all-digit suffix after the last dot is dropped: "name.1x" and "name." stay whole.
    if (dot == std::string::npos || dot + 1 == key.size()) return key;
    for (size_t i = dot + 1; i < key.size(); ++i)
        if (!std::isdigit(static_cast<unsigned char>(key[i]))) return key;
    return key.substr(0, dot);
}

struct Provider {
    std::string name;  // as registered
    SessionFactory factory;
};

std::map<std::string, Provider>& Providers() {
    // Filled on first use, so a Register call made during static initialization already finds the
    // built-in providers and can replace one.
    static std::map<std::string, Provider> providers = [] {
        std::map<std::string, Provider> builtIn;
        builtIn[LowerCase(kSqliteProvider)] = {kSqliteProvider, [](const OpenRequest& request) {
            return std::unique_ptr<Session>(SqliteSession::Open(request));
        }};
        builtIn[LowerCase(kOdbcProvider)] = {kOdbcProvider, [](const OpenRequest& request) {
            return std::unique_ptr<Session>(OdbcSession::Open(request));
        }};
        for (const char* jet : {kJet40Provider, kJet351Provider}) {
            std::string name = jet;
            // The name is captured by value, since the factory outlives this loop; it tells
            // JetSession which of the two providers was asked for.
            builtIn[LowerCase(name)] = {name, [name](const OpenRequest& request) {
                return std::unique_ptr<Session>(JetSession::Open(name, request));
            }};
        }
        return builtIn;
    }();
    return providers;
}

}  // namespace

void ProviderRegistry::Register(const std::string& name, SessionFactory factory) {
    Providers()[LowerCase(name)] = {name, std::move(factory)};
}

// The suffix is not dropped here: "MSDASQL.1" does not remove "MSDASQL".
void ProviderRegistry::Unregister(const std::string& name) { Providers().erase(LowerCase(name)); }

const SessionFactory* ProviderRegistry::Find(const std::string& name) {
    auto& providers = Providers();
    std::string key = LowerCase(name);
    auto it = providers.find(key);
    // The full key is tried first, so a provider registered with a numeric suffix is found ahead
    // of the one without.
    if (it == providers.end()) it = providers.find(WithoutVersion(key));
    // The pointer leads into the table: it stays valid while other providers are added, but not
    // once this one is unregistered.
    return it == providers.end() ? nullptr : &it->second.factory;
}

std::vector<std::string> ProviderRegistry::Names() {
    std::vector<std::string> names;
    // The map's order is that of the lower-case keys, so case does not affect the sorting.
    for (const auto& [key, provider] : Providers()) names.push_back(provider.name);
    return names;
}

}  // namespace ado
