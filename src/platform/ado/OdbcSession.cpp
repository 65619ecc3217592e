#include "platform/ado/OdbcSession.h"

#include <sqlext.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdlib>
#include <map>
#include <set>
#include <utility>

#include "platform/ado/Constants.h"
#include "platform/ado/ObjectName.h"
#include "platform/ado/OdbcCatalog.h"
#include "platform/ado/OdbcRowStream.h"
#include "platform/ado/OdbcStatement.h"
#include "platform/ado/OdbcTextCalls.h"
#include "platform/ado/OdbcTypes.h"
#include "platform/ado/OdbcValues.h"
#include "platform/ado/PostgresCursor.h"
#include "platform/ado/PostgresInsertReadBack.h"
#include "platform/ado/PostgresRoutines.h"
#include "platform/ado/PostgresRowWrites.h"
#include "platform/ado/PostgresTimes.h"
#include "platform/ado/ProviderFailure.h"
#include "platform/ado/RoutineCall.h"
#include "platform/ado/SchemaRowset.h"
#include "platform/ado/SqliteDriverSettings.h"
#include "platform/ado/SqliteFirstRowTypes.h"
#include "platform/ado/SqliteInserts.h"
#include "platform/dao/PendingReads.h"
#include "platform/vb/Strings.h"

