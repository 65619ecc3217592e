#include "platform/dao/JetExtremeSearch.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/dao/JetSql.h"
#include "platform/dao/JetTextOrder.h"
#include "platform/dao/JetTextRange.h"

namespace dao {

namespace {

// Thrown where the index cannot give the answer: the table is then read whole.
struct IndexCannotAnswer {};

// A statement over the file's own UTF-8 (the bounds of the ranges hold bytes that are no text).
class ExtremeQuery {
public:
    ExtremeQuery(sqlite3* db, const std::string& sql) {
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt_, nullptr) != SQLITE_OK) {
            sqlite3_finalize(stmt_);
            throw IndexCannotAnswer{};
        }
    }
    ~ExtremeQuery() { sqlite3_finalize(stmt_); }
    ExtremeQuery(const ExtremeQuery&) = delete;
    ExtremeQuery& operator=(const ExtremeQuery&) = delete;

    // Binds the texts from `from` up to `before`, or to the end of the texts (an empty binary
    // value, after every text) when there is no `before`.
    void BindRange(const std::string& from, const std::optional<std::string>& before) {
        Reset();
        sqlite3_bind_text(stmt_, 1, from.data(), static_cast<int>(from.size()), SQLITE_TRANSIENT);
        if (before) sqlite3_bind_text(stmt_, 2, before->data(), static_cast<int>(before->size()), SQLITE_TRANSIENT);
        else sqlite3_bind_zeroblob(stmt_, 2, 0);
    }
    void BindTexts(const std::string& first, const std::string& second) { BindRange(first, second); }
    void BindText(const std::string& text) {
        Reset();
        sqlite3_bind_text(stmt_, 1, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    }
    void BindValue(sqlite3_value* value) {
        Reset();
        sqlite3_bind_value(stmt_, 1, value);
    }
    bool Step() {
        const int rc = sqlite3_step(stmt_);
        if (rc == SQLITE_ROW) return true;
        if (rc == SQLITE_DONE) return false;
        throw IndexCannotAnswer{};
    }
    std::string Text(int column) const {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
        return {text ? text : "", static_cast<size_t>(sqlite3_column_bytes(stmt_, column))};
    }
    sqlite3_value* Value(int column) const { return sqlite3_column_value(stmt_, column); }
    sqlite3_stmt* Statement() const { return stmt_; }
    bool IsNull(int column) const { return sqlite3_column_type(stmt_, column) == SQLITE_NULL; }
    std::int64_t Int(int column) const { return sqlite3_column_int64(stmt_, column); }

private:
    void Reset() {
        sqlite3_reset(stmt_);
        sqlite3_clear_bindings(stmt_);
    }

    sqlite3_stmt* stmt_ = nullptr;
};

// A bound on the engine's work while it lives, kept by the connection's progress handler (which
// nothing else sets): past it, the statement being run stops as interrupted, and the search
// reads the rows instead, as it does wherever the index cannot answer.
class WorkBound {
public:
    // At most `steps` steps of the engine, over every statement run meanwhile.
    WorkBound(sqlite3* db, std::int64_t steps) : db_(db), steps_(steps) { Install(); }
    // At most `rows` rows passed over by statement `stmt` in a scan of a whole table.
    WorkBound(sqlite3* db, sqlite3_stmt* stmt, int rows) : db_(db), scanning_(stmt), rows_(rows) { Install(); }
    ~WorkBound() { sqlite3_progress_handler(db_, 0, nullptr, nullptr); }
    WorkBound(const WorkBound&) = delete;
    WorkBound& operator=(const WorkBound&) = delete;

private:
    static constexpr int kStepsACheck = 256;

    void Install() { sqlite3_progress_handler(db_, kStepsACheck, Spend, this); }

    // Nonzero (stop) once the bound is passed.
    static int Spend(void* self) {
        auto* bound = static_cast<WorkBound*>(self);
        if (bound->scanning_)
            return sqlite3_stmt_status(bound->scanning_, SQLITE_STMTSTATUS_FULLSCAN_STEP, 0) > bound->rows_;
        bound->steps_ -= kStepsACheck;
        return bound->steps_ < 0;
    }

