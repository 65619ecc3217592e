#pragma once
// Keys of text compared as the engine compares text, on the connections the engine opens.
//
// Every place that decides whether two texts are the same key (a unique index or primary key, a
// relationship from either side) compares them as `=` does (JetTextOrder: letter case of every
// letter, width and blanks at the end never count), whatever writes the row: SQL INSERT, UPDATE
// or INSERT ... SELECT, a recordset, the provider.
//
// The file itself keeps only what any program using SQLite can run: its text columns and indexes
// are NOCASE (A-Z folded), and the stored triggers of a relationship compare under NOCASE. What
// the file holds must stay writable by such programs, so the engine's comparison lives only in
// the connection: TEMP triggers, which no other program sees, made for each unique index holding
// a text field and for each relationship, refuse a write whose key the engine holds equal to
// another row's (3022), a row whose parent is missing (3201), and a parent that still has rows
// (3200); each looks in the few index ranges JetKeyRanges gives, so it stays an index lookup.
// NOCASE-equal texts are equal for the engine too, so a unique index's own check never refuses
// what the engine takes; a relationship's stored triggers, which NOCASE would make refuse a child
// whose parent differs only in an accented letter's case, stand aside on a connection that holds
// the engine's own (kMarker is known there, a collation no other program has).
//
// The checks of a table are made when the connection first writes it (SqliteWriteGuard: SQLite
// names each table a statement writes, triggers' writes included, as it prepares the statement),
// and made again at its next write when the file's schema changed since (by this connection or
// another program) and its definitions, or those of a table it is related to, changed: what a
// write costs follows the tables it writes, so that opening a file, its first write and a schema
// change cost the same at 300 tables as at 3. A table's checks are those that fire on it: its
// unique keys' and its side of each relationship it joins (a child's on insert and update, a
// parent's on delete and update), made when that table is written, each event's in one trigger,
// as every trigger of the connection costs SQLite a little at each schema change and statement.
// The check of a unique key on update looks only when a field of the key changed its value. A
// savepoint or transaction taken back takes the checks made inside with it: each table is looked
// at again at its next write. A relationship whose stored triggers were made without the
// condition that lets them stand aside (an earlier version's) has them brought to the current
// form when either of its tables is first written, inside a savepoint.
//
// A statement that writes many rows at once (INSERT ... SELECT) would pay each row's few lookups,
// several times the write itself. Its table's unique checks look at the statement's first rows
// one by one and only note the others; once the statement is done, the rows noted are checked
// together: by the same lookups when they are few beside the table, else by sorting the table
// once in the engine's order and looking for a group of equal keys that holds a row noted.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/dao/JetTableKeys.h"
#include "platform/dao/SqliteKeyCheck.h"
#include "platform/dao/SqliteStatement.h"
#include "platform/dao/SqliteWriteGuard.h"

struct sqlite3;
struct sqlite3_context;
struct sqlite3_value;

namespace dao {

class BusyWait;
class SqliteReading;
class SqliteRelationships;

class SqliteTextKeys : public SqliteWriteGuard {
public:
    // The collation whose presence marks a connection holding the engine's checks.
    static constexpr const char* kMarker = "JETKEYS";
    // The table a field's new definition is built in (ALTER COLUMN), filled from the table it
    // replaces, whose rows its checks passed: it gets none of its own.
    static constexpr const char* kRebuiltTable = "qv_altered_table";

    // Makes the comparison's ranges known to `db` and guards its writes; the marker comes with
    // the first write. `busyWait` bounds the wait of the one write a table's first write may make
    // (stored triggers brought to their current form), as it bounds every write's.
    explicit SqliteTextKeys(sqlite3* db, BusyWait* busyWait = nullptr);
    ~SqliteTextKeys() override;
    SqliteTextKeys(const SqliteTextKeys&) = delete;
    SqliteTextKeys& operator=(const SqliteTextKeys&) = delete;

