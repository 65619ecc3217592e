#pragma once
// A recordset's SELECT on PostgreSQL, read through a cursor the server keeps for the session.
//
// The cursor is declared WITH HOLD and fetched from in the same statement as the recordset opens,
// so that, outside a transaction of the program's, the statement is committed when it returns,
// as psql's is: the server computes the whole result then (a function the SELECT calls has run
// and its writes are committed, a notification sent, a lock a FOR UPDATE took let go) and holds
// the rows not yet read for the session, in its memory or its temporary files, until the cursor
// is closed. No transaction stays open between the program's calls. Inside one (BeginTrans), the
// server computes the rows as they are fetched; before its commit the recordset reads the rest and
// the cursor is closed (OdbcSession::ReadAheadOfCommit), so that no failure of the rest can refuse
// the commit; a rollback, or a rollback to a savepoint set before the cursor, closes it.
//
// The program holds one batch of rows at a time; the next is fetched when the last row of the
// one before has been read. A SELECT the server keeps no cursor of (FOR UPDATE, a WITH that
// writes) is read as it is, its rows given whole as psql gives them.
#include <cstddef>
#include <string>

namespace ado {

class ProviderFailure;

class PostgresCursor {
public:
    // How many rows each fetch brings.
    static constexpr std::size_t kBatchRows = 1000;

    // Cursor `number` of the session. `columnsKnown`: its query's columns are described already
    // (the result is given them), so the driver is not asked what tables its columns come from,
    // which it finds out from the catalog for each cursor (a FETCH names no table). `first`, when
    // not 0: only that many rows are read, and the cursor is closed in the statement that declares
    // it, before any commit could have the server compute the rest.
    PostgresCursor(unsigned long number, bool columnsKnown, std::size_t first = 0);

    bool ColumnsKnown() const { return columnsKnown_; }
    // Whether the declaration closes the cursor after its first rows.
    bool ClosedAtOnce() const { return first_ > 0; }

    // The statement that declares the cursor over `select` (one SELECT) and fetches its first
    // batch.
    std::string Declaration(const std::string& select) const;
    // The statement that fetches the next batch.
    std::string Fetch() const;
    // The statement that closes the cursor.
    std::string Close() const;
    // Whether the declaration failed because the server keeps no cursor over such a SELECT, so
    // that it runs as it is; the server refused it before it ran.
    static bool Refused(const ProviderFailure& failure);

private:
    std::string name_;
    bool columnsKnown_;
    std::size_t first_;
};

}  // namespace ado