    sqlite3* db_;
    std::int64_t steps_ = 0;
    sqlite3_stmt* scanning_ = nullptr;
    int rows_ = 0;
};

constexpr unsigned char kFirstBeyondAscii = 0x80;

bool IsAsciiUpper(unsigned char b) { return b >= 'A' && b <= 'Z'; }

// The byte after `b` in NOCASE order, which reads no upper-case ASCII letter (they are read as
// their lower case).
unsigned char NextInNocase(unsigned char b) { return b == 0x40 ? 0x5B : static_cast<unsigned char>(b + 1); }

// The bytes texts go on with, in NOCASE order (upper-case letters read as lower): the runs of
// bytes with places rising with the bytes, and those of no place.
struct ByteRuns {
    struct Run {
        unsigned char first, last;
    };
    std::vector<Run> runs;
    std::vector<unsigned char> unplaced;  // besides every byte beyond ASCII
    // The runs by the place of their last byte, greatest first, and of their first, least first.
    std::vector<size_t> byGreatestPlace, byLeastPlace;
    bool usable = true;  // false where two bytes share a place, or a letter's cases differ
};

// The place of a byte that has one.
std::uint32_t PlaceOf(unsigned char b) { return *JetTextOrder::AsciiWeight(static_cast<char>(b)); }

ByteRuns MakeByteRuns() {
    ByteRuns made;
    std::optional<std::uint32_t> previous;
    std::vector<std::uint32_t> seen;
    for (unsigned b = 0; b < kFirstBeyondAscii; ++b) {
        const auto byte = static_cast<unsigned char>(b);
        const auto weight = JetTextOrder::AsciiWeight(static_cast<char>(byte));
        if (IsAsciiUpper(byte)) {
            if (weight != JetTextOrder::AsciiWeight(static_cast<char>(byte - 'A' + 'a'))) made.usable = false;
            continue;
        }
        if (!weight) {
            made.unplaced.push_back(byte);
            previous.reset();
            continue;
        }
        for (std::uint32_t other : seen)
            if (other == *weight) made.usable = false;
        seen.push_back(*weight);
        if (previous && *weight > *previous) made.runs.back().last = byte;
        else made.runs.push_back({byte, byte});
        previous = weight;
    }
    for (size_t run = 0; run < made.runs.size(); ++run) made.byGreatestPlace.push_back(run);
    made.byLeastPlace = made.byGreatestPlace;
    std::sort(made.byGreatestPlace.begin(), made.byGreatestPlace.end(),
              [&](size_t a, size_t b) { return PlaceOf(made.runs[a].last) > PlaceOf(made.runs[b].last); });
    std::sort(made.byLeastPlace.begin(), made.byLeastPlace.end(),
              [&](size_t a, size_t b) { return PlaceOf(made.runs[a].first) < PlaceOf(made.runs[b].first); });
    return made;
}

const ByteRuns& Runs() {
    static const ByteRuns runs = MakeByteRuns();
    return runs;
}

unsigned char FoldedByte(const std::string& text, size_t at) {
    const auto b = static_cast<unsigned char>(text[at]);
    return IsAsciiUpper(b) ? static_cast<unsigned char>(b - 'A' + 'a') : b;
}

// The first text after every text that begins with `beginning` (folded, plain ASCII); none for
// the empty beginning, which every text has.
std::optional<std::string> AfterBeginning(const std::string& beginning) {
    if (beginning.empty()) return std::nullopt;
    std::string after = beginning;
    after.back() = static_cast<char>(NextInNocase(static_cast<unsigned char>(after.back())));
    return after;
}

// The rows whose extreme is sought: those of a table, or those of them a WHERE condition keeps
// (SQLite's text of it, over the table named `label`).
struct ExtremeRows {
    std::string table, field, label, condition;

    // The table for a FROM clause, read through `index` when one is given.
    std::string From(const std::optional<std::string>& index = std::nullopt) const {
        std::string from = JetSql::Quote(table);
        if (!label.empty()) from += " AS " + JetSql::Quote(label);
        return index ? from + " INDEXED BY " + JetSql::Quote(*index) : from;
    }
    // The condition joined to a WHERE clause's others ("" for every row).
    std::string Kept() const { return condition.empty() ? "" : " AND (" + condition + ")"; }
    // The condition as a WHERE clause.
    std::string Where() const { return condition.empty() ? "" : " WHERE (" + condition + ")"; }
};

// Whether text `a` sorts before `b` in NOCASE order (ASCII letters folded, then byte by byte, a
// text before the longer ones it begins).
bool NocaseBefore(const std::string& a, const std::string& b) {
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        const unsigned char x = FoldedByte(a, i), y = FoldedByte(b, i);
        if (x != y) return x < y;
    }
    return a.size() < b.size();
}