    // A statement writing the tables SQLite named while preparing it: makes the checks of those
    // not checked at the current schema. Refused as a write is (3218) when stored triggers need
    // their current form and another program holds the file; nothing is then changed.
    bool Prepared() override;
    void TakenBack() override { Forget(); }
    // 3022 when a unique index of `table` holding text holds two rows the engine's comparison
    // holds equal: a key just made on a table with rows.
    void RequireDistinct(const std::string& table);
    // Runs `fill`, a statement writing rows into `table`, and returns what it returns. When the
    // table has a unique key holding text, the rows its checks noted are checked once `fill` is
    // done (3022). The caller holds the file's write around the call (a savepoint), so that a
    // refusal takes the rows back.
    long Fill(const std::string& table, const std::function<long()>& fill);
    // Whether Fill checks a fill of `table` after it: the table has a unique key holding text.
    // Makes the table's checks when they are not current.
    bool ChecksFill(const std::string& table);
    // A key of `table` was removed: the checks the connection made on the table go with it, so
    // that none is left reading the key's fields (which SQLite would then drop no more), and
    // are made again at the table's next write.
    void DropChecks(const std::string& table);
    // The schema may come back to a version it had with other contents (a change taken back):
    // each table's checks are looked at again at its next write.
    void Forget() {
        checkedAt_.clear();
        currentTriggers_.clear();
    }
    // The tables whose checks were looked at since the connection opened (made, or found current
    // after a schema change): what the connection's writes cost beyond the writes themselves.
    long TablesLookedAt() const { return tablesLookedAt_; }

