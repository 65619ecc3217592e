#pragma once
// The rows of an ODBC statement still being fetched: a recordset reads them as it asks for them,
// so opening a large table converts no more rows than it shows, and one whose rows are never
// asked for (its fields read, and closed) fetches none. Drained, the stream reads the
// rest into memory and frees its statement, so that the connection may write (or end a
// transaction) while the recordset keeps the rows it had when it opened.
#include <functional>
#include <optional>
#include <vector>

#include <sql.h>

#include "platform/ado/RowSet.h"
#include "platform/vb/Error.h"

namespace ado {

class OdbcRowStream : public RowSource {
public:
    // Fetches the statement's next row into `row`; false after the last. Raises the driver's
    // diagnostics on failure.
    using FetchRow = std::function<bool(SQLHSTMT statement, RowSet::Row& row)>;

    // Takes `statement` (freed when the stream ends) whose result is ready to fetch.
    OdbcRowStream(SQLHSTMT statement, FetchRow fetch);
    ~OdbcRowStream() override;
    OdbcRowStream(const OdbcRowStream&) = delete;
    OdbcRowStream& operator=(const OdbcRowStream&) = delete;

    bool Next(RowSet::Row& row) override;
    // Reads the first rows into memory, unless a row was asked for already; a failure is kept
    // and raised where its row is asked for.
    void HoldFirstRows() override;
    // Reads the rest into memory and frees the statement; a failure is kept and raised where the
    // next row is asked for.
    void Drain();

private:
    bool Fetch(RowSet::Row& row);
    // Reads up to `count` rows into memory; a failure is kept and raised where its row is asked for.
    void Buffer(size_t count);
    void Free();

    SQLHSTMT statement_;
    FetchRow fetch_;
    std::vector<RowSet::Row> drained_;
    size_t next_ = 0;
    bool asked_ = false;  // a row was asked for, or the rest drained
    std::optional<vb::Error> failure_;
};

}  // namespace ado
