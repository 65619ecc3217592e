#include "platform/ado/OdbcReader.h"

#include <sqlext.h>

#include <memory>

#include "platform/ado/OdbcTypes.h"

namespace ado {

std::unique_ptr<OdbcReader> OdbcReader::Connect(SQLHENV env, const std::string& odbc) {
    std::unique_ptr<OdbcReader> reader(new OdbcReader());
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_DBC, env, &reader->dbc_))) return nullptr;
    std::basic_string<SQLWCHAR> in = OdbcTypes::Wide(odbc);
    const SQLRETURN rc = SQLDriverConnectW(reader->dbc_, nullptr, in.data(), static_cast<SQLSMALLINT>(in.size()),
                                           nullptr, 0, nullptr, SQL_DRIVER_NOPROMPT);
    if (!SQL_SUCCEEDED(rc)) return nullptr;
    reader->connected_ = true;
    if (!SQL_SUCCEEDED(SQLSetConnectAttr(reader->dbc_, SQL_ATTR_AUTOCOMMIT,
                                         reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_OFF), 0)))
        return nullptr;
    return reader;
}

OdbcReader::~OdbcReader() {
    if (connected_) {
        SQLEndTran(SQL_HANDLE_DBC, dbc_, SQL_ROLLBACK);
        SQLDisconnect(dbc_);
    }
    if (dbc_) SQLFreeHandle(SQL_HANDLE_DBC, dbc_);
}

bool OdbcReader::HasWritten() const {
    SQLHSTMT statement = nullptr;
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, dbc_, &statement))) return true;
    char text[] = "SELECT pg_catalog.txid_current_if_assigned() IS NOT NULL";
    SQLINTEGER written = 1;
    SQLLEN indicator = 0;
    if (SQL_SUCCEEDED(SQLExecDirect(statement, reinterpret_cast<SQLCHAR*>(text), SQL_NTS)) &&
        SQL_SUCCEEDED(SQLFetch(statement)))
        SQLGetData(statement, 1, SQL_C_SLONG, &written, 0, &indicator);
    SQLFreeHandle(SQL_HANDLE_STMT, statement);
    return written != 0;
}

bool OdbcReader::Finish() { return SQL_SUCCEEDED(SQLEndTran(SQL_HANDLE_DBC, dbc_, SQL_COMMIT)); }

}  // namespace ado
