#include "platform/ado/SqliteSession.h"

#include <sqlite3.h>

#include <cctype>
#include <optional>
#include <string_view>

#include "platform/ado/Constants.h"
#include "platform/ado/ObjectName.h"
#include "platform/ado/ProviderFailure.h"
#include "platform/ado/SchemaRowset.h"
#include "platform/ado/SqliteInserts.h"
#include "platform/ado/SqliteTypes.h"
#include "platform/dao/JetSql.h"
#include "platform/dao/PendingReads.h"
#include "platform/dao/SqliteConnection.h"
#include "platform/dao/SqliteSavepoint.h"
#include "platform/vb/CodePage.h"

namespace ado {

namespace {

constexpr const char* kSource = "Quorvanta SQLite Provider";
// The name of a table's primary key and its index, as Jet and the DAO layer name it (SQLite
// keeps none, or one of its own making such as "sqlite_autoindex_PlaylistTrack_1").
constexpr const char* kPrimaryKeyName = "PrimaryKey";

// One prepared statement, finalised when it goes out of scope.
class Statement {
public:
    // The caller's pointer is both input and output: SQLite moves it past the statement it
    // compiled, so building one Statement after another on the same pointer walks through a text.
    // After the first of "SELECT 1; SELECT 2" it stands at " SELECT 2". The statement stays null
    // where only blanks or a comment were left, or where compiling failed, and finalising null
    // does nothing.
    Statement(sqlite3* db, const char*& tail) {
        rc_ = sqlite3_prepare_v2(db, tail, -1, &stmt_, &tail);
    }
    ~Statement() { sqlite3_finalize(stmt_); }
    // A copy would finalise the same statement a second time.
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    int PrepareResult() const { return rc_; }
    sqlite3_stmt* get() const { return stmt_; }

private:
    sqlite3_stmt* stmt_ = nullptr;
    int rc_ = SQLITE_OK;
};

// SQLITE_TRANSIENT makes SQLite take its own copy, needed because callers pass temporaries that
// are gone before the statement is stepped. The length is given, so a zero byte inside the text
// does not cut it short.
int BindText(sqlite3_stmt* stmt, int index, const std::string& utf8) {
    return sqlite3_bind_text(stmt, index, utf8.c_str(), static_cast<int>(utf8.size()), SQLITE_TRANSIENT);
}

// Binds one value at SQLite's 1-based index and returns SQLite's result code, which the caller
// must check. The order of the tests matters: a value with a source form is bound from that form,
// already UTF-8, before its type is looked at. Only the text that falls through to the last line
// is converted from the code page.
int Bind(sqlite3_stmt* stmt, int index, const Variant& value) {
    if (value.IsMissing()) return sqlite3_bind_null(stmt, index);
    // A text as the file holds it, where the code page could not; a Decimal as its digits, which
    // the column's affinity reads as the number they are.
    if (!value.SourceForm().empty()) return BindText(stmt, index, value.SourceForm());
    if (value.IsDecimal()) return BindText(stmt, index, value.ToString());
    if (value.IsBoolean()) return sqlite3_bind_int(stmt, index, value.ToBool() ? 1 : 0);
    if (value.IsInteger()) return sqlite3_bind_int64(stmt, index, value.ToLong());
    if (value.IsDouble()) return sqlite3_bind_double(stmt, index, value.ToDouble());
    if (value.IsBytes()) {
        const auto& bytes = value.ToBytes();
        return sqlite3_bind_blob(stmt, index, bytes.data(), static_cast<int>(bytes.size()),
                                 SQLITE_TRANSIENT);
    }
    return BindText(stmt, index, vb::AnsiToUtf8(value.ToString()));
}

// The ADO description of result column `i`: its declared type, else the kind of its value.
ColumnInfo DescribeColumn(sqlite3_stmt* stmt, int i) {
    // SQLite gives no declared type for an expression, so the value in the current row decides.
    // For count(*) that is an integer, giving adBigInt of 8 bytes; a text or a null gives
    // adVarWChar of 255.
    const char* declared = sqlite3_column_decltype(stmt, i);
    ColumnInfo info;
    if (declared && *declared) {
        info = SqliteTypes::FromDeclared(declared);
    } else {
        switch (sqlite3_column_type(stmt, i)) {
        case SQLITE_INTEGER: info = {"", adBigInt, 8, adFldFixed}; break;
        case SQLITE_FLOAT: info = {"", adDouble, 8, adFldFixed}; break;
        case SQLITE_BLOB: info = {"", adLongVarBinary, 2147483647, adFldLong}; break;
        default: info = {"", adVarWChar, 255, 0}; break;
        }
    }
    info.name = vb::Utf8ToAnsi(sqlite3_column_name(stmt, i));
    // Added to the flags already set, so that adFldFixed or adFldLong from the type survives.
    info.attributes |= adFldIsNullable | adFldMayBeNull | adFldUnknownUpdatable;
    if (info.precision == 0) info.precision = SqliteTypes::NumericPrecision(info.type);
    return info;
}

Variant ReadValue(sqlite3_stmt* stmt, int i, long type) {
    // The storage class of this very value decides, not the column's type, because SQLite lets
    // rows of one column hold different classes. The column's type counts in one case: an integer
    // in an adBoolean column becomes False for 0 and True for anything else.
    switch (sqlite3_column_type(stmt, i)) {
    case SQLITE_NULL: return Variant::Null();
    case SQLITE_INTEGER: {
        long long value = sqlite3_column_int64(stmt, i);
        if (type == adBoolean) return Variant(value != 0);
        return Variant(value);
    }
    case SQLITE_FLOAT: return Variant(sqlite3_column_double(stmt, i));
    case SQLITE_BLOB: {
        // For a blob of no bytes SQLite returns a null pointer and a length of 0, which makes an
        // empty range and so an empty byte array, not a Null.
        const auto* data = static_cast<const unsigned char*>(sqlite3_column_blob(stmt, i));
        return Variant(Variant::Bytes(data, data + sqlite3_column_bytes(stmt, i)));
    }
    default: {
        // The text is asked for before its length, as the call for the text may convert the value
        // and the length must be that of the UTF-8 result. Using the length keeps zero bytes
        // inside the text.
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, i));
        return Variant::FromUtf8(std::string(text, static_cast<size_t>(sqlite3_column_bytes(stmt, i))));
    }
    }
}

