/*
 * Answers command texts and schema requests from a shared Script rather than from an engine.
 * ScopedScriptedProvider registers a factory for each of its names, and each session the factory
 * makes holds the same Script, so the texts sent through several connections gather in one list,
 * in the order they ran.
 */
#include "platform/ado/ScriptedSession.h"

#include "platform/ado/Constants.h"
#include "platform/ado/ProviderFailure.h"
#include "platform/ado/SchemaRowset.h"

namespace ado {

ScriptedSession::ScriptedSession(std::shared_ptr<Script> script, ado::ConnectionString settings)
    : script_(std::move(script)), settings_(std::move(settings)) {
    // ConnectionString() writes out settings_ as it stands, so the password entries go before
    // anything can read them.
    settings_.Remove("Password");
    settings_.Remove("PWD");
    settings_.Set("Provider", script_->provider);
}

std::string ScriptedSession::ConnectionString() const { return settings_.ToString(); }

std::vector<Property> ScriptedSession::Properties() const {
    return {Property("Data Source", Variant(settings_.Get("Data Source"))),
            Property("Initial Catalog", Variant(settings_.Get("Initial Catalog")))};
}

RowSet ScriptedSession::Execute(const std::string& text, const std::vector<Variant>&) {
    // Recorded before the lookup, so a text that has no answer and raises is still in the list.
    script_->received.push_back(text);
    auto it = script_->answers.find(text);
    if (it == script_->answers.end())
        RaiseProviderError(adErrCommandFailed, "The scripted server has no answer for: " + text, script_->provider);
    return it->second;
}

RowSet ScriptedSession::CallProcedure(const std::string& name, const std::vector<Variant>& parameters) {
    // A call to "[Get Orders]" is looked up, and recorded, as "Get Orders".
    return Execute(Unquoted(name), parameters);
}

RowSet ScriptedSession::Schema(long schema, const std::vector<Variant>&) {
    // Tested first, so a rowset listed here raises even if the script also holds rows for it.
    if (script_->unsupported.count(schema))
        RaiseProviderError(adErrFeatureNotAvailable, "The scripted server cannot give this rowset.",
                           script_->provider);
    auto it = script_->schemas.find(schema);
    return it == script_->schemas.end() ? EmptySchemaRowSet(schema) : it->second;
}

ScopedScriptedProvider::ScopedScriptedProvider(std::shared_ptr<Script> script, std::vector<std::string> names)
    : names_(std::move(names)) {
    for (const std::string& name : names_)
        ProviderRegistry::Register(name, [script](const OpenRequest& request) {
            return std::unique_ptr<Session>(new ScriptedSession(script, request.settings));
        });
}

ScopedScriptedProvider::~ScopedScriptedProvider() {
    for (const std::string& name : names_) ProviderRegistry::Unregister(name);
}

}  // namespace ado
