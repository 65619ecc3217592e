#include "platform/ado/OdbcRowStream.h"

#include <sqlext.h>

namespace ado {

OdbcRowStream::OdbcRowStream(SQLHSTMT statement, FetchRow fetch) : statement_(statement), fetch_(std::move(fetch)) {}

OdbcRowStream::~OdbcRowStream() { Free(); }

void OdbcRowStream::Free() {
    if (statement_) SQLFreeHandle(SQL_HANDLE_STMT, statement_);
    statement_ = nullptr;
}

bool OdbcRowStream::Next(RowSet::Row& row) {
    if (next_ < drained_.size()) {
        row = std::move(drained_[next_++]);
        return true;
    }
    if (failure_) throw *failure_;
    return Fetch(row);
}

bool OdbcRowStream::Fetch(RowSet::Row& row) {
    if (!statement_) return false;
    try {
        if (fetch_(statement_, row)) return true;
    } catch (const vb::Error&) {
        Free();
        throw;
    }
    Free();
    return false;
}

void OdbcRowStream::Drain() {
    RowSet::Row row;
    try {
        while (Fetch(row)) drained_.push_back(std::move(row));
    } catch (const vb::Error& e) {
        failure_ = e;
    }
}

}  // namespace ado
