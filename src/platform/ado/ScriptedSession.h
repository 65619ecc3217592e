#pragma once
// A provider with no engine behind it: it answers the command texts and schema rowsets it was
// given, word for word, and fails on any other. It stands in for servers that have no engine here
// ("SQLOLEDB") so that what the program sends them, and does with the answers, can be tested.
#include <map>
#include <set>
#include <memory>
#include <string>
#include <vector>

#include "platform/ado/ProviderRegistry.h"
#include "platform/ado/Session.h"

namespace ado {

struct Script {
    std::string provider = "SQLOLEDB.1";             // the name the open connection reports
    std::map<std::string, RowSet> answers;           // command text -> its result
    std::map<long, RowSet> schemas;                  // schema rowset -> its rows
    std::set<long> unsupported;                      // schema rowsets it cannot give (3251)
    std::vector<std::string> received;               // every command text run, in order
};

class ScriptedSession : public Session {
public:
    ScriptedSession(std::shared_ptr<Script> script, ado::ConnectionString settings);

    std::string Provider() const override { return script_->provider; }
    std::string ConnectionString() const override;
    // The server's database named by "Initial Catalog", as SQL Server reports it.
    std::string DefaultDatabase() const override { return settings_.Get("Initial Catalog"); }
    std::vector<Property> Properties() const override;
    RowSet Execute(const std::string& text, const std::vector<Variant>& parameters) override;
    RowSet CallProcedure(const std::string& name, const std::vector<Variant>& parameters) override;
    RowSet Schema(long schema, const std::vector<Variant>& restrictions) override;
    std::string QuoteName(const std::string& name) const override { return "[" + name + "]"; }
    void Close() override {}

private:
    std::shared_ptr<Script> script_;
    ado::ConnectionString settings_;
};

// Installs the scripted provider under `names` for the lifetime of the object, and takes it
// away again (a name it replaced is then not available, as it was before).
class ScopedScriptedProvider {
public:
    ScopedScriptedProvider(std::shared_ptr<Script> script, std::vector<std::string> names = {"SQLOLEDB"});
    ~ScopedScriptedProvider();
    ScopedScriptedProvider(const ScopedScriptedProvider&) = delete;
    ScopedScriptedProvider& operator=(const ScopedScriptedProvider&) = delete;

private:
    std::vector<std::string> names_;
};

}  // namespace ado