// A range of texts in NOCASE order: from `from` up to `before` (to the end of the texts without).
struct TextRange {
    std::string from;
    std::optional<std::string> before;
};

// The greatest or least text of a field with a serving index, found a byte at a time. `end` is
// the last (greatest) or first (least) text of the rows kept in the index's NOCASE order: no kept
// row lies beyond it, so no search looks there, and each starts at the first kept row it may meet.
class ExtremeDescent {
public:
    ExtremeDescent(sqlite3* db, const std::string& from, const std::string& field, const std::string& kept, bool greatest,
                   const std::string& end)
        : greatest_(greatest),
          end_(end),
          last_(db, "SELECT " + field + " FROM " + from + " WHERE " + field + " COLLATE NOCASE >= ?1 AND " + field
                        + " COLLATE NOCASE < ?2" + kept + " ORDER BY " + field + " COLLATE NOCASE DESC LIMIT 1"),
          first_(db, "SELECT " + field + " FROM " + from + " WHERE " + field + " COLLATE NOCASE >= ?1 AND " + field
                         + " COLLATE NOCASE < ?2" + kept + " ORDER BY " + field + " COLLATE NOCASE LIMIT 1"),
          all_(db, "SELECT " + field + " FROM " + from + " WHERE " + field + " COLLATE NOCASE >= ?1 AND " + field
                       + " COLLATE NOCASE < ?2" + kept),
          exact_(db, "SELECT 1 FROM " + from + " WHERE " + field + " COLLATE NOCASE = ?1" + kept + " LIMIT 1") {}

    std::optional<std::string> Run() {
        if (!Runs().usable) throw IndexCannotAnswer{};
        if (auto found = Under("", 0)) return found;
        return Exists("") ? std::optional<std::string>("") : std::nullopt;
    }

private:
    // Texts longer than any the descent follows byte by byte are left to the reading of the table.
    static constexpr int kDeepest = 1024;

    struct Child {
        unsigned char byte;
        size_t run;
    };

    // The extreme of the texts that begin with `beginning`; nullopt where nothing goes on from
    // the beginning (only the beginning itself is stored, or for the empty one, maybe nothing).
    std::optional<std::string> Under(const std::string& beginning, int depth) {
        if (depth > kDeepest) throw IndexCannotAnswer{};
        if (!greatest_ && Exists(beginning)) return beginning;
        std::optional<std::string> best;
        KeepUnplaced(beginning, best);
        Children children = ChildrenOf(beginning);
        auto child = Extreme(children.found);
        if (!child) return best;
        std::string found = Found(beginning, child->byte, depth);
        Keep(found, best);
        if (greatest_) {
            // Texts that go on with blanks alone are equal to the beginning: the greatest lies
            // under the next byte down.
            while (child->byte == ' ' && JetTextOrder::CompareUtf8(found, beginning) == 0) {
                children.found[child->run] = ChildOf(beginning, child->run, child->byte);
                SearchTheRest(beginning, children);
                child = Extreme(children.found);
                if (!child) break;
                found = Found(beginning, child->byte, depth);
                Keep(found, best);
            }
        } else if (PlaceOf(child->byte) < PlaceOf(' ') && Exists(beginning + ' ', beginning + '!')) {
            // Below the blank, the texts that go on with blanks alone come first of all.
            Keep(Found(beginning, ' ', depth), best);
        }
        return best;
    }

    // The extreme under the beginning and `byte`, which is that text where nothing goes on.
    std::string Found(const std::string& beginning, unsigned char byte, int depth) {
        const std::string longer = beginning + static_cast<char>(byte);
        return Under(longer, depth + 1).value_or(longer);
    }

    // For each run, the greatest (least) byte of it that follows the beginning in some text;
    // a run is searched only while its places can better the best byte found.
    struct Children {
        std::vector<std::optional<Child>> found;
        std::vector<bool> searched;
    };

    Children ChildrenOf(const std::string& beginning) {
        const ByteRuns& runs = Runs();
        Children children{std::vector<std::optional<Child>>(runs.runs.size()), std::vector<bool>(runs.runs.size())};
        for (size_t run : greatest_ ? runs.byGreatestPlace : runs.byLeastPlace) {
            const ByteRuns::Run& r = runs.runs[run];
            const auto best = Extreme(children.found);
            if (best && (greatest_ ? PlaceOf(r.last) < PlaceOf(best->byte) : PlaceOf(r.first) > PlaceOf(best->byte))) break;
            children.found[run] = ChildOf(beginning, run, std::nullopt);
            children.searched[run] = true;
        }
        return children;
    }