RowSet::Row ReadRow(sqlite3_stmt* stmt, const std::vector<ColumnInfo>& columns) {
    RowSet::Row row;
    row.reserve(columns.size());
    for (size_t i = 0; i < columns.size(); ++i) row.push_back(ReadValue(stmt, static_cast<int>(i), columns[i].type));
    return row;
}

std::vector<ColumnInfo> DescribeColumns(sqlite3_stmt* stmt) {
    std::vector<ColumnInfo> columns;
    for (int i = 0; i < sqlite3_column_count(stmt); ++i) columns.push_back(DescribeColumn(stmt, i));
    return columns;
}

// The code and message belong to the connection's latest call, so this must run before anything
// else uses the connection. A missing table shares SQLite's general error code with other
// mistakes, which is why it is told apart by how the message begins.
[[noreturn]] void RaiseSqliteError(sqlite3* db, const std::string& context) {
    int code = sqlite3_extended_errcode(db);
    std::string message = vb::Utf8ToAnsi(sqlite3_errmsg(db));
    long number = adErrCommandFailed;
    if (message.rfind("no such table", 0) == 0) number = adErrNoSuchTable;
    RaiseProviderError(number, context.empty() ? message : context + ": " + message, kSource, "", code);
}

// A COMMIT, END or RELEASE: a statement that may end a transaction.
bool MayEndTransaction(const char* sql) {
    std::string_view text(sql ? sql : "");
    // The SQL of a later statement in a text can begin with the blanks that followed the semicolon
    // before it.
    const size_t start = text.find_first_not_of(" \t\r\n");
    if (start == std::string_view::npos) return false;
    text.remove_prefix(start);
    const size_t end = text.find_first_of(" \t\r\n;");
    // The word ends at a blank or a semicolon, so "COMMIT;" gives "COMMIT"; a text of one bare
    // word is taken whole. RELEASE counts because releasing the outermost savepoint commits when
    // that savepoint began the transaction.
    const std::string_view word = text.substr(0, end);
    for (const char* ending : {"COMMIT", "END", "RELEASE"})
        if (SameText(word, ending)) return true;
    return false;
}

