#pragma once
// Steps the ODBC read benchmarks share: a plain unixODBC program reading a table (SQLFetch, and
// SQLGetData of each column as text), a recordset opened on a table and read, and the ratio of
// two steps' figures.
#include <sql.h>
#include <sqlext.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "BenchClock.h"
#include "ChildFigures.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"

namespace bench {

// A plain unixODBC program's connection over `connectionString`, closed when it goes.
class PlainOdbcConnection {
public:
    explicit PlainOdbcConnection(const std::string& connectionString) {
        SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &env_);
        SQLSetEnvAttr(env_, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
        SQLAllocHandle(SQL_HANDLE_DBC, env_, &dbc_);
        std::string text = connectionString;
        if (!SQL_SUCCEEDED(SQLDriverConnect(dbc_, nullptr, reinterpret_cast<SQLCHAR*>(text.data()), SQL_NTS, nullptr,
                                            0, nullptr, SQL_DRIVER_NOPROMPT)))
            std::printf("the plain ODBC reader could not connect\n");
    }
    ~PlainOdbcConnection() {
        SQLDisconnect(dbc_);
        SQLFreeHandle(SQL_HANDLE_DBC, dbc_);
        SQLFreeHandle(SQL_HANDLE_ENV, env_);
    }
    PlainOdbcConnection(const PlainOdbcConnection&) = delete;
    PlainOdbcConnection& operator=(const PlainOdbcConnection&) = delete;

    // Runs `query` and fetches every row, each value read as text.
    void ReadAll(std::string query) {
        SQLHSTMT statement = nullptr;
        SQLAllocHandle(SQL_HANDLE_STMT, dbc_, &statement);
        SQLExecDirect(statement, reinterpret_cast<SQLCHAR*>(query.data()), SQL_NTS);
        SQLSMALLINT columns = 0;
        SQLNumResultCols(statement, &columns);
        char value[512];
        SQLLEN indicator = 0;
        while (SQL_SUCCEEDED(SQLFetch(statement)))
            for (SQLUSMALLINT i = 1; i <= static_cast<SQLUSMALLINT>(columns); ++i)
                SQLGetData(statement, i, SQL_C_CHAR, value, sizeof value, &indicator);
        SQLFreeHandle(SQL_HANDLE_STMT, statement);
    }

private:
    SQLHENV env_ = nullptr;
    SQLHDBC dbc_ = nullptr;
};

// What a plain unixODBC program does to read `table` over `connectionString`; milliseconds.
inline double PlainOdbcRead(const std::string& connectionString, const std::string& table) {
    PlainOdbcConnection connection(connectionString);
    const auto start = Clock::now();
    connection.ReadAll("SELECT * FROM " + table);
    return Milliseconds(start);
}

// What a plain unixODBC program does to run each of `queries`, reading it to its end; milliseconds.
inline double PlainOdbcReadEach(const std::string& connectionString, const std::vector<std::string>& queries) {
    PlainOdbcConnection connection(connectionString);
    const auto start = Clock::now();
    for (const std::string& query : queries) connection.ReadAll(query);
    return Milliseconds(start);
}

// A recordset opened on `table` over `connectionString` with `cursorType`, then `read` of it;
// milliseconds of both.
inline double OpenTable(const std::string& connectionString, const std::string& table,
                        const std::function<void(ado::Recordset&)>& read, long cursorType = ado::adOpenKeyset) {
    auto connection = ado::Connection::Create();
    connection->Open(connectionString);
    const auto start = Clock::now();
    auto rs = ado::Recordset::Create();
    rs->Open(table, connection, cursorType, ado::adLockOptimistic, ado::adCmdTable);
    read(*rs);
    return Milliseconds(start);
}

// Every row of the recordset, each value read.
inline void ReadEveryValue(ado::Recordset& rs) {
    const long columns = rs.Fields().Count();
    for (; !rs.Eof(); rs.MoveNext())
        for (long i = 0; i < columns; ++i) rs.Fields()(i).Value();
}

// Prints the ratios of time and of peak memory of `ours` to `theirs`.
inline void Ratio(const char* what, const StepFigures& ours, const StepFigures& theirs) {
    if (theirs.ms <= 0) return;
    std::printf("%-44s %10.2fx %11.2fx\n", what, ours.ms / theirs.ms,
                theirs.peakKilobytes > 0 ? static_cast<double>(ours.peakKilobytes) / theirs.peakKilobytes : 0.0);
}

}  // namespace bench
