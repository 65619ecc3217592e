#pragma once
// The SQLite provider of our own ("Quorvanta.SQLite"): an SQLite file opened directly.
// Connection string keys: "Data Source" (the file; it must exist) and "Mode" ("Read" opens it
// read-only).
#include <memory>
#include <string>
#include <vector>

#include "platform/ado/ProviderRegistry.h"
#include "platform/ado/Session.h"
#include "platform/dao/PendingReads.h"

struct sqlite3;
struct sqlite3_stmt;

namespace ado {

class SqliteSession : public Session {
public:
    static std::unique_ptr<SqliteSession> Open(const OpenRequest& request);
    ~SqliteSession() override;

    std::string Provider() const override { return kSqliteProvider; }
    std::string ConnectionString() const override;
    std::vector<Property> Properties() const override;

    RowSet Execute(const std::string& text, const std::vector<Variant>& parameters) override;
    // A single SELECT leaves its rows after the first unread, until they are asked for or the
    // connection writes.
    RowSet Read(const std::string& text, const std::vector<Variant>& parameters) override;
    long ChangeOneRow(const std::string& text, const std::vector<Variant>& parameters) override;
    RowSet CallProcedure(const std::string& name, const std::vector<Variant>& parameters) override;
    RowSet Schema(long schema, const std::vector<Variant>& restrictions) override;
    std::vector<ParameterInfo> TextParameters(const std::string& text) override;
    SqlDialect Dialect() const override { return SqlDialect::Sqlite(); }
    std::optional<std::string> WritableTable(const std::string& source, bool named) override;
    // SqliteInserts: the row read back by its row number.
    InsertedRow InsertRow(const RowInsert& insert) override;
    dao::BusyWait* LockWaits() override { return &busyWait_; }
    void Close() override;

private:
    SqliteSession(sqlite3* db, std::string path, bool readOnly);

    class PendingRows;

    [[noreturn]] void RaiseLastError(const std::string& context) const;
    // Raises the failure of stepping `stmt`; a refused end of a transaction ends it first (taken
    // back), so that no transaction stays open that nobody commits.
    [[noreturn]] void RaiseStepError(sqlite3_stmt* stmt);
    // Reads the rest of every recordset's pending rows, before a statement that changes the
    // database (or ends a transaction) runs while they are unread.
    void DrainPending();
    // Runs `sql` (ANSI) with UTF-8 bound values and returns its rows, read without conversion
    // of the declared types into ADO types.
    RowSet Query(const std::string& sql, const std::vector<Variant>& parameters);

    RowSet Tables(const std::vector<Variant>& restrictions);
    RowSet Columns(const std::vector<Variant>& restrictions);
    RowSet Indexes(const std::vector<Variant>& restrictions);
    RowSet PrimaryKeys(const std::vector<Variant>& restrictions);
    RowSet Views(const std::vector<Variant>& restrictions);
    // Names and kinds of the tables and views whose name is `only` (all when empty).
    std::vector<std::pair<std::string, std::string>> Objects(const std::string& only);

    sqlite3* db_ = nullptr;
    std::string path_;
    bool readOnly_ = false;
    std::vector<std::weak_ptr<PendingRows>> pending_;
    dao::BusyWait busyWait_;
};

}  // namespace ado
