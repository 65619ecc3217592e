#pragma once
// ADODB.Connection: opens a provider named by a connection string, runs commands, answers schema
// rowsets, and keeps the provider's messages about the last failure in Errors.
#include <memory>
#include <string>
#include <vector>

#include "platform/ado/Errors.h"
#include "platform/ado/Items.h"
#include "platform/ado/Property.h"
#include "platform/ado/Session.h"
#include "platform/ado/Variant.h"

namespace ado {

class ObjectName;

class Recordset;

class Connection : public std::enable_shared_from_this<Connection> {
public:
    static std::shared_ptr<Connection> Create();
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // The string the connection was given while closed; once open, the one the provider reports
    // (secrets left out unless "Persist Security Info=True" was given).
    std::string ConnectionString() const;
    void SetConnectionString(const std::string& text);  // 3705 while open
    // While closed: the "Provider" of the connection string, else the one set, else "MSDASQL".
    // Once open: the provider's own name ("MSDASQL.1", "Microsoft.Jet.OLEDB.4.0").
    std::string Provider() const;
    void SetProvider(const std::string& name);  // 3705 while open
    std::string DefaultDatabase() const;
    long State() const;

    // Open: the provider's dynamic properties ("Data Source" ...). Closed: the keys of the
    // connection string.
    Items<Property>& Properties();
    ado::Errors& Errors() { return errors_; }

    // Opens the connection; empty arguments keep what was set before. Raises the provider's
    // first error and lists them all in Errors; a failed Open leaves the connection closed.
    void Open(const std::string& connectionString = {}, const std::string& user = {},
              const std::string& password = {}, long options = -1);
    void Close();

    // Runs a command text (adCmdText), a table name (adCmdTable) or a stored procedure
    // (adCmdStoredProc). Returns a recordset, closed when the command gave no records.
    std::shared_ptr<Recordset> Execute(const std::string& commandText, long* recordsAffected = nullptr,
                                       long options = -1);
    // A transaction on the open connection: the changes after BeginTrans are kept by CommitTrans
    // and undone by RollbackTrans.
    void BeginTrans();
    void CommitTrans();
    void RollbackTrans();
    // A schema rowset (adSchemaTables ...) restricted by `restrictions` in the rowset's
    // restriction order; Empty or Null restricts nothing. 3251 for a rowset it cannot give.
    std::shared_ptr<Recordset> OpenSchema(long schema, const std::vector<Variant>& restrictions = {});

    // The open provider session; raises 3709 when the connection is closed.
    Session& ActiveSession();
    // Runs `operation` against the provider: clears Errors first and copies the provider's
    // messages into Errors when it fails, then raises again.
    template <class Operation>
    auto Guarded(Operation&& operation) -> decltype(operation()) {
        errors_.Clear();
        try {
            return operation();
        } catch (...) {
            RecordFailure();
            throw;
        }
    }

    // The command text that reads the whole of table `name`: a name in brackets or quotes, or
    // one qualified by its schema ("archive.item"), each part quoted as the engine reads it.
    std::string TableQuery(const std::string& name);
    std::string TableQuery(const ObjectName& table);

private:
    Connection() = default;
    void RecordFailure();

    std::string connectionString_;
    std::string provider_;
    std::unique_ptr<Session> session_;
    ado::Errors errors_;
    Items<Property> properties_;
};

}  // namespace ado