namespace ado {

namespace {

constexpr const char* kOdbcSource = "Microsoft OLE DB Provider for ODBC Drivers";
using Wide = std::basic_string<SQLWCHAR>;

// The SQLite driver's option that has it step through a result's rows as they are fetched.
constexpr const char* kSqliteStepping = "StepAPI=1;";
// The SQLite driver's own wait for a lock another connection holds, put first (the driver takes
// the first value it is given): the least it takes. The driver waits out its Timeout, then tries
// a refused statement or commit once more and waits the Timeout again, so it would refuse after
// twice the bound; the session waits the connection's bound itself (WhileBusy).
constexpr const char* kSqliteDriverWait = "Timeout=1;";
// SQLite's error number for a file whose lock another connection holds.
constexpr SQLINTEGER kSqliteBusy = 5;

// PostgreSQL's driver's option that says what it rolls back when a statement fails: with "-0",
// nothing; inside a transaction the session undoes the statement alone (PostgresTransaction).
// The driver's own undoing ("-2") sets its savepoint in the same text as the statement, which the
// server's parser refuses whole when it refuses the statement: the transaction is lost with it.
constexpr const char* kPsqlStatementRollback = "Protocol=7.4-0;";
// PostgreSQL's driver's own connection attribute that has it read a SELECT through a cursor of
// its own in a transaction it keeps open ("UseDeclareFetch"): off, whatever a data source says.
constexpr SQLINTEGER kPsqlUseDeclareFetch = 65539;

// Whether ODBC connection string `odbc` names PostgreSQL's driver itself (not a data source).
bool NamesPostgresDriver(const std::string& odbc) {
    try {
        return vb::LCase(ado::ConnectionString::Parse(odbc).Get("Driver")).find("postgres") != std::string::npos;
    } catch (const vb::Error&) {
        return false;
    }
}

// Whether the driver's connection string `full` names the SQLite driver's stepping option without
// a value: neither the connection string nor the data source chose how it reads results.
bool LeavesSteppingOpen(const std::string& full) {
    try {
        const ado::ConnectionString given = ado::ConnectionString::Parse(full);
        return given.Has("StepAPI") && given.Get("StepAPI").empty();
    } catch (const vb::Error&) {
        return false;
    }
}

// Whether the driver's connection string `full` is the SQLite driver's: it names the stepping
// option, with a value or without.
bool NamesSqliteDriver(const std::string& full) {
    try {
        return ado::ConnectionString::Parse(full).Has("StepAPI");
    } catch (const vb::Error&) {
        return false;
    }
}

// Whether `failure` is the SQLite driver's refusal of a lock another connection holds.
bool RefusedBusy(const ado::ProviderFailure& failure) {
    return std::any_of(failure.Errors().begin(), failure.Errors().end(),
                       [](const ado::Error& error) { return error.NativeError == kSqliteBusy; });
}

// Whether `text` rolls back a transaction or to a savepoint: the server then closes the cursors
// declared since.
bool RollsBack(const SqlDialect& dialect, const std::string& text) {
    return dialect.StartsWithWord(text, "ROLLBACK") || dialect.StartsWithWord(text, "ABORT");
}

// `result` of `text`: a SELECT gives rows to read even when it has no columns (of a table that
// has none, as PostgreSQL allows; psql reads it as a result of no rows), where the driver
// describes it as it describes a statement that returns none.
RowSet ResultOfSelect(const SqlDialect& dialect, const std::string& text, RowSet result) {
    if (result.columns.empty() && dialect.StartsWithWord(text, "SELECT") && !dialect.IsSelectInto(text))
        result.noColumns = true;
    return result;
}

// Whether `text` is one SELECT that writes nothing (so leaves unread rows as they are): a SELECT
// ... INTO makes a table and is not one.
bool IsPlainSelect(const SqlDialect& dialect, const std::string& text) {
    return dialect.StartsWithWord(text, "SELECT") && dialect.IsOneStatement(text) && !dialect.IsSelectInto(text);
}

// Whether `text` is one query of rows other than a SELECT that a cursor may hold (WITH, VALUES,
// TABLE): the server refuses one that writes.
bool ReadsRows(const SqlDialect& dialect, const std::string& text) {
    return dialect.IsOneStatement(text) && (dialect.StartsWithWord(text, "WITH") || dialect.StartsWithWord(text, "VALUES") ||
                                            dialect.StartsWithWord(text, "TABLE"));
}

// Keys of an ADO connection string that mean something to ADO, not to the ODBC driver.
bool IsAdoKey(const std::string& key) {
    for (const char* adoKey : {"Provider", "Persist Security Info", "Extended Properties", "Prompt",
                               "Mode", "Connect Timeout", "Data Source", "User ID", "Password",
                               "Initial Catalog", "Location"})
        if (SameText(key, adoKey)) return true;
    return false;
}

// A value as an ODBC connection string writes it: in braces when it holds a separator.
std::string OdbcValue(const std::string& value) {
    if (value.empty() || (value.front() == '{' && value.back() == '}')) return value;
    if (value.find_first_of(";{}=") == std::string::npos && value.front() != ' ' && value.back() != ' ') return value;
    std::string out = "{";
    for (char c : value) {
        out += c;
        if (c == '}') out += c;
    }
    return out + "}";
}

// The ODBC connection string an ADO connection string stands for.
std::string OdbcConnectionString(const OpenRequest& request) {
    const ado::ConnectionString& settings = request.settings;
    ado::ConnectionString odbc;
    std::string extended = settings.Get("Extended Properties");
    if (!extended.empty()) odbc = ado::ConnectionString::Parse(extended);
    for (const auto& [key, value] : settings.Items())
        if (!IsAdoKey(key)) odbc.Set(key, value);
    if (settings.Has("Data Source") && !odbc.Has("DSN") && !odbc.Has("Driver")) odbc.Set("DSN", settings.Get("Data Source"));
    if (settings.Has("Initial Catalog") && !odbc.Has("Database")) odbc.Set("Database", settings.Get("Initial Catalog"));
    if (!request.user.empty()) odbc.Set("UID", request.user);
    if (!request.password.empty()) odbc.Set("PWD", request.password);
    std::string text;
    for (const auto& [key, value] : odbc.Items()) text += key + "=" + OdbcValue(value) + ";";
    return text;
}

std::string WithoutSecrets(const std::string& odbc) {
    try {
        ado::ConnectionString parsed = ado::ConnectionString::Parse(odbc);
        parsed.Remove("PWD");
        parsed.Remove("Password");
        std::string text;
        for (const auto& [key, value] : parsed.Items()) text += key + "=" + OdbcValue(value) + ";";
        return text;
    } catch (const vb::Error&) {
        return {};  // a string we cannot read may hold a secret anywhere: report none of it
    }
}


// The table result column `column` comes from, qualified by its schema where the driver names one.
std::string BaseTable(const OdbcTextCalls& calls, SQLHSTMT statement, SQLUSMALLINT column) {
    const std::string table = calls.ColumnText(statement, column, SQL_DESC_BASE_TABLE_NAME);
    if (table.empty()) return table;
    return ObjectName(calls.ColumnText(statement, column, SQL_DESC_SCHEMA_NAME), table).Text();
}


}  // namespace

ColumnInfo OdbcSession::DriverColumn::Info() const {
    ColumnInfo info;
    info.name = name;
    const bool numeric = sqlType == SQL_NUMERIC || sqlType == SQL_DECIMAL;
    info.type = OdbcTypes::ToAdo(sqlType, isUnsigned && !numeric);
    info.definedSize = OdbcTypes::DefinedSize(info.type, size);
    info.precision = numeric ? static_cast<long>(size) : 0;
    info.scale = numeric ? digits : 0;
    info.attributes = adFldUnknownUpdatable;
    if (nullable != SQL_NO_NULLS) info.attributes |= adFldIsNullable | adFldMayBeNull;
    if (FixedTypeSize(info.type) || info.type == adChar || info.type == adWChar || info.type == adBinary)
        info.attributes |= adFldFixed;
    if (IsLongType(info.type)) info.attributes |= adFldLong;
    info.baseTable = baseTable;
    info.baseColumn = baseColumn;
    return info;
}

std::unique_ptr<Session> OdbcSession::Open(const OpenRequest& request) {
    std::unique_ptr<OdbcSession> session(new OdbcSession());
    session->Connect(request);
    return session;
}

OdbcSession::~OdbcSession() { Close(); }

void OdbcSession::Close() {
    // A recordset still open keeps its rows; the statements go before the connections.
    DrainPending();
    if (connected_) SQLDisconnect(dbc_);
    connected_ = false;
    if (dbc_) SQLFreeHandle(SQL_HANDLE_DBC, dbc_);
    if (env_) SQLFreeHandle(SQL_HANDLE_ENV, env_);
    dbc_ = nullptr;
    env_ = nullptr;
}

void OdbcSession::RaiseDiagnostics(SQLSMALLINT handleType, SQLHANDLE handle) const {
    std::vector<ado::Error> errors;
    for (SQLSMALLINT record = 1;; ++record) {
        ado::Error error;
        SQLINTEGER native = 0;
        if (!SQL_SUCCEEDED(text_.Diagnostic(handleType, handle, record, error.SQLState, native, error.Description))) break;
        error.Number = adErrProviderFailed;
        error.NativeError = native;
        error.Source = kOdbcSource;
        errors.push_back(error);
    }
    if (errors.empty()) RaiseProviderError(adErrProviderFailed, "Unspecified error", kOdbcSource);
    throw ProviderFailure(errors);
}

void OdbcSession::Check(SQLRETURN rc, SQLSMALLINT handleType, SQLHANDLE handle) const {
    if (!SQL_SUCCEEDED(rc)) RaiseDiagnostics(handleType, handle);
}

void OdbcSession::Connect(const OpenRequest& request) {
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &env_)))
        RaiseProviderError(adErrProviderFailed, "The ODBC driver manager could not be started.", kOdbcSource);
    SQLSetEnvAttr(env_, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
    Check(SQLAllocHandle(SQL_HANDLE_DBC, env_, &dbc_), SQL_HANDLE_ENV, env_);
    std::string timeout = request.settings.Get("Connect Timeout");
    SQLULEN seconds = timeout.empty() ? 15 : static_cast<SQLULEN>(std::atol(timeout.c_str()));
    SQLSetConnectAttr(dbc_, SQL_ATTR_LOGIN_TIMEOUT, reinterpret_cast<SQLPOINTER>(seconds), 0);

    std::string odbc = OdbcConnectionString(request);
    if (NamesPostgresDriver(odbc)) odbc += kPsqlStatementRollback;
    // The SQLite driver is told at once to wait for no lock itself (SqliteDriverSettings).
    const bool sqliteNamed = SqliteDriverSettings::NamedBy(odbc);
    std::string full = DriverConnect(sqliteNamed ? kSqliteDriverWait + odbc : odbc);
    if (sqliteNamed) full = SqliteDriverSettings::Reported(full, odbc);
    if (NamesSqliteDriver(full)) {
        // The SQLite driver reads each result whole when it runs unless it is told to step
        // through the rows as they are fetched, and waits for a lock by its own count; the
        // connection string reported stays the one the driver gave for the string asked for.
        SQLDisconnect(dbc_);
        connected_ = false;
        stepping_ = LeavesSteppingOpen(full);
        DriverConnect(kSqliteDriverWait + odbc + (stepping_ ? kSqliteStepping : ""));
        busyWait_.SetBound(SqliteDriverSettings::BusyBound(odbc));
        waitsOutBusy_ = true;
    }
    text_ = OdbcTextCalls(OdbcTextCalls::DriverIsWide(dbc_));
    persistSecurity_ = SameText(request.settings.Get("Persist Security Info"), "True");
    outString_ = persistSecurity_ ? full : WithoutSecrets(full);
    database_ = Info(SQL_DATABASE_NAME);
    dataSourceName_ = Info(SQL_DATA_SOURCE_NAME);
    dbmsName_ = Info(SQL_DBMS_NAME);
    dbmsVersion_ = Info(SQL_DBMS_VER);
    driverName_ = Info(SQL_DRIVER_NAME);
    quote_ = Info(SQL_IDENTIFIER_QUOTE_CHAR);
    if (quote_ == " ") quote_.clear();
    escape_ = Info(SQL_SEARCH_PATTERN_ESCAPE);
    serverCursors_ = vb::LCase(driverName_).starts_with("psqlodbc");
    if (serverCursors_ && !NamesPostgresDriver(odbc)) {
        // A data source of PostgreSQL's driver: connected again, the session undoing failed
        // statements itself.
        SQLDisconnect(dbc_);
        connected_ = false;
        DriverConnect(odbc + kPsqlStatementRollback);
    }
    if (serverCursors_)
        SQLSetConnectAttr(dbc_, kPsqlUseDeclareFetch, reinterpret_cast<SQLPOINTER>(SQLULEN{0}), 0);
    schema_ = CurrentSchema();
}

