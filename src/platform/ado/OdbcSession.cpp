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
#include "platform/ado/CurrencyText.h"
#include "platform/ado/ObjectName.h"
#include "platform/ado/OdbcRowStream.h"
#include "platform/ado/OdbcTextCalls.h"
#include "platform/ado/OdbcTypes.h"
#include "platform/ado/PostgresInsertReadBack.h"
#include "platform/ado/PostgresRoutines.h"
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

// One statement handle, freed when it goes out of scope.
class OdbcStatement {
public:
    explicit OdbcStatement(SQLHDBC dbc) { SQLAllocHandle(SQL_HANDLE_STMT, dbc, &handle_); }
    ~OdbcStatement() {
        if (handle_) SQLFreeHandle(SQL_HANDLE_STMT, handle_);
    }
    OdbcStatement(const OdbcStatement&) = delete;
    OdbcStatement& operator=(const OdbcStatement&) = delete;
    SQLHSTMT get() const { return handle_; }
    // Hands the handle over to a new owner.
    SQLHSTMT Release() { return std::exchange(handle_, nullptr); }

private:
    SQLHSTMT handle_ = nullptr;
};

// A bound parameter value that lives until the statement has run.
struct BoundValue {
    SQLLEN indicator = 0;
    long long integer = 0;
    double number = 0;
    unsigned char bit = 0;
    Wide text;
    std::string digits;
    Variant::Bytes bytes;
};

// PostgreSQL's driver's own connection attributes: whether a SELECT is read through a cursor
// ("UseDeclareFetch"), and how many rows each fetch from it brings ("Fetch").
constexpr SQLINTEGER kPsqlUseDeclareFetch = 65539;
constexpr SQLINTEGER kPsqlFetchRows = 65541;
constexpr SQLULEN kCursorFetchRows = 1000;

// While it lives, statements run on `dbc` (of PostgreSQL's driver) read their rows through a
// cursor; statements run afterwards (catalog calls, the provider's own look-ups) read whole.
class CursorFetch {
public:
    CursorFetch(SQLHDBC dbc, bool on) : dbc_(on ? dbc : nullptr) {
        if (!dbc_) return;
        SQLSetConnectAttr(dbc_, kPsqlFetchRows, reinterpret_cast<SQLPOINTER>(kCursorFetchRows), 0);
        SQLSetConnectAttr(dbc_, kPsqlUseDeclareFetch, reinterpret_cast<SQLPOINTER>(SQLULEN{1}), 0);
    }
    ~CursorFetch() {
        if (dbc_) SQLSetConnectAttr(dbc_, kPsqlUseDeclareFetch, reinterpret_cast<SQLPOINTER>(SQLULEN{0}), 0);
    }
    CursorFetch(const CursorFetch&) = delete;
    CursorFetch& operator=(const CursorFetch&) = delete;

private:
    SQLHDBC dbc_;
};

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
// nothing; the session undoes the failed statement alone (OdbcSession::StatementSavepoint). The
// driver's own undoing of a statement does not hold while a cursor's rows are being fetched: it
// then rolls back the whole transaction, the cursors and the writes made before with it.
constexpr const char* kPsqlRollbackNothing = "Protocol=7.4-0;";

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

