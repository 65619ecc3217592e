#include "platform/ado/OdbcRowStream.h"

#include <sqlext.h>

#include <utility>

namespace ado {

namespace {

// The rows the first row asked for (or a recordset that writes) brings with it: a small result is
// read to its end at once, and its statement freed.
constexpr size_t kOdbcReadAhead = 100;

}  // namespace

OdbcRowStream::OdbcRowStream(SQLHSTMT statement, FetchRow fetch, std::function<void()> ended, bool locksFile)
    : statement_(statement), fetch_(std::move(fetch)), ended_(std::move(ended)), locksFile_(locksFile) {}

OdbcRowStream::~OdbcRowStream() { Free(); }

void OdbcRowStream::Free() {
    if (!statement_) return;
    SQLFreeHandle(SQL_HANDLE_STMT, std::exchange(statement_, nullptr));
    if (ended_) std::exchange(ended_, nullptr)();
}

void OdbcRowStream::HoldFirstRows() {
    if (asked_) return;
    asked_ = true;
    Buffer(kOdbcReadAhead);
}

void OdbcRowStream::KeepEveryRow() {
    if (!locksFile_ || keptEveryRow_) return;
    keptEveryRow_ = true;
    Drain();
}

bool OdbcRowStream::Next(RowSet::Row& row) {
    HoldFirstRows();
    if (next_ < drained_.size()) {
        row = std::move(drained_[next_++]);
        return true;
    }
    if (spooled_ && spooled_->Next(row)) return true;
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
    asked_ = true;
    Buffer(static_cast<size_t>(-1));
}

void OdbcRowStream::Spool() {
    asked_ = true;
    if (!statement_) return;
    spooled_ = std::make_unique<RowSpool>();
    RowSet::Row row;
    try {
        while (!spooled_->Failed() && Fetch(row)) spooled_->Add(row);
    } catch (const vb::Error& e) {
        failure_ = e;
    }
    Free();  // where the spool failed, the rest is not read for nothing
}

void OdbcRowStream::Buffer(size_t count) {
    RowSet::Row row;
    try {
        for (size_t read = 0; read < count && Fetch(row); ++read) drained_.push_back(std::move(row));
    } catch (const vb::Error& e) {
        failure_ = e;
    }
}

}  // namespace ado
