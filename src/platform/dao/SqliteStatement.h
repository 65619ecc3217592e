#pragma once
// One prepared SQLite statement: binds values (ANSI text converted to UTF-8, a String's own UTF-8
// where it keeps one), steps, reads columns as values of a DAO type (text keeping the UTF-8 the
// code page cannot hold: Value::FromUtf8), and finalizes when it goes.
#include <cstdint>
#include <string>

#include "platform/dao/Value.h"

struct sqlite3;
struct sqlite3_stmt;

namespace dao {

class SqliteStatement {
public:
    // `sql` is ANSI. Raises the engine error for SQLite's failure (see SqliteStatement::Fail).
    // `written`, when given, is the Jet SQL `sql` was translated from: what a syntax error
    // quotes, the text the user wrote rather than its translation.
    SqliteStatement(sqlite3* db, const std::string& sql, const std::string& written = {});
    ~SqliteStatement();
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    void Bind(int index, const Value& value);
    // True while there is a row.
    bool Step();
    // Makes the statement ready to be stepped again with new values (all bindings cleared).
    void Reset();
    // Resets a statement kept prepared when its reading is done, so that it holds no lock.
    struct ResetWhenDone {
        SqliteStatement& statement;
        ~ResetWhenDone() { statement.Reset(); }
    };
    int ColumnCount() const;
    std::string ColumnName(int index) const;
    std::string DeclaredType(int index) const;
    std::string OriginTable(int index) const;
    std::string OriginColumn(int index) const;
    bool IsNull(int index) const;
    std::int64_t Int(int index) const;
    std::string Text(int index) const;  // ANSI
    // The column as a value of DAO type `type` (0: as stored).
    Value Read(int index, int type) const;
    int ParameterCount() const;

    // Raises the engine error that stands for SQLite's last failure on `db`.
    [[noreturn]] static void Fail(sqlite3* db, const std::string& context);

private:
    Value TextValue(int index) const;

    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
};

}  // namespace dao
