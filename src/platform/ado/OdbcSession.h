#pragma once
// The provider for ODBC data sources ("MSDASQL"): unixODBC with the driver or DSN the connection
// string names ("Driver={SQLite3};Database=...", "DSN=Sales", or the ODBC string inside
// "Extended Properties"). Schema rowsets come from the ODBC catalog functions (SQLTables,
// SQLColumns, SQLStatistics, SQLPrimaryKeys, SQLProcedures, SQLProcedureColumns) and result
// columns from SQLDescribeCol, mapped onto ADO's types as the OLE DB provider for ODBC maps them.
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <sql.h>

#include "platform/ado/OdbcCatalog.h"
#include "platform/ado/OdbcRowStream.h"
#include "platform/ado/OdbcTextCalls.h"
#include "platform/ado/PostgresRoutines.h"
#include "platform/ado/PostgresTimes.h"
#include "platform/ado/PostgresTransaction.h"
#include "platform/ado/ProviderRegistry.h"
#include "platform/ado/Session.h"

namespace ado {

class ObjectName;
class PostgresCursor;


class OdbcSession : public Session {
public:
    static std::unique_ptr<Session> Open(const OpenRequest& request);
    ~OdbcSession() override;

    std::string Provider() const override { return "MSDASQL.1"; }
    std::string ConnectionString() const override;
    std::string DefaultDatabase() const override { return database_; }
    std::vector<Property> Properties() const override;

    // Every statement runs on the session's one connection, as a client of the server runs its
    // statements in one session: what one sets (a role, a setting, a temporary table, a lock, a
    // sequence's current value) the others see. Outside BeginTrans the driver commits each
    // statement as it returns, as psql does, and no transaction stays open between the
    // program's calls. Inside BeginTrans on PostgreSQL whatever refuses a statement undoes it
    // alone (PostgresTransaction), and the program's own SAVEPOINT, ROLLBACK TO SAVEPOINT and
    // RELEASE SAVEPOINT act as they do in psql. A statement other than
    // a SELECT first has every recordset's unread rows read where the driver serves one statement
    // at a time (SQLite); where the server holds them in cursors (PostgreSQL), see Read.
    RowSet Execute(const std::string& text, const std::vector<Variant>& parameters) override;
    // The rows of a command's first result are fetched as the recordset asks for them. On
    // PostgreSQL a SELECT is read through a cursor the server keeps past a commit (PostgresCursor):
    // the server computes the result as the recordset opens and holds the rows not yet read, a
    // batch of them at a time in the program; a rollback of the transaction has the recordsets
    // whose cursors it declared read the rest first, and a rollback to a savepoint those whose
    // cursors were declared since the savepoint was set. On PostgreSQL the timestamptz and date values of a SELECT keep their instant
    // and era, and those of other text are not taken for their tables' (PostgresTimes).
    RowSet Read(const std::string& text, const std::vector<Variant>& parameters) override;
    // On PostgreSQL the cursor fetches the first `count` rows and is closed in the statement that
    // declares it: the server computes no more of the result than those rows need.
    RowSet ReadFirst(const std::string& text, const std::vector<Variant>& parameters, size_t count) override;
    RowSet Schema(long schema, const std::vector<Variant>& restrictions) override;
    // A PostgreSQL PROCEDURE by the statement CALL, any other routine by the ODBC escape {call};
    // a PostgreSQL routine the name identifies (PostgresRoutines) with each value cast to its
    // argument's type.
    RowSet CallProcedure(const std::string& name, const std::vector<Variant>& parameters) override;
    // Of a PostgreSQL routine the name identifies, its own parameters as its catalog holds them.
    std::vector<ParameterInfo> ProcedureParameters(const std::string& name) override;
    std::string QuoteName(const std::string& name) const override;
    // The dialect of the engine the driver names.
    SqlDialect Dialect() const override { return SqlDialect::OfDbms(dbmsName_); }
    // A named table writes back to itself; a view only when the server's information_schema
    // says it takes an update, insert or delete, by itself, by rules or by INSTEAD OF triggers
    // (a server without one writes to no view); a materialized view never. A
    // command text writes back to the one table its columns come from (Recordset asks again
    // for the table the driver names).
    std::optional<std::string> WritableTable(const std::string& source, bool named) override;
    long ChangeOneRow(const std::string& text, const std::vector<Variant>& parameters) override;
    bool AddsRows(const std::string& source) override;
    // A row added to a table or view of PostgreSQL or a table of SQLite is given back as the
    // server holds it:
    // - a table of PostgreSQL, and a view it writes by itself: INSERT ... RETURNING. Where a
    //   BEFORE trigger stores the row elsewhere and returns none (a table partitioned by
    //   inheritance), the row is read back by its primary key, from the values given and the
    //   sequence that numbered it: found, it was stored; not found, the trigger cancelled it. A
    //   table without a primary key whose BEFORE trigger may do so is read as a view below;
    // - a view of PostgreSQL written by an INSTEAD OF trigger or an INSTEAD rule: the row of the
    //   view that holds the values given and was not there before the insert
    //   (PostgresInsertReadBack);
    // - a table of SQLite: SqliteInserts.
    // One added through a view otherwise is written as the default does. SQLite counts no row a
    // view's trigger writes: such an insert's count is not known.
    InsertedRow InsertRow(const RowInsert& insert) override;
    dao::BusyWait* LockWaits() override { return waitsOutBusy_ ? &busyWait_ : nullptr; }
    // On PostgreSQL a value compared with a column of a composite type is cast to that type: the
    // server reads an untyped one as an anonymous record, which it cannot take.
    std::vector<std::string> ComparedMarkers(const std::string& table, const std::vector<std::string>& columns) override;
    void Close() override;
    // Through the driver: its automatic commit is turned off for the transaction.
    void BeginTrans() override;
    // On PostgreSQL the deferred checks run, and the recordsets opened in the transaction read
    // their rest, before the commit (ReadAheadOfCommit): the commit stores the writes whatever a
    // recordset's rest would cost. It is refused with the reason where the server ended the
    // transaction before it.
    void CommitTrans() override;
    void RollbackTrans() override;

private:
    friend class OdbcCatalog;
    friend class PostgresRowWrites;
    OdbcSession() = default;
    OdbcCatalog Catalog() { return OdbcCatalog(*this); }