// The select behind "CREATE VIEW name AS select": the text after the first AS outside quotes.
std::string ViewSelect(const std::string& sql) {
    for (size_t i = 0; i + 1 < sql.size(); ++i) {
        char c = sql[i];
        if (c == '"' || c == '\'' || c == '`' || c == '[') {
            // Jumps to the closing quote. A doubled quote inside a name, as in "a""b", simply
            // reads as two quoted runs side by side, so the whole name is still skipped. Without a
            // closing quote the search stops and the full text is returned.
            size_t end = sql.find(c == '[' ? ']' : c, i + 1);
            if (end == std::string::npos) break;
            i = end;
            continue;
        }
        // Keeps the end of a longer word from matching: in "has (" the "as" follows a letter. For
        // CREATE VIEW "as is" AS SELECT 1 the quoted name is skipped and the result is "SELECT 1".
        bool startsWord = i == 0 || !(std::isalnum(static_cast<unsigned char>(sql[i - 1])) || sql[i - 1] == '_');
        if (startsWord && std::toupper(static_cast<unsigned char>(c)) == 'A' &&
            std::toupper(static_cast<unsigned char>(sql[i + 1])) == 'S' &&
            (i + 2 == sql.size() || std::isspace(static_cast<unsigned char>(sql[i + 2])) || sql[i + 2] == '(')) {
            size_t start = i + 2;
            while (start < sql.size() && std::isspace(static_cast<unsigned char>(sql[start]))) ++start;
            return sql.substr(start);
        }
    }
    return sql;
}

}  // namespace

std::unique_ptr<SqliteSession> SqliteSession::Open(const OpenRequest& request) {
    std::string path = request.settings.GetAny({"Data Source", "DataSource", "Database"});
    if (path.empty())
        RaiseProviderError(adErrProviderFailed, "No data source was given: the connection string needs \"Data Source=\" and the database file.", kSource);
    std::string mode = request.settings.Get("Mode");
    bool readOnly = SameText(mode, "Read") || SameText(mode, "1");
    sqlite3* db = nullptr;
    // Neither flag asks SQLite to create a file. Any Mode other than "Read" or "1", an empty one
    // included, asks for writing.
    int flags = readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE;
    int rc = dao::SqliteConnection::Open(vb::AnsiToUtf8(path), flags, &db);
    if (rc != SQLITE_OK) {
        // SQLite usually hands back a connection even when opening fails. Its message must be
        // copied before the close frees it, and a null connection means there was no memory for
        // one.
        std::string message = db ? vb::Utf8ToAnsi(sqlite3_errmsg(db)) : "out of memory";
        sqlite3_close(db);
        RaiseProviderError(adErrProviderFailed,
                           "Could not open the database '" + path + "': " + message, kSource, "",
                           rc);
    }
    // From here the session owns the connection, so if the check below throws, the session's
    // destructor closes it.
    std::unique_ptr<SqliteSession> session(new SqliteSession(db, path, readOnly));
    // A file that is no database opens without complaint; reading its schema tells.
    session->Query("SELECT count(*) FROM sqlite_master", {});
    return session;
}

SqliteSession::SqliteSession(sqlite3* db, std::string path, bool readOnly)
    : db_(db), path_(std::move(path)), readOnly_(readOnly) {
    busyWait_.Install(db_, 5000);
}

SqliteSession::~SqliteSession() { Close(); }

