#pragma once
// The rows of an ODBC statement still being fetched: a recordset reads them as it asks for them,
// so opening a large table converts no more rows than it shows, and one whose rows are never
// asked for (its fields read, and closed) fetches none. Drained, the stream reads the
// rest into memory and frees its statement, so that the connection may write (or end a
// transaction) while the recordset keeps the rows it had when it opened; spooled, it reads the
// rest into a RowSpool instead, which keeps the program's memory flat however many rows are left.
// Rows the SQLite driver steps through hold the file's lock until they are read: they are read
// whole when another connection of the process writes, and when the recordset keeps every row
// anyway.
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <sql.h>

#include "platform/ado/RowSet.h"
#include "platform/ado/RowSpool.h"
#include "platform/dao/PendingReads.h"
#include "platform/vb/Error.h"

namespace ado {

class OdbcRowStream : public RowSource, public dao::PendingRead {
public:
    // Fetches the statement's next row into `row`; false after the last. Raises the driver's
    // diagnostics on failure.
    using FetchRow = std::function<bool(SQLHSTMT statement, RowSet::Row& row)>;

    // Takes `statement` (freed when the stream ends) whose result is ready to fetch; `ended`, if
    // given, is called once the statement is freed (its last row read, a failure, a drain or the
    // recordset gone). `locksFile`: while rows are unread, the statement holds its file's lock
    // (the SQLite driver stepping through them).
    OdbcRowStream(SQLHSTMT statement, FetchRow fetch, std::function<void()> ended = {}, bool locksFile = false);
    ~OdbcRowStream() override;
    OdbcRowStream(const OdbcRowStream&) = delete;
    OdbcRowStream& operator=(const OdbcRowStream&) = delete;

    bool Next(RowSet::Row& row) override;
    void KeepEveryRow() override;
    void KeptWhole() override { keptWhole_ = true; }
    // Reads the first rows into memory, unless a row was asked for already; a failure is kept
    // and raised where its row is asked for.
    void HoldFirstRows() override;
    // Reads the rest into memory and frees the statement; a failure is kept and raised where the
    // next row is asked for.
    void Drain() override;
    // Reads the rest into a spool (RowSpool) and frees the statement, so that the rows stay in
    // the program without growing its memory; a failure is kept and raised where its row is
    // asked for.
    void Spool();
    // No connection of SQLite's own: another connection of the process that waits for the file
    // reads the rest of the rows of every stream that holds it.
    sqlite3* Connection() const override { return nullptr; }
    // Whether its statement is freed: every row read, or a failure met.
    bool Ended() const { return statement_ == nullptr; }
    // Whether its recordset keeps every row it reads (a cursor that moves back).
    bool KeepsEveryRow() const { return keptWhole_; }

private:
    bool Fetch(RowSet::Row& row);
    // Reads up to `count` rows into memory; a failure is kept and raised where its row is asked for.
    void Buffer(size_t count);
    void Free();

    SQLHSTMT statement_;
    FetchRow fetch_;
    std::function<void()> ended_;
    bool locksFile_;
    bool keptEveryRow_ = false;
    bool keptWhole_ = false;
    std::vector<RowSet::Row> drained_;
    size_t next_ = 0;
    std::unique_ptr<RowSpool> spooled_;  // the rows past drained_, where the rest was spooled
    bool asked_ = false;  // a row was asked for, or the rest drained
    std::optional<vb::Error> failure_;
};

}  // namespace ado