    void Connect(const OpenRequest& request);
    // Connects with ODBC connection string `odbc`; the connection string the driver gives back.
    std::string DriverConnect(const std::string& odbc);
    std::string Info(SQLUSMALLINT item) const;
    // The schema the server names an unqualified object from; empty where it has none to say.
    std::string CurrentSchema();
    // Raises the diagnostics of `handle` as a provider failure.
    [[noreturn]] void RaiseDiagnostics(SQLSMALLINT handleType, SQLHANDLE handle) const;
    void Check(SQLRETURN rc, SQLSMALLINT handleType, SQLHANDLE handle) const;
    void EndTransaction(SQLSMALLINT completion);

    using CatalogCall = std::function<SQLRETURN(SQLHSTMT)>;
    // Runs a statement (a command or a catalog function) and reads its first result, whole or,
    // when `stream`, leaving its rows to be fetched as they are asked for (from `cursor`, where
    // the statement declares it). `text` is the command text `call` runs, if it runs one.
    // Inside a transaction on PostgreSQL a statement that fails is undone alone (UndoStatement),
    // and one of a transaction the server ended is refused with the reason; the last
    // `ownResults` results are the session's own statements'.
    RowSet Run(const CatalogCall& call, const std::vector<Variant>& parameters, bool stream = false,
               const std::string& text = {}, const PostgresCursor* cursor = nullptr, int ownResults = 0);
    RowSet RunStatement(const CatalogCall& call, const std::vector<Variant>& parameters, bool stream,
                        const std::string& text, const PostgresCursor* cursor, int ownResults);
    // Runs SQL text `sql` (Run), inside a transaction on PostgreSQL with the session's savepoint
    // set again after it in the same round trip (PostgresTransaction); `ran`, if given, is called
    // with the statement once it has run.
    RowSet RunSql(const std::string& sql, const std::vector<Variant>& parameters, bool stream = false,
                  const std::string& text = {}, const PostgresCursor* cursor = nullptr,
                  const std::function<void(SQLHSTMT)>& ran = {});
    // `sql` succeeded in the transaction: the program's savepoints it set or ended are noted.
    void Succeeded(const std::string& sql);
    // Undoes a statement that failed in the transaction: back to the session's savepoint, or,
    // where none is set yet, the transaction whole (nothing of it to keep). Where that fails too
    // the server has ended the transaction, and `failure` is the reason the program is told.
    void UndoStatement(const vb::Error& failure);
    [[noreturn]] void RaiseTransactionEnded(const std::string& reason) const;
    // Before a commit, where cursors declared in the transaction have rows not yet read: the
    // deferred checks run (a refused check rolls the transaction back, as RollbackTrans does, and
    // is raised), then the recordsets read the rest and their cursors are closed: those that keep
    // every row they read into memory, forward-only ones into a spool (OdbcRowStream::Spool).
    void ReadAheadOfCommit();
    // Runs `attempt` again while the SQLite driver refuses it because another connection holds
    // the file's lock, until the connection's busy bound (its Timeout) has passed, then raises the
    // refusal; once elsewhere. The driver gives up at once, so the statement waits its bound once.
    // A statement refused busy was undone whole by the engine (the driver runs one statement at a
    // time), and a refused commit leaves the transaction to be committed again.
    RowSet WhileBusy(const std::function<RowSet()>& attempt);
    // How a stream fetches the rows of `text` (run with `parameters`): on the SQLite driver
    // stepping through them, a first row refused busy runs the statement again (WhileBusy).
    OdbcRowStream::FetchRow StreamFetch(const std::vector<SQLSMALLINT>& sqlTypes, const std::string& text,
                                        const std::vector<Variant>& parameters);
    // Runs `text` again on `statement`, its result closed first.
    void RunAgain(SQLHSTMT statement, const std::string& text, const std::vector<Variant>& parameters);
    // A result column as the driver describes it.
    struct DriverColumn {
        std::string name;
        SQLSMALLINT sqlType = 0;
        SQLULEN size = 0;
        SQLSMALLINT digits = 0;
        SQLSMALLINT nullable = 0;
        bool isUnsigned = false;
        std::string baseTable;
        std::string baseColumn;
        // The column as ADO describes a field.
        ColumnInfo Info() const;
    };
    // The columns of the statement's result (of command text `text` run with `parameters`,
    // where it runs one), and the SQL type of each; with the table and column each comes from
    // when `baseTables`.
    std::vector<ColumnInfo> DescribeResult(SQLHSTMT statement, std::vector<SQLSMALLINT>& sqlTypes,
                                           const std::string& text = {}, const std::vector<Variant>& parameters = {},
                                           bool baseTables = true);
    // While the driver steps through rows, gives each column of `text` that is no table's column
    // the type the driver gives it when it reads the result whole (SqliteFirstRowTypes).
    void TypeByFirstRow(const std::string& text, const std::vector<Variant>& parameters,
                        std::vector<DriverColumn>& columns);
    // The statement's next row into `row`; false after the last.
    bool FetchRow(SQLHSTMT statement, const std::vector<SQLSMALLINT>& sqlTypes, RowSet::Row& row);
    RowSet ReadResult(SQLHSTMT statement, const std::string& text, const std::vector<Variant>& parameters);
    // Runs the program's command text `text` (Run), its rows left to fetch when `stream`. Inside
    // a transaction on PostgreSQL, a RELEASE or ROLLBACK TO of the program's that fails undoes
    // only itself.
    RowSet RunText(const std::string& text, const std::vector<Variant>& parameters, bool stream);
    // Runs `text`, a statement of the session's own that gives no rows.
    void RunOwn(const std::string& text);
    // Reads the rows of `text`, one SELECT of PostgreSQL, with the exact form of each of its
    // timestamptz and date values (PostgresTimes).
    RowSet ReadExactly(const std::string& text, const std::vector<Variant>& parameters, size_t first);
    // Read, of the first `first` rows alone where it is not 0 (ReadFirst).
    RowSet ReadRows(const std::string& text, const std::vector<Variant>& parameters, size_t first);
    // The rows of `select`, one SELECT of PostgreSQL, through a cursor of its own, or as they
    // are where the server keeps no cursor over it (PostgresCursor); `columnsKnown` as the
    // cursor's; of the first `first` rows alone where it is not 0.
    RowSet ReadThroughCursor(const std::string& select, const std::vector<Variant>& parameters, bool columnsKnown,
                             size_t first = 0);
    // A cursor a recordset reads through: the statement that closes it.
    struct CursorHold {
        std::string close;
    };
    // The rows of `cursor`, whose first batch `statement` has fetched, columns of `sqlTypes`.
    std::shared_ptr<OdbcRowStream> CursorRows(SQLHSTMT statement, const std::vector<SQLSMALLINT>& sqlTypes,
                                              const PostgresCursor& cursor, const std::shared_ptr<CursorHold>& hold);
    // Fetches a cursor's next batch (`fetch`) on `statement`.
    void FetchBatch(SQLHSTMT statement, const std::string& fetch);
    // The rows of `text`, one SELECT of PostgreSQL whose result has no columns (a table of none),
    // as many empty rows as the server counts: the driver fetches no row that has no column.
    RowSet RowsWithoutColumns(const std::string& text, const std::vector<Variant>& parameters);
    // ExactTimes of the columns of `text`, run with `parameters` on a statement of its own that
    // reads no row (PostgresTimes::Shape).
    PostgresTimes DescribedTimes(const std::string& text, const std::vector<Variant>& parameters);
    // The columns of the result of `statement` (prepared), and which of them are asked for as
    // the server's text so that their timestamptz and date values keep their instant and era
    // (PostgreSQL).
    PostgresTimes ExactTimes(SQLHSTMT statement);
    // Reads the rest of the unread rows of every recordset, or of those opened in the transaction
    // now open when `openedInTransaction` (of those deeper in the program's savepoints than
    // `deeperThan`, where given), before a write or the end of a transaction.
    void DrainPending(bool openedInTransaction = false, std::optional<std::size_t> deeperThan = std::nullopt);
    // Reads unread rows a statement `text` could change or close, or wait for, before it runs.
    void DrainBefore(const std::string& text);
    // Runs `text`, a statement of the savepoint ChangeOneRow sets around a write in the caller's
    // transaction.
    void RowSavepoint(const std::string& text);
    bool OnPostgres() const;
    // Runs a statement of the session's own on the server.
    PostgresRoutines::Query ServerQuery();
    // The PostgreSQL routine `name` identifies (PostgresRoutines::Find); none on another server.
    std::optional<PostgresRoutine> PostgresRoutineNamed(const std::string& name);

