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
// The checks follow the file's schema: before each write, when the schema changed since (by this
// connection or another program), the connection reads the file's definitions once and makes
// again only the checks of the tables and relationships whose definitions changed, so that a
// program making its tables one by one pays for each change, not for the whole file each time.
// A file whose stored relationship triggers were made without the condition that lets them stand
// aside (an earlier version's) has them brought to the current form then, inside a savepoint.
//
// A statement that writes many rows at once (INSERT ... SELECT) would pay each row's few lookups,
// several times the write itself. Its table's unique checks look at the statement's first rows
// one by one and only note the others; once the statement is done, the rows noted are checked
// together: by the same lookups when they are few beside the table, else by sorting the table
// once in the engine's order and looking for a group of equal keys that holds a row noted.
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/dao/JetTableKeys.h"

struct sqlite3;
struct sqlite3_context;
struct sqlite3_value;

namespace dao {

class BusyWait;
class SqliteRelationships;

class SqliteTextKeys {
public:
    // The collation whose presence marks a connection holding the engine's checks.
    static constexpr const char* kMarker = "JETKEYS";

    // Makes the comparison's ranges known to `db`; the marker comes with the checks (Sync).
    // `busyWait` bounds the wait of the one write Sync may make, as it bounds every write's.
    explicit SqliteTextKeys(sqlite3* db, BusyWait* busyWait = nullptr);

    // Whether the checks were made at another version of the file's schema than `schemaVersion`.
    bool Stale(std::int64_t schemaVersion) const { return schemaVersion != schemaVersion_; }
    // Makes again the checks whose tables or relationships changed when the schema is at another
    // version. Refused as a write is (3218) when stored triggers need their current form and
    // another program holds the file; nothing is then changed.
    void Sync(std::int64_t schemaVersion);
    // 3022 when a unique index of `table` holding text holds two rows the engine's comparison
    // holds equal: a key just made on a table with rows.
    void RequireDistinct(const std::string& table);
    // Runs `fill`, a statement writing rows into `table`, and returns what it returns. When the
    // table has a unique key holding text, the rows its checks noted are checked once `fill` is
    // done (3022). The caller holds the file's write around the call (a savepoint), so that a
    // refusal takes the rows back.
    long Fill(const std::string& table, const std::function<long()>& fill);
    // Whether Fill checks a fill of `table` after it: the table has a unique key holding text (as
    // the checks last made know it).
    bool ChecksFill(const std::string& table) const { return KnownKeys(table) != nullptr; }
    // The schema may come back to a version it had with other contents (a change taken back):
    // the next Sync reads the definitions again.
    void Forget() { schemaVersion_ = -1; }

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
    // The name of this connection's check made after the stored object `stored`, with `suffix`.
    static std::string CheckName(const std::string& stored, const std::string& suffix);

private:
    struct UniqueKey {
        std::string index, table;
        std::vector<std::string> fields;
        std::vector<bool> text;  // for each field, whether it holds text
    };
    // Checks to make: each a trigger's name and its definition after "CREATE TRIGGER name".
    using Checks = std::vector<std::pair<std::string, std::string>>;
    // The checks of one table's unique keys or of one relationship, and the definitions they were
    // made from: the same definitions make the same checks.
    struct Part {
        std::string source;
        Checks checks;
        std::vector<UniqueKey> keys;  // a table's unique keys holding text
    };
    // The file's definitions as sqlite_master holds them, by upper-cased name: each table's own,
    // each table's with its indexes', and the stored relationship triggers'.
    struct Schema {
        std::map<std::string, std::string> tables, withIndexes, relationshipTriggers;
    };
    Schema ReadSchema();
    // The unique keys holding text of `table`, or of every table when `table` is empty.
    std::vector<UniqueKey> UniqueTextKeys(const std::string& table);
    std::set<std::string> MadeChecks();
    void AddUniqueChecks(const UniqueKey& key, Checks& checks);
    // 3022 when two rows hold equal keys of `key`; with `noted`, only when one of them is a row
    // the running Fill noted.
    void RequireDistinct(const UniqueKey& key, bool noted = false);
    // 3022 when a row the running Fill noted holds a key of `key` equal to another row's, found
    // by each noted row's lookups.
    void RequireNotedDistinct(const UniqueKey& key);
    // Checks the rows the running Fill noted against the whole of `table`, into which it wrote
    // `written` rows.
    void CheckNoted(const std::string& table, long written);
    // The part `id` made from `source` (by `make`, which gives its checks and keys): the one made
    // before when its source is the same.
    template <class Make>
    void KeepPart(std::map<std::string, Part>& parts, const std::string& id, std::string source, Make make);
    // Brings stored relationship triggers lacking WithoutEngineChecks to the current form; whether
    // it changed the file.
    bool UpdateStoredTriggers(SqliteRelationships& relationships, const std::vector<ForeignKey>& keys,
                              const Schema& schema);
    // Makes the checks of `parts` the connection's: drops the others, makes those missing.
    void Apply(const std::map<std::string, Part>& parts);
    std::int64_t SchemaVersion();
    void Run(const std::string& sql);
    // The unique keys holding text of `table`, as the checks last made know them.
    const std::vector<UniqueKey>* KnownKeys(const std::string& table) const;
    // JetKeysByRow(table, rowid): 1 when the row's unique checks look now; 0 for a row of a
    // Fill's table past its first rows, which is noted instead.
    static void ByRowFunction(sqlite3_context* context, int argc, sqlite3_value** argv);
    // JetKeysNoted(rowid): 1 for a row the running Fill noted, else 0.
    static void NotedFunction(sqlite3_context* context, int argc, sqlite3_value** argv);

    sqlite3* db_;
    BusyWait* busyWait_;
    std::map<std::string, Part> parts_;  // the checks wanted at the last Sync, by table or relationship
    std::int64_t checksNamed_ = 0;
    std::int64_t schemaVersion_ = -1;
    bool made_ = false;  // the checks were made once (the marker is known)
    std::string filling_;  // the upper-cased name of the table a Fill writes, while it runs
    long byRowLeft_ = 0;   // the checks the Fill's first rows still make one by one
    std::vector<std::int64_t> noted_;  // the rows whose checks the Fill left to its end, sorted then
};

}  // namespace dao