std::string OdbcSession::DriverConnect(const std::string& odbc) {
    Wide in = OdbcTypes::Wide(odbc);
    SQLWCHAR out[4096] = {};
    SQLSMALLINT outLength = 0;
    const SQLRETURN rc = SQLDriverConnectW(dbc_, nullptr, in.data(), static_cast<SQLSMALLINT>(in.size()), out,
                                           static_cast<SQLSMALLINT>(sizeof out / sizeof(SQLWCHAR)), &outLength,
                                           SQL_DRIVER_NOPROMPT);
    Check(rc, SQL_HANDLE_DBC, dbc_);
    connected_ = true;
    return OdbcTypes::Ansi(out, std::min<size_t>(static_cast<size_t>(std::max<SQLSMALLINT>(outLength, 0)),
                                                 sizeof out / sizeof(SQLWCHAR) - 1));
}

std::string OdbcSession::CurrentSchema() {
    // PostgreSQL names an object without a schema from the first schema of its search path that
    // exists; ODBC has no call that says which.
    if (!SameText(dbmsName_, "PostgreSQL")) return {};
    try {
        const RowSet rows = Execute("SELECT current_schema()", {});
        return rows.rows.empty() || rows.rows[0][0].IsMissing() ? std::string() : rows.rows[0][0].ToString();
    } catch (const vb::Error&) {
        return {};
    }
}

std::string OdbcSession::Info(SQLUSMALLINT item) const { return text_.Info(dbc_, item); }

std::string OdbcSession::ConnectionString() const {
    ado::ConnectionString settings;
    settings.Set("Provider", Provider());
    if (persistSecurity_) settings.Set("Persist Security Info", "True");
    settings.Set("Extended Properties", outString_);
    return settings.ToString();
}

std::vector<Property> OdbcSession::Properties() const {
    return {Property("Data Source", Variant(dataSourceName_)),
            Property("Current Catalog", Variant(database_)),
            Property("Current Schema", Variant(schema_)),
            Property("DBMS Name", Variant(dbmsName_)),
            Property("DBMS Version", Variant(dbmsVersion_)),
            Property("Driver Name", Variant(driverName_)),
            Property("Extended Properties", Variant(outString_)),
            Property("Identifier Quote Character", Variant(quote_)),
            Property("Provider Name", Variant("MSDASQL.DLL"))};
}

void OdbcSession::BeginTrans() {
    // The server keeps the cursors of recordsets opened before past this transaction's end,
    // whichever it is.
    if (!serverCursors_) DrainPending();
    Check(SQLSetConnectAttr(dbc_, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_OFF), 0),
          SQL_HANDLE_DBC, dbc_);
    inTransaction_ = true;
    if (serverCursors_) transaction_.Begin();
}

void OdbcSession::EndTransaction(SQLSMALLINT completion) {
    // A commit keeps the server's cursors opened in the transaction; a rollback closes them,
    // so their recordsets read the rest first. Other drivers' statements end with it.
    if (!serverCursors_) DrainPending();
    else if (completion == SQL_ROLLBACK) DrainPending(true);
    if (stepping_) dao::PendingReads::DrainOthers(nullptr);  // a commit waits for the file's readers
    inTransaction_ = false;
    transaction_.End();
    for (PendingRows& pending : streams_) pending.inTransaction = false, pending.depth = 0;
    try {
        WhileBusy([&] {
            Check(SQLEndTran(SQL_HANDLE_DBC, dbc_, completion), SQL_HANDLE_DBC, dbc_);
            return RowSet();
        });
    } catch (const vb::Error&) {
        // A refused commit (the file busy, a deferred key) is taken back: the driver would keep
        // the transaction open, and every later write would be held in it, reported done and lost.
        SQLEndTran(SQL_HANDLE_DBC, dbc_, SQL_ROLLBACK);
        SQLSetConnectAttr(dbc_, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_ON), 0);
        throw;
    }
    Check(SQLSetConnectAttr(dbc_, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_ON), 0),
          SQL_HANDLE_DBC, dbc_);
}