    // Rows recordsets have not read yet, whether each was opened in the transaction now open, and
    // how many of the program's savepoints were set then; the server's cursor they come from.
    struct PendingRows {
        std::weak_ptr<OdbcRowStream> rows;
        bool inTransaction = false;
        std::size_t depth = 0;
        std::shared_ptr<CursorHold> cursor;
    };
    std::vector<PendingRows> streams_;
    // The session reads a recordset's rows through a cursor of the server that outlives commits
    // (PostgreSQL's driver): a write leaves them in the server, keeping only a batch in memory.
    bool serverCursors_ = false;
    unsigned long cursors_ = 0;  // cursors declared, which names the next
    // The SQLite driver steps through a result's rows as they are fetched (its StepAPI option,
    // asked for when connecting), rather than reading each result whole when it runs.
    bool stepping_ = false;
    // The SQLite driver: the session waits out a lock another connection holds (WhileBusy).
    bool waitsOutBusy_ = false;
    dao::BusyWait busyWait_;
    bool inTransaction_ = false;  // between BeginTrans and its commit or rollback
    PostgresTransaction transaction_;  // that transaction, on PostgreSQL
    SQLHENV env_ = nullptr;
    SQLHDBC dbc_ = nullptr;
    bool connected_ = false;
    std::string outString_;  // the driver's connection string, secrets removed
    bool persistSecurity_ = false;
    std::string database_;
    std::string schema_;  // CurrentSchema at connecting: the connection's own schema
    std::string dataSourceName_;
    std::string dbmsName_;
    std::string dbmsVersion_;
    std::string driverName_;
    std::string quote_ = "\"";
    OdbcTextCalls text_;  // wide, or UTF-8 through the narrow calls for a driver without wide ones
    std::string escape_;
};

}  // namespace ado
