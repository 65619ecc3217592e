/*
 * Runs one SQLite statement from prepare to finalize and turns SQLite's failures into Jet's
 * errors. The constructor prepares the SQL and, for a write, lets SqliteWriteGuard act first and
 * prepares again if it made something. Bind, Step and Read then work on that statement, Read
 * choosing the value by both the DAO type asked for and what SQLite has stored. Failures of
 * prepare, bind and step go to Fail, which reads the error off the connection, so no other call on
 * it may come between.
 */
#include "platform/dao/SqliteStatement.h"

#include <sqlite3.h>

#include <cmath>

#include "platform/dao/Constants.h"
#include "platform/dao/JetCall.h"
#include "platform/dao/JetDate.h"
#include "platform/dao/JetError.h"
#include "platform/dao/SqliteWriteGuard.h"
#include "platform/vb/CodePage.h"
#include "platform/vb/Error.h"

namespace dao {

namespace {

// SQLite's words for a statement it cannot run, and the engine error Jet gives for the same
// fault. `named` takes the name the words end with into the text.
struct SqliteMessage {
    const char* words;
    long number;
    bool named;
};

// Searched in order, the first words found anywhere in the message deciding. "2 values for 3
// columns" matches " values for ", while "table t has 3 columns but 2 values were supplied"
// matches " columns but ".
constexpr SqliteMessage kMessages[] = {
    {"no such table: ", err::TableNotFound, true},
    {"no such function: ", err::UndefinedFunction, true},
    {"no such column: ", err::TooFewParameters, false},
    {"ambiguous column name: ", err::AmbiguousField, true},
    {"do not have the same number of result columns", err::UnionColumnsDiffer, false},
    {"sub-select returns ", err::SubqueryFields, false},
    {" values for ", err::ValuesAndFieldsDiffer, false},
    {" columns but ", err::ValuesAndFieldsDiffer, false},  // an INSERT without a list of fields
    {"too many columns", err::TooManyFields, false},
    {"Expression tree is too large", err::QueryTooComplex, false},
    {"parser stack overflow", err::QueryTooComplex, false},
    {"too many terms in compound SELECT", err::QueryTooComplex, false},
    {"tables in a join", err::QueryTooComplex, false},
    {"too many FROM clause terms", err::QueryTooComplex, false},
    {"syntax error", err::SyntaxInQueryExpression, false},
    {"incomplete input", err::SyntaxInQueryExpression, false},
    {"unrecognized token", err::SyntaxInQueryExpression, false},
    {"wrong number of arguments to function", err::SyntaxInQueryExpression, false},
};

// The message of `message` that Jet has a number for; nullptr when there is none.
const SqliteMessage* JetMessage(const std::string& message) {
    for (const SqliteMessage& m : kMessages)
        if (message.find(m.words) != std::string::npos) return &m;
    return nullptr;
}

// A whole number read as a field of `type`, in the narrowest of Byte, Integer, Long and Double
// that holds it. A sum computed by SQLite may leave the type its expression is reported as (a
// Long total past 2^31), as may a value another program stored; it is then read widened, as
// VB's own arithmetic widens a result, never cut down to the type's bits.
Value WholeValue(sqlite3_int64 n, int type) {
    // For a Byte field, 200 stays a Byte but 300 and -1 become Integers; 40000 in an Integer field
    // becomes a Long, and 3000000000 a Double in any of them.
    if (type == dbByte && n >= 0 && n <= 255) return Value::Byte(static_cast<int>(n));
    // A Long field skips this step, so a small number in it is still read as a Long.
    if (type != dbLong && n >= -32768 && n <= 32767) return Value::Integer(static_cast<int>(n));
    if (n >= -2147483648LL && n <= 2147483647LL) return Value(static_cast<long long>(n));
    return Value(static_cast<double>(n));
}

}  // namespace

void SqliteStatement::Fail(sqlite3* db, const std::string& context) {
    // The extended code tells a NOT NULL failure from a duplicate key; its low byte is the primary
    // code the switch uses. The cases without a break rely on RaiseJet not returning.
    int code = sqlite3_extended_errcode(db);
    std::string message = vb::Utf8ToAnsi(sqlite3_errmsg(db));
    switch (code & 0xFF) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED: RaiseJet(err::CouldNotUpdateLocked);
    case SQLITE_READONLY: RaiseJet(err::ReadOnly);
    case SQLITE_NOTADB: RaiseJet(err::UnrecognizedFormat, context);
    case SQLITE_FULL: RaiseJet(err::DiskFull);
    case SQLITE_IOERR: RaiseJet(err::DiskOrNetwork);
    case SQLITE_NOMEM: RaiseJet(err::ResourceExceeded);
    case SQLITE_CONSTRAINT:
        // SQLite names the field as table.field: "NOT NULL constraint failed: Orders.Customer"
        // gives "Customer".
        if (code == SQLITE_CONSTRAINT_NOTNULL)
            RaiseJet(err::RequiredNull, message.substr(message.rfind('.') + 1));
        if (code == SQLITE_CONSTRAINT_UNIQUE || code == SQLITE_CONSTRAINT_PRIMARYKEY)
            RaiseJet(err::DuplicateValues);
        // Other constraint failures, such as a trigger's RAISE(ABORT), go on to the message tests
        // below.
        break;
    default: break;
    }
    // A trigger's refusal carries its Jet error in the message text, as SqliteTextKeys::Refusal
    // builds it, so it is looked for before SQLite's own wording.
    if (auto raised = JetCall::Raised(message)) throw *raised;
    // The test for "table " at the start leaves out the same words said of an index. The name lies
    // between those 6 characters and " already exists".
    if (const size_t exists = message.find(" already exists"); message.rfind("table ", 0) == 0 && exists != std::string::npos) {
        std::string table = message.substr(6, exists - 6);  // "Order Totals", quoted when it was in the statement
        if (table.size() >= 2 && table.front() == '"' && table.back() == '"') table = table.substr(1, table.size() - 2);
        RaiseJet(err::TableAlreadyExists, table);
    }
    // The words searched for are 21 characters long, so "table Orders has no column named Qty"
    // gives "Qty".
    if (const size_t unknown = message.find(" has no column named "); unknown != std::string::npos)
        RaiseJet(err::UnknownInsertField, message.substr(unknown + 21));
    if (const SqliteMessage* jet = JetMessage(message)) {
        // SQLite's message names a single unknown column, so the count put in the text is a fixed
        // 1.
        if (jet->number == err::TooFewParameters) RaiseJet(jet->number, "1");
        if (jet->number == err::SyntaxInQueryExpression) RaiseJet(jet->number, context);
        RaiseJet(jet->number, jet->named ? message.substr(message.find(jet->words) + std::string(jet->words).size()) : "");
    }
    // A failure Jet has no words for is reported as Jet reports its own: by number, without
    // the engine's words.
    RaiseJet(err::ReservedError, "-" + std::to_string(code));
}