void OdbcSession::CommitTrans() {
    if (const std::optional<std::string> ended = transaction_.Ended()) {
        try {
            EndTransaction(SQL_ROLLBACK);
        } catch (const vb::Error&) {
            // The server ended it already; the reason is what the program is told.
        }
        RaiseTransactionEnded(*ended);
    }
    if (transaction_.Open()) ReadAheadOfCommit();
    EndTransaction(SQL_COMMIT);
}

void OdbcSession::RollbackTrans() {
    if (!transaction_.Ended()) return EndTransaction(SQL_ROLLBACK);
    try {
        EndTransaction(SQL_ROLLBACK);
    } catch (const vb::Error&) {
        // The transaction the server ended is ended for the program now.
    }
}

void OdbcSession::RaiseTransactionEnded(const std::string& reason) const {
    RaiseProviderError(adErrProviderFailed, "The transaction has ended: " + reason + ".", kOdbcSource, "25P02");
}

void OdbcSession::ReadAheadOfCommit() {
    // The rows a cursor declared in the transaction has not given yet would be computed by the
    // commit (the server keeps them past it), where any failure (a row that cannot be computed, the
    // server's temporary files refused) would refuse the commit and lose the transaction's writes.
    // The deferred checks run first, undone alone when they fail: the commit is refused then, and
    // the recordsets read on as a rollback leaves them. Past them, each recordset reads its rest
    // now, each fetch undone alone where it fails, so that a failure there is the recordset's own,
    // met at its row, and its cursor is closed before the commit: one that keeps every row it
    // reads into its memory, a forward-only one into a spool that keeps its memory flat.
    std::vector<std::shared_ptr<OdbcRowStream>> unread;
    for (const PendingRows& pending : streams_) {
        auto stream = pending.rows.lock();
        if (pending.inTransaction && pending.cursor && stream && !stream->Ended()) unread.push_back(stream);
    }
    if (unread.empty()) return;
    try {
        RunSql("SET CONSTRAINTS ALL IMMEDIATE", {});
    } catch (const vb::Error&) {
        try {
            EndTransaction(SQL_ROLLBACK);
        } catch (const vb::Error&) {
            // The refusal of the commit is the one reported.
        }
        throw;
    }
    for (const std::shared_ptr<OdbcRowStream>& stream : unread) {
        if (stream->KeepsEveryRow()) stream->Drain();
        else stream->Spool();
    }
}

std::string OdbcSession::QuoteName(const std::string& name) const {
    if (quote_.empty()) return name;
    std::string out = quote_;
    for (char c : name) {
        out += c;
        if (std::string(1, c) == quote_) out += c;
    }
    return out + quote_;
}

bool OdbcSession::OnPostgres() const { return SameText(dbmsName_, "PostgreSQL"); }

PostgresRoutines::Query OdbcSession::ServerQuery() {
    return [this](const std::string& text, const std::vector<Variant>& parameters) { return Execute(text, parameters); };
}

std::optional<PostgresRoutine> OdbcSession::PostgresRoutineNamed(const std::string& name) {
    if (!OnPostgres()) return std::nullopt;
    try {
        return PostgresRoutines::Find(ServerQuery(), name);
    } catch (const vb::Error&) {
        // A server without procedures (before PostgreSQL 11) has no prokind to ask.
        return std::nullopt;
    }
}

RowSet OdbcSession::CallProcedure(const std::string& name, const std::vector<Variant>& parameters) {
    if (const auto routine = PostgresRoutineNamed(name))
        return Execute(RoutineCall::Text(*this, *routine, parameters.size()), parameters);
    const ObjectName routine = ObjectName::Parse(name);
    bool procedure = false;
    if (OnPostgres()) {
        try {
            procedure = PostgresRoutines::IsProcedure(ServerQuery(), routine);
        } catch (const vb::Error&) {
            // As above.
        }
    }
    return Execute(RoutineCall::Text(*this, routine, parameters.size(), procedure), parameters);
}

std::vector<ParameterInfo> OdbcSession::ProcedureParameters(const std::string& name) {
    const auto routine = PostgresRoutineNamed(name);
    if (!routine) return Session::ProcedureParameters(name);
    return ParameterInfos(Catalog().PostgresRoutineRows(adSchemaProcedureParameters, {*routine}));
}

std::vector<ColumnInfo> OdbcSession::DescribeResult(SQLHSTMT statement, std::vector<SQLSMALLINT>& sqlTypes,
                                                    const std::string& text, const std::vector<Variant>& parameters,
                                                    bool baseTables) {
    std::vector<DriverColumn> driven;
    SQLSMALLINT columns = 0;
    Check(SQLNumResultCols(statement, &columns), SQL_HANDLE_STMT, statement);
    for (SQLUSMALLINT i = 1; i <= static_cast<SQLUSMALLINT>(columns); ++i) {
        DriverColumn column;
        Check(text_.DescribeColumn(statement, i, column.name, column.sqlType, column.size, column.digits, column.nullable),
              SQL_HANDLE_STMT, statement);
        SQLLEN isUnsigned = SQL_FALSE;
        SQLColAttributeW(statement, i, SQL_DESC_UNSIGNED, nullptr, 0, nullptr, &isUnsigned);
        column.isUnsigned = isUnsigned == SQL_TRUE;
        if (baseTables) column.baseTable = BaseTable(text_, statement, i);
        if (!column.baseTable.empty()) column.baseColumn = text_.ColumnText(statement, i, SQL_DESC_BASE_COLUMN_NAME);
        driven.push_back(column);
    }
    if (stepping_ && !text.empty()) TypeByFirstRow(text, parameters, driven);
    std::vector<ColumnInfo> described;
    for (const DriverColumn& column : driven) {
        described.push_back(column.Info());
        sqlTypes.push_back(column.sqlType);
    }
    return described;
}