// Whether `text` begins, ends or rolls back a transaction: the server then closes the cursors
// the transaction declared, or the driver's own.
bool EndsTransaction(const std::string& text) {
    const size_t start = text.find_first_not_of(" \t\r\n");
    if (start == std::string::npos) return false;
    const size_t end = text.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz", start);
    const std::string word = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    for (const char* keyword : {"BEGIN", "START", "COMMIT", "END", "ROLLBACK", "ABORT"})
        if (SameText(word, keyword)) return true;
    return false;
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

bool IsWholeNumberType(SQLSMALLINT type) {
    return type == SQL_INTEGER || type == SQL_SMALLINT || type == SQL_TINYINT || type == SQL_BIGINT;
}

bool IsBinarySqlType(SQLSMALLINT type) {
    return type == SQL_BINARY || type == SQL_VARBINARY || type == SQL_LONGVARBINARY;
}

// The value of a column as the driver writes it, in UTF-8; nothing for Null. rc tells whether it
// was read.
std::optional<std::string> ReadUtf8(SQLHSTMT statement, SQLUSMALLINT column, SQLRETURN& rc) {
    Wide value;
    SQLWCHAR chunk[1024];
    for (bool first = true;; first = false) {
        SQLLEN indicator = 0;
        rc = SQLGetData(statement, column, SQL_C_WCHAR, chunk, sizeof chunk, &indicator);
        if (rc == SQL_NO_DATA) break;
        if (!SQL_SUCCEEDED(rc)) return std::string();
        if (indicator == SQL_NULL_DATA) return std::nullopt;
        size_t capacity = sizeof chunk / sizeof(SQLWCHAR) - 1;
        size_t got = indicator == SQL_NO_TOTAL || static_cast<size_t>(indicator) / sizeof(SQLWCHAR) > capacity
                         ? capacity
                         : static_cast<size_t>(indicator) / sizeof(SQLWCHAR);
        // A value read in one piece (almost every one) is converted as it is.
        if (rc == SQL_SUCCESS && first) return OdbcTypes::Utf8(chunk, got);
        value.append(chunk, got);
        if (rc == SQL_SUCCESS) break;
    }
    rc = SQL_SUCCESS;
    return OdbcTypes::Utf8(value.data(), value.size());
}

// Text in the code page; a text the page cannot hold keeps the driver's own beside it.
Variant ReadText(SQLHSTMT statement, SQLUSMALLINT column, SQLRETURN& rc) {
    const std::optional<std::string> utf8 = ReadUtf8(statement, column, rc);
    return utf8 ? Variant::FromUtf8(std::move(*utf8)) : Variant::Null();
}

// A NUMERIC or DECIMAL value, read as the driver's digits: a Decimal where one holds it exactly,
// else the nearest Double with the digits kept beside it.
Variant ReadExactNumber(SQLHSTMT statement, SQLUSMALLINT column, SQLRETURN& rc) {
    const std::optional<std::string> digits = ReadUtf8(statement, column, rc);
    if (!digits) return Variant::Null();
    if (std::optional<Variant> exact = Variant::Decimal(*digits)) return *exact;
    return Variant(std::strtod(digits->c_str(), nullptr)).WithSourceForm(*digits);
}

// A REAL, FLOAT or DOUBLE value, read as the driver's text: a driver that gives a column of
// another kind as one of these (SQLite's NUMERIC) may hold more digits than a Double, and a
// REAL is not the Double of its text. Those keep the text beside the Double. A money amount
// (PostgreSQL's drivers give money as a FLOAT written "$1,234.56") is the number of its digits,
// its text kept beside it, which the server reads back as the same amount.
Variant ReadApproximateNumber(SQLHSTMT statement, SQLUSMALLINT column, SQLSMALLINT sqlType, SQLRETURN& rc) {
    const std::optional<std::string> text = ReadUtf8(statement, column, rc);
    if (!text) return Variant::Null();
    char* end = nullptr;
    double number = std::strtod(text->c_str(), &end);
    if (end == text->c_str() || *end != '\0') {
        const std::optional<std::string> amount = CurrencyText::Digits(*text);
        if (!amount) return Variant::FromUtf8(*text);
        return Variant(std::strtod(amount->c_str(), nullptr)).WithSourceForm(*text);
    }
    char shortest[64];
    const auto written = std::to_chars(shortest, shortest + sizeof shortest, number, std::chars_format::fixed);
    const std::optional<Variant> given = Variant::Decimal(*text);
    const bool exact = given && written.ec == std::errc() &&
                       given == Variant::Decimal(std::string(shortest, written.ptr)) &&
                       (sqlType != SQL_REAL || static_cast<double>(static_cast<float>(number)) == number);
    return exact ? Variant(number) : Variant(number).WithSourceForm(*text);
}

Variant ReadBinary(SQLHSTMT statement, SQLUSMALLINT column, SQLRETURN& rc) {
    Variant::Bytes value;
    unsigned char chunk[4096];
    for (;;) {
        SQLLEN indicator = 0;
        rc = SQLGetData(statement, column, SQL_C_BINARY, chunk, sizeof chunk, &indicator);
        if (rc == SQL_NO_DATA) break;
        if (!SQL_SUCCEEDED(rc)) return Variant();
        if (indicator == SQL_NULL_DATA) return Variant::Null();
        size_t got = indicator == SQL_NO_TOTAL || static_cast<size_t>(indicator) > sizeof chunk
                         ? sizeof chunk
                         : static_cast<size_t>(indicator);
        value.insert(value.end(), chunk, chunk + got);
        if (rc == SQL_SUCCESS) break;
    }
    rc = SQL_SUCCESS;
    return Variant(value);
}

// Reads one value in the C type that suits its SQL type; rc tells whether it worked.
Variant ReadValue(SQLHSTMT statement, SQLUSMALLINT column, SQLSMALLINT sqlType, SQLRETURN& rc) {
    SQLLEN indicator = 0;
    if (IsWholeNumberType(sqlType)) {
        SQLBIGINT value = 0;
        rc = SQLGetData(statement, column, SQL_C_SBIGINT, &value, 0, &indicator);
        return indicator == SQL_NULL_DATA ? Variant::Null() : Variant(static_cast<long long>(value));
    }
    if (sqlType == SQL_BIT) {
        unsigned char value = 0;
        rc = SQLGetData(statement, column, SQL_C_BIT, &value, 0, &indicator);
        return indicator == SQL_NULL_DATA ? Variant::Null() : Variant(value != 0);
    }
    if (sqlType == SQL_NUMERIC || sqlType == SQL_DECIMAL) return ReadExactNumber(statement, column, rc);
    if (sqlType == SQL_REAL || sqlType == SQL_FLOAT || sqlType == SQL_DOUBLE)
        return ReadApproximateNumber(statement, column, sqlType, rc);
    if (IsBinarySqlType(sqlType)) return ReadBinary(statement, column, rc);
    return ReadText(statement, column, rc);
}

SQLRETURN BindValue(SQLHSTMT statement, SQLUSMALLINT index, const Variant& value, BoundValue& bound) {
    if (value.IsMissing()) {
        bound.indicator = SQL_NULL_DATA;
        return SQLBindParameter(statement, index, SQL_PARAM_INPUT, SQL_C_WCHAR, SQL_WVARCHAR, 1, 0, nullptr, 0,
                                &bound.indicator);
    }
    if (!value.SourceForm().empty()) {
        // The source's own form of a value read from it: the server reads it as the column's type,
        // exactly as it gave it.
        bound.text = OdbcTypes::WideFromUtf8(value.SourceForm());
        bound.indicator = static_cast<SQLLEN>(bound.text.size() * sizeof(SQLWCHAR));
        return SQLBindParameter(statement, index, SQL_PARAM_INPUT, SQL_C_WCHAR, SQL_WVARCHAR,
                                std::max<SQLULEN>(1, bound.text.size()), 0, bound.text.data(), bound.indicator,
                                &bound.indicator);
    }
    if (value.IsDecimal()) {
        bound.digits = value.ToString();
        const size_t point = bound.digits.find('.');
        const auto scale = static_cast<SQLSMALLINT>(point == std::string::npos ? 0 : bound.digits.size() - point - 1);
        const auto precision = static_cast<SQLULEN>(std::count_if(bound.digits.begin(), bound.digits.end(), ::isdigit));
        bound.indicator = static_cast<SQLLEN>(bound.digits.size());
        return SQLBindParameter(statement, index, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_NUMERIC, precision, scale,
                                bound.digits.data(), bound.indicator, &bound.indicator);
    }
    if (value.IsBoolean()) {
        bound.bit = value.ToBool() ? 1 : 0;
        return SQLBindParameter(statement, index, SQL_PARAM_INPUT, SQL_C_BIT, SQL_BIT, 1, 0, &bound.bit, 0, nullptr);
    }
    if (value.IsInteger()) {
        bound.integer = value.ToLong();
        bool fitsInteger = bound.integer >= -2147483648LL && bound.integer <= 2147483647LL;
        return SQLBindParameter(statement, index, SQL_PARAM_INPUT, SQL_C_SBIGINT, fitsInteger ? SQL_INTEGER : SQL_BIGINT,
                                fitsInteger ? 10 : 19, 0, &bound.integer, 0, nullptr);
    }
    if (value.IsDouble()) {
        bound.number = value.ToDouble();
        return SQLBindParameter(statement, index, SQL_PARAM_INPUT, SQL_C_DOUBLE, SQL_DOUBLE, 15, 0, &bound.number, 0, nullptr);
    }
    if (value.IsBytes()) {
        bound.bytes = value.ToBytes();
        bound.indicator = static_cast<SQLLEN>(bound.bytes.size());
        return SQLBindParameter(statement, index, SQL_PARAM_INPUT, SQL_C_BINARY, SQL_VARBINARY,
                                std::max<SQLULEN>(1, bound.bytes.size()), 0, bound.bytes.data(), bound.indicator,
                                &bound.indicator);
    }
    bound.text = OdbcTypes::Wide(value.ToString());
    bound.indicator = static_cast<SQLLEN>(bound.text.size() * sizeof(SQLWCHAR));
    return SQLBindParameter(statement, index, SQL_PARAM_INPUT, SQL_C_WCHAR, SQL_WVARCHAR,
                            std::max<SQLULEN>(1, bound.text.size()), 0, bound.text.data(), bound.indicator,
                            &bound.indicator);
}

// Binds `parameters` in order to `statement`, their values held in `bound`; the first failure's
// code, or success.
SQLRETURN BindParameters(SQLHSTMT statement, const std::vector<Variant>& parameters, std::vector<BoundValue>& bound) {
    bound.resize(parameters.size());
    for (size_t i = 0; i < parameters.size(); ++i) {
        const SQLRETURN rc = BindValue(statement, static_cast<SQLUSMALLINT>(i + 1), parameters[i], bound[i]);
        if (!SQL_SUCCEEDED(rc)) return rc;
    }
    return SQL_SUCCESS;
}

// The table result column `column` comes from, qualified by its schema where the driver names one.
std::string BaseTable(const OdbcTextCalls& calls, SQLHSTMT statement, SQLUSMALLINT column) {
    const std::string table = calls.ColumnText(statement, column, SQL_DESC_BASE_TABLE_NAME);
    if (table.empty()) return table;
    return ObjectName(calls.ColumnText(statement, column, SQL_DESC_SCHEMA_NAME), table).Text();
}

// The schema an object's name gives, or Null where it gives none.
Variant SchemaOrNull(const ObjectName& name) { return name.Schema().empty() ? Variant::Null() : Variant(name.Schema()); }

Variant Cell(const RowSet::Row& row, size_t odbcColumn) {
    return odbcColumn - 1 < row.size() ? row[odbcColumn - 1] : Variant::Null();
}

std::string Text(const RowSet::Row& row, size_t odbcColumn) {
    Variant value = Cell(row, odbcColumn);
    return value.IsMissing() ? std::string() : value.ToString();
}

long Number(const RowSet::Row& row, size_t odbcColumn) {
    Variant value = Cell(row, odbcColumn);
    return value.IsMissing() ? 0 : static_cast<long>(value.ToLong());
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
    if (NamesPostgresDriver(odbc)) odbc += kPsqlRollbackNothing;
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
    heldCursors_ = vb::LCase(driverName_).starts_with("psqlodbc");
    if (heldCursors_ && !NamesPostgresDriver(odbc)) {
        // A data source of PostgreSQL's driver: connected again, the session undoing failed
        // statements itself.
        SQLDisconnect(dbc_);
        connected_ = false;
        DriverConnect(odbc + kPsqlRollbackNothing);
    }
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
    // Cursors opened before the transaction are kept past a commit first: a rollback of the
    // transaction would close them.
    if (heldCursors_) CommitCursorTransaction();
    else DrainPending();
    Check(SQLSetConnectAttr(dbc_, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_OFF), 0),
          SQL_HANDLE_DBC, dbc_);
    inTransaction_ = true;
    transactionHolds_ = false;
}