SqliteStatement::SqliteStatement(sqlite3* db, const std::string& sql, const std::string& written) : db_(db) {
    const std::string utf8 = vb::AnsiToUtf8(sql);
    auto prepare = [&] {
        // Only the first statement in the text is compiled, as no tail pointer is passed. On
        // failure SQLite sets stmt_ to null, so the throwing constructor leaves nothing to
        // finalize. Empty text succeeds with a null stmt_, which the loop below tests for.
        if (sqlite3_prepare_v2(db, utf8.c_str(), static_cast<int>(utf8.size()), &stmt_, nullptr) != SQLITE_OK)
            Fail(db, written.empty() ? sql : written);
    };
    prepare();
    // A write: the connection's guard makes what it needs first, and the statement is prepared
    // again over what the guard made (which the guard then finds made).
    for (int round = 0; round < 3 && stmt_ && !sqlite3_stmt_readonly(stmt_); ++round) {
        bool again = false;
        try {
            again = SqliteWriteGuard::PreparedOn(db);
        } catch (...) {
            // The destructor does not run when the constructor throws, so the statement is
            // finalized here.
            sqlite3_finalize(stmt_);
            throw;
        }
        if (!again) return;
        sqlite3_finalize(stmt_);
        stmt_ = nullptr;
        prepare();
    }
}

SqliteStatement::~SqliteStatement() { sqlite3_finalize(stmt_); }

// Parameter indexes start at 1, while the column indexes of the reading methods start at 0. A
// statement already stepped must be Reset first, or SQLite refuses the bind.
void SqliteStatement::Bind(int index, const Value& value) {
    int rc = SQLITE_OK;
    switch (value.GetKind()) {
    // Empty is stored as Null, so the two cannot be told apart when read back.
    case Value::Kind::Empty:
    case Value::Kind::Null: rc = sqlite3_bind_null(stmt_, index); break;
    case Value::Kind::Boolean: case Value::Kind::Byte: case Value::Kind::Integer:
    case Value::Kind::Long:
        rc = sqlite3_bind_int64(stmt_, index, value.AsLong());
        break;
    case Value::Kind::Currency: case Value::Kind::Single: case Value::Kind::Double:
        rc = sqlite3_bind_double(stmt_, index, value.AsDouble());
        break;
    case Value::Kind::Date: {
        std::string text = JetDate::ToStorage(value.AsDate());
        // SQLITE_TRANSIENT makes SQLite copy the text, which is gone before the statement is
        // stepped.
        rc = sqlite3_bind_text(stmt_, index, text.c_str(), static_cast<int>(text.size()),
                               SQLITE_TRANSIENT);
        break;
    }
    case Value::Kind::String: {
        std::string text = value.Utf8();
        rc = sqlite3_bind_text(stmt_, index, text.c_str(), static_cast<int>(text.size()),
                               SQLITE_TRANSIENT);
        break;
    }
    case Value::Kind::Binary:
        rc = sqlite3_bind_blob(stmt_, index, value.Bytes().data(),
                               static_cast<int>(value.Bytes().size()), SQLITE_TRANSIENT);
        break;
    }
    if (rc != SQLITE_OK) Fail(db_, "bind");
}