void OdbcSession::TypeByFirstRow(const std::string& text, const std::vector<Variant>& parameters,
                                 std::vector<DriverColumn>& columns) {
    std::vector<size_t> computed;
    for (size_t i = 0; i < columns.size(); ++i)
        if (columns[i].baseTable.empty()) computed.push_back(i);
    if (computed.empty()) return;
    RowSet first;
    try {
        const std::string query = SqliteFirstRowTypes::Query(text, columns.size(), computed);
        first = Run([&](SQLHSTMT statement) { return text_.ExecDirect(statement, query); }, parameters);
    } catch (const vb::Error&) {
        return;  // a text no SELECT can read from (a PRAGMA): its columns stay as the driver says
    }
    if (first.rows.empty()) return;  // no first row: the driver's own description
    for (size_t i = 0; i < computed.size() && i < first.rows[0].size(); ++i) {
        const Variant& storageClass = first.rows[0][i];
        if (storageClass.IsMissing()) continue;
        if (const auto description = SqliteFirstRowTypes::Of(storageClass.ToString())) {
            DriverColumn& column = columns[computed[i]];
            column.sqlType = description->sqlType;
            column.size = description->size;
            column.isUnsigned = description->isUnsigned;
        }
    }
}

bool OdbcSession::FetchRow(SQLHSTMT statement, const std::vector<SQLSMALLINT>& sqlTypes, RowSet::Row& row) {
    const SQLRETURN rc = SQLFetch(statement);
    if (rc == SQL_NO_DATA) return false;
    Check(rc, SQL_HANDLE_STMT, statement);
    row.clear();
    row.reserve(sqlTypes.size());  // one allocation a row: a row grown value by value fragments the heap
    for (SQLUSMALLINT i = 1; i <= static_cast<SQLUSMALLINT>(sqlTypes.size()); ++i) {
        SQLRETURN read = SQL_SUCCESS;
        row.push_back(OdbcValues::ReadValue(statement, i, sqlTypes[i - 1], read));
        if (!SQL_SUCCEEDED(read) && read != SQL_NO_DATA) RaiseDiagnostics(SQL_HANDLE_STMT, statement);
    }
    return true;
}

RowSet OdbcSession::ReadResult(SQLHSTMT statement, const std::string& text, const std::vector<Variant>& parameters) {
    RowSet result;
    std::vector<SQLSMALLINT> sqlTypes;
    result.columns = DescribeResult(statement, sqlTypes, text, parameters);
    RowSet::Row row;
    while (FetchRow(statement, sqlTypes, row)) result.rows.push_back(std::move(row));
    return result;
}

void OdbcSession::DrainPending(bool openedInTransaction, std::optional<std::size_t> deeperThan) {
    auto drained = [&](const PendingRows& pending) {
        return !openedInTransaction || (pending.inTransaction && (!deeperThan || pending.depth > *deeperThan));
    };
    for (const PendingRows& pending : streams_)
        if (drained(pending))
            if (auto stream = pending.rows.lock()) stream->Drain();
    std::erase_if(streams_, [&](const PendingRows& pending) { return drained(pending) || pending.rows.expired(); });
}

RowSet OdbcSession::Run(const CatalogCall& call, const std::vector<Variant>& parameters, bool stream,
                        const std::string& text, const PostgresCursor* cursor, int ownResults) {
    if (!connected_) RaiseProviderError(adErrObjectClosed, "Operation is not allowed when the object is closed.", kOdbcSource);
    if (!transaction_.Open()) return WhileBusy([&] { return RunStatement(call, parameters, stream, text, cursor, 0); });
    if (const std::optional<std::string> ended = transaction_.Ended()) RaiseTransactionEnded(*ended);
    try {
        return RunStatement(call, parameters, stream, text, cursor, ownResults);
    } catch (const vb::Error& failure) {
        UndoStatement(failure);
        throw;
    }
}

RowSet OdbcSession::RunSql(const std::string& sql, const std::vector<Variant>& parameters, bool stream,
                           const std::string& text, const PostgresCursor* cursor,
                           const std::function<void(SQLHSTMT)>& ran) {
    const PostgresTransaction::Sent sent = transaction_.Open() ? transaction_.Wrap(sql) : PostgresTransaction::Sent{sql};
    auto call = [&](SQLHSTMT statement) {
        const SQLRETURN rc = text_.ExecDirect(statement, sent.text);
        if (ran && SQL_SUCCEEDED(rc)) ran(statement);
        return rc;
    };
    if (!transaction_.Open()) return Run(call, parameters, stream, text, cursor);
    RowSet result = Run(call, parameters, stream, text, cursor, sent.ownResults);
    Succeeded(sql);
    return result;
}

void OdbcSession::Succeeded(const std::string& sql) {
    if (const std::optional<std::size_t> released = transaction_.ReleasedTo(sql))
        for (PendingRows& pending : streams_) pending.depth = std::min(pending.depth, *released);
    transaction_.Succeeded(sql);
}

void OdbcSession::UndoStatement(const vb::Error& failure) {
    try {
        if (transaction_.SavepointSet()) {
            RunStatement([this](SQLHSTMT statement) { return text_.ExecDirect(statement, PostgresTransaction::kUndo); },
                         {}, false, {}, nullptr, 0);
            return;
        }
        // Nothing of the transaction to keep: it is rolled back whole and begins again.
        Check(SQLEndTran(SQL_HANDLE_DBC, dbc_, SQL_ROLLBACK), SQL_HANDLE_DBC, dbc_);
        transaction_.BegunAgain();
    } catch (const vb::Error&) {
        transaction_.EndedBy(failure.Description());
    }
}

