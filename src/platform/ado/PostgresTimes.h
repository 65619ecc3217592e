#pragma once
// PostgreSQL's drivers give a timestamptz as a local time of the session's zone without its
// offset, so the two instants of the hour repeated when daylight saving time ends read alike
// ("01:30:00" for 05:30 and 06:30 UTC), and a date without its era ("2000-01-01" for 2000 BC). A
// write that found its row by such a value could land on the other row.
//
// So the rows of a SELECT whose result has such columns (a table read whole, and any SQL text
// over tables: a select list, a WHERE, an ORDER BY) are read from it as from a derived table, the
// server asked for each such column once more in a form that keeps what the driver drops:
// - a timestamptz keeps its instant beside the local time shown, as
//   "yyyy-mm-ddThh:nn:ss.ffffffZ AD" (or BC), which a write binds and the server reads as that
//   instant, whatever the session's zone;
// - a date before the common era reads with its era ("2000-01-01 BC"), which the server reads
//   back as that date.
// The extra columns are read after the result's own and dropped before a recordset sees them.
// (A timestamp without a time zone, the driver gives with its era.)
//
// Text that is not one SELECT (or is a SELECT ... INTO, which makes a table) cannot be read so; its columns of those types are not taken for
// columns of their tables, so that no write finds its row by what they show.
#include <memory>
#include <string>
#include <vector>

#include "platform/ado/RowSet.h"

namespace ado {

class PostgresTimes {
public:
    // Whether the rows of command text `text` can be read from a derived table: one SELECT, not
    // SELECT ... INTO.
    static bool Readable(const std::string& text);

    // The result's next column, named `name`, of the type the driver names `type`.
    void Add(const std::string& name, const std::string& type);
    // True when no column of the result needs the server's own form.
    bool Empty() const { return targets_.empty(); }

    // A statement that gives the columns of `text` (Readable) and no row: the server describes
    // it without reading the rows.
    static std::string Shape(const std::string& text);
    // The statement that reads `text` (Readable) with the extra columns after its own.
    std::string Query(const std::string& text) const;

    // Takes the extra columns out of `result` (its columns, the rows read, and those to come),
    // each value they give kept with the column it stands for; the columns keep their names.
    void Attach(RowSet& result) const;

    // For the result of text that could not be read so: its date and time columns lose their
    // base table and column.
    static void Unkeyed(RowSet& result);

private:
    struct Target {
        size_t column;
        bool instant;  // a timestamptz, else a date
    };
    class Rows;

    void Apply(RowSet::Row& row) const;

    std::vector<std::string> names_;
    std::vector<Target> targets_;
};

}  // namespace ado
