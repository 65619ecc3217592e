/*
 * Opens a separate ODBC connection, runs it in manual commit mode and ends its transaction.
 * Connect hands out a reader only when every required step has worked; from then on the
 * transaction is either committed by Finish or rolled back by the destructor.
 */
#include "platform/ado/OdbcReader.h"

#include <sqlext.h>

#include <memory>

#include "platform/ado/OdbcTypes.h"

namespace ado {

std::unique_ptr<OdbcReader> OdbcReader::Connect(SQLHENV env, const std::string& odbc) {
    // Owned from the start, so each early return lets the destructor undo just what was done so
    // far.
    std::unique_ptr<OdbcReader> reader(new OdbcReader());
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_DBC, env, &reader->dbc_))) return nullptr;
    std::basic_string<SQLWCHAR> in = OdbcTypes::Wide(odbc);
    const SQLRETURN rc = SQLDriverConnectW(reader->dbc_, nullptr, in.data(), static_cast<SQLSMALLINT>(in.size()),
                                           nullptr, 0, nullptr, SQL_DRIVER_NOPROMPT);
    if (!SQL_SUCCEEDED(rc)) return nullptr;
    // Set at once, since the destructor disconnects only if this is true.
    reader->connected_ = true;
    // A lock the query meets (one the program's own connection holds in its transaction) fails
    // the fetch after a while, rather than holding the program for good.
    SQLHSTMT statement = nullptr;
    // Runs while automatic commit is still on, so the setting is not part of the reader's
    // transaction and a rollback cannot undo it. If it fails, the connection is used without the
    // limit.
    if (SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, reader->dbc_, &statement))) {
        char text[] = "SET lock_timeout = '5s'";
        SQLExecDirect(statement, reinterpret_cast<SQLCHAR*>(text), SQL_NTS);
        SQLFreeHandle(SQL_HANDLE_STMT, statement);
    }
    if (!SQL_SUCCEEDED(SQLSetConnectAttr(reader->dbc_, SQL_ATTR_AUTOCOMMIT,
                                         reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_OFF), 0)))
        return nullptr;
    return reader;
}

OdbcReader::~OdbcReader() {
    if (connected_) {
        // A driver refuses to disconnect while a transaction is open, so it is rolled back first.
        // After Finish there is nothing left to undo.
        SQLEndTran(SQL_HANDLE_DBC, dbc_, SQL_ROLLBACK);
        SQLDisconnect(dbc_);
    }
    if (dbc_) SQLFreeHandle(SQL_HANDLE_DBC, dbc_);
}

bool OdbcReader::HasWritten() const {
    SQLHSTMT statement = nullptr;
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, dbc_, &statement))) return true;
    char text[] = "SELECT pg_catalog.txid_current_if_assigned() IS NOT NULL";
    // Starts as 1, so any failure on the way answers "has written", the cautious reply.
    SQLINTEGER written = 1;
    SQLLEN indicator = 0;
    if (SQL_SUCCEEDED(SQLExecDirect(statement, reinterpret_cast<SQLCHAR*>(text), SQL_NTS)) &&
        SQL_SUCCEEDED(SQLFetch(statement)))
        SQLGetData(statement, 1, SQL_C_SLONG, &written, 0, &indicator);
    SQLFreeHandle(SQL_HANDLE_STMT, statement);
    return written != 0;
}

bool OdbcReader::Finish() {
    if (!SQL_SUCCEEDED(SQLEndTran(SQL_HANDLE_DBC, dbc_, SQL_COMMIT))) return false;
    // A connection the server ended commits nothing, and may say nothing of it.
    SQLUINTEGER dead = SQL_CD_FALSE;
    // A driver that cannot report this attribute counts as connected; only a clear "dead" gives
    // false.
    return !SQL_SUCCEEDED(SQLGetConnectAttr(dbc_, SQL_ATTR_CONNECTION_DEAD, &dead, 0, nullptr)) || dead != SQL_CD_TRUE;
}

}  // namespace ado