RowSet OdbcSession::WhileBusy(const std::function<RowSet()>& attempt) {
    if (!waitsOutBusy_) return attempt();
    // Waits inside one another (a statement run to describe another's columns) share the bound.
    const dao::BusyWait::Operation wait(busyWait_);
    for (;;) {
        try {
            return attempt();
        } catch (const ProviderFailure& failure) {
            if (!RefusedBusy(failure) || !busyWait_.Nap()) throw;
        }
    }
}

OdbcRowStream::FetchRow OdbcSession::StreamFetch(const std::vector<SQLSMALLINT>& sqlTypes, const std::string& text,
                                                 const std::vector<Variant>& parameters) {
    OdbcRowStream::FetchRow next = [this, sqlTypes](SQLHSTMT handle, RowSet::Row& row) {
        return FetchRow(handle, sqlTypes, row);
    };
    if (!waitsOutBusy_ || !stepping_ || text.empty()) return next;
    // The SQLite driver stepping through the rows takes the file's lock at the first: refused
    // there, the statement gave nothing yet and runs again until the bound has passed.
    return [this, next, text, parameters, first = true](SQLHSTMT handle, RowSet::Row& row) mutable {
        if (!std::exchange(first, false)) return next(handle, row);
        bool again = false, found = false;
        WhileBusy([&] {
            if (std::exchange(again, true)) RunAgain(handle, text, parameters);
            found = next(handle, row);
            return RowSet();
        });
        return found;
    };
}

void OdbcSession::RunAgain(SQLHSTMT statement, const std::string& text, const std::vector<Variant>& parameters) {
    SQLFreeStmt(statement, SQL_CLOSE);
    std::vector<OdbcValues::BoundValue> bound;
    Check(OdbcValues::BindParameters(statement, parameters, bound), SQL_HANDLE_STMT, statement);
    Check(text_.ExecDirect(statement, text), SQL_HANDLE_STMT, statement);
}

RowSet OdbcSession::RunStatement(const CatalogCall& call, const std::vector<Variant>& parameters, bool stream,
                                 const std::string& text, const PostgresCursor* cursor, int ownResults) {
    OdbcStatement statement(dbc_);
    if (!statement.get()) RaiseDiagnostics(SQL_HANDLE_DBC, dbc_);
    std::vector<OdbcValues::BoundValue> bound;
    Check(OdbcValues::BindParameters(statement.get(), parameters, bound), SQL_HANDLE_STMT, statement.get());
    SQLRETURN rc = call(statement.get());
    if (rc == SQL_NO_DATA) {
        RowSet none;
        none.recordsAffected = 0;
        return none;
    }
    Check(rc, SQL_HANDLE_STMT, statement.get());
    // The first result that has columns is the one returned; the counts of the others add up,
    // but for the last `ownResults` (the session's own statements after the program's).
    std::vector<SQLLEN> counts;
    auto affectedBefore = [&](std::size_t end) {
        long affected = -1;
        for (std::size_t i = 0; i < end && i < counts.size(); ++i)
            if (counts[i] >= 0) affected = (affected < 0 ? 0 : affected) + static_cast<long>(counts[i]);
        return affected;
    };
    for (;;) {
        SQLSMALLINT columns = 0;
        Check(SQLNumResultCols(statement.get(), &columns), SQL_HANDLE_STMT, statement.get());
        const long affected = affectedBefore(counts.size());
        if (columns > 0 && stream) {
            RowSet result;
            std::vector<SQLSMALLINT> sqlTypes;
            result.columns =
                DescribeResult(statement.get(), sqlTypes, text, parameters, !cursor || !cursor->ColumnsKnown());
            result.recordsAffected = affected;
            // A cursor closed as it was declared left its rows in the statement alone.
            const auto hold = cursor && !cursor->ClosedAtOnce()
                                  ? std::make_shared<CursorHold>(CursorHold{cursor->Close()})
                                  : nullptr;
            auto rows = hold ? CursorRows(statement.Release(), sqlTypes, *cursor, hold)
                             : std::make_shared<OdbcRowStream>(statement.Release(), StreamFetch(sqlTypes, text, parameters),
                                                                 nullptr, stepping_);
            if (stepping_) dao::PendingReads::Add(rows);
            std::erase_if(streams_, [](const PendingRows& pending) { return pending.rows.expired(); });
            streams_.push_back({rows, inTransaction_, transaction_.Depth(), hold});
            result.pending = std::move(rows);
            return result;
        }
        if (columns > 0) {
            RowSet result = ReadResult(statement.get(), text, parameters);
            result.recordsAffected = affected;
            return result;
        }
        SQLLEN count = -1;
        if (!SQL_SUCCEEDED(SQLRowCount(statement.get(), &count))) count = -1;
        counts.push_back(count);
        rc = SQLMoreResults(statement.get());
        if (rc == SQL_NO_DATA) break;
        Check(rc, SQL_HANDLE_STMT, statement.get());
    }
    RowSet result;
    result.recordsAffected = affectedBefore(counts.size() - std::min(counts.size(), static_cast<std::size_t>(ownResults)));
    return result;
}

void OdbcSession::DrainBefore(const std::string& text) {
    if (serverCursors_) {
        // The server keeps every cursor past a statement; a rollback closes those the
        // transaction declared, a rollback to a savepoint those declared since it was set.
        if (inTransaction_ && RollsBack(Dialect(), text)) DrainPending(true, transaction_.RolledBackTo(text));
        return;
    }
    if (IsPlainSelect(Dialect(), text)) return;
    DrainPending();
    // The file's other connections in the process let go of it first (a stepped read holds it).
    if (stepping_) dao::PendingReads::DrainOthers(nullptr);
}

