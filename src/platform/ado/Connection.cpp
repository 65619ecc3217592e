/*
 * Holds at most one provider session and routes commands, transactions and schema requests to it.
 * Having a session is what being open means: Open creates it through the factory registered for
 * the provider, and Close gives it up. Requests first fetch the session with ActiveSession, which
 * raises when closed, and then run inside Guarded, which clears Errors and records a failure
 * before passing it on. Rows come back as a RowSet that is moved into a recordset sharing
 * ownership of the connection.
 */
#include "platform/ado/Connection.h"

#include "platform/ado/ConnectionString.h"
#include "platform/ado/Constants.h"
#include "platform/ado/ObjectName.h"
#include "platform/ado/ProviderFailure.h"
#include "platform/ado/ProviderRegistry.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/SchemaRowset.h"

namespace ado {

namespace {

constexpr const char* kConnectionSource = "ADODB.Connection";

[[noreturn]] void RaiseOpen() {
    vb::Raise(adErrObjectOpen, "Operation is not allowed when the object is open.", kConnectionSource);
}

[[noreturn]] void RaiseProviderMissing(const std::string& name) {
    RaiseProviderError(adErrProviderNotFound,
                       "Provider cannot be found. It may not be properly installed. (Provider \"" +
                           name + "\" is not available.)",
                       kConnectionSource);
}

}  // namespace

// The constructor is private, so connections are made here and are owned by a shared_ptr from the
// start. Execute and OpenSchema depend on that, because shared_from_this throws on an object no
// shared_ptr owns.
std::shared_ptr<Connection> Connection::Create() {
    return std::shared_ptr<Connection>(new Connection());
}

Connection::~Connection() { Close(); }

std::string Connection::ConnectionString() const {
    if (session_) return session_->ConnectionString();
    return connectionString_;
}

void Connection::SetConnectionString(const std::string& text) {
    if (session_) RaiseOpen();
    connectionString_ = text;
}

std::string Connection::Provider() const {
    // An open session answers for itself, so the name can differ from the one that was asked for.
    if (session_) return session_->Provider();
    try {
        std::string named = ConnectionString::Parse(connectionString_).Get("Provider");
        if (!named.empty()) return named;
    } catch (const vb::Error&) {
        // A malformed string names no provider; Open reports it.
    }
    return provider_.empty() ? kOdbcProvider : provider_;
}

void Connection::SetProvider(const std::string& name) {
    if (session_) RaiseOpen();
    provider_ = name;
}

std::string Connection::DefaultDatabase() const {
    return session_ ? session_->DefaultDatabase() : std::string();
}

long Connection::State() const { return session_ ? adStateOpen : adStateClosed; }

Items<Property>& Connection::Properties() {
    // The same collection is emptied and refilled on each call, so a reference kept from an
    // earlier call shows the new contents.
    properties_.Clear();
    if (session_) {
        for (Property& property : session_->Properties())
            properties_.Append(std::make_shared<Property>(property));
        return properties_;
    }
    try {
        // The parsed string must outlive the loop: a range-for keeps only Items()' result alive.
        const ado::ConnectionString parsed = ado::ConnectionString::Parse(connectionString_);
        for (const auto& [key, value] : parsed.Items())
            properties_.Append(std::make_shared<Property>(key, Variant(value)));
    } catch (const vb::Error&) {
        // A malformed string has no properties to show.
    }
    return properties_;
}

// Rethrows the exception being handled in order to sort it by type, so it may be called only from
// within a catch block; with no exception in flight, the bare throw would end the program. A
// ProviderFailure brings a whole list of errors, while a plain vb::Error becomes a single entry.
// The caller's own exception is not consumed, and Guarded raises it again afterwards.
void Connection::RecordFailure() {
    try {
        throw;
    } catch (const ProviderFailure& failure) {
        for (const ado::Error& error : failure.Errors()) errors_.Add(error);
    } catch (const vb::Error& error) {
        ado::Error entry;
        entry.Number = error.Number();
        entry.Description = error.Description();
        entry.Source = error.Source().empty() ? kConnectionSource : error.Source();
        errors_.Add(entry);
    } catch (...) {
        // Anything else is not the provider's message; it travels on unchanged.
    }
}

void Connection::Open(const std::string& connectionString, const std::string& user,
                      const std::string& password, long) {
    if (session_) RaiseOpen();
    // Stored before the attempt, so a string passed to a failed Open remains set and a later Open
    // without arguments uses it again.
    if (!connectionString.empty()) connectionString_ = connectionString;
    Guarded([&] {
        OpenRequest request;
        request.settings = ConnectionString::Parse(connectionString_);
        // An argument beats the connection string, and the string is searched under its
        // alternative key names in the order listed.
        request.user = user.empty() ? request.settings.GetAny({"User ID", "UID", "User"}) : user;
        request.password = password.empty() ? request.settings.GetAny({"Password", "PWD"}) : password;
        std::string provider = request.settings.Get("Provider");
        // The provider named in the string wins over the one given to SetProvider, and
        // kOdbcProvider is the last resort. Provider() follows the same order while closed.
        if (provider.empty()) provider = provider_.empty() ? kOdbcProvider : provider_;
        const SessionFactory* factory = ProviderRegistry::Find(provider);
        if (!factory) RaiseProviderMissing(provider);
        // Assigned only once the factory has returned, so an exception anywhere above leaves the
        // connection closed.
        session_ = (*factory)(request);
    });
}

void Connection::Close() {
    if (!session_) return;
    // The session is taken out of the member first, so State already reports closed while the
    // provider shuts down, and stays so even if its Close raises. A second Close then finds
    // nothing to do.
    std::unique_ptr<Session> session = std::move(session_);
    session->Close();
}

Session& Connection::ActiveSession() {
    if (!session_)
        vb::Raise(adErrInvalidConnection,
                  "The connection cannot be used to perform this operation. It is either closed or "
                  "invalid in this context.",
                  kConnectionSource);
    return *session_;
}

std::string Connection::TableQuery(const std::string& name) {
    return TableQuery(ObjectName::Resolve(ActiveSession(), name));
}

std::string Connection::TableQuery(const ObjectName& table) {
    return "SELECT * FROM " + table.Quoted(ActiveSession());
}

void Connection::BeginTrans() {
    // Fetched outside Guarded, so calling this on a closed connection raises without clearing
    // Errors.
    Session& session = ActiveSession();
    Guarded([&] { session.BeginTrans(); });
}

void Connection::CommitTrans() {
    Session& session = ActiveSession();
    Guarded([&] { session.CommitTrans(); });
}

void Connection::RollbackTrans() {
    Session& session = ActiveSession();
    Guarded([&] { session.RollbackTrans(); });
}

std::shared_ptr<Recordset> Connection::Execute(const std::string& commandText,
                                               long* recordsAffected, long options) {
    Session& session = ActiveSession();
    // If `options` holds only adExecuteNoRecords, the kind becomes 0, matches neither branch below
    // and runs as text.
    long kind = options == -1 ? adCmdText : options & ~adExecuteNoRecords;
    RowSet rows = Guarded([&] {
        // The rows are read as the forward-only recordset moves to them.
        if (kind == adCmdTable || kind == adCmdTableDirect) return session.Read(TableQuery(commandText), {});
        if (kind == adCmdStoredProc) return session.CallProcedure(commandText, {});
        // No values can be passed through this method, so the text is checked against a count of
        // zero before it runs.
        RequireTextParameterValues(session, commandText, 0, "ADODB.Connection");
        return session.Read(commandText, {});
    });
    // Read before the rows are moved into the recordset below.
    if (recordsAffected) *recordsAffected = rows.recordsAffected;
    auto recordset = Recordset::Create();
    // The default -1 has every bit set, adExecuteNoRecords included, so it must be ruled out
    // before the flag is tested; otherwise a plain Execute would never return rows.
    if (rows.HasRecords() && !(options != -1 && (options & adExecuteNoRecords)))
        recordset->OpenRows(std::move(rows), shared_from_this(), commandText, adOpenForwardOnly,
                            adLockReadOnly);
    return recordset;
}

std::shared_ptr<Recordset> Connection::OpenSchema(long schema, const std::vector<Variant>& restrictions) {
    Session& session = ActiveSession();
    RowSet rows = Guarded([&] {
        // Called only for its effect, ahead of the provider, so that a schema number it rejects is
        // never sent on.
        LayoutOf(schema);
        RowSet result = session.Schema(schema, restrictions);
        // The restrictions go to the session and are applied again to the rows it returns, with
        // names compared by the session's own rule on case.
        FilterSchemaRows(schema, result, restrictions, session.NamesIgnoreCase());
        return result;
    });
    auto recordset = Recordset::Create();
    recordset->OpenRows(std::move(rows), shared_from_this(), {}, adOpenStatic, adLockReadOnly);
    return recordset;
}

}  // namespace ado