    void SearchTheRest(const std::string& beginning, Children& children) {
        for (size_t run = 0; run < children.searched.size(); ++run)
            if (!children.searched[run]) {
                children.found[run] = ChildOf(beginning, run, std::nullopt);
                children.searched[run] = true;
            }
    }

    // The byte of the greatest (least) place among the children found.
    std::optional<Child> Extreme(const std::vector<std::optional<Child>>& children) const {
        std::optional<Child> found;
        for (const auto& child : children) {
            if (!child) continue;
            const bool better = !found || (greatest_ ? PlaceOf(child->byte) > PlaceOf(found->byte)
                                                     : PlaceOf(child->byte) < PlaceOf(found->byte));
            if (better) found = child;
        }
        return found;
    }

    // The greatest (least) byte of run `run` that follows `beginning` in some text, below `below`.
    std::optional<Child> ChildOf(const std::string& beginning, size_t run, std::optional<unsigned char> below) {
        const ByteRuns::Run& r = Runs().runs[run];
        if (below && *below == r.first) return std::nullopt;
        const auto range = Kept({beginning + static_cast<char>(r.first),
                                 beginning + static_cast<char>(below ? *below : NextInNocase(r.last))});
        if (!range) return std::nullopt;
        ExtremeQuery& query = greatest_ ? last_ : first_;
        query.BindRange(range->from, range->before);
        if (!query.Step()) return std::nullopt;
        return Child{FoldedByte(query.Text(0), beginning.size()), run};
    }

    // Keeps the extreme of the texts that go on from `beginning` with a byte of no place.
    void KeepUnplaced(const std::string& beginning, std::optional<std::string>& best) {
        auto read = [&](const std::string& from, const std::optional<std::string>& before) {
            const auto range = Kept({from, before});
            if (!range) return;
            all_.BindRange(range->from, range->before);
            while (all_.Step()) Keep(all_.Text(0), best);
        };
        for (unsigned char b : Runs().unplaced)
            read(beginning + static_cast<char>(b), beginning + static_cast<char>(NextInNocase(b)));
        read(beginning + static_cast<char>(kFirstBeyondAscii), AfterBeginning(beginning));
    }

    void Keep(const std::string& text, std::optional<std::string>& best) const {
        const int order = best ? JetTextOrder::CompareUtf8(text, *best) : 0;
        if (!best || (greatest_ ? order > 0 : order < 0)) best = text;
    }

    bool Exists(const std::string& text) {
        if (!Kept({text, text + '\0'})) return false;
        exact_.BindText(text);
        return exact_.Step();
    }

    bool Exists(const std::string& from, const std::string& before) {
        const auto range = Kept({from, before});
        if (!range) return false;
        first_.BindRange(range->from, range->before);
        return first_.Step();
    }

    // The part of `range` on the kept side of the end; nullopt where none is.
    std::optional<TextRange> Kept(TextRange range) const {
        if (greatest_) {
            const std::string afterEnd = end_ + '\0';  // the first text after the end
            if (!range.before || NocaseBefore(afterEnd, *range.before)) range.before = afterEnd;
        } else if (NocaseBefore(range.from, end_)) {
            range.from = end_;
        }
        if (range.before && !NocaseBefore(range.from, *range.before)) return std::nullopt;
        return range;
    }

    bool greatest_;
    std::string end_;
    ExtremeQuery last_, first_, all_, exact_;
};

std::string ArgumentText(sqlite3_value* value) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(value));
    return {text ? text : "", static_cast<size_t>(sqlite3_value_bytes(value))};
}

// The last (greatest) or first (least) value of the rows kept in NOCASE order, as far as the
// index reaches it; nullopt where no row holds a value. What the index cannot order (a binary
// value after the texts for Max, a number before them for Min) cannot answer.
std::optional<std::string> EndOfKept(sqlite3* db, const std::string& from, const std::string& field,
                                     const std::string& kept, bool greatest) {
    ExtremeQuery end(db, "SELECT typeof(" + field + "), " + field + " FROM " + from + " WHERE " + field
                             + " IS NOT NULL" + kept + " ORDER BY " + field + " COLLATE NOCASE"
                             + (greatest ? " DESC" : "") + " LIMIT 1");
    if (!end.Step()) return std::nullopt;
    if (end.Text(0) != "text") throw IndexCannotAnswer{};
    return end.Text(1);
}