RowSet OdbcSession::Execute(const std::string& text, const std::vector<Variant>& parameters) {
    DrainBefore(text);
    return RunText(text, parameters, false);
}

RowSet OdbcSession::RunText(const std::string& text, const std::vector<Variant>& parameters, bool stream) {
    return RunSql(text, parameters, stream, text);
}

void OdbcSession::RunOwn(const std::string& text) { RunSql(text, {}); }

RowSet OdbcSession::Read(const std::string& text, const std::vector<Variant>& parameters) {
    return ReadRows(text, parameters, 0);
}

RowSet OdbcSession::ReadFirst(const std::string& text, const std::vector<Variant>& parameters, size_t count) {
    RowSet rows = ReadRows(text, parameters, count);
    rows.KeepFirst(count);
    return rows;
}

RowSet OdbcSession::ReadRows(const std::string& text, const std::vector<Variant>& parameters, size_t first) {
    DrainBefore(text);
    const bool postgres = OnPostgres();
    RowSet result;
    if (postgres && PostgresTimes::Readable(text)) {
        result = ReadExactly(text, parameters, first);
    } else {
        result = postgres && ReadsRows(Dialect(), text) ? ReadThroughCursor(text, parameters, false, first)
                                                        : RunText(text, parameters, true);
        if (postgres) PostgresTimes::Unkeyed(result);
    }
    return ResultOfSelect(Dialect(), text, std::move(result));
}

RowSet OdbcSession::ReadExactly(const std::string& text, const std::vector<Variant>& parameters, size_t first) {
    // The text is described first, its parameters bound as they are when it runs; where its
    // result has columns whose values the driver gives inexactly, it is read with them.
    const PostgresTimes times = DescribedTimes(text, parameters);
    if (times.NoColumns()) return RowsWithoutColumns(text, parameters);
    const std::string command = times.Empty() ? text : times.Query(text);
    RowSet result = ReadThroughCursor(command, parameters, true, first);
    times.Attach(result);
    return result;
}

RowSet OdbcSession::ReadThroughCursor(const std::string& select, const std::vector<Variant>& parameters,
                                      bool columnsKnown, size_t first) {
    const PostgresCursor cursor(++cursors_, columnsKnown, first);
    const std::string declaration = cursor.Declaration(select);
    try {
        RowSet rows = RunSql(declaration, parameters, true, {}, &cursor);
        rows.recordsAffected = -1;  // a SELECT's, not the declaration's
        return rows;
    } catch (const ProviderFailure& failure) {
        if (!PostgresCursor::Refused(failure)) throw;
    }
    return RunSql(select, parameters, true);
}

std::shared_ptr<OdbcRowStream> OdbcSession::CursorRows(SQLHSTMT statement, const std::vector<SQLSMALLINT>& sqlTypes,
                                                       const PostgresCursor& cursor,
                                                       const std::shared_ptr<CursorHold>& hold) {
    // The rows of a batch are read from the statement; after a whole batch, the next is fetched
    // on it. The cursor is closed as the recordset lets go of its rows.
    OdbcRowStream::FetchRow next = [this, sqlTypes, hold, fetch = cursor.Fetch(), inBatch = std::size_t{0}](
                                       SQLHSTMT handle, RowSet::Row& row) mutable {
        if (FetchRow(handle, sqlTypes, row)) return ++inBatch, true;
        if (inBatch < PostgresCursor::kBatchRows) return false;
        inBatch = 0;
        FetchBatch(handle, fetch);
        return FetchRow(handle, sqlTypes, row) && (++inBatch, true);
    };
    auto close = [this, hold] {
        if (!connected_) return;
        try {
            RunOwn(hold->close);
        } catch (const vb::Error&) {
            // A cursor the server closed already (a rollback, the session ended) needs nothing.
        }
    };
    return std::make_shared<OdbcRowStream>(statement, std::move(next), std::move(close), false);
}

void OdbcSession::FetchBatch(SQLHSTMT statement, const std::string& fetch) {
    SQLFreeStmt(statement, SQL_CLOSE);
    if (!transaction_.Open()) return Check(text_.ExecDirect(statement, fetch), SQL_HANDLE_STMT, statement);
    // In a transaction a fetch that fails (a row the server cannot compute) is undone alone, as
    // any other statement: the cursor is spent, the transaction goes on.
    if (const std::optional<std::string> ended = transaction_.Ended()) RaiseTransactionEnded(*ended);
    try {
        Check(text_.ExecDirect(statement, transaction_.Wrap(fetch).text), SQL_HANDLE_STMT, statement);
    } catch (const vb::Error& failure) {
        UndoStatement(failure);
        throw;
    }
    transaction_.Succeeded(fetch);
}

RowSet OdbcSession::RowsWithoutColumns(const std::string& text, const std::vector<Variant>& parameters) {
    const RowSet counted = RunSql(PostgresTimes::Count(text), parameters);
    RowSet result;
    const long long rows = counted.rows.empty() || counted.rows[0].empty() ? 0 : counted.rows[0][0].ToLong();
    result.rows.assign(static_cast<size_t>(std::max(0LL, rows)), RowSet::Row());
    result.noColumns = true;
    return result;
}

PostgresTimes OdbcSession::DescribedTimes(const std::string& text, const std::vector<Variant>& parameters) {
    // The text's columns are read from a statement that gives none of its rows: the driver keeps
    // what it prepares for a statement that never runs past its end.
    PostgresTimes times;
    RunSql(PostgresTimes::Shape(text), parameters, false, {}, nullptr,
           [&](SQLHSTMT statement) { times = ExactTimes(statement); });
    return times;
}

PostgresTimes OdbcSession::ExactTimes(SQLHSTMT statement) {
    PostgresTimes times;
    std::vector<SQLSMALLINT> sqlTypes;
    const std::vector<ColumnInfo> columns = DescribeResult(statement, sqlTypes);
    for (size_t i = 0; i < columns.size(); ++i)
        times.Add(columns[i], text_.ColumnText(statement, static_cast<SQLUSMALLINT>(i + 1), SQL_DESC_TYPE_NAME));
    return times;
}