void OdbcSession::OpenCursorTransaction() {
    if (inTransaction_ || cursorTransaction_) return;
    Check(SQLSetConnectAttr(dbc_, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_OFF), 0),
          SQL_HANDLE_DBC, dbc_);
    cursorTransaction_ = true;
    transactionHolds_ = false;
}

bool OdbcSession::CursorsOpen() {
    return std::any_of(streams_.begin(), streams_.end(), [](const PendingRows& pending) {
        const auto stream = pending.rows.lock();
        return stream && !stream->Ended() && !pending.kept && !pending.inTransaction;
    });
}

void OdbcSession::CommitCursorTransaction() {
    if (!cursorTransaction_) return;
    // To keep a cursor's rows past a commit the server runs its query again from its first row:
    // where the transaction wrote (a function a SELECT called), the rows are read here instead,
    // so that nothing runs twice.
    if (CursorsOpen()) {
        bool wrote = true;
        try {
            const RowSet answer = Run([&](SQLHSTMT statement) {
                return text_.ExecDirect(statement, "SELECT pg_catalog.txid_current_if_assigned() IS NOT NULL");
            }, {});
            wrote = answer.rows.empty() || answer.rows[0].empty() || answer.rows[0][0].ToBool();
        } catch (const vb::Error&) {
        }
        if (wrote) DrainPending();
        if (!cursorTransaction_) return;  // the last cursor's end committed it
    }
    cursorTransaction_ = false;
    transactionHolds_ = false;
    for (PendingRows& pending : streams_) pending.kept = true;
    const SQLRETURN rc = SQLEndTran(SQL_HANDLE_DBC, dbc_, SQL_COMMIT);
    SQLSetConnectAttr(dbc_, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_ON), 0);
    Check(rc, SQL_HANDLE_DBC, dbc_);
}

void OdbcSession::CursorEnded() {
    if (!cursorTransaction_ || !connected_ || CursorsOpen()) return;
    try {
        CommitCursorTransaction();
    } catch (const vb::Error&) {
        // Called as a recordset lets go of its rows, which cannot fail: the transaction held
        // only what SELECTs did.
    }
}