// The first stored of the rows whose text equals `text`.
std::int64_t FirstRowEqualTo(sqlite3* db, const ExtremeRows& rows, const std::string& from, const std::string& text) {
    const std::string field = JetSql::Quote(rows.field);
    const std::string column = "(?1, " + JetSql::QuoteText(rows.table) + ", " + JetSql::QuoteText(rows.field) + ")";
    ExtremeQuery row(db, std::string("SELECT min(rowid) FROM ") + from + " WHERE " + field + " COLLATE NOCASE >= "
                             + JetTextRange::kFrom + column + " AND " + field + " COLLATE NOCASE < "
                             + JetTextRange::kBefore + column + " AND " + field + " COLLATE JETTEXT = ?1" + rows.Kept());
    row.BindText(text);
    row.Step();
    return row.Int(0);
}

// The index searched for the answer; nullopt when the table is to be read whole.
std::optional<std::int64_t> RowFromIndex(sqlite3* db, const ExtremeRows& rows, bool greatest) {
    const auto index = JetExtremeSearch::ServingIndex(db, rows.table, rows.field);
    if (!index) throw IndexCannotAnswer{};
    const std::string from = rows.From(index);
    const std::string quoted = JetSql::Quote(rows.field);
    const auto end = EndOfKept(db, from, quoted, rows.Kept(), greatest);
    if (!end) return std::nullopt;
    const auto text = ExtremeDescent(db, from, quoted, rows.Kept(), greatest, *end).Run();
    if (!text) return std::nullopt;
    return FirstRowEqualTo(db, rows, from, *text);
}

// Past this many rows kept by a condition, the index of the field is walked rather than the rows
// read: reading a few rows, found by the condition's own index, costs less than a walk that
// passes over every row the condition leaves out.
constexpr int kFewRows = 4096;

// Past this many rows passed over by a scan of the whole table, the rows a condition keeps are
// not read first: no index finds them, and a walk of the field's index may end far sooner.
constexpr int kScannedRows = 1024;

// A table of no more rows is read whole under a condition no index serves: reading it costs less
// than the searches of a walk of the index.
constexpr std::int64_t kSmallTable = 16384;

// The work a walk of the index under a condition may do before the rows are read instead, in the
// engine's steps: one for every kRowsAStep rows of the table, about a tenth of what reading the
// table costs, which the walk saves where it ends soon.
constexpr std::int64_t kRowsAStep = 16;

// A first walk of the index under a condition does no more than one step for every this many
// rows of the table: where many rows meet the condition, the walk meets them at once.
constexpr std::int64_t kRowsAShortStep = 64;

// What reading the rows gave: the row of the answer (nullopt: no value), or that there were more
// rows than the bound.
struct RowsRead {
    bool tooMany = false;
    std::optional<std::int64_t> row;
};

// The rows the condition keeps read as SQLite plans it: the first row that holds
// Max(field COLLATE JETTEXT) (or Min). With `most`, only as far as that many rows, and only
// where no more than kScannedRows rows are passed over in a scan of the table (IndexCannotAnswer
// otherwise).
RowsRead RowFromRows(sqlite3* db, const ExtremeRows& rows, bool greatest, std::optional<int> most) {
    const std::string quoted = JetSql::Quote(rows.field);
    const std::string kept = "SELECT " + quoted + " FROM " + rows.From() + rows.Where()
                             + (most ? " LIMIT " + std::to_string(*most + 1) : "");
    ExtremeQuery value(db, std::string("SELECT ") + (greatest ? "max(" : "min(") + quoted
                               + " COLLATE JETTEXT), count(*) FROM (" + kept + ")");
    bool read = false;
    if (most) {
        const WorkBound bound(db, value.Statement(), kScannedRows);
        read = value.Step();
    } else {
        read = value.Step();
    }
    if (!read) return {};
    if (most && value.Int(1) > *most) return {true, std::nullopt};
    if (value.IsNull(0)) return {};
    // The same bytes are equal in NOCASE order too, which lets the field's index find the row.
    ExtremeQuery row(db, "SELECT min(rowid) FROM " + rows.From() + " WHERE " + quoted + " COLLATE NOCASE = ?1 AND "
                             + quoted + " = ?1 COLLATE BINARY" + rows.Kept());
    row.BindValue(value.Value(0));
    if (!row.Step() || row.IsNull(0)) return {};
    return {false, row.Int(0)};
}

