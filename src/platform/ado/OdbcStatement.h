#pragma once
// One ODBC statement handle, freed when it goes out of scope unless handed over.
#include <sql.h>

#include <utility>

namespace ado {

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

}  // namespace ado
