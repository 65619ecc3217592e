#pragma once
// The ODBC calls that carry text (command texts, catalog names, column names, messages), made
// through the entry points that keep every character.
//
// A driver with wide entry points (SQLExecDirectW ...) is called through them, in UTF-16. A
// driver without them (the SQLite ODBC driver) reads and writes UTF-8 through the narrow ones;
// a wide call to it would be narrowed by the driver manager one byte per character, so that
// "Zürich" reached the database as invalid UTF-8 and a table named "Größe" could not be opened.
// Such a driver is given and read UTF-8 through the narrow calls instead.
//
// Texts in and out are in the project's code page (ANSI), as everywhere in memory; an empty
// catalog-function argument is not given (a null pointer).
#include <string>

#include <sql.h>

namespace ado {

class OdbcTextCalls {
public:
    // Whether the driver behind connection `dbc` (connected) has wide entry points: unixODBC
    // gives its library, whose own symbols say. A driver that cannot be asked counts as wide.
    static bool DriverIsWide(SQLHDBC dbc);

    explicit OdbcTextCalls(bool wide = true) : wide_(wide) {}
    bool Wide() const { return wide_; }

    SQLRETURN ExecDirect(SQLHSTMT statement, const std::string& text) const;
    SQLRETURN Prepare(SQLHSTMT statement, const std::string& text) const;
    SQLRETURN Tables(SQLHSTMT statement, const std::string& catalog, const std::string& schema,
                     const std::string& table, const std::string& types) const;
    SQLRETURN Columns(SQLHSTMT statement, const std::string& catalog, const std::string& schema,
                      const std::string& table) const;
    SQLRETURN PrimaryKeys(SQLHSTMT statement, const std::string& catalog, const std::string& schema,
                          const std::string& table) const;
    SQLRETURN Statistics(SQLHSTMT statement, const std::string& catalog, const std::string& schema,
                         const std::string& table) const;
    SQLRETURN Procedures(SQLHSTMT statement, const std::string& catalog, const std::string& schema,
                         const std::string& procedure) const;
    SQLRETURN ProcedureColumns(SQLHSTMT statement, const std::string& catalog, const std::string& schema,
                               const std::string& procedure) const;

    // SQLDescribeCol, the column's name into `name`.
    SQLRETURN DescribeColumn(SQLHSTMT statement, SQLUSMALLINT column, std::string& name, SQLSMALLINT& sqlType,
                             SQLULEN& size, SQLSMALLINT& digits, SQLSMALLINT& nullable) const;
    // A text attribute of a result column (SQL_DESC_BASE_TABLE_NAME ...); empty when the driver
    // gives none.
    std::string ColumnText(SQLHSTMT statement, SQLUSMALLINT column, SQLUSMALLINT attribute) const;
    // A text item of SQLGetInfo; empty when the driver gives none.
    std::string Info(SQLHDBC dbc, SQLUSMALLINT item) const;
    // Diagnostic record `record` of `handle`.
    SQLRETURN Diagnostic(SQLSMALLINT handleType, SQLHANDLE handle, SQLSMALLINT record, std::string& state,
                         SQLINTEGER& native, std::string& message) const;

private:
    // A call that takes a command text (SQLExecDirect, SQLPrepare), through its wide or narrow form.
    template <class WideFunction, class NarrowFunction>
    SQLRETURN CommandCall(WideFunction wideFunction, NarrowFunction narrowFunction, SQLHSTMT statement,
                          const std::string& text) const;

    bool wide_;
};

}  // namespace ado
