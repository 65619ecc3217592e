#pragma once
// PostgreSQL's drivers give a timestamptz as a local time of the session's zone without its
// offset, so the two instants of the hour repeated when daylight saving time ends read alike
// ("01:30:00" for 05:30 and 06:30 UTC); they give a date without its era ("2000-01-01" for 2000
// BC), and a year past 9999 or an infinite date as zeros or cut short. A write that found its row by such a
// value could land on the other row, or on none.
//
// So the rows of a SELECT whose result has such columns (a table read whole, and any SQL text
// over tables: a select list, a WHERE, an ORDER BY) are read from it as from a derived table, each
// such column asked for as the server's own text of its value (its JSON text: ISO 8601 whatever
// the session's DateStyle), which keeps what the driver drops, and costs the server and the
// driver less than the driver's own form:
// - a timestamptz shows the local time without its offset, as the driver shows it, and keeps the
//   whole text ("2024-11-03 01:30:00-04:00", "2000-01-01 00:33:58-04:56:02 BC") as its source
//   form, which a write binds and the server reads as that instant, whatever the session's zone;
//   an infinite one shows as the driver shows it ("9999-12-31 23:59:59") and keeps "infinity";
// - a date shows the server's text, its era with it ("2000-01-01 BC"), which the server reads
//   back as that date.
// The columns keep the description the server gives of the text's own result.
// (A timestamp without a time zone, the driver gives with its era.)
//
// Text that is not one SELECT (or is a SELECT ... INTO, which makes a table) cannot be read so; its columns of those types are not taken for
// columns of their tables, so that no write finds its row by what they show.
#include <string>
#include <vector>

#include "platform/ado/RowSet.h"

namespace ado {

class PostgresTimes {
public:
    // Whether the rows of command text `text` can be read from a derived table: one SELECT, not
    // SELECT ... INTO.
    static bool Readable(const std::string& text);

    // The result's next column, as the driver describes it, of the type the driver names `type`.
    void Add(const ColumnInfo& column, const std::string& type);
    // True when no column of the result needs the server's own form.
    bool Empty() const { return targets_.empty(); }
    // True when the result has no column at all (a table of none).
    bool NoColumns() const { return columns_.empty(); }

    // A statement that gives the columns of `text` (Readable) and no row: the server describes
    // it without reading the rows.
    static std::string Shape(const std::string& text);
    // A statement that gives the number of rows of `text` (Readable).
    static std::string Count(const std::string& text);
    // The statement that reads `text` (Readable), the server's JSON text in place of each column
    // that needs it.
    std::string Query(const std::string& text) const;

    // Gives `result` (of Query) the columns of the text's own result, and each value read as
    // the server's text (the rows read, and those to come) the value it stands for.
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
    // `text` (Readable) as the derived table qv.
    static std::string Derived(const std::string& text);

    std::vector<ColumnInfo> columns_;
    std::vector<Target> targets_;
};

}  // namespace ado