void OdbcSession::EndTransaction(SQLSMALLINT completion) {
    // The cursors declared in the transaction end with it: their recordsets read the rest first.
    DrainPending(heldCursors_);
    if (stepping_) dao::PendingReads::DrainOthers(nullptr);  // a commit waits for the file's readers
    inTransaction_ = false;
    transactionHolds_ = false;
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

void OdbcSession::CommitTrans() { EndTransaction(SQL_COMMIT); }
void OdbcSession::RollbackTrans() { EndTransaction(SQL_ROLLBACK); }

std::string OdbcSession::QuoteName(const std::string& name) const {
    if (quote_.empty()) return name;
    std::string out = quote_;
    for (char c : name) {
        out += c;
        if (std::string(1, c) == quote_) out += c;
    }
    return out + quote_;
}

bool OdbcSession::IsSystemSchema(const std::string& schema) const {
    // PostgreSQL's drivers list the server's thousands of built-in functions with the user's
    // own; they are hidden as the driver hides the system tables.
    return SameText(dbmsName_, "PostgreSQL") && (schema == "pg_catalog" || schema == "information_schema");
}

std::map<std::string, std::string> OdbcSession::ViewTexts() {
    // ODBC has no call that gives a view's text; PostgreSQL gives it from its catalog, as the
    // server reads it back (without the closing ";").
    std::map<std::string, std::string> texts;
    if (!SameText(dbmsName_, "PostgreSQL")) return texts;
    const RowSet rows = Execute(
        "SELECT n.nspname, c.relname, pg_catalog.pg_get_viewdef(c.oid) FROM pg_catalog.pg_class c "
        "JOIN pg_catalog.pg_namespace n ON n.oid = c.relnamespace WHERE c.relkind IN ('v', 'm')",
        {});
    for (const auto& row : rows.rows) {
        std::string text = Text(row, 3);
        while (!text.empty() && (text.back() == ';' || std::isspace(static_cast<unsigned char>(text.back()))))
            text.pop_back();
        const std::size_t start = text.find_first_not_of(" \t\r\n");
        texts[Text(row, 1) + "." + Text(row, 2)] = start == std::string::npos ? std::string() : text.substr(start);
    }
    return texts;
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
    return ParameterInfos(PostgresRoutineRows(adSchemaProcedureParameters, {*routine}));
}

std::string OdbcSession::Pattern(const std::string& name) const {
    if (escape_.empty()) return name;
    std::string out;
    for (char c : name) {
        if (c == '%' || c == '_' || std::string(1, c) == escape_) out += escape_;
        out += c;
    }
    return out;
}

std::vector<ColumnInfo> OdbcSession::DescribeResult(SQLHSTMT statement, std::vector<SQLSMALLINT>& sqlTypes,
                                                    const std::string& text, const std::vector<Variant>& parameters) {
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
        column.baseTable = BaseTable(text_, statement, i);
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
        row.push_back(ReadValue(statement, i, sqlTypes[i - 1], read));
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

void OdbcSession::DrainPending(bool openedInTransaction) {
    auto drained = [&](const PendingRows& pending) {
        return !openedInTransaction || pending.inTransaction;
    };
    for (const PendingRows& pending : streams_)
        if (drained(pending))
            if (auto stream = pending.rows.lock()) stream->Drain();
    std::erase_if(streams_, [&](const PendingRows& pending) { return drained(pending) || pending.rows.expired(); });
}

RowSet OdbcSession::Run(const CatalogCall& call, const std::vector<Variant>& parameters, bool stream,
                        const std::string& text) {
    if (!connected_) RaiseProviderError(adErrObjectClosed, "Operation is not allowed when the object is closed.", kOdbcSource);
    return StatementSavepoint([&] { return WhileBusy([&] { return RunStatement(call, parameters, stream, text); }); });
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
    std::vector<BoundValue> bound;
    Check(BindParameters(statement, parameters, bound), SQL_HANDLE_STMT, statement);
    Check(text_.ExecDirect(statement, text), SQL_HANDLE_STMT, statement);
}

RowSet OdbcSession::StatementSavepoint(const std::function<RowSet()>& statement) {
    if (!heldCursors_ || !(inTransaction_ || cursorTransaction_) || rowSavepoint_) return statement();
    if (!transactionHolds_) {
        // Nothing to keep: a failure rolls the transaction back whole, as the server left it.
        try {
            RowSet result = statement();
            transactionHolds_ = true;
            return result;
        } catch (const vb::Error&) {
            SQLEndTran(SQL_HANDLE_DBC, dbc_, SQL_ROLLBACK);
            if (cursorTransaction_ && !CursorsOpen()) {
                cursorTransaction_ = false;
                SQLSetConnectAttr(dbc_, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_ON), 0);
            }
            throw;
        }
    }
    RunControl("SAVEPOINT qv_statement");
    try {
        RowSet result = statement();
        RunControl("RELEASE SAVEPOINT qv_statement");
        return result;
    } catch (const vb::Error&) {
        try {
            RunControl("ROLLBACK TO SAVEPOINT qv_statement; RELEASE SAVEPOINT qv_statement");
        } catch (const vb::Error&) {
            // The statement's own failure is the one reported.
        }
        throw;
    }
}

void OdbcSession::RunControl(const std::string& text) {
    OdbcStatement statement(dbc_);
    if (!statement.get()) RaiseDiagnostics(SQL_HANDLE_DBC, dbc_);
    Check(text_.ExecDirect(statement.get(), text), SQL_HANDLE_STMT, statement.get());
}

RowSet OdbcSession::RunStatement(const CatalogCall& call, const std::vector<Variant>& parameters, bool stream,
                                 const std::string& text) {
    OdbcStatement statement(dbc_);
    if (!statement.get()) RaiseDiagnostics(SQL_HANDLE_DBC, dbc_);
    std::vector<BoundValue> bound;
    Check(BindParameters(statement.get(), parameters, bound), SQL_HANDLE_STMT, statement.get());
    SQLRETURN rc = call(statement.get());
    if (rc == SQL_NO_DATA) {
        RowSet none;
        none.recordsAffected = 0;
        return none;
    }
    Check(rc, SQL_HANDLE_STMT, statement.get());
    // The first result that has columns is the one returned; the counts of the others add up.
    long affected = -1;
    for (;;) {
        SQLSMALLINT columns = 0;
        Check(SQLNumResultCols(statement.get(), &columns), SQL_HANDLE_STMT, statement.get());
        if (columns > 0 && stream) {
            RowSet result;
            std::vector<SQLSMALLINT> sqlTypes;
            result.columns = DescribeResult(statement.get(), sqlTypes, text, parameters);
            result.recordsAffected = affected;
            std::function<void()> ended;
            if (heldCursors_ && cursorTransaction_) ended = [this] { CursorEnded(); };
            auto rows = std::make_shared<OdbcRowStream>(statement.Release(), StreamFetch(sqlTypes, text, parameters),
                                                        std::move(ended), stepping_);
            if (stepping_) dao::PendingReads::Add(rows);
            std::erase_if(streams_, [](const PendingRows& pending) { return pending.rows.expired(); });
            streams_.push_back({rows, inTransaction_, false});
            result.pending = std::move(rows);
            return result;
        }
        if (columns > 0) {
            RowSet result = ReadResult(statement.get(), text, parameters);
            result.recordsAffected = affected;
            return result;
        }
        SQLLEN count = -1;
        if (SQL_SUCCEEDED(SQLRowCount(statement.get(), &count)) && count >= 0)
            affected = (affected < 0 ? 0 : affected) + static_cast<long>(count);
        rc = SQLMoreResults(statement.get());
        if (rc == SQL_NO_DATA) break;
        Check(rc, SQL_HANDLE_STMT, statement.get());
    }
    RowSet result;
    result.recordsAffected = affected;
    return result;
}

void OdbcSession::DrainBefore(const std::string& text) {
    if (IsPlainSelect(Dialect(), text)) return;
    if (heldCursors_ && !EndsTransaction(text)) {
        // The statement is committed as it runs, by itself: the cursors of the session's
        // transaction are kept past a commit first.
        CommitCursorTransaction();
        return;
    }
    DrainPending();
    // The file's other connections in the process let go of it first (a stepped read holds it).
    if (stepping_) dao::PendingReads::DrainOthers(nullptr);
}

void OdbcSession::CommitAfter(const std::string& text) {
    if (cursorTransaction_ && (!IsPlainSelect(Dialect(), text) || !CursorsOpen())) CommitCursorTransaction();
}

RowSet OdbcSession::Execute(const std::string& text, const std::vector<Variant>& parameters) {
    DrainBefore(text);
    RowSet result = Run([&](SQLHSTMT statement) { return text_.ExecDirect(statement, text); }, parameters, false, text);
    CommitAfter(text);
    return result;
}

RowSet OdbcSession::Read(const std::string& text, const std::vector<Variant>& parameters) {
    DrainBefore(text);
    const bool postgres = SameText(dbmsName_, "PostgreSQL");
    // A SELECT ... INTO makes a table and gives no rows: it runs never through a driver's cursor,
    // which would declare one over a statement the server runs only on its own.
    const bool selectInto = Dialect().IsSelectInto(text);
    if (heldCursors_ && IsPlainSelect(Dialect(), text)) OpenCursorTransaction();
    RowSet result;
    if (postgres && PostgresTimes::Readable(text)) {
        result = ReadExactly(text, parameters);
    } else {
        result = Run([&](SQLHSTMT statement) {
            const CursorFetch cursor(dbc_, heldCursors_ && !selectInto);
            return text_.ExecDirect(statement, text);
        }, parameters, true, text);
        if (postgres) PostgresTimes::Unkeyed(result);
    }
    CommitAfter(text);
    return ResultOfSelect(Dialect(), text, std::move(result));
}

RowSet OdbcSession::ReadExactly(const std::string& text, const std::vector<Variant>& parameters) {
    // The text is described first, its parameters bound as they are when it runs; where its
    // result has columns whose values the driver gives inexactly, it is read with them.
    const PostgresTimes times = DescribedTimes(text, parameters);
    if (times.NoColumns()) return RowsWithoutColumns(text, parameters);
    const std::string command = times.Empty() ? text : times.Query(text);
    RowSet result = Run([&](SQLHSTMT statement) {
        const CursorFetch cursor(dbc_, heldCursors_);
        return text_.ExecDirect(statement, command);
    }, parameters, true);
    if (!times.Empty()) times.Attach(result);
    return result;
}

RowSet OdbcSession::RowsWithoutColumns(const std::string& text, const std::vector<Variant>& parameters) {
    const RowSet counted = Run([&](SQLHSTMT statement) {
        return text_.ExecDirect(statement, PostgresTimes::Count(text));
    }, parameters);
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
    Run([&](SQLHSTMT statement) {
        const SQLRETURN rc = text_.ExecDirect(statement, PostgresTimes::Shape(text));
        if (SQL_SUCCEEDED(rc)) times = ExactTimes(statement);
        return rc;
    }, parameters);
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
    RowSet objects = TableList(object.Catalog(), object.Schema(), object.Name(), nullptr);
    auto kind = [](const RowSet::Row& row) { return vb::UCase(Text(row, 4)); };
    // PostgreSQL writes to no materialized view ("cannot change materialized view").
    if (std::any_of(objects.rows.begin(), objects.rows.end(),
                    [&](const RowSet::Row& row) { return kind(row) == "MATVIEW" || kind(row) == "MATERIALIZED VIEW"; }))
        return std::nullopt;
    auto view = std::find_if(objects.rows.begin(), objects.rows.end(),
                             [&](const RowSet::Row& row) { return kind(row) == "VIEW"; });
    if (view == objects.rows.end()) return source;
    const ViewWrites writes = WritesThroughView(ObjectName(Text(*view, 2), object.Name()));
    if (writes.update || writes.insert || writes.remove) return source;
    return std::nullopt;
}

OdbcSession::ViewWrites OdbcSession::WritesThroughView(const ObjectName& view) {
    // PostgreSQL says apart what its view takes by itself or through rules (is_updatable covers
    // both UPDATE and DELETE) and what its INSTEAD OF triggers take; other servers say
    // is_updatable alone.
    const bool postgres = OnPostgres();
    std::string query = postgres ? "SELECT is_updatable, is_insertable_into, is_trigger_updatable, "
                                   "is_trigger_insertable_into, is_trigger_deletable FROM information_schema.views "
                                   "WHERE table_name = ?"
                                 : "SELECT is_updatable FROM information_schema.views WHERE table_name = ?";
    std::vector<Variant> values{Variant(view.Name())};
    if (!view.Schema().empty()) {
        query += " AND table_schema = ?";
        values.push_back(Variant(view.Schema()));
    }
    ViewWrites writes;
    try {
        const RowSet answer = Execute(query, values);
        if (answer.rows.empty()) return writes;
        auto yes = [&](size_t column) {
            return column < answer.rows[0].size() && vb::UCase(answer.rows[0][column].ToString()) == "YES";
        };
        writes.update = yes(0) || yes(2);
        writes.remove = yes(0) || yes(4);
        writes.insert = postgres ? yes(1) || yes(3) : yes(0);
        writes.insertedByTrigger = yes(3);
    } catch (const vb::Error&) {
    }
    return writes;
}

long OdbcSession::ChangeOneRow(const std::string& text, const std::vector<Variant>& parameters) {
    // The write runs in a transaction of its own (in a savepoint of the caller's), so that one
    // that would reach several rows, or none, changes nothing. Its waits for the file's lock (to
    // write, then to commit) share one bound.
    const dao::BusyWait::Operation step(busyWait_);
    SQLULEN autocommit = SQL_AUTOCOMMIT_ON;
    SQLGetConnectAttr(dbc_, SQL_ATTR_AUTOCOMMIT, &autocommit, 0, nullptr);
    const bool own = !inTransaction_ && (cursorTransaction_ || autocommit != SQL_AUTOCOMMIT_OFF);
    if (own) BeginTrans();
    else RowSavepoint("SAVEPOINT qv_row");
    long changed = 0;
    try {
        changed = Execute(text, parameters).recordsAffected;
    } catch (...) {
        try {
            if (own) RollbackTrans();
            else RowSavepoint("ROLLBACK TO SAVEPOINT qv_row");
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
    if (!heldCursors_) {
        DrainBefore(text);
        Run([&](SQLHSTMT statement) { return text_.ExecDirect(statement, text); }, {});
        return;
    }
    // Where the server holds the cursors, a rollback to the savepoint leaves open those declared
    // before it (the write between declares none): their rows stay unread. The write inside it
    // needs no savepoint of its own.
    RunControl(text);
    rowSavepoint_ = text.starts_with("SAVEPOINT");
}

InsertedRow OdbcSession::InsertRow(const RowInsert& insert) {
    const dao::BusyWait::Operation step(busyWait_);  // the insert's statements wait one bound
    const bool postgres = OnPostgres(), sqlite = SameText(dbmsName_, "SQLite");
    const ObjectName object = ObjectName::Parse(insert.table);
    const RowSet objects = (postgres || sqlite) && !insert.columns.empty()
                               ? TableList(object.Catalog(), object.Schema(), object.Name(), nullptr)
                               : RowSet();
    auto listedAs = [&](const char* kind) {
        return std::any_of(objects.rows.begin(), objects.rows.end(),
                           [&](const RowSet::Row& row) { return vb::UCase(Text(row, 4)) == kind; });
    };
    const bool isTable = listedAs("TABLE"), isView = listedAs("VIEW");
    std::string names;
    for (const std::string& column : insert.columns) names += (names.empty() ? "" : ", ") + QuoteName(column);
    if (postgres && isView && (WritesThroughView(object).insertedByTrigger || InsertsByRule(object))) {
        PostgresInsertReadBack readBack = ReadBeforeInsert(insert, object, names);
        return readBack.After(Execute(insert.text, insert.values).recordsAffected);
    }
    if (postgres && (isTable || isView)) {
        std::optional<PostgresInsertReadBack> readBack;
        if (isTable && PostgresInsertReadBack::NeededFor(*this, object))
            readBack.emplace(ReadBeforeInsert(insert, object, names));  // a trigger may store it elsewhere
        const RowSet added = Execute(insert.text + " RETURNING " + names, insert.values);
        if (added.rows.empty() && readBack) return readBack->After(0);
        if (added.rows.empty() && isTable) return ReadBackRedirected(insert, object, names);
        return {static_cast<long>(added.rows.size()),
                added.rows.size() == 1 ? std::optional(added.rows.front()) : std::nullopt};
    }
    if (sqlite && isTable) return SqliteInserts::Run(*this, insert);
    InsertedRow inserted = Session::InsertRow(insert);
    if (sqlite) inserted.written = -1;
    return inserted;
}

std::string OdbcSession::Condition(const std::string& table, const std::vector<std::string>& columns,
                                   const std::vector<Variant>& values, std::vector<Variant>& bound) {
    const std::vector<std::string> markers = ComparedMarkers(table, columns);
    std::string text;
    for (size_t i = 0; i < columns.size(); ++i) {
        text += (text.empty() ? " WHERE " : " AND ") + QuoteName(columns[i]);
        if (values[i].IsMissing()) {
            text += " IS NULL";
        } else {
            text += " = " + markers[i];
            bound.push_back(values[i]);
        }
    }
    return text;
}

PostgresInsertReadBack OdbcSession::ReadBeforeInsert(const RowInsert& insert, const ObjectName& relation,
                                                    const std::string& names) {
    std::vector<Variant> bound;
    const std::string lookup =
        "SELECT " + names + " FROM " + relation.Quoted(*this) + Condition(insert.table, insert.given, insert.values, bound);
    return PostgresInsertReadBack(*this, lookup, bound);
}

InsertedRow OdbcSession::ReadBackRedirected(const RowInsert& insert, const ObjectName& table, const std::string& names) {
    // The key given, or drawn from the sequence of a serial or identity column (its default is
    // taken before a BEFORE trigger runs): with every part of the primary key known, the row is
    // looked for through the table, which shows the rows of the tables that inherit from it.
    RowSet keys = PrimaryKeys(table.Restrictions());
    if (keys.rows.empty()) return {0, std::nullopt};
    std::vector<std::string> columns;
    std::vector<Variant> values;
    for (const RowSet::Row& key : keys.rows) {
        const std::string column = Text(key, 4);
        const auto given = std::find(insert.given.begin(), insert.given.end(), column);
        if (given != insert.given.end()) {
            values.push_back(insert.values[static_cast<size_t>(given - insert.given.begin())]);
        } else {
            const RowSet drawn = Execute("SELECT pg_catalog.currval(pg_catalog.pg_get_serial_sequence(?, ?))",
                                         {Variant(table.Quoted(*this)), Variant(column)});
            if (drawn.rows.empty() || drawn.rows[0][0].IsMissing()) return {0, std::nullopt};
            values.push_back(drawn.rows[0][0]);
        }
        columns.push_back(column);
    }
    std::vector<Variant> bound;
    const RowSet found =
        Execute("SELECT " + names + " FROM " + table.Quoted(*this) + Condition(insert.table, columns, values, bound), bound);
    if (found.rows.size() != 1) return {0, std::nullopt};
    return {1, found.rows.front()};
}

std::vector<std::string> OdbcSession::ComparedMarkers(const std::string& table, const std::vector<std::string>& columns) {
    std::vector<std::string> markers(columns.size(), "?");
    if (!OnPostgres() || columns.empty()) return markers;
    const RowSet composite = Execute(
        "SELECT a.attname, pg_catalog.format_type(a.atttypid, a.atttypmod) FROM pg_catalog.pg_attribute a "
        "JOIN pg_catalog.pg_type t ON t.oid = a.atttypid WHERE a.attrelid = pg_catalog.to_regclass(?) "
        "AND a.attnum > 0 AND NOT a.attisdropped AND t.typtype = 'c'",
        {Variant(ObjectName::Parse(table).Quoted(*this))});
    for (const RowSet::Row& row : composite.rows)
        for (size_t i = 0; i < columns.size(); ++i)
            if (columns[i] == Text(row, 1)) markers[i] = "CAST(? AS " + Text(row, 2) + ")";
    return markers;
}

bool OdbcSession::InsertsByRule(const ObjectName& view) {
    // (Such an insert gives back a row only where the rule itself says which.)
    try {
        const RowSet rules = Execute("SELECT count(*) FROM pg_catalog.pg_rewrite WHERE ev_class = "
                                     "pg_catalog.to_regclass(?) AND ev_type = '3'",
                                     {Variant(view.Quoted(*this))});
        return rules.rows.empty() || rules.rows[0][0].ToLong() != 0;
    } catch (const vb::Error&) {
        return true;
    }
}

bool OdbcSession::AddsRows(const std::string& source) {
    // PostgreSQL writes through a simple view to its table: a row added through a view that does
    // not use a column the table requires (not null, without a default) is refused. A view whose
    // INSTEAD OF trigger or rule makes the insert adds what they add; one that takes no insert
    // at all adds none.
    if (!SameText(dbmsName_, "PostgreSQL")) return true;
    const ObjectName view = ObjectName::Parse(source);
    try {
        const RowSet answer = Execute(
            "SELECT count(*) FROM information_schema.view_table_usage u "
            "JOIN information_schema.columns c ON c.table_schema = u.table_schema AND c.table_name = u.table_name "
            "WHERE u.view_name = ? AND c.is_nullable = 'NO' AND c.column_default IS NULL "
            "AND c.is_identity = 'NO' AND c.is_generated = 'NEVER' AND NOT EXISTS (SELECT 1 FROM "
            "information_schema.view_column_usage v WHERE v.view_schema = u.view_schema AND v.view_name = u.view_name "
            "AND v.table_schema = c.table_schema AND v.table_name = c.table_name AND v.column_name = c.column_name) "
            "AND (CAST(? AS text) IS NULL OR u.view_schema = CAST(? AS text))",
            {Variant(view.Name()), SchemaOrNull(view), SchemaOrNull(view)});
        const bool required = !answer.rows.empty() && answer.rows[0][0].ToLong() != 0;
        const RowSet objects = TableList(view.Catalog(), view.Schema(), view.Name(), nullptr);
        const bool isView = std::any_of(objects.rows.begin(), objects.rows.end(),
                                        [](const RowSet::Row& row) { return vb::UCase(Text(row, 4)) == "VIEW"; });
        if (!isView) return !required;
        const ViewWrites writes = WritesThroughView(view);
        return writes.insert && (writes.insertedByTrigger || InsertsByRule(view) || !required);
    } catch (const vb::Error&) {
        return true;
    }
}

RowSet OdbcSession::Schema(long schema, const std::vector<Variant>& restrictions) {
    switch (schema) {
    case adSchemaTables: return Tables(restrictions);
    case adSchemaColumns: return Columns(restrictions);
    case adSchemaIndexes: return Indexes(restrictions);
    case adSchemaPrimaryKeys: return PrimaryKeys(restrictions);
    case adSchemaProcedures: return Procedures(restrictions);
    case adSchemaProcedureParameters:
    case adSchemaProcedureColumns: return ProcedureColumns(schema, restrictions);
    case adSchemaViews: return Views(restrictions);
    default: return EmptySchemaRowSet(schema);
    }
}

RowSet OdbcSession::TableList(const std::string& catalog, const std::string& schema, const std::string& table,
                              const char* types) {
    RowSet rows = Run([&](SQLHSTMT statement) {
        return text_.Tables(statement, catalog, schema.empty() ? schema : Pattern(schema),
                            table.empty() ? table : Pattern(table), types ? types : "");
    }, {});
    if (!table.empty())
        std::erase_if(rows.rows, [&](const RowSet::Row& row) { return Text(row, 3) != table; });
    return rows;
}

RowSet OdbcSession::Tables(const std::vector<Variant>& restrictions) {
    RowSet result = EmptySchemaRowSet(adSchemaTables);
    RowSet tables = TableList(RestrictionText(restrictions, 0), RestrictionText(restrictions, 1),
                              RestrictionText(restrictions, 2), nullptr);
    for (const auto& row : tables.rows) {
        result.rows.push_back(SchemaRow(adSchemaTables)
                                  .Set("TABLE_CATALOG", Cell(row, 1))
                                  .Set("TABLE_SCHEMA", Cell(row, 2))
                                  .Set("TABLE_NAME", Cell(row, 3))
                                  .Set("TABLE_TYPE", Cell(row, 4))
                                  .Set("DESCRIPTION", Cell(row, 5))
                                  .Take());
    }
    return result;
}

RowSet OdbcSession::Columns(const std::vector<Variant>& restrictions) {
    RowSet result = EmptySchemaRowSet(adSchemaColumns);
    RowSet tables = TableList(RestrictionText(restrictions, 0), RestrictionText(restrictions, 1),
                              RestrictionText(restrictions, 2), nullptr);
    for (const auto& table : tables.rows) {
        auto read = [&](bool escaped) {
            return Run([&](SQLHSTMT statement) {
                return text_.Columns(statement, Text(table, 1), escaped ? Pattern(Text(table, 2)) : Text(table, 2),
                                     escaped ? Pattern(Text(table, 3)) : Text(table, 3));
            }, {});
        };
        RowSet columns = read(true);
        // A driver that does not know the escape finds nothing for a name with "_" or "%".
        if (columns.rows.empty() && Pattern(Text(table, 3)) != Text(table, 3)) columns = read(false);
        long position = 0;
        for (const auto& column : columns.rows) {
            if (Text(column, 3) != Text(table, 3)) continue;
            ++position;
            auto sqlType = static_cast<SQLSMALLINT>(Number(column, 5));
            long type = OdbcTypes::ToAdo(sqlType, false);
            bool nullable = Number(column, 11) != SQL_NO_NULLS;
            long size = OdbcTypes::DefinedSize(type, static_cast<SQLULEN>(std::max(0L, Number(column, 7))));
            long flags = DBCOLUMNFLAGS_WRITE | (nullable ? DBCOLUMNFLAGS_ISNULLABLE | DBCOLUMNFLAGS_MAYBENULL : 0) |
                         (FixedTypeSize(type) ? DBCOLUMNFLAGS_ISFIXEDLENGTH : 0) |
                         (IsLongType(type) ? DBCOLUMNFLAGS_ISLONG : 0);
            SchemaRow out(adSchemaColumns);
            out.Set("TABLE_CATALOG", Cell(column, 1))
                .Set("TABLE_SCHEMA", Cell(column, 2))
                .Set("TABLE_NAME", Cell(column, 3))
                .Set("COLUMN_NAME", Cell(column, 4))
                .Set("ORDINAL_POSITION", columns.columns.size() >= 17 && !Cell(column, 17).IsMissing() ? Number(column, 17) : position)
                .Set("COLUMN_HASDEFAULT", !Cell(column, 13).IsMissing())
                .Set("COLUMN_DEFAULT", Cell(column, 13))
                .Set("COLUMN_FLAGS", flags)
                .Set("IS_NULLABLE", nullable)
                .Set("DATA_TYPE", type)
                .Set("DESCRIPTION", Cell(column, 12));
            if (IsTextType(type) || IsBinaryType(type)) {
                out.Set("CHARACTER_MAXIMUM_LENGTH", size);
                out.Set("CHARACTER_OCTET_LENGTH", Cell(column, 16).IsMissing() ? Variant(size) : Cell(column, 16));
            }
            if (type == adNumeric) {
                out.Set("NUMERIC_PRECISION", Number(column, 7));
                out.Set("NUMERIC_SCALE", Number(column, 9));
            } else if (FixedTypeSize(type) && !Cell(column, 7).IsMissing() && type != adDBTimeStamp &&
                       type != adDBDate && type != adDBTime && type != adGUID && type != adBoolean) {
                out.Set("NUMERIC_PRECISION", Number(column, 7));
            }
            result.rows.push_back(out.Take());
        }
    }
    return result;
}

RowSet OdbcSession::PrimaryKeys(const std::vector<Variant>& restrictions) {
    RowSet result = EmptySchemaRowSet(adSchemaPrimaryKeys);
    RowSet tables = TableList(RestrictionText(restrictions, 0), RestrictionText(restrictions, 1),
                              RestrictionText(restrictions, 2), "TABLE");
    for (const auto& table : tables.rows) {
        RowSet keys = Run([&](SQLHSTMT statement) {
            return text_.PrimaryKeys(statement, Text(table, 1), Text(table, 2), Text(table, 3));
        }, {});
        for (const auto& key : keys.rows) {
            result.rows.push_back(SchemaRow(adSchemaPrimaryKeys)
                                      .Set("TABLE_CATALOG", Cell(key, 1))
                                      .Set("TABLE_SCHEMA", Cell(key, 2))
                                      .Set("TABLE_NAME", Cell(key, 3))
                                      .Set("COLUMN_NAME", Cell(key, 4))
                                      .Set("ORDINAL", Number(key, 5))
                                      .Set("PK_NAME", Cell(key, 6))
                                      .Take());
        }
    }
    return result;
}

RowSet OdbcSession::Indexes(const std::vector<Variant>& restrictions) {
    RowSet result = EmptySchemaRowSet(adSchemaIndexes);
    RowSet tables = TableList(RestrictionText(restrictions, 0), RestrictionText(restrictions, 1),
                              RestrictionText(restrictions, 4), "TABLE");
    for (const auto& table : tables.rows) {
        RowSet stats = Run([&](SQLHSTMT statement) {
            return text_.Statistics(statement, Text(table, 1), Text(table, 2), Text(table, 3));
        }, {});
        // The primary key's index: the one named like the key, else a unique one on its columns.
        RowSet keys = PrimaryKeys({Cell(table, 1), Cell(table, 2), Cell(table, 3)});
        std::string keyName = keys.rows.empty() ? std::string() : Text(keys.rows[0], 8);
        std::set<std::string> keyColumns;
        for (const auto& key : keys.rows) keyColumns.insert(Text(key, 4));
        std::map<std::string, std::set<std::string>> indexColumns;
        for (const auto& stat : stats.rows)
            if (Number(stat, 7) != SQL_TABLE_STAT) indexColumns[Text(stat, 6)].insert(Text(stat, 9));
        bool keyIndexed = false;
        for (const auto& stat : stats.rows) {
            long kind = Number(stat, 7);
            if (kind == SQL_TABLE_STAT) continue;
            std::string indexName = Text(stat, 6);
            bool unique = Number(stat, 4) == 0;
            bool primary = !keyColumns.empty() &&
                           (indexName == keyName || (keyName.empty() && unique && indexColumns[indexName] == keyColumns));
            std::string order = Text(stat, 10);
            keyIndexed = keyIndexed || primary;
            result.rows.push_back(SchemaRow(adSchemaIndexes)
                                      .Set("TABLE_CATALOG", Cell(stat, 1))
                                      .Set("TABLE_SCHEMA", Cell(stat, 2))
                                      .Set("TABLE_NAME", Cell(stat, 3))
                                      .Set("INDEX_CATALOG", Cell(stat, 1))
                                      .Set("INDEX_SCHEMA", Cell(stat, 2))
                                      .Set("INDEX_NAME", indexName)
                                      .Set("PRIMARY_KEY", primary)
                                      .Set("UNIQUE", unique)
                                      .Set("CLUSTERED", kind == SQL_INDEX_CLUSTERED)
                                      .Set("TYPE", kind == SQL_INDEX_HASHED ? DBPROPVAL_IT_HASH
                                                   : kind == SQL_INDEX_OTHER ? DBPROPVAL_IT_OTHER
                                                                             : DBPROPVAL_IT_BTREE)
                                      .Set("ORDINAL_POSITION", Number(stat, 8))
                                      .Set("COLUMN_NAME", Cell(stat, 9))
                                      .Set("COLLATION", order == "D" ? 2L : order == "A" ? 1L : 0L)
                                      .Set("CARDINALITY", Cell(stat, 11))
                                      .Set("PAGES", Cell(stat, 12))
                                      .Set("FILTER_CONDITION", Cell(stat, 13))
                                      .Take());
        }
        // A key the driver lists no index for (SQLite's INTEGER PRIMARY KEY is the row's id) is
        // still the table's primary index.
        if (!keyIndexed) {
            for (const auto& key : keys.rows)
                result.rows.push_back(SchemaRow(adSchemaIndexes)
                                          .Set("TABLE_CATALOG", Cell(key, 1))
                                          .Set("TABLE_SCHEMA", Cell(key, 2))
                                          .Set("TABLE_NAME", Cell(key, 3))
                                          .Set("INDEX_NAME", keyName.empty() ? std::string("PrimaryKey") : keyName)
                                          .Set("PRIMARY_KEY", true)
                                          .Set("UNIQUE", true)
                                          .Set("CLUSTERED", false)
                                          .Set("TYPE", DBPROPVAL_IT_BTREE)
                                          .Set("ORDINAL_POSITION", Number(key, 7))
                                          .Set("COLUMN_NAME", Cell(key, 4))
                                          .Set("COLLATION", 1L)
                                          .Take());
        }
    }
    return result;
}

RowSet OdbcSession::Procedures(const std::vector<Variant>& restrictions) {
    if (OnPostgres()) return PostgresProcedures();
    RowSet result = EmptySchemaRowSet(adSchemaProcedures);
    RowSet procedures = Run([&](SQLHSTMT statement) {
        return text_.Procedures(statement, RestrictionText(restrictions, 0), Pattern(RestrictionText(restrictions, 1)),
                                Pattern(RestrictionText(restrictions, 2)));
    }, {});
    for (const auto& row : procedures.rows) {
        result.rows.push_back(SchemaRow(adSchemaProcedures)
                                  .Set("PROCEDURE_CATALOG", Cell(row, 1))
                                  .Set("PROCEDURE_SCHEMA", Cell(row, 2))
                                  .Set("PROCEDURE_NAME", Cell(row, 3))
                                  .Set("PROCEDURE_TYPE", Number(row, 8) + 1)
                                  .Set("DESCRIPTION", Cell(row, 7))
                                  .Take());
    }
    return result;
}

RowSet OdbcSession::PostgresProcedures() {
    RowSet result = EmptySchemaRowSet(adSchemaProcedures);
    for (const PostgresRoutine& routine : PostgresRoutines::Read(ServerQuery()))
        result.rows.push_back(SchemaRow(adSchemaProcedures)
                                  .Set("PROCEDURE_CATALOG", database_)
                                  .Set("PROCEDURE_SCHEMA", routine.schema)
                                  .Set("PROCEDURE_NAME", routine.ListedName())
                                  .Set("PROCEDURE_TYPE", routine.procedure ? DB_PT_PROCEDURE : DB_PT_FUNCTION)
                                  .Set("DESCRIPTION", routine.description.empty() ? Variant::Null() : Variant(routine.description))
                                  .Take());
    return result;
}

namespace {

// One row of the procedure parameters or columns rowsets, as the driver or the catalog gives it.
struct RoutineItem {
    Variant catalog;
    Variant schema;
    Variant routine;
    Variant name;
    Variant ordinal;
    long kind = SQL_PARAM_INPUT;  // SQL_PARAM_INPUT ... SQL_RETURN_VALUE, SQL_RESULT_COL
    long type = adVariant;
    long size = 0;
    Variant octetLength;
    long precision = 0;
    long scale = 0;
    bool nullable = true;
    bool hasDefault = false;
    Variant defaultValue;
    Variant typeName;
    Variant description;
};

SchemaRow RoutineItemRow(long schema, const RoutineItem& item) {
    const bool columns = schema == adSchemaProcedureColumns;
    SchemaRow out(schema);
    out.Set("PROCEDURE_CATALOG", item.catalog)
        .Set("PROCEDURE_SCHEMA", item.schema)
        .Set("PROCEDURE_NAME", item.routine)
        .Set(columns ? "COLUMN_NAME" : "PARAMETER_NAME", item.name)
        .Set("ORDINAL_POSITION", item.ordinal)
        .Set("IS_NULLABLE", item.nullable)
        .Set("DATA_TYPE", item.type)
        .Set("DESCRIPTION", item.description);
    if (IsTextType(item.type) || IsBinaryType(item.type)) {
        out.Set("CHARACTER_MAXIMUM_LENGTH", item.size);
        out.Set("CHARACTER_OCTET_LENGTH", item.octetLength);
    }
    if (item.type == adNumeric) {
        out.Set("NUMERIC_PRECISION", item.precision);
        out.Set("NUMERIC_SCALE", item.scale);
    }
    if (columns) {
        out.Set("ROWSET_NUMBER", 1L);
    } else {
        const long direction = item.kind == SQL_PARAM_INPUT ? DBPARAMTYPE_INPUT
                             : item.kind == SQL_PARAM_INPUT_OUTPUT ? DBPARAMTYPE_INPUTOUTPUT
                             : item.kind == SQL_PARAM_OUTPUT ? DBPARAMTYPE_OUTPUT
                                                             : DBPARAMTYPE_RETURNVALUE;
        out.Set("PARAMETER_TYPE", direction)
            .Set("PARAMETER_HASDEFAULT", item.hasDefault)
            .Set("PARAMETER_DEFAULT", item.defaultValue)
            .Set("TYPE_NAME", item.typeName)
            .Set("LOCAL_TYPE_NAME", item.typeName);
    }
    return out;
}

// The kind of a routine's argument in the parameters rowset (its result columns are not there).
long ArgumentKind(const PostgresArgument& argument) {
    switch (argument.mode) {
        case 'b': return SQL_PARAM_INPUT_OUTPUT;
        case 'o': return SQL_PARAM_OUTPUT;
        case 'r': return SQL_RETURN_VALUE;
        case 't':
        case 'c': return SQL_RESULT_COL;
        default: return SQL_PARAM_INPUT;
    }
}

}  // namespace

RowSet OdbcSession::PostgresRoutineRows(long schema, std::vector<PostgresRoutine> routines) {
    RowSet result = EmptySchemaRowSet(schema);
    PostgresRoutines::Describe(ServerQuery(), routines);
    const std::map<std::string, ColumnInfo> types = PostgresRoutines::TypesOf(ServerQuery(), routines);
    const bool wantsResultColumns = schema == adSchemaProcedureColumns;
    for (const PostgresRoutine& routine : routines) {
        std::vector<std::pair<long, const PostgresArgument*>> items;  // by ordinal
        if (wantsResultColumns) {
            for (size_t i = 0; i < routine.columns.size(); ++i) items.emplace_back(static_cast<long>(i + 1), &routine.columns[i]);
        } else {
            if (routine.returnValue) items.emplace_back(0L, &*routine.returnValue);
            for (size_t i = 0; i < routine.parameters.size(); ++i)
                if (routine.parameters[i].mode != 't') items.emplace_back(static_cast<long>(i + 1), &routine.parameters[i]);
        }
        for (const auto& [ordinal, argument] : items) {
            RoutineItem item;
            item.catalog = Variant(database_);
            item.schema = Variant(routine.schema);
            item.routine = Variant(routine.ListedName());
            item.name = Variant(argument->name);
            item.ordinal = Variant(ordinal);
            item.kind = ArgumentKind(*argument);
            item.hasDefault = argument->hasDefault;
            item.typeName = Variant(argument->type);
            if (const auto type = types.find(argument->type); type != types.end() && !argument->pseudo) {
                item.type = type->second.type;
                item.size = type->second.definedSize;
                item.precision = type->second.precision;
                item.scale = type->second.scale;
            }
            result.rows.push_back(RoutineItemRow(schema, item).Take());
        }
    }
    return result;
}

RowSet OdbcSession::ProcedureColumns(long schema, const std::vector<Variant>& restrictions) {
    if (OnPostgres())
        return PostgresRoutineRows(schema, PostgresRoutines::Restricted(PostgresRoutines::Read(ServerQuery()),
                                                                        RestrictionText(restrictions, 1),
                                                                        RestrictionText(restrictions, 2)));
    RowSet result = EmptySchemaRowSet(schema);
    RowSet columns = Run([&](SQLHSTMT statement) {
        return text_.ProcedureColumns(statement, RestrictionText(restrictions, 0),
                                      Pattern(RestrictionText(restrictions, 1)), Pattern(RestrictionText(restrictions, 2)));
    }, {});
    bool wantsResultColumns = schema == adSchemaProcedureColumns;
    for (const auto& row : columns.rows) {
        if (IsSystemSchema(Text(row, 2))) continue;
        RoutineItem item;
        item.kind = Number(row, 5);
        if ((item.kind == SQL_RESULT_COL) != wantsResultColumns || item.kind == SQL_PARAM_TYPE_UNKNOWN) continue;
        item.type = OdbcTypes::ToAdo(static_cast<SQLSMALLINT>(Number(row, 6)), false);
        item.size = OdbcTypes::DefinedSize(item.type, static_cast<SQLULEN>(std::max(0L, Number(row, 8))));
        item.catalog = Cell(row, 1);
        item.schema = Cell(row, 2);
        item.routine = Cell(row, 3);
        item.name = Cell(row, 4);
        item.ordinal = columns.columns.size() >= 18 ? Cell(row, 18) : Variant::Null();
        item.nullable = Number(row, 12) != SQL_NO_NULLS;
        item.description = Cell(row, 13);
        item.octetLength = Cell(row, 17);
        item.precision = Number(row, 8);
        item.scale = Number(row, 10);
        item.defaultValue = Cell(row, 14);
        item.hasDefault = !item.defaultValue.IsMissing();
        item.typeName = Cell(row, 7);
        result.rows.push_back(RoutineItemRow(schema, item).Take());
    }
    return result;
}

RowSet OdbcSession::Views(const std::vector<Variant>& restrictions) {
    RowSet result = EmptySchemaRowSet(adSchemaViews);
    RowSet views = TableList(RestrictionText(restrictions, 0), RestrictionText(restrictions, 1),
                             RestrictionText(restrictions, 2), "VIEW");
    const std::map<std::string, std::string> texts = ViewTexts();
    for (const auto& row : views.rows) {
        if (Text(row, 4) != "VIEW") continue;
        const auto text = texts.find(Text(row, 2) + "." + Text(row, 3));
        result.rows.push_back(SchemaRow(adSchemaViews)
                                  .Set("TABLE_CATALOG", Cell(row, 1))
                                  .Set("TABLE_SCHEMA", Cell(row, 2))
                                  .Set("TABLE_NAME", Cell(row, 3))
                                  .Set("VIEW_DEFINITION", text == texts.end() ? Variant::Null() : Variant(text->second))
                                  .Set("DESCRIPTION", Cell(row, 5))
                                  .Take());
    }
    return result;
}

}  // namespace ado
