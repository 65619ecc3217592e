#pragma once
// Writes a small Jet 4 file from nothing, laid out as the engine lays out its own, so that tests
// can read through mdbtools what a real Access file holds without committing one made elsewhere:
// the header page, the catalog (MSysObjects) at page 2, a table of saved-query rows
// (MSysQueries) and the tables a test describes, each a definition page, its data pages and a
// usage map. A table's columns are described in the table's order; each keeps its own number,
// the order it was made in, which places its value in a row, and the definition lists them by
// it, each with its place in the table, as Access does: a field moved or inserted in design view
// keeps its number and changes place, and a field deleted leaves its number unused. Texts are
// stored in UTF-16 as Jet 4 stores them.
// Indexes, relationships and properties are not written.
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "platform/dao/SavedQueryText.h"

namespace daotest {

class JetFileWriter {
public:
    // The stored types a table may use (their codes in a column record).
    enum Type : unsigned char { Byte = 0x02, Integer = 0x03, Long = 0x04, Double = 0x07, DateTime = 0x08, Text = 0x0A, Ole = 0x0B, Memo = 0x0C };

    struct Column {
        std::string name;
        Type type = Long;
        int number = 0;  // the order it was made in; unused numbers are deleted fields
        int size = 0;    // a text's length in characters
    };

    // A value: Null, a number, or a text in UTF-8.
    using Cell = std::variant<std::monostate, long, double, std::string>;
    using Row = std::vector<Cell>;  // one value a column, in the order the columns are listed

    void AddTable(const std::string& name, const std::vector<Column>& columns, const std::vector<Row>& rows);
    // A saved query kept as its rows of MSysQueries, as Access stores them.
    void AddQuery(const std::string& name, const std::vector<dao::SavedQueryRow>& rows);
    void Write(const std::string& path) const;

private:
    struct Table {
        std::string name;
        std::vector<Column> columns;
        std::vector<Row> rows;
        bool system = false;
    };
    struct Query {
        std::string name;
        std::vector<dao::SavedQueryRow> rows;
    };

    std::vector<Table> tables_;
    std::vector<Query> queries_;
};

}  // namespace daotest
