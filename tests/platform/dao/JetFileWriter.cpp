/*
 * Builds a small Jet 4 database in memory from the tables and saved queries added beforehand, then
 * writes it out in one pass. AddTable and AddQuery only collect input; Write puts two system
 * tables before the caller's tables and fills them with catalog and query rows. LayoutOf decides
 * where a table's values lie, and DefinitionPage and RowBytes must share that layout so that the
 * definition matches the rows. DataPages packs rows, and also the usage maps, into pages. A page's
 * number is its position in one list, so the order in which Write appends pages fixes the numbers
 * stored inside them.
 */
#include "JetFileWriter.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <numeric>
#include <stdexcept>

#include "JetPasswordHeader.h"

namespace daotest {

namespace {

constexpr size_t kPageSize = 4096;
// The rows' offsets follow these bytes, two bytes a row, while the rows themselves fill the page
// from its end.
constexpr size_t kDataPageHeader = 14;  // type, flag, free space, definition page, unknown, row count
constexpr size_t kColumnRecordSize = 25;
constexpr size_t kDefinitionHeader = 63;
constexpr size_t kUsageMapBytes = 16;  // 128 pages from the map's first
constexpr std::uint32_t kSystemFlags = 0x80000002u;
constexpr double kCreated = 38000.5;  // 14 January 2004, noon
// Tables use their definition page's number as id, so query ids start far above those to keep the
// two apart in the catalog.
constexpr long kFirstQueryId = 0x10000;

using Page = std::string;

// Low byte first, written over bytes that must already exist in the string. Bits above the lowest
// 16 are dropped.
void Put16(std::string& bytes, size_t at, unsigned value) {
    bytes[at] = static_cast<char>(value & 0xFF);
    bytes[at + 1] = static_cast<char>((value >> 8) & 0xFF);
}

void Put32(std::string& bytes, size_t at, std::uint32_t value) {
    for (size_t i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

std::string Bytes16(unsigned value) {
    std::string bytes(2, '\0');
    Put16(bytes, 0, value);
    return bytes;
}

std::string Bytes32(std::uint32_t value) {
    std::string bytes(4, '\0');
    Put32(bytes, 0, value);
    return bytes;
}

// Copies the host's own byte order, so it agrees with Put16 and Put32 only on a little-endian
// machine.
std::string DoubleBytes(double value) {
    std::string bytes(sizeof value, '\0');
    std::memcpy(bytes.data(), &value, sizeof value);
    return bytes;
}

// UTF-8 as UTF-16LE, as Jet 4 stores text uncompressed.
std::string Utf16(const std::string& utf8) {
    std::string out;
    auto unit = [&](std::uint32_t u) {
        out += static_cast<char>(u & 0xFF);
        out += static_cast<char>((u >> 8) & 0xFF);
    };
    for (size_t i = 0; i < utf8.size();) {
        auto c = static_cast<unsigned char>(utf8[i]);
        // The lead byte gives the number of continuation bytes, and 0x3F >> extra keeps its
        // payload bits. E2 82 AC has two, decodes to 0x20AC and is written as AC 20. The input is
        // not validated; a sequence cut short by the end of the string is decoded from the bytes
        // present.
        int extra = c < 0x80 ? 0 : c < 0xE0 ? 1 : c < 0xF0 ? 2 : 3;
        std::uint32_t code = extra == 0 ? c : c & (0x3F >> extra);
        for (int k = 1; k <= extra && i + static_cast<size_t>(k) < utf8.size(); ++k)
            code = (code << 6) | (static_cast<unsigned char>(utf8[i + static_cast<size_t>(k)]) & 0x3F);
        i += static_cast<size_t>(extra) + 1;
        // Code points past 16 bits become a surrogate pair: 0x1F600 leaves 0xF600, which gives
        // 0xD83D and 0xDE00.
        if (code >= 0x10000) {
            code -= 0x10000;
            unit(0xD800 + (code >> 10));
            unit(0xDC00 + (code & 0x3FF));
        } else {
            unit(code);
        }
    }
    return out;
}

// A type not listed here counts as fixed, and FixedSize then gives it 8 bytes unless it has a case
// of its own.
bool Fixed(JetFileWriter::Type type) {
    return type != JetFileWriter::Text && type != JetFileWriter::Memo && type != JetFileWriter::Ole;
}

unsigned FixedSize(JetFileWriter::Type type) {
    switch (type) {
    case JetFileWriter::Byte: return 1;
    case JetFileWriter::Integer: return 2;
    case JetFileWriter::Long: return 4;
    default: return 8;
    }
}

// A Text column's size is in characters and is declared in bytes, so 255 becomes 510. Memo and Ole
// declare no size.
unsigned StoredSize(const JetFileWriter::Column& column) {
    if (column.type == JetFileWriter::Text) return static_cast<unsigned>(column.size) * 2;
    if (!Fixed(column.type)) return 0;
    return FixedSize(column.type);
}

// Where each column's value lies in a row: fixed columns at their offset, variable columns at
// their place in the row's table of offsets, both in the order the columns were made.
struct Layout {
    std::vector<unsigned> fixedOffset, variableIndex;  // by the column's place in the table
    unsigned fixedBytes = 0, variables = 0, storedColumns = 0;
};

Layout LayoutOf(const std::vector<JetFileWriter::Column>& columns) {
    Layout layout;
    layout.fixedOffset.assign(columns.size(), 0);
    layout.variableIndex.assign(columns.size(), 0);
    std::vector<size_t> made(columns.size());
    for (size_t i = 0; i < made.size(); ++i) made[i] = i;
    // Offsets are handed out by column number but stored by place in the table. MSysQueries gets
    // fixed offsets 0, 1 and 3 for Attribute, Flag and ObjectId, 7 fixed bytes in all, and
    // variable places 0, 1 and 2 for Expression, Name1 and Name2.
    std::sort(made.begin(), made.end(), [&](size_t a, size_t b) { return columns[a].number < columns[b].number; });
    for (size_t i : made) {
        if (Fixed(columns[i].type)) {
            layout.fixedOffset[i] = layout.fixedBytes;
            layout.fixedBytes += FixedSize(columns[i].type);
        } else {
            layout.variableIndex[i] = layout.variables++;
        }
        // Highest number plus one rather than the count of columns, so that gaps in the numbering
        // still have a bit in the row's mask.
        layout.storedColumns = std::max(layout.storedColumns, static_cast<unsigned>(columns[i].number) + 1);
    }
    return layout;
}

std::string FixedValue(JetFileWriter::Type type, const JetFileWriter::Cell& cell) {
    if (type == JetFileWriter::Double || type == JetFileWriter::DateTime) {
        // Either numeric kind is accepted; a string cell makes std::get throw
        // std::bad_variant_access. RowBytes has already skipped empty cells.
        double value = std::holds_alternative<double>(cell) ? std::get<double>(cell) : static_cast<double>(std::get<long>(cell));
        return DoubleBytes(value);
    }
    long value = std::holds_alternative<long>(cell) ? std::get<long>(cell) : static_cast<long>(std::get<double>(cell));
    // The low bytes come first, so substr keeps the lowest ones: 300 in a Byte column is stored as
    // 44.
    return Bytes32(static_cast<std::uint32_t>(value)).substr(0, FixedSize(type));
}

// The cell must hold a string, or std::get throws. For a Memo, "abc" is 6 bytes of text, so the
// value starts with 0x80000006 and takes 18 bytes.
std::string VariableValue(JetFileWriter::Type type, const JetFileWriter::Cell& cell) {
    std::string text = Utf16(std::get<std::string>(cell));
    if (type != JetFileWriter::Memo) return text;
    // A memo kept in the row: its length with the flag "stored here", then 8 bytes of no page.
    return Bytes32(static_cast<std::uint32_t>(text.size()) | 0x80000000u) + std::string(8, '\0') + text;
}

// A row as Jet 4 stores it: column count, fixed values, variable values, the end of the data,
// the variable values' offsets (last first), their count, and the mask of present values.
std::string RowBytes(const std::vector<JetFileWriter::Column>& columns, const Layout& layout, const JetFileWriter::Row& row) {
    std::string fixed(layout.fixedBytes, '\0');
    std::vector<std::string> variable(layout.variables);
    std::string mask((layout.storedColumns + 7) / 8, '\0');
    for (size_t i = 0; i < columns.size(); ++i) {
        // Cells match columns by place, not by number, and a row shorter than the column list is
        // null in the rest.
        const JetFileWriter::Cell& cell = i < row.size() ? row[i] : JetFileWriter::Cell{};
        // A null leaves zero bytes or an empty string behind; only its clear mask bit tells it
        // from a real zero or empty text.
        if (std::holds_alternative<std::monostate>(cell)) continue;
        const auto number = static_cast<size_t>(columns[i].number);
        mask[number / 8] = static_cast<char>(mask[number / 8] | (1 << (number % 8)));
        if (Fixed(columns[i].type))
            fixed.replace(layout.fixedOffset[i], FixedSize(columns[i].type), FixedValue(columns[i].type, cell));
        else
            variable[layout.variableIndex[i]] = VariableValue(columns[i].type, cell);
    }
    // Fixed offsets count from after the two-byte column count, variable offsets from the start of
    // the row. In MSysQueries the first variable value therefore starts at 2 + 7 = 9.
    std::string bytes = Bytes16(layout.storedColumns) + fixed;
    std::vector<unsigned> offsets;
    for (const std::string& value : variable) {
        // An absent value still gets an offset, equal to the next one, so that later columns keep
        // their places.
        offsets.push_back(static_cast<unsigned>(bytes.size()));
        bytes += value;
    }
    // Without variable columns the row goes straight from its fixed values to the mask.
    if (layout.variables > 0) {
        bytes += Bytes16(static_cast<unsigned>(bytes.size()));  // the end of the data
        for (auto at = offsets.rbegin(); at != offsets.rend(); ++at) bytes += Bytes16(*at);
        bytes += Bytes16(layout.variables);
    }
    return bytes + mask;
}

// Data pages holding `rows` (each page's rows from its end towards its header), owned by the
// table whose definition is at page `definition`.
std::vector<Page> DataPages(const std::vector<std::string>& rows, std::uint32_t definition) {
    std::vector<Page> pages;
    std::vector<std::string> onPage;
    // Counts the header, the rows and their two-byte offsets, so it tells when the next row no
    // longer fits.
    size_t used = kDataPageHeader;
    auto flush = [&] {
        Page page(kPageSize, '\0');
        page[0] = 0x01;
        page[1] = 0x01;
        Put32(page, 4, definition);
        Put16(page, 12, static_cast<unsigned>(onPage.size()));
        size_t end = kPageSize;
        // Row numbers follow the input order although the rows are laid down from the end: rows of
        // 100 and 50 bytes start at 3996 and 3946.
        for (size_t i = 0; i < onPage.size(); ++i) {
            end -= onPage[i].size();
            page.replace(end, onPage[i].size(), onPage[i]);
            Put16(page, kDataPageHeader + 2 * i, static_cast<unsigned>(end));
        }
        // The free space is the gap between the offset list and the lowest row, 3946 - 14 - 4 =
        // 3928 in that example.
        Put16(page, 2, static_cast<unsigned>(end - kDataPageHeader - 2 * onPage.size()));
        pages.push_back(page);
        onPage.clear();
        used = kDataPageHeader;
    };
    for (const std::string& row : rows) {
        // The longest row is 4080 bytes. This test also ensures that a row fits after the flush
        // below, and that the flush never writes a page without rows.
        if (row.size() + 2 + kDataPageHeader > kPageSize) throw std::length_error("a row larger than a page");
        if (used + row.size() + 2 > kPageSize) flush();
        onPage.push_back(row);
        used += row.size() + 2;
    }
    // An empty table still gets one data page, with a row count of zero.
    if (!onPage.empty() || pages.empty()) flush();
    return pages;
}

// The definition page of a table of `rows` rows whose usage map is row `mapRow` of page 1.
Page DefinitionPage(const std::vector<JetFileWriter::Column>& columns, const Layout& layout, size_t rows, bool system,
                    unsigned mapRow) {
    std::string records, names;
    // Listed by their numbers, each with its place in the table, as Access lists them.
    std::vector<size_t> listed(columns.size());
    std::iota(listed.begin(), listed.end(), 0);
    std::sort(listed.begin(), listed.end(), [&](size_t a, size_t b) { return columns[a].number < columns[b].number; });
    for (size_t i : listed) {
        const JetFileWriter::Column& c = columns[i];
        std::string record(kColumnRecordSize, '\0');
        record[0] = static_cast<char>(c.type);
        Put16(record, 5, static_cast<unsigned>(c.number));
        Put16(record, 7, Fixed(c.type) ? 0 : layout.variableIndex[i]);
        Put16(record, 9, static_cast<unsigned>(i + 1));
        if (!Fixed(c.type)) Put16(record, 11, 0x409);  // general sort order
        record[15] = static_cast<char>(Fixed(c.type) ? 0x03 : 0x02);
        Put16(record, 21, Fixed(c.type) ? layout.fixedOffset[i] : 0);
        Put16(record, 23, StoredSize(c));
        records += record;
        const std::string name = Utf16(c.name);
        // Names follow all the records, in the same order, since only position ties a name to its
        // record. The length is in bytes: 4 for "Id".
        names += Bytes16(static_cast<unsigned>(name.size())) + name;
    }
    Page page(kPageSize, '\0');
    page[0] = 0x02;
    page[1] = 0x01;
    const std::string body = records + names + Bytes16(0xFFFF);
    // The length leaves out the page's first 8 bytes. A single column "Id" makes a body of 25 + 6
    // + 2 = 33 bytes, so 88 is stored here and 4000 as free space below.
    Put32(page, 8, static_cast<std::uint32_t>(kDefinitionHeader + body.size() - 8));
    Put32(page, 16, static_cast<std::uint32_t>(rows));
    page[40] = system ? 0x53 : 0x4E;
    Put16(page, 41, layout.storedColumns);
    Put16(page, 43, layout.variables);
    Put16(page, 45, static_cast<unsigned>(columns.size()));
    // Page number above, row number in the low byte: row 3 of page 1 is 0x103. The row must stay
    // below 256 or it would alter the page number.
    const std::uint32_t map = (1u << 8) | mapRow;
    Put32(page, 55, map);
    Put32(page, 59, map);
    // Must come before the replace, which would otherwise lengthen the page and shift each page
    // after it in the file.
    if (kDefinitionHeader + body.size() > kPageSize) throw std::length_error("a definition larger than a page");
    page.replace(kDefinitionHeader, body.size(), body);
    Put16(page, 2, static_cast<unsigned>(kPageSize - kDefinitionHeader - body.size()));
    return page;
}

// The header page: the engine's version, and from 0x18 its scrambled part: sort order, code
// page, no encryption key, an empty password room (masked by the creation date) and that date.
Page HeaderPage() {
    Page page(kPageSize, '\0');
    // Explicit lengths are needed because the literals contain zero bytes, at which a plain
    // conversion to string would stop.
    page.replace(0, 4, std::string("\x00\x01\x00\x00", 4));
    page.replace(4, 16, std::string("Standard Jet DB\0", 16));
    page[0x14] = 0x01;
    std::string plain(128, '\0');
    // Turns an offset in the page into an index in the scrambled part, so the offsets below can be
    // read as page offsets.
    auto at = [](size_t offset) { return offset - 0x18; };
    Put16(plain, at(0x3A), 0x0409);
    Put16(plain, at(0x3C), 1252);
    const auto mask = static_cast<std::uint32_t>(static_cast<std::int32_t>(kCreated));
    // The date's whole days, 38000 or 0x9470, repeat as 70 94 00 00 over the 40 bytes. An empty
    // password is all zeros, so masking it leaves the mask itself.
    for (size_t i = 0; i < 40; ++i) plain[at(0x42) + i] = static_cast<char>((mask >> (8 * (i % 4))) & 0xFF);
    plain.replace(at(0x72), 8, DoubleBytes(kCreated));
    const auto stream = JetHeaderKeystream();
    // Every plain field has to be set before this step. XOR with the same stream restores them.
    for (size_t i = 0; i < plain.size(); ++i) page[0x18 + i] = static_cast<char>(plain[i] ^ static_cast<char>(stream[i]));
    return page;
}

}  // namespace

// Nothing is checked or laid out until Write. The false marks an ordinary table, which gets
// catalog flags of 0 and the non-system type byte in its definition.
void JetFileWriter::AddTable(const std::string& name, const std::vector<Column>& columns, const std::vector<Row>& rows) {
    tables_.push_back({name, columns, rows, false});
}

void JetFileWriter::AddQuery(const std::string& name, const std::vector<dao::SavedQueryRow>& rows) {
    queries_.push_back({name, rows});
}

// Works on copies and leaves the collected tables and queries alone, so it can be called again.
// Throws std::length_error for a row or definition that exceeds a page, and std::runtime_error
// when the file cannot be written.
void JetFileWriter::Write(const std::string& path) const {
    Table objects{"MSysObjects",
                  {{"Id", Long, 0}, {"ParentId", Long, 1}, {"Name", Text, 2, 128}, {"Type", Integer, 3}, {"Flags", Long, 4},
                   {"DateCreate", DateTime, 5}, {"DateUpdate", DateTime, 6}, {"Database", Memo, 7}, {"Connect", Memo, 8},
                   {"ForeignName", Text, 9, 128}, {"LvProp", Ole, 10}},
                  {},
                  true};
    Table saved{"MSysQueries",
                {{"Attribute", Byte, 0}, {"Expression", Memo, 1}, {"Flag", Integer, 2}, {"Name1", Text, 3, 255},
                 {"Name2", Text, 4, 255}, {"ObjectId", Long, 5}},
                {},
                true};
    // The two system tables must stay at 0 and 1, as the code below adds catalog and query rows by
    // those indexes.
    std::vector<Table> tables{objects, saved};
    tables.insert(tables.end(), tables_.begin(), tables_.end());
    // Definitions from page 2 on, one a table, the catalog's first.
    auto definitionPage = [](size_t table) { return static_cast<long>(2 + table); };
    // The catalog lists itself and MSysQueries too. These rows stop after DateUpdate, which leaves
    // the remaining columns null.
    for (size_t t = 0; t < tables.size(); ++t) {
        // Whether long has 32 or 64 bits, FixedValue keeps the low 32, so the flags reach the file
        // unchanged.
        const long flags = tables[t].system ? static_cast<long>(kSystemFlags) : 0;
        tables[0].rows.push_back({definitionPage(t), 0L, tables[t].name, 1L, flags, kCreated, kCreated});
    }
    // A query has one catalog row of type 5 and its own rows in MSysQueries, joined by the id:
    // 65536 for the first query, 65537 for the second.
    for (size_t q = 0; q < queries_.size(); ++q) {
        const long id = kFirstQueryId + static_cast<long>(q);
        tables[0].rows.push_back({id, 0L, queries_[q].name, 5L, 0L, kCreated, kCreated});
        for (const dao::SavedQueryRow& r : queries_[q].rows) {
            // Empty text is stored as null, not as a zero-length string.
            auto text = [](const std::string& s) { return s.empty() ? Cell{} : Cell{s}; };
            tables[1].rows.push_back({static_cast<long>(r.attribute), text(r.expression), r.flag, text(r.name1), text(r.name2), id});
        }
    }
    // Page 1 is reserved now so that the definitions land on page 2 and up; its content is known
    // only once the data pages have numbers.
    std::vector<Page> pages{HeaderPage(), Page(kPageSize, '\0')};
    // Map t must become row t of page 1, the row that table t's definition names. A map takes 21
    // bytes and its offset 2, so the page has room for 177 tables, system ones included.
    std::vector<std::string> usageMaps;
    std::vector<std::vector<Page>> data;
    // All rows must be in place by now, because each definition records its row count. Data pages
    // are held back until every definition has its page: with one user table, definitions take
    // pages 2 to 4 and data starts at 5.
    for (size_t t = 0; t < tables.size(); ++t) {
        const Layout layout = LayoutOf(tables[t].columns);
        pages.push_back(DefinitionPage(tables[t].columns, layout, tables[t].rows.size(), tables[t].system,
                                       static_cast<unsigned>(t)));
        std::vector<std::string> rows;
        for (const Row& row : tables[t].rows) rows.push_back(RowBytes(tables[t].columns, layout, row));
        data.push_back(DataPages(rows, static_cast<std::uint32_t>(definitionPage(t))));
    }
    for (const std::vector<Page>& tablePages : data) {
        std::string map(1 + 4 + kUsageMapBytes, '\0');
        // The map's first page is the next free position, so this must be read before the table's
        // pages are appended.
        Put32(map, 1, static_cast<std::uint32_t>(pages.size()));
        // Bit i stands for the i-th page after the first, so three data pages give a first byte of
        // 7.
        for (size_t i = 0; i < tablePages.size(); ++i) map[5 + i / 8] = static_cast<char>(map[5 + i / 8] | (1 << (i % 8)));
        usageMaps.push_back(map);
        pages.insert(pages.end(), tablePages.begin(), tablePages.end());
    }
    // Page 1 holds the usage maps, as rows of a page no table owns.
    pages[1] = DataPages(usageMaps, 0).front();
    // Opened only after all pages are built, so a std::length_error leaves an existing file
    // untouched.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    for (const Page& page : pages) out.write(page.data(), static_cast<std::streamsize>(page.size()));
    // A failed open sets the stream's error state and the writes do not clear it, so one test
    // after the loop catches it.
    if (!out) throw std::runtime_error("cannot write " + path);
}

}  // namespace daotest