// Runs from the destructor as well as on request, so it must bear being called twice: a null db_
// marks the connection as closed. Draining has to come first, while the statements can still be
// stepped.
void SqliteSession::Close() {
    try {
        DrainPending();  // recordsets still open keep their rows
    } catch (const vb::Error&) {
    }
    // The v2 close accepts statements not yet finalised and frees the connection when the last of
    // them goes, which covers reads left undrained because an earlier one failed.
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

// Uses the keys and the "Read" value that Open understands, so the string opens the same file in
// the same mode. The path is the one Open was given, before its conversion to UTF-8.
std::string SqliteSession::ConnectionString() const {
    ado::ConnectionString settings;
    settings.Set("Provider", kSqliteProvider);
    settings.Set("Data Source", path_);
    if (readOnly_) settings.Set("Mode", "Read");
    return settings.ToString();
}

std::vector<Property> SqliteSession::Properties() const {
    return {Property("Data Source", Variant(path_)), Property("DBMS Name", Variant("SQLite")),
            Property("DBMS Version", Variant(sqlite3_libversion())),
            Property("Provider Name", Variant(kSqliteProvider))};
}

void SqliteSession::RaiseLastError(const std::string& context) const { RaiseSqliteError(db_, context); }

void SqliteSession::RaiseStepError(sqlite3_stmt* stmt) {
    // The low byte is the primary code, whether or not extended codes are reported: 517
    // (SQLITE_BUSY_SNAPSHOT) gives 5, SQLITE_BUSY. It is read first, as is the message raised
    // below, because the ROLLBACK would replace both on the connection.
    const int code = sqlite3_errcode(db_) & 0xFF;
    try {
        RaiseLastError("");
    } catch (const vb::Error&) {
        // SQLite keeps a transaction whose commit was refused (busy, a deferred key) open for a
        // retry; left so, every later write of the connection would be held in it, reported done
        // and lost when the program ends, and other programs could not read the file meanwhile.
        const bool refused = code == SQLITE_BUSY || code == SQLITE_LOCKED || code == SQLITE_CONSTRAINT;
        // Autocommit is off only while a transaction is open, so nothing is rolled back when
        // SQLite has already ended it. A refused statement of another kind leaves the transaction
        // to the caller.
        if (refused && MayEndTransaction(sqlite3_sql(stmt)) && !sqlite3_get_autocommit(db_))
            sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

// The rows of a SELECT still being stepped. Drained, it holds the rest in memory and lets its
// statement go, so that the connection may write.
class SqliteSession::PendingRows : public RowSource, public dao::PendingRead {
public:
    PendingRows(sqlite3* db, std::unique_ptr<Statement> statement, std::vector<ColumnInfo> columns)
        : db_(db), statement_(std::move(statement)), columns_(std::move(columns)) {}

    bool Next(RowSet::Row& row) override {
        // Drained rows go out first and a failure only after them, so the reader gets every row
        // that was read before the error, in order. Once drained without failure, Step finds no
        // statement and reports the end.
        if (next_ < drained_.size()) {
            row = std::move(drained_[next_++]);
            return true;
        }
        if (failure_) throw *failure_;  // a drain that failed is reported where the row is asked for
        return Step(row);
    }

    sqlite3* Connection() const override { return db_; }

    // A statement still being stepped holds the file's read lock, which stops other programs
    // writing it.
    void KeepEveryRow() override {
        if (keptEveryRow_) return;
        // Set before draining, so that a later call returns at once even if this one fails.
        keptEveryRow_ = true;
        try {
            Drain();
        } catch (const vb::Error&) {
            // Kept: raised where its row is asked for.
        }
    }

    // Adds what is left behind the rows already waiting. A second call finds no statement and adds
    // nothing. On failure the rows read so far stay, and the error is both kept for Next and
    // thrown to the caller.
    void Drain() override {
        RowSet::Row row;
        try {
            while (Step(row)) drained_.push_back(std::move(row));
        } catch (const vb::Error& e) {
            failure_ = e;
            throw;
        }
    }

private:
    bool Step(RowSet::Row& row) {
        if (!statement_) return false;
        int rc = sqlite3_step(statement_->get());
        if (rc == SQLITE_ROW) {
            row = ReadRow(statement_->get(), columns_);
            return true;
        }
        // Any result but a row ends the read for good. The statement is let go at once, on failure
        // too, so that it no longer stands in the way of writes.
        statement_.reset();
        if (rc != SQLITE_DONE) RaiseSqliteError(db_, "");
        return false;
    }

    sqlite3* db_;
    // Null once the read has reached its end or failed.
    std::unique_ptr<Statement> statement_;
    std::vector<ColumnInfo> columns_;
    std::vector<RowSet::Row> drained_;
    // The index in drained_ of the next row to hand out; the rows before it have been moved from
    // and must not be read again.
    size_t next_ = 0;
    std::optional<vb::Error> failure_;
    bool keptEveryRow_ = false;
};

void SqliteSession::DrainPending() {
    // The entries are weak, so a recordset that was dropped has taken its statement with it and is
    // passed over. The list is emptied afterwards because a drained read has nothing left to hold
    // open.
    for (const auto& weak : pending_)
        if (auto rows = weak.lock()) rows->Drain();
    pending_.clear();
}

RowSet SqliteSession::Read(const std::string& text, const std::vector<Variant>& parameters) {
    if (!db_) RaiseProviderError(adErrObjectClosed, "Operation is not allowed when the object is closed.", kSource);
    std::string utf8 = vb::AnsiToUtf8(text);
    const char* tail = utf8.c_str();
    auto statement = std::make_unique<Statement>(db_, tail);
    if (statement->PrepareResult() != SQLITE_OK) RaiseLastError("");
    sqlite3_stmt* stmt = statement->get();
    // True when only blanks and semicolons follow the first statement: "SELECT 1;" passes, "SELECT
    // 1; SELECT 2" does not. Falling back to Query compiles the text again, but nothing has been
    // stepped yet, so no statement runs twice.
    bool single = tail && std::string_view(tail).find_first_not_of(" \t\r\n;") == std::string_view::npos;
    // Anything but one statement that returns rows runs whole.
    if (!stmt || !single || sqlite3_column_count(stmt) == 0) return Query(text, parameters);
    int markers = sqlite3_bind_parameter_count(stmt);
    // Markers count from 1 and parameters from 0. A marker without a parameter is bound to Null.
    for (int i = 1; i <= markers; ++i) {
        const size_t index = static_cast<size_t>(i - 1);
        if (Bind(stmt, i, index < parameters.size() ? parameters[index] : Variant::Null()) != SQLITE_OK)
            RaiseLastError("");
    }
    RowSet result;
    // The first step is taken here, because the columns of expressions need a value to be
    // described by, and so that an error in starting the statement reaches the caller of Read.
    int rc = sqlite3_step(stmt);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) RaiseLastError("");
    // An expression's column is described by its first value, as Query describes it.
    result.columns = DescribeColumns(stmt);
    if (rc == SQLITE_DONE) return result;
    // The statement already stands on this row, and the next step would pass it by, so it is
    // stored before PendingRows takes the statement over.
    result.rows.push_back(ReadRow(stmt, result.columns));
    auto pending = std::make_shared<PendingRows>(db_, std::move(statement), result.columns);
    // Only the row set shares ownership of the read; the session's weak entry lets it find the
    // read again before a write without keeping it alive.
    pending_.push_back(pending);
    dao::PendingReads::Add(pending);
    result.pending = pending;
    result.Fetch(dao::kReadAhead);
    return result;
}

// Runs every statement of the text in turn. The rows returned are those of the last statement that
// has columns, while the affected rows are summed over the writing statements without columns: an
// INSERT of one row followed by a SELECT gives the SELECT's rows and a count of 1.
RowSet SqliteSession::Query(const std::string& sql, const std::vector<Variant>& parameters) {
    std::string utf8 = vb::AnsiToUtf8(sql);
    const char* tail = utf8.c_str();
    RowSet result;
    long affected = 0;
    bool changedRows = false;
    // Runs on across statements: if the first has two markers, the second starts with the third
    // parameter.
    size_t nextParameter = 0;
    while (tail && *tail) {
        Statement statement(db_, tail);
        if (statement.PrepareResult() != SQLITE_OK) RaiseLastError("");
        sqlite3_stmt* stmt = statement.get();
        if (!stmt) continue;  // only blanks or a comment were left
        int markers = sqlite3_bind_parameter_count(stmt);
        for (int i = 1; i <= markers; ++i) {
            Variant value = nextParameter < parameters.size() ? parameters[nextParameter] : Variant::Null();
            ++nextParameter;
            if (Bind(stmt, i, value) != SQLITE_OK) RaiseLastError("");
        }
        int columns = sqlite3_column_count(stmt);
        // A statement without columns may write or end a transaction, so open reads are brought
        // into memory before it is stepped. One with columns leaves them open.
        if (columns == 0) DrainPending();
        RowSet current;
        int rc;
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
            // Described once, on the first row, whose values stand in for missing declared types;
            // later rows are read with the same description.
            if (current.columns.empty()) current.columns = DescribeColumns(stmt);
            current.rows.push_back(ReadRow(stmt, current.columns));
        }
        if (rc != SQLITE_DONE) RaiseStepError(stmt);
        // A result without rows still needs its columns, so that the recordset has its fields.
        if (columns > 0 && current.columns.empty()) current.columns = DescribeColumns(stmt);
        if (columns > 0) {
            result = std::move(current);
        } else if (!sqlite3_stmt_readonly(stmt)) {
            affected += sqlite3_changes(db_);
            changedRows = true;
        }
    }
    // Set after the loop because each later result replaces the whole row set. The value -1 means
    // that no such write ran, 0 that the write touched no row.
    result.recordsAffected = changedRows ? affected : -1;
    return result;
}

RowSet SqliteSession::Execute(const std::string& text, const std::vector<Variant>& parameters) {
    if (!db_) RaiseProviderError(adErrObjectClosed, "Operation is not allowed when the object is closed.", kSource);
    return Query(text, parameters);
}

long SqliteSession::ChangeOneRow(const std::string& text, const std::vector<Variant>& parameters) {
    if (!db_) RaiseProviderError(adErrObjectClosed, "Operation is not allowed when the object is closed.", kSource);
    // Inside a savepoint, so that a write that would reach several rows (or none) changes nothing;
    // outside a transaction the savepoint is the whole write, committed or refused as one step.
    DrainPending();
    dao::SqliteSavepoint savepoint(db_, "qv_row", &busyWait_, [](sqlite3* db, const std::string&) {
        RaiseSqliteError(db, "");
    });
    // The count is returned even when the change is undone: an update that matched three rows
    // leaves the table as it was and returns 3, which the caller can tell from 0, where nothing
    // matched.
    const long changed = Query(text, parameters).recordsAffected;
    if (changed == 1) savepoint.Release();
    else savepoint.Undo();
    return changed;
}

InsertedRow SqliteSession::InsertRow(const RowInsert& insert) { return SqliteInserts::Run(*this, insert); }

RowSet SqliteSession::CallProcedure(const std::string& name, const std::vector<Variant>&) {
    RaiseProviderError(adErrCommandFailed, "SQLite has no stored procedure '" + Unquoted(name) + "'.", kSource);
}

// Compiles each statement without stepping it, so nothing is run. The entries come in the order in
// which Query uses up parameters, statement by statement. A name repeated within one statement has
// one index and gives one entry; used in two statements it gives two.
std::vector<ParameterInfo> SqliteSession::TextParameters(const std::string& text) {
    std::string utf8 = vb::AnsiToUtf8(text);
    std::vector<ParameterInfo> result;
    const char* tail = utf8.c_str();
    while (tail && *tail) {
        Statement statement(db_, tail);
        if (statement.PrepareResult() != SQLITE_OK) RaiseLastError("");
        if (!statement.get()) continue;
        int markers = sqlite3_bind_parameter_count(statement.get());
        for (int i = 1; i <= markers; ++i) {
            ParameterInfo info;
            const char* name = sqlite3_bind_parameter_name(statement.get(), i);
            if (name) info.name = vb::Utf8ToAnsi(name + 1);  // without its ":", "@" or "$"
            // SQLite's markers carry no type: each takes whatever is bound to it.
            info.type = adVariant;
            result.push_back(info);
        }
    }
    return result;
}

std::vector<std::pair<std::string, std::string>> SqliteSession::Objects(const std::string& only) {
    // Both uses of ?1 are the same marker and take one parameter. Null there switches the name
    // test off and lists everything. Temporary tables and those of attached databases are not in
    // sqlite_master.
    RowSet rows = Query(
        "SELECT name, type FROM sqlite_master WHERE type IN ('table','view') AND (?1 IS NULL OR name = ?1) ORDER BY name",
        {only.empty() ? Variant::Null() : Variant(only)});
    std::vector<std::pair<std::string, std::string>> result;
    for (const auto& row : rows.rows) result.emplace_back(row[0].ToString(), row[1].ToString());
    return result;
}

// Restrictions go by position: the table name is at 2, but at 4 for indexes. Only that name
// narrows the rows here; SqliteInserts, for one, passes the result through FilterSchemaRows
// afterwards.
RowSet SqliteSession::Schema(long schema, const std::vector<Variant>& restrictions) {
    if (!db_) RaiseProviderError(adErrObjectClosed, "Operation is not allowed when the object is closed.", kSource);
    switch (schema) {
    case adSchemaTables: return Tables(restrictions);
    case adSchemaColumns: return Columns(restrictions);
    case adSchemaIndexes: return Indexes(restrictions);
    case adSchemaPrimaryKeys: return PrimaryKeys(restrictions);
    case adSchemaViews: return Views(restrictions);
    case adSchemaProcedures:
    case adSchemaProcedureParameters:
    case adSchemaProcedureColumns: return EmptySchemaRowSet(schema);  // SQLite has none
    default: return EmptySchemaRowSet(schema);  // LayoutOf raises 3251 for the unknown ones
    }
}

RowSet SqliteSession::Tables(const std::vector<Variant>& restrictions) {
    RowSet result = EmptySchemaRowSet(adSchemaTables);
    for (const auto& [name, kind] : Objects(RestrictionText(restrictions, 2))) {
        // SQLite reserves the prefix "sqlite_" for its own tables, such as sqlite_sequence.
        std::string type = kind == "view" ? "VIEW" : name.rfind("sqlite_", 0) == 0 ? "SYSTEM TABLE" : "TABLE";
        result.rows.push_back(SchemaRow(adSchemaTables).Set("TABLE_NAME", name).Set("TABLE_TYPE", type).Take());
    }
    return result;
}

RowSet SqliteSession::Columns(const std::vector<Variant>& restrictions) {
    RowSet result = EmptySchemaRowSet(adSchemaColumns);
    for (const auto& object : Objects(RestrictionText(restrictions, 2))) {
        const std::string& table = object.first;
        RowSet info = Query("SELECT cid, name, type, \"notnull\", dflt_value, pk FROM pragma_table_info(?1)", {table});
        for (const auto& row : info.rows) {
            ColumnInfo type = SqliteTypes::FromDeclared(row[2].ToString());
            // pk is 0 outside the key, else the column's place in it. Key columns are reported as
            // not nullable even when undeclared: "id INTEGER PRIMARY KEY" has notnull 0 and pk 1.
            bool nullable = row[3].ToLong() == 0 && row[5].ToLong() == 0;
            long flags = DBCOLUMNFLAGS_WRITE | (nullable ? DBCOLUMNFLAGS_ISNULLABLE | DBCOLUMNFLAGS_MAYBENULL : 0) |
                         (type.attributes & adFldFixed ? DBCOLUMNFLAGS_ISFIXEDLENGTH : 0) |
                         (IsLongType(type.type) ? DBCOLUMNFLAGS_ISLONG : 0);
            SchemaRow out(adSchemaColumns);
            out.Set("TABLE_NAME", table)
                .Set("COLUMN_NAME", row[1].ToString())
                .Set("ORDINAL_POSITION", row[0].ToLong() + 1)
                .Set("COLUMN_HASDEFAULT", !row[4].IsNull())
                .Set("COLUMN_FLAGS", flags)
                .Set("IS_NULLABLE", nullable)
                .Set("DATA_TYPE", type.type);
            // This is the default as written in the CREATE TABLE, so a text default keeps its
            // quotes.
            if (!row[4].IsNull()) out.Set("COLUMN_DEFAULT", row[4].ToString());
            if (IsTextType(type.type) || IsBinaryType(type.type)) {
                out.Set("CHARACTER_MAXIMUM_LENGTH", type.definedSize);
                // Two bytes a character: a text of 50 gives 100. From 1073741823 up the size is
                // left undoubled, so the result stays within 2147483647.
                out.Set("CHARACTER_OCTET_LENGTH", IsTextType(type.type) && type.definedSize < 1073741823 ? type.definedSize * 2 : type.definedSize);
            }
            long precision = type.type == adNumeric ? type.precision : SqliteTypes::NumericPrecision(type.type);
            if (precision) out.Set("NUMERIC_PRECISION", precision);
            if (type.type == adNumeric) out.Set("NUMERIC_SCALE", type.scale);
            result.rows.push_back(out.Take());
        }
    }
    return result;
}

RowSet SqliteSession::Indexes(const std::vector<Variant>& restrictions) {
    RowSet result = EmptySchemaRowSet(adSchemaIndexes);
    for (const auto& [table, kind] : Objects(RestrictionText(restrictions, 4))) {
        if (kind != "table") continue;
        // Adds one row for one column of an index, so an index over two columns takes two rows
        // with the same INDEX_NAME.
        auto add = [&](const std::string& name, bool primary, bool unique, long position, const Variant& column) {
            result.rows.push_back(SchemaRow(adSchemaIndexes)
                                      .Set("TABLE_NAME", table)
                                      .Set("INDEX_NAME", name)
                                      .Set("PRIMARY_KEY", primary)
                                      .Set("UNIQUE", unique)
                                      .Set("CLUSTERED", false)
                                      .Set("TYPE", DBPROPVAL_IT_BTREE)
                                      .Set("NULLS", primary ? 2L : 1L)
                                      .Set("ORDINAL_POSITION", position)
                                      .Set("COLUMN_NAME", column)
                                      .Set("COLLATION", 1L)
                                      .Take());
        };
        bool keyIndexed = false;
        RowSet list = Query("SELECT name, \"unique\", origin FROM pragma_index_list(?1)", {table});
        for (const auto& index : list.rows) {
            std::string name = index[0].ToString();
            // SQLite marks the index it made for a PRIMARY KEY with origin "pk"; those of UNIQUE
            // constraints and CREATE INDEX have other marks and keep their own names.
            bool primary = index[2].ToString() == "pk";
            keyIndexed = keyIndexed || primary;
            // seqno counts from 0, hence the 1 added below. The name is null where the index
            // covers an expression, and is passed on as Null.
            RowSet columns = Query("SELECT seqno, name FROM pragma_index_info(?1) ORDER BY seqno", {name});
            for (const auto& column : columns.rows)
                add(primary ? kPrimaryKeyName : name, primary, index[1].ToLong() != 0, column[0].ToLong() + 1,
                    column[1].IsNull() ? Variant::Null() : column[1]);
        }
        // An INTEGER PRIMARY KEY is the row's id and has no index of its own; the key is still
        // the table's primary index, as every other engine reports it.
        if (!keyIndexed) {
            // pk already counts from 1 and is used as it is. A table without a key gives no rows
            // here, so no primary index is reported for it.
            RowSet key = Query("SELECT name, pk FROM pragma_table_info(?1) WHERE pk > 0 ORDER BY pk", {table});
            for (const auto& column : key.rows) add(kPrimaryKeyName, true, true, column[1].ToLong(), column[0]);
        }
    }
    return result;
}

RowSet SqliteSession::PrimaryKeys(const std::vector<Variant>& restrictions) {
    RowSet result = EmptySchemaRowSet(adSchemaPrimaryKeys);
    for (const auto& [table, kind] : Objects(RestrictionText(restrictions, 2))) {
        if (kind != "table") continue;
        // Ordered by place in the key, not in the table: PRIMARY KEY (b, a) gives b as 1 and a as
        // 2. The key's name is the one Indexes gives its index, so the two row sets can be
        // matched.
        RowSet key = Query("SELECT name, pk FROM pragma_table_info(?1) WHERE pk > 0 ORDER BY pk", {table});
        for (const auto& row : key.rows) {
            result.rows.push_back(SchemaRow(adSchemaPrimaryKeys)
                                      .Set("TABLE_NAME", table)
                                      .Set("COLUMN_NAME", row[0])
                                      .Set("ORDINAL", row[1].ToLong())
                                      .Set("PK_NAME", kPrimaryKeyName)
                                      .Take());
        }
    }
    return result;
}

// Gives the table that changes to a recordset are written to, or nothing when it is read-only.
// `named` tells whether the source is an object's name or a select.
std::optional<std::string> SqliteSession::WritableTable(const std::string& source, bool named) {
    auto table = [&](const std::string& name) -> std::optional<std::string> {
        // Looking the name up in the catalogue sorts out views and names that do not exist: both
        // give nothing.
        for (const auto& [object, kind] : Objects(name))
            if (kind == "table") return ObjectName({}, object).Text();
        return std::nullopt;
    };
    // SQLite writes to no view (without triggers of its own), so a named view is read-only; a
    // name qualified by its database is not written to either.
    if (named) {
        const ObjectName object = ObjectName::Parse(source);
        return object.Qualified() ? std::nullopt : table(object.Name());
    }
    // A select of one table (under an alias or not) without grouping, DISTINCT or aggregates
    // writes back to it.
    const auto base = dao::JetSql::UpdatableTableParts(source);
    // More than one part means that the table is qualified by its database, which is refused as it
    // is for a named source.
    return base && base->size() == 1 ? table(base->front()) : std::nullopt;
}

RowSet SqliteSession::Views(const std::vector<Variant>& restrictions) {
    RowSet result = EmptySchemaRowSet(adSchemaViews);
    std::string only = RestrictionText(restrictions, 2);
    RowSet views = Query(
        "SELECT name, sql FROM sqlite_master WHERE type = 'view' AND (?1 IS NULL OR name = ?1)",
        {only.empty() ? Variant::Null() : Variant(only)});
    for (const auto& row : views.rows) {
        // The catalogue keeps the whole CREATE VIEW statement, from which ViewSelect cuts the
        // select. IS_UPDATABLE follows the rule of WritableTable, whose lookup finds a view here
        // and not a table.
        result.rows.push_back(SchemaRow(adSchemaViews)
                                  .Set("TABLE_NAME", row[0])
                                  .Set("VIEW_DEFINITION", ViewSelect(row[1].ToString()))
                                  .Set("CHECK_OPTION", false)
                                  .Set("IS_UPDATABLE", WritableTable(row[0].ToString(), true).has_value())
                                  .Take());
    }
    return result;
}

}  // namespace ado