std::optional<std::string> OdbcSession::WritableTable(const std::string& source, bool named) {
    if (!named) return std::nullopt;
    const ObjectName object = ObjectName::Parse(source);
    RowSet objects = Catalog().TableList(object.Catalog(), object.Schema(), object.Name(), nullptr);
    auto kind = [](const RowSet::Row& row) { return vb::UCase(OdbcCatalog::Text(row, 4)); };
    // PostgreSQL writes to no materialized view ("cannot change materialized view").
    if (std::any_of(objects.rows.begin(), objects.rows.end(),
                    [&](const RowSet::Row& row) { return kind(row) == "MATVIEW" || kind(row) == "MATERIALIZED VIEW"; }))
        return std::nullopt;
    auto view = std::find_if(objects.rows.begin(), objects.rows.end(),
                             [&](const RowSet::Row& row) { return kind(row) == "VIEW"; });
    if (view == objects.rows.end()) return source;
    const PostgresRowWrites::ViewWrites writes =
        PostgresRowWrites(*this).WritesThroughView(ObjectName(OdbcCatalog::Text(*view, 2), object.Name()));
    if (writes.update || writes.insert || writes.remove) return source;
    return std::nullopt;
}

long OdbcSession::ChangeOneRow(const std::string& text, const std::vector<Variant>& parameters) {
    // The write runs in a transaction of its own (in a savepoint of the caller's), so that one
    // that would reach several rows, or none, changes nothing. Its waits for the file's lock (to
    // write, then to commit) share one bound.
    const dao::BusyWait::Operation step(busyWait_);
    SQLULEN autocommit = SQL_AUTOCOMMIT_ON;
    SQLGetConnectAttr(dbc_, SQL_ATTR_AUTOCOMMIT, &autocommit, 0, nullptr);
    const bool own = !inTransaction_ && autocommit != SQL_AUTOCOMMIT_OFF;
    if (own) BeginTrans();
    else RowSavepoint("SAVEPOINT qv_row");
    long changed = 0;
    try {
        changed = Execute(text, parameters).recordsAffected;
    } catch (...) {
        try {
            if (own) {
                RollbackTrans();
            } else {
                RowSavepoint("ROLLBACK TO SAVEPOINT qv_row");
                RowSavepoint("RELEASE SAVEPOINT qv_row");
            }
        } catch (const vb::Error&) {
            // The write's own failure is the one reported.
        }
        throw;
    }
    if (own) {
        EndTransaction(changed == 1 ? SQL_COMMIT : SQL_ROLLBACK);
    } else {
        if (changed != 1) RowSavepoint("ROLLBACK TO SAVEPOINT qv_row");
        RowSavepoint("RELEASE SAVEPOINT qv_row");
    }
    return changed;
}

void OdbcSession::RowSavepoint(const std::string& text) {
    if (!serverCursors_) {
        DrainBefore(text);
        RunSql(text, {});
        return;
    }
    // Where the server holds the cursors, a rollback to the savepoint leaves open those declared
    // before it (the write between declares none): their rows stay unread.
    RunOwn(text);
}

InsertedRow OdbcSession::InsertRow(const RowInsert& insert) {
    const dao::BusyWait::Operation step(busyWait_);  // the insert's statements wait one bound
    const bool postgres = OnPostgres(), sqlite = SameText(dbmsName_, "SQLite");
    const ObjectName object = ObjectName::Parse(insert.table);
    const RowSet objects = (postgres || sqlite) && !insert.columns.empty()
                               ? Catalog().TableList(object.Catalog(), object.Schema(), object.Name(), nullptr)
                               : RowSet();
    auto listedAs = [&](const char* kind) {
        return std::any_of(objects.rows.begin(), objects.rows.end(),
                           [&](const RowSet::Row& row) { return vb::UCase(OdbcCatalog::Text(row, 4)) == kind; });
    };
    const bool isTable = listedAs("TABLE"), isView = listedAs("VIEW");
    std::string names;
    for (const std::string& column : insert.columns) names += (names.empty() ? "" : ", ") + QuoteName(column);
    PostgresRowWrites writes(*this);
    if (postgres && isView && (writes.WritesThroughView(object).insertedByTrigger || writes.InsertsByRule(object))) {
        PostgresInsertReadBack readBack = writes.ReadBeforeInsert(insert, object, names);
        return readBack.After(Execute(insert.text, insert.values).recordsAffected);
    }
    if (postgres && (isTable || isView)) {
        std::optional<PostgresInsertReadBack> readBack;
        if (isTable && PostgresInsertReadBack::NeededFor(*this, object))
            readBack.emplace(writes.ReadBeforeInsert(insert, object, names));  // a trigger may store it elsewhere
        const RowSet added = Execute(insert.text + " RETURNING " + names, insert.values);
        if (added.rows.empty() && readBack) return readBack->After(0);
        if (added.rows.empty() && isTable) return writes.ReadBackRedirected(insert, object, names);
        return {static_cast<long>(added.rows.size()),
                added.rows.size() == 1 ? std::optional(added.rows.front()) : std::nullopt};
    }
    if (sqlite && isTable) return SqliteInserts::Run(*this, insert);
    InsertedRow inserted = Session::InsertRow(insert);
    if (sqlite) inserted.written = -1;
    return inserted;
}

std::vector<std::string> OdbcSession::ComparedMarkers(const std::string& table, const std::vector<std::string>& columns) {
    return PostgresRowWrites(*this).ComparedMarkers(table, columns);
}

bool OdbcSession::AddsRows(const std::string& source) {
    return !OnPostgres() || PostgresRowWrites(*this).AddsRows(source);
}

RowSet OdbcSession::Schema(long schema, const std::vector<Variant>& restrictions) {
    return Catalog().Schema(schema, restrictions);
}

}  // namespace ado
