#pragma once
// A plain unixODBC program, as the ODBC benchmarks measure us against: a connection, statements
// run on it, and every row of a query fetched with each value read as text (SQLGetData).
#include <sql.h>
#include <sqlext.h>

#include <cstdio>
#include <string>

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

    // Runs `statement`, reading nothing of it.
    void Run(std::string statement) {
        SQLHSTMT handle = nullptr;
        SQLAllocHandle(SQL_HANDLE_STMT, dbc_, &handle);
        if (!SQL_SUCCEEDED(SQLExecDirect(handle, reinterpret_cast<SQLCHAR*>(statement.data()), SQL_NTS)))
            std::printf("the plain ODBC program's statement failed: %s\n", statement.c_str());
        SQLFreeHandle(SQL_HANDLE_STMT, handle);
    }
    // Turns the driver's automatic commit on or off.
    void AutoCommit(bool on) {
        SQLSetConnectAttr(dbc_, SQL_ATTR_AUTOCOMMIT,
                          reinterpret_cast<SQLPOINTER>(on ? SQL_AUTOCOMMIT_ON : SQL_AUTOCOMMIT_OFF), 0);
    }
    void Commit() { SQLEndTran(SQL_HANDLE_DBC, dbc_, SQL_COMMIT); }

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

}  // namespace bench