// The greatest rowid of the table: its rows, as far as any were deleted.
std::int64_t LastRowid(sqlite3* db, const ExtremeRows& rows) {
    ExtremeQuery last(db, "SELECT max(rowid) FROM " + rows.From());
    return last.Step() ? last.Int(0) : 0;
}

void Return(sqlite3_context* context, const std::optional<std::int64_t>& row) {
    if (row) sqlite3_result_int64(context, *row);
    else sqlite3_result_null(context);
}

// The answer found by a short walk of the index where the condition keeps many rows (reading
// thousands of them to learn that they are many cost several times the walk); else read from the
// rows a condition keeps where they are few and found without a scan of the table; else from the
// index, under a condition only as far as a bound on the work, past which (IndexCannotAnswer) the
// rows are read as SQLite plans it: a condition that keeps no row, or only rows far down the
// index, costs not much more than reading the rows did. A small table is read whole.
std::optional<std::int64_t> RowFromFewRowsOrIndex(sqlite3* db, const ExtremeRows& rows, bool greatest) {
    if (rows.condition.empty()) return RowFromIndex(db, rows, greatest);
    const std::int64_t last = LastRowid(db, rows);
    if (last <= kSmallTable) throw IndexCannotAnswer{};
    try {
        const WorkBound bound(db, last / kRowsAShortStep);
        return RowFromIndex(db, rows, greatest);
    } catch (const IndexCannotAnswer&) {
        // The walk meets few rows the condition keeps: they are read first.
    }
    try {
        const RowsRead read = RowFromRows(db, rows, greatest, kFewRows);
        if (!read.tooMany) return read.row;
    } catch (const IndexCannotAnswer&) {
        // Found by a scan: the walk of the index goes first.
    }
    const WorkBound bound(db, last / kRowsAStep);
    return RowFromIndex(db, rows, greatest);
}

void ExtremeRow(sqlite3_context* context, int argc, sqlite3_value** argv) {
    sqlite3* db = sqlite3_context_db_handle(context);
    ExtremeRows rows{ArgumentText(argv[0]), ArgumentText(argv[1]), {}, {}};
    if (argc == 5) {
        rows.label = ArgumentText(argv[3]);
        rows.condition = ArgumentText(argv[4]);
    }
    const bool greatest = sqlite3_value_int(argv[2]) != 0;
    try {
        return Return(context, RowFromFewRowsOrIndex(db, rows, greatest));
    } catch (const IndexCannotAnswer&) {
    }
    try {
        // No index serves: the rows are read whole.
        Return(context, RowFromRows(db, rows, greatest, std::nullopt).row);
    } catch (const IndexCannotAnswer&) {
        sqlite3_result_error(context, sqlite3_errmsg(db), -1);
    }
}

}  // namespace

std::optional<std::string> JetExtremeSearch::ServingIndex(sqlite3* db, const std::string& table,
                                                          const std::string& field) {
    try {
        ExtremeQuery rowids(db, "SELECT rowid FROM " + JetSql::Quote(table) + " LIMIT 0");
        ExtremeQuery named(db, "SELECT 1 FROM pragma_table_info(?1) "
                               "WHERE name COLLATE NOCASE IN ('rowid', 'oid', '_rowid_')");
        named.BindText(table);
        if (named.Step()) return std::nullopt;
        ExtremeQuery index(db, "SELECT l.name FROM pragma_index_list(?1) AS l, pragma_index_xinfo(l.name) AS x "
                               "WHERE l.partial = 0 AND x.seqno = 0 AND x.cid >= 0 AND x.name = ?2 COLLATE NOCASE "
                               "AND x.coll = 'NOCASE' COLLATE NOCASE ORDER BY l.seq LIMIT 1");
        index.BindTexts(table, field);
        if (!index.Step()) return std::nullopt;
        return index.Text(0);
    } catch (const IndexCannotAnswer&) {
        return std::nullopt;
    }
}

void JetExtremeSearch::Register(sqlite3* db) {
    for (int args : {3, 5})
        sqlite3_create_function_v2(db, kRowFunction, args, SQLITE_UTF8, nullptr, ExtremeRow, nullptr, nullptr, nullptr);
}

}  // namespace dao