    // "FROM ... WHERE ..." over the rows of `table` (as `alias`) whose `fields` hold the values
    // of `other`'s `otherFields` (a row alias, NEW or OLD), text compared as the engine does, by
    // index lookups.
    static std::string Matching(sqlite3* db, const std::string& table, const std::string& alias,
                                const std::vector<std::string>& fields, const std::string& other,
                                const std::vector<std::string>& otherFields);
    // The same, knowing which of `fields` hold text.
    static std::string Matching(const std::string& table, const std::string& alias, const std::vector<std::string>& fields,
                                const std::vector<bool>& isText, const std::string& other,
                                const std::vector<std::string>& otherFields);
    // The condition under which a stored trigger runs its NOCASE check: the connection does not
    // hold the engine's own.
    static std::string WithoutEngineChecks();
    // The trigger statement that fails the write with the engine's error `number`.
    static std::string Refusal(long number, const std::string& table = {});

private:
    struct UniqueKey {
        std::string index, table;
        std::vector<std::string> fields;
        std::vector<bool> text;  // for each field, whether it holds text
        bool noCase = false;  // the index compares each text field under NOCASE
    };
    // What a statement does to a table, as SQLite's authorizer names it: one bit each.
    enum Event : unsigned { kInsert = 1, kUpdate = 2, kDelete = 4 };
    // A table a statement writes, and what it does to it.
    struct Written {
        std::string table;
        unsigned events;
    };
    // A check's trigger: its name, its event and its definition after "CREATE TRIGGER name".
    struct Trigger {
        std::string name;
        Event event;
        std::string definition;
    };
    using Triggers = std::vector<Trigger>;
    // The checks made on one table, the definitions they were made from (the same definitions
    // make the same checks), and the table's unique keys holding text.
    struct TableChecks {
        std::string source;
        std::vector<UniqueKey> keys;
        Triggers triggers;
        unsigned events = 0;  // the events whose triggers are made: those the connection's writes did
    };
    // The schema a table's checks were looked at under, and the events made then.
    struct Looked {
        std::int64_t schema = -1;
        unsigned events = 0;
    };
    // A table's fields and its fields with its indexes', as SQLite describes them from the schema
    // it holds in memory (no reading of sqlite_master, which grows with the file); empty when the
    // file has no such table of rows.
    struct TableSource {
        std::string name, table, withIndexes;
    };
    // Without `withIndexes`, its fields alone.
    TableSource ReadTable(const std::string& name, bool withIndexes = true);
    // The versions of the file's schema and of the connection's temporary one.
    std::pair<std::int64_t, std::int64_t> Versions();
    // Makes current the checks of the `tables` not looked at under the current schema; whether
    // any was.
    bool Check(const std::vector<Written>& writes);
    // Makes the checks on `table` (its unique keys', its side of the relationships it joins),
    // drops those it no longer has.
    // Only the triggers of the `events` the connection's writes did are made; the events made.
    unsigned MakeChecks(const std::string& table, unsigned events);
    // The checks of `table` made from its `source` and its `relationships`.
    TableChecks ChecksOf(const TableSource& table, std::string source, SqliteRelationships& relationships,
                         const std::vector<ForeignKey>& joined, const Triggers& before);
    // The names of the connection's check triggers on `table` as temp.sqlite_master lists them.
    std::set<std::string> ChecksOn(const std::string& table);
    // Drops the triggers of `made` that `fresh` has not, and makes `fresh` the table's checks.
    void ReplaceChecks(TableChecks& made, TableChecks fresh);
    // `checks` on `table` as one trigger for each event; one of `before` with the same definition
    // keeps its name.
    Triggers Merged(const std::string& table, const std::vector<SqliteKeyCheck>& checks, const Triggers& before);
    // The unique keys holding text of `table`.
    std::vector<UniqueKey> UniqueTextKeys(const std::string& table);
    static std::vector<SqliteKeyCheck> UniqueChecks(const UniqueKey& key);
    // 3022 when two rows hold equal keys of `key`; with `noted`, only when one of them is a row
    // the running Fill noted. Two equal keys of a NOCASE index differ in NOCASE order, so one of
    // them holds a text that is not wholly plain (JetTextRange::WhollyPlain): when such rows are
    // few beside the table, each is looked up as its check would; else the table is sorted once
    // in the engine's order.
    void RequireDistinct(const UniqueKey& key, bool noted = false);
    // 3022 when a row holding a text of `key` that is not wholly plain has an equal key; with
    // `noted`, only where one of the two is a row the running Fill noted.
    void RequireUnplainDistinct(const UniqueKey& key, bool noted);
    // Whether the index of `key` compares each of its text fields under NOCASE.
    bool IndexFoldsAsNoCase(const UniqueKey& key);
    // 3022 when a row the running Fill noted holds a key of `key` equal to another row's, found
    // by each noted row's lookups.
    void RequireNotedDistinct(const UniqueKey& key);
    // Checks the rows the running Fill noted against the whole of `table`, into which it wrote
    // `written` rows.
    void CheckNoted(const std::string& table, long written);
    // Brings stored relationship triggers of `keys` lacking WithoutEngineChecks to the current
    // form.
    void UpdateStoredTriggers(SqliteRelationships& relationships, const std::vector<ForeignKey>& keys);
    // The upper-cased names of the stored triggers of `keys` lacking WithoutEngineChecks. A
    // trigger this connection made or found in the current form is not read again (sqlite_master,
    // which grows with the file) until another program writes the file or a change is taken back.
    std::set<std::string> EarlierStoredTriggers(const std::vector<ForeignKey>& keys);
    void Run(const std::string& sql);
    // The unique keys holding text of `table`, as the checks last made know them.
    const std::vector<UniqueKey>* KnownKeys(const std::string& table) const;
    // Notes each table a statement being prepared writes.
    static int Authorize(void* keys, int action, const char* first, const char* second, const char* database,
                         const char* trigger);
    // JetKeysByRow(table, rowid): 1 when the row's unique checks look now; 0 for a row of a
    // Fill's table past its first rows, which is noted instead.
    static void ByRowFunction(sqlite3_context* context, int argc, sqlite3_value** argv);
    // JetKeysPlain(text): 1 for Null and a wholly plain text, else 0.
    static void PlainFunction(sqlite3_context* context, int argc, sqlite3_value** argv);
    // JetKeysNoted(rowid): 1 for a row the running Fill noted, else 0.
    static void NotedFunction(sqlite3_context* context, int argc, sqlite3_value** argv);

    sqlite3* db_;
    BusyWait* busyWait_;
    std::map<std::string, TableChecks> tables_;  // the checks made, by upper-cased table
    std::map<std::string, Looked> checkedAt_;  // by upper-cased table
    std::int64_t temporaryVersion_ = -1;  // the temporary schema's version after the checks last made
    std::vector<Written> written_;  // the tables the statement being prepared writes
    std::unique_ptr<SqliteStatement> versions_;
    std::set<std::string> currentTriggers_;  // upper-cased stored triggers known in the current form
    std::int64_t currentAt_ = -1;  // the file's data_version when they were known
    std::unique_ptr<SqliteStatement> dataVersion_;
    std::int64_t checksNamed_ = 0;
    long tablesLookedAt_ = 0;
    bool checking_ = false;  // the checks are being made: their own statements write no table
    SqliteReading* reading_ = nullptr;  // the checks' reads of the file, while they are made
    bool marked_ = false;  // the marker is known
    std::string filling_;  // the upper-cased name of the table a Fill writes, while it runs
    long byRowLeft_ = 0;   // the checks the Fill's first rows still make one by one
    std::vector<std::int64_t> noted_;  // the rows whose checks the Fill left to its end, sorted then
};

}  // namespace dao