bool SqliteStatement::Step() {
    int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    // The context is the SQL as prepared, turned back to ANSI, not the `written` text the
    // constructor may have been given.
    Fail(db_, sqlite3_sql(stmt_) ? vb::Utf8ToAnsi(sqlite3_sql(stmt_)) : std::string());
}

void SqliteStatement::Reset() {
    sqlite3_reset(stmt_);
    // sqlite3_reset keeps the bound values; clearing them makes a parameter that is not bound
    // again Null instead of the last run's value.
    sqlite3_clear_bindings(stmt_);
}

int SqliteStatement::ColumnCount() const { return sqlite3_column_count(stmt_); }
int SqliteStatement::ParameterCount() const { return sqlite3_bind_parameter_count(stmt_); }

std::string SqliteStatement::ColumnName(int index) const {
    const char* name = sqlite3_column_name(stmt_, index);
    return name ? vb::Utf8ToAnsi(name) : std::string();
}

std::string SqliteStatement::DeclaredType(int index) const {
    // SQLite gives a declared type only for a column taken straight from a table; an expression
    // gives null, returned here as an empty string.
    const char* type = sqlite3_column_decltype(stmt_, index);
    return type ? type : "";
}

std::string SqliteStatement::OriginTable(int index) const {
    // The table's real name, even where the query uses an alias; empty for an expression.
    const char* name = sqlite3_column_table_name(stmt_, index);
    return name ? vb::Utf8ToAnsi(name) : std::string();
}

std::string SqliteStatement::OriginColumn(int index) const {
    const char* name = sqlite3_column_origin_name(stmt_, index);
    return name ? vb::Utf8ToAnsi(name) : std::string();
}

bool SqliteStatement::IsNull(int index) const {
    return sqlite3_column_type(stmt_, index) == SQLITE_NULL;
}

std::int64_t SqliteStatement::Int(int index) const { return sqlite3_column_int64(stmt_, index); }

std::string SqliteStatement::Text(int index) const {
    // Null also comes back as an empty string, so a caller that must tell them apart asks IsNull.
    const unsigned char* text = sqlite3_column_text(stmt_, index);
    return text ? vb::Utf8ToAnsi(reinterpret_cast<const char*>(text)) : std::string();
}

Value SqliteStatement::TextValue(int index) const {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, index));
    // The text is fetched first because the byte count is that of the converted UTF-8. Passing the
    // count keeps any zero characters inside the text.
    return Value::FromUtf8(std::string_view(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(stmt_, index))));
}

Value SqliteStatement::Read(int index, int type) const {
    // The stored type is asked before any value is fetched, since a fetch may convert the column
    // and leave its type undefined.
    int stored = sqlite3_column_type(stmt_, index);
    if (stored == SQLITE_NULL) return Value::Null();
    auto asDouble = [&] { return sqlite3_column_double(stmt_, index); };
    switch (type) {
    case dbBoolean: return Value(sqlite3_column_int64(stmt_, index) != 0);
    case dbByte: case dbInteger: case dbLong:
        if (stored == SQLITE_INTEGER) return WholeValue(sqlite3_column_int64(stmt_, index), type);
        // A value that is not stored as an integer is read as it is stored: 2.5 in a Long field
        // comes back as the Double 2.5, not cut to 2.
        break;
    case dbBigInt:
        if (stored == SQLITE_INTEGER) return Value(static_cast<long long>(Int(index)));
        break;
    case dbCurrency: return Value::Currency(asDouble());
    case dbSingle: return Value::Single(static_cast<float>(asDouble()));
    case dbDouble: case dbDecimal: case dbNumeric: return Value(asDouble());
    case dbDate:
        if (stored == SQLITE_TEXT) {
            if (auto date = JetDate::FromStorage(Text(index))) return Value::Date(*date);
            // Text that is no stored date is returned as text instead of failing the read.
            return TextValue(index);
        }
        // A number is taken as the date's serial value.
        return Value::Date(asDouble());
    case dbText: case dbMemo: return TextValue(index);
    case dbBinary: case dbLongBinary: {
        const void* blob = sqlite3_column_blob(stmt_, index);
        int size = sqlite3_column_bytes(stmt_, index);
        return Value::Binary(std::string(static_cast<const char*>(blob), static_cast<size_t>(size)));
    }
    default: break;
    }
    // Reached for type 0, for types not listed above, and for whole-number fields holding
    // something else.
    switch (stored) {
    case SQLITE_INTEGER: return Value(static_cast<long long>(Int(index)));
    case SQLITE_FLOAT: return Value(asDouble());
    // The second call ends in the binary case above, so it goes no deeper.
    case SQLITE_BLOB: return Read(index, dbLongBinary);
    default: return TextValue(index);
    }
}

}  // namespace dao
