#include "platform/dao/SqliteTextKeys.h"

#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <tuple>

#include "platform/dao/JetCall.h"
#include "platform/dao/JetError.h"
#include "platform/dao/JetKeyRanges.h"
#include "platform/dao/JetLexer.h"
#include "platform/dao/JetSql.h"
#include "platform/dao/JetTextOrder.h"
#include "platform/dao/JetTextRange.h"
#include "platform/dao/SqliteReading.h"
#include "platform/dao/SqliteRelationships.h"
#include "platform/dao/SqliteSavepoint.h"
#include "platform/dao/SqliteStatement.h"

namespace dao {

namespace {

constexpr long kDuplicateKey = 3022;  // "The changes you requested to the table were not successful ..."
constexpr const char* kCheckPrefix = "qv_jet_key ";
constexpr const char* kByRow = "JetKeysByRow";
constexpr const char* kNoted = "JetKeysNoted";
constexpr const char* kPlain = "JetKeysPlain";
// The checks a Fill makes one by one before it notes rows instead: a statement of a few rows
// costs no more than its lookups.
constexpr long kChecksByRow = 8;
// Noted rows are looked up one by one while the table holds this many times as many rows or
// more; beyond, sorting the table once costs less.
constexpr std::int64_t kLookupsPerSort = 16;

std::string UpperName(std::string name) {
    for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return name;
}

// SQLite's rule for a column's affinity: a declared type naming CHAR, CLOB or TEXT holds text.
bool HoldsText(const std::string& declared) {
    const std::string type = UpperName(declared);
    return type.find("CHAR") != std::string::npos || type.find("CLOB") != std::string::npos
           || type.find("TEXT") != std::string::npos;
}

// The upper-cased names of the fields of `table` that hold text.
std::set<std::string> TextFieldsOf(sqlite3* db, const std::string& table) {
    std::set<std::string> fields;
    SqliteStatement info(db, "SELECT name, type FROM main.pragma_table_info(?)");
    info.Bind(1, Value(table));
    while (info.Step())
        if (HoldsText(info.Text(1))) fields.insert(UpperName(info.Text(0)));
    return fields;
}

// The condition that a row (as `alias`) holds a text in `fields` (those `text` marks) that is not
// wholly plain.
std::string Unplain(const std::string& alias, const std::vector<std::string>& fields, const std::vector<bool>& text) {
    std::string plain;
    for (size_t i = 0; i < fields.size(); ++i)
        if (text[i]) plain += std::string(plain.empty() ? "" : " AND ") + kPlain + "(" + alias + "." + JetSql::Quote(fields[i]) + ")";
    return "NOT (" + plain + ")";
}

int KeysCollation(void*, int lengthA, const void* a, int lengthB, const void* b) {
    return JetTextOrder::CompareUtf8({static_cast<const char*>(a), static_cast<size_t>(lengthA)},
                                     {static_cast<const char*>(b), static_cast<size_t>(lengthB)});
}

}  // namespace

SqliteTextKeys::SqliteTextKeys(sqlite3* db, BusyWait* busyWait) : db_(db), busyWait_(busyWait) {
    JetKeyRanges::Register(db_);
    // Not deterministic: their answers change between statements.
    sqlite3_create_function_v2(db_, kByRow, 2, SQLITE_UTF8 | SQLITE_INNOCUOUS, this, ByRowFunction, nullptr, nullptr,
                               nullptr);
    sqlite3_create_function_v2(db_, kNoted, 1, SQLITE_UTF8 | SQLITE_INNOCUOUS, this, NotedFunction, nullptr, nullptr,
                               nullptr);
    sqlite3_create_function_v2(db_, kPlain, 1, SQLITE_UTF8 | SQLITE_INNOCUOUS | SQLITE_DETERMINISTIC, nullptr,
                               PlainFunction, nullptr, nullptr, nullptr);
    sqlite3_set_authorizer(db_, Authorize, this);
    SqliteWriteGuard::Watch(db_, this);
}

SqliteTextKeys::~SqliteTextKeys() {
    SqliteWriteGuard::Watch(db_, nullptr);
    sqlite3_set_authorizer(db_, nullptr, nullptr);
}

int SqliteTextKeys::Authorize(void* self, int action, const char* first, const char*, const char* database, const char*) {
    // The connection makes its stored triggers in the current form only.
    if (action == SQLITE_CREATE_TRIGGER && first) static_cast<SqliteTextKeys*>(self)->currentTriggers_.insert(UpperName(first));
    if (action != SQLITE_INSERT && action != SQLITE_UPDATE && action != SQLITE_DELETE) return SQLITE_OK;
    if (!first || !database || std::strcmp(database, "main") != 0) return SQLITE_OK;
    // The file's own tables and ours hold no key of the engine's.
    if (sqlite3_strnicmp(first, "sqlite_", 7) == 0 || sqlite3_strnicmp(first, "qv_jet_", 7) == 0
        || sqlite3_stricmp(first, kRebuiltTable) == 0)
        return SQLITE_OK;
    auto* keys = static_cast<SqliteTextKeys*>(self);
    if (keys->checking_) return SQLITE_OK;
    const unsigned event = action == SQLITE_INSERT ? kInsert : action == SQLITE_UPDATE ? kUpdate : kDelete;
    // An UPDATE names its table once for each field it sets.
    auto written = std::find_if(keys->written_.begin(), keys->written_.end(),
                                [&](const Written& w) { return w.table == first; });
    if (written == keys->written_.end()) keys->written_.push_back(Written{first, event});
    else written->events |= event;
    return SQLITE_OK;
}

void SqliteTextKeys::ByRowFunction(sqlite3_context* context, int, sqlite3_value** argv) {
    auto* keys = static_cast<SqliteTextKeys*>(sqlite3_user_data(context));
    const bool filled = !keys->filling_.empty() && keys->filling_ == reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
    if (!filled || keys->byRowLeft_ > 0) {
        keys->byRowLeft_ -= filled;
        return sqlite3_result_int(context, 1);
    }
    const std::int64_t row = sqlite3_value_int64(argv[1]);
    if (keys->noted_.empty() || keys->noted_.back() != row) keys->noted_.push_back(row);  // a row's keys one after another
    sqlite3_result_int(context, 0);
}

void SqliteTextKeys::PlainFunction(sqlite3_context* context, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) return sqlite3_result_int(context, 1);
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
    const auto size = static_cast<size_t>(sqlite3_value_bytes(argv[0]));
    sqlite3_result_int(context, JetTextRange::WhollyPlain({text ? text : "", size}));
}

void SqliteTextKeys::NotedFunction(sqlite3_context* context, int, sqlite3_value** argv) {
    const auto* keys = static_cast<const SqliteTextKeys*>(sqlite3_user_data(context));
    sqlite3_result_int(context, std::binary_search(keys->noted_.begin(), keys->noted_.end(), sqlite3_value_int64(argv[0])));
}

std::string SqliteTextKeys::Matching(sqlite3* db, const std::string& table, const std::string& alias,
                                     const std::vector<std::string>& fields, const std::string& other,
                                     const std::vector<std::string>& otherFields) {
    const std::set<std::string> text = TextFieldsOf(db, table);
    std::vector<bool> isText;
    for (const std::string& field : fields) isText.push_back(text.count(UpperName(field)) > 0);
    return Matching(table, alias, fields, isText, other, otherFields);
}

std::string SqliteTextKeys::Matching(const std::string& table, const std::string& alias,
                                     const std::vector<std::string>& fields, const std::vector<bool>& isText,
                                     const std::string& other, const std::vector<std::string>& otherFields) {
    std::string from = "FROM ", where;
    for (size_t i = 0; i < fields.size(); ++i) {
        const std::string mine = alias + "." + JetSql::Quote(fields[i]);
        const std::string theirs = other + "." + JetSql::Quote(otherFields[i]);
        if (isText[i] && from == "FROM ") {
            // The first text field picks the index ranges every equal text lies in.
            from += "json_each(" + std::string(JetKeyRanges::kFunction) + "(" + theirs + ")) AS qv_range, ";
            // U+10FFFF: after every character that may follow the beginning; the empty beginning
            // holds the empty text alone (char(1) comes after it and before every other text).
            where += mine + " COLLATE NOCASE >= qv_range.value AND " + mine
                     + " COLLATE NOCASE < CASE qv_range.value WHEN '' THEN char(1) ELSE qv_range.value || char(1114111) "
                       "END AND ";
        }
        where += mine + " = " + theirs + (isText[i] ? " COLLATE JETTEXT" : "") + " AND ";
    }
    where.resize(where.size() - 5);
    return from + "main." + JetSql::Quote(table) + " AS " + alias + " WHERE " + where;
}

std::string SqliteTextKeys::WithoutEngineChecks() {
    return std::string("NOT EXISTS (SELECT 1 FROM pragma_collation_list WHERE name = '") + kMarker + "')";
}

std::string SqliteTextKeys::Refusal(long number, const std::string& table) {
    return "SELECT RAISE(ABORT, " + JetSql::QuoteText(JetCall::Message(vb::Error(number, JetErrorText(number, table))))
           + ")";
}

void SqliteTextKeys::Run(const std::string& sql) {
    SqliteStatement stmt(db_, sql);
    while (stmt.Step()) {
    }
}

std::vector<SqliteTextKeys::UniqueKey> SqliteTextKeys::UniqueTextKeys(const std::string& table) {
    std::vector<UniqueKey> keys;
    SqliteStatement list(db_, "SELECT ?1, il.name, ii.name, (SELECT ti.type FROM pragma_table_info(?1, 'main') AS ti "
                              "WHERE ti.name = ii.name COLLATE NOCASE) FROM pragma_index_list(?1, 'main') AS il, "
                              "pragma_index_info(il.name, 'main') AS ii WHERE il.\"unique\" ORDER BY il.name, ii.seqno");
    list.Bind(1, Value(table));
    bool expression = false;  // an index of expressions, which no field names: none of ours
    while (list.Step()) {
        if (keys.empty() || keys.back().index != list.Text(1) || keys.back().table != list.Text(0)) {
            if (expression) keys.pop_back();
            keys.push_back(UniqueKey{list.Text(1), list.Text(0), {}, {}});
            expression = false;
        }
        if (list.IsNull(2)) {
            expression = true;
        } else {
            keys.back().fields.push_back(list.Text(2));
            keys.back().text.push_back(!list.IsNull(3) && HoldsText(list.Text(3)));
        }
    }
    if (expression) keys.pop_back();
    std::vector<UniqueKey> withText;
    for (UniqueKey& key : keys)
        if (std::find(key.text.begin(), key.text.end(), true) != key.text.end()) {
            key.noCase = IndexFoldsAsNoCase(key);
            withText.push_back(std::move(key));
        }
    return withText;
}

std::vector<SqliteKeyCheck> SqliteTextKeys::UniqueChecks(const UniqueKey& key) {
    const std::string taken = "EXISTS (SELECT 1 " + Matching(key.table, "o", key.fields, key.text, "NEW", key.fields)
                              + " AND o.rowid <> NEW.rowid)";
    // A Fill writes new rows alone: only the check of an insert leaves its later rows to the end.
    const std::string byRow = std::string(kByRow) + "(" + JetSql::QuoteText(UpperName(key.table)) + ", NEW.rowid) AND ";
    // An update that leaves the key's values as they were makes no key another row holds.
    std::string changed;
    for (const auto& f : key.fields)
        changed += (changed.empty() ? "(" : " OR ") + std::string("NEW.") + JetSql::Quote(f) + " IS NOT OLD." + JetSql::Quote(f)
                   + " COLLATE BINARY";
    return {SqliteKeyCheck{key.table, "INSERT", byRow + taken, Refusal(kDuplicateKey)},
            SqliteKeyCheck{key.table, "UPDATE", changed + ") AND " + taken, Refusal(kDuplicateKey)}};
}

bool SqliteTextKeys::IndexFoldsAsNoCase(const UniqueKey& key) {
    SqliteStatement columns(db_, "SELECT coll FROM main.pragma_index_xinfo(?) WHERE key ORDER BY seqno");
    columns.Bind(1, Value(key.index));
    for (size_t i = 0; i < key.fields.size(); ++i)
        if (!columns.Step() || (key.text[i] && !EqualsNoCase(columns.Text(0), "NOCASE"))) return false;
    return true;
}

void SqliteTextKeys::RequireUnplainDistinct(const UniqueKey& key, bool noted) {
    const std::string either = noted ? " AND (" + std::string(kNoted) + "(qv_unplain.rowid) OR " + kNoted + "(o.rowid))" : "";
    SqliteStatement taken(db_, "SELECT 1 FROM main." + JetSql::Quote(key.table) + " AS qv_unplain WHERE "
                                   + Unplain("qv_unplain", key.fields, key.text) + " AND EXISTS (SELECT 1 "
                                   + Matching(key.table, "o", key.fields, key.text, "qv_unplain", key.fields)
                                   + " AND o.rowid <> qv_unplain.rowid" + either + ") LIMIT 1");
    if (taken.Step()) RaiseJet(kDuplicateKey);
}

// The rows whose key fields all hold a value, grouped by the key in the engine's order: a group
// of two is two equal keys. A key with a Null in it equals no other, as in the checks.
void SqliteTextKeys::RequireDistinct(const UniqueKey& key, bool noted) {
    if (key.noCase) {
        SqliteStatement count(db_, "SELECT count(*), sum(" + Unplain("t", key.fields, key.text) + ") FROM main."
                                       + JetSql::Quote(key.table) + " AS t");
        const std::int64_t unplain = count.Step() && !count.IsNull(1) ? count.Int(1) : 0;
        if (unplain == 0) return;
        if (unplain * kLookupsPerSort < count.Int(0)) return RequireUnplainDistinct(key, noted);
    }
    std::string present, groups;
    for (size_t i = 0; i < key.fields.size(); ++i) {
        const std::string name = JetSql::Quote(key.fields[i]);
        present += (present.empty() ? "" : " AND ") + name + " IS NOT NULL";
        groups += (groups.empty() ? "" : ", ") + name + (key.text[i] ? " COLLATE JETTEXT" : "");
    }
    const std::string withNoted = noted ? " AND max(" + std::string(kNoted) + "(rowid))" : "";
    SqliteStatement twice(db_, "SELECT 1 FROM main." + JetSql::Quote(key.table) + " WHERE " + present + " GROUP BY "
                                   + groups + " HAVING count(*) > 1" + withNoted + " LIMIT 1");
    if (twice.Step()) RaiseJet(kDuplicateKey);
}

// Each noted row's lookups, as its check would have made them.
void SqliteTextKeys::RequireNotedDistinct(const UniqueKey& key) {
    SqliteStatement taken(db_, "SELECT 1 FROM main." + JetSql::Quote(key.table) + " AS qv_noted WHERE qv_noted.rowid "
                                   "BETWEEN ?1 AND ?2 AND " + kNoted + "(qv_noted.rowid) AND EXISTS (SELECT 1 "
                                   + Matching(key.table, "o", key.fields, key.text, "qv_noted", key.fields)
                                   + " AND o.rowid <> qv_noted.rowid) LIMIT 1");
    taken.Bind(1, Value(static_cast<long long>(noted_.front())));
    taken.Bind(2, Value(static_cast<long long>(noted_.back())));
    if (taken.Step()) RaiseJet(kDuplicateKey);
}

void SqliteTextKeys::CheckNoted(const std::string& table, long written) {
    if (!std::is_sorted(noted_.begin(), noted_.end())) std::sort(noted_.begin(), noted_.end());  // rows written in order
    noted_.erase(std::unique(noted_.begin(), noted_.end()), noted_.end());
    const std::string quoted = JetSql::Quote(table);
    // The greatest row number stands for the number of rows: one lookup, where counting reads them all.
    SqliteStatement greatest(db_, "SELECT max(rowid) FROM main." + quoted);
    const bool lookups = static_cast<std::int64_t>(noted_.size()) * kLookupsPerSort < (greatest.Step() ? greatest.Int(0) : 0);
    // A table the fill found empty holds the fill's rows alone: any two equal keys are a clash.
    bool filledAlone = false;
    if (!lookups) {
        SqliteStatement count(db_, "SELECT count(*) FROM main." + quoted);
        filledAlone = count.Step() && count.Int(0) == written;
    }
    for (const UniqueKey& key : *KnownKeys(table)) {
        if (lookups) RequireNotedDistinct(key);
        else RequireDistinct(key, !filledAlone);
    }
}

void SqliteTextKeys::RequireDistinct(const std::string& table) {
    for (const UniqueKey& key : UniqueTextKeys(table)) RequireDistinct(key);
}

const std::vector<SqliteTextKeys::UniqueKey>* SqliteTextKeys::KnownKeys(const std::string& table) const {
    auto made = tables_.find(UpperName(table));
    return made != tables_.end() && !made->second.keys.empty() ? &made->second.keys : nullptr;
}

long SqliteTextKeys::Fill(const std::string& table, const std::function<long()>& fill) {
    if (!ChecksFill(table)) return fill();
    // The table's checks look one by one again however the fill ends.
    struct Aside {
        SqliteTextKeys& keys;
        ~Aside() {
            keys.filling_.clear();
            keys.noted_.clear();
            keys.byRowLeft_ = 0;
        }
    } aside{*this};
    filling_ = UpperName(table);
    byRowLeft_ = kChecksByRow;
    const long rows = fill();
    if (!noted_.empty()) CheckNoted(table, rows);
    return rows;
}

std::set<std::string> SqliteTextKeys::EarlierStoredTriggers(const std::vector<ForeignKey>& keys) {
    // Asked at each table's first write, so kept prepared; reset after each reading so as to hold
    // no lock. The version moves when another connection commits a change to the file.
    if (!dataVersion_) dataVersion_ = std::make_unique<SqliteStatement>(db_, "PRAGMA main.data_version");
    std::int64_t version = -1;
    {
        const SqliteStatement::ResetWhenDone reset{*dataVersion_};
        if (dataVersion_->Step()) version = dataVersion_->Int(0);
    }
    if (currentAt_ >= 0 && version != currentAt_) currentTriggers_.clear();
    currentAt_ = version;
    std::string unknown;
    for (const ForeignKey& key : keys)
        for (const std::string& name : SqliteRelationships::StoredTriggerNames(key))
            if (!currentTriggers_.count(UpperName(name))) unknown += (unknown.empty() ? "" : ", ") + JetSql::QuoteText(name);
    std::set<std::string> earlier;
    if (unknown.empty()) return earlier;
    SqliteStatement stored(db_, "SELECT name, instr(sql, ?) > 0 FROM main.sqlite_master WHERE type = 'trigger' AND name IN ("
                                    + unknown + ")");
    stored.Bind(1, Value(WithoutEngineChecks()));
    while (stored.Step()) (stored.Int(1) ? currentTriggers_ : earlier).insert(UpperName(stored.Text(0)));
    return earlier;
}

void SqliteTextKeys::UpdateStoredTriggers(SqliteRelationships& relationships, const std::vector<ForeignKey>& keys) {
    if (keys.empty()) return;
    const std::set<std::string> earlier = EarlierStoredTriggers(keys);
    std::vector<const ForeignKey*> changed;
    for (const ForeignKey& key : keys)
        for (const std::string& name : SqliteRelationships::StoredTriggerNames(key))
            if (earlier.count(UpperName(name))) {
                changed.push_back(&key);
                break;
            }
    if (changed.empty()) return;
    // The write waits for another program's as any write does, which a connection reading the
    // file cannot: the checks' reading lets go of the file meanwhile.
    if (reading_) reading_->Pause();
    {
        SqliteSavepoint savepoint(db_, "qv_jet_keys", busyWait_);
        for (const ForeignKey* key : changed) relationships.RemakeStoredTriggers(*key);
        savepoint.Release();
    }
    if (reading_) reading_->Resume();
}

SqliteTextKeys::TableSource SqliteTextKeys::ReadTable(const std::string& name, bool withIndexes) {
    SqliteStatement table(db_, "SELECT name FROM main.pragma_table_list(?) WHERE schema = 'main' AND type = 'table' AND NOT wr");
    table.Bind(1, Value(name));
    if (!table.Step()) return {};
    TableSource source{table.Text(0), {}, {}};
    SqliteStatement fields(db_, "SELECT name, type, \"notnull\", dflt_value, pk FROM main.pragma_table_info(?) ORDER BY cid");
    fields.Bind(1, Value(source.name));
    while (fields.Step())
        source.table += fields.Text(0) + " " + fields.Text(1) + " " + fields.Text(2) + " " + fields.Text(3) + " "
                        + fields.Text(4) + "\n";
    if (!withIndexes) return source;
    // Each index by name, so that a definition reads the same each time.
    SqliteStatement indexes(db_, "SELECT il.name, il.\"unique\", il.origin, il.partial, ii.name, ii.coll, ii.\"desc\" "
                                 "FROM main.pragma_index_list(?1) AS il, main.pragma_index_xinfo(il.name) AS ii "
                                 "WHERE ii.key ORDER BY il.name, ii.seqno");
    indexes.Bind(1, Value(source.name));
    source.withIndexes = source.table;
    while (indexes.Step())
        source.withIndexes += indexes.Text(0) + ": " + indexes.Text(1) + indexes.Text(2) + indexes.Text(3) + " "
                              + indexes.Text(4) + " " + indexes.Text(5) + indexes.Text(6) + "\n";
    return source;
}

SqliteTextKeys::Triggers SqliteTextKeys::Merged(const std::string& table, const std::vector<SqliteKeyCheck>& checks,
                                                const Triggers& before) {
    Triggers merged;
    for (const auto& [event, bit] : {std::pair<const char*, Event>{"INSERT", kInsert}, {"UPDATE", kUpdate}, {"DELETE", kDelete}}) {
        std::string body;
        for (const SqliteKeyCheck& check : checks)
            if (check.event == event) body += check.refusal + " WHERE " + check.when + "; ";
        if (body.empty()) continue;
        const std::string definition = std::string(" AFTER ") + event + " ON main." + JetSql::Quote(table) + " BEGIN " + body
                                       + "END";
        // Each trigger made gets a name of its own: one whose table another program dropped stays
        // listed, inert, and comes back to life only with a table of that name, whose first write
        // drops it; a trigger made anew never takes its name. One the table had already keeps its
        // name and is not made again.
        auto same = std::find_if(before.begin(), before.end(), [&](const Trigger& made) { return made.definition == definition; });
        merged.push_back(Trigger{same != before.end() ? same->name
                                                      : kCheckPrefix + UpperName(table) + " on " + event + " #"
                                                            + std::to_string(++checksNamed_),
                                 bit, definition});
    }
    return merged;
}

SqliteTextKeys::TableChecks SqliteTextKeys::ChecksOf(const TableSource& table, std::string source,
                                                     SqliteRelationships& relationships,
                                                     const std::vector<ForeignKey>& joined, const Triggers& before) {
    TableChecks made{std::move(source), UniqueTextKeys(table.name), {}};
    std::vector<SqliteKeyCheck> checks;
    for (const UniqueKey& key : made.keys)
        for (SqliteKeyCheck& check : UniqueChecks(key)) checks.push_back(std::move(check));
    for (const ForeignKey& key : joined)
        for (SqliteKeyCheck& check : relationships.EngineChecks(key))
            if (EqualsNoCase(check.table, table.name)) checks.push_back(std::move(check));
    made.triggers = Merged(table.name, checks, before);
    return made;
}

unsigned SqliteTextKeys::MakeChecks(const std::string& table, unsigned events) {
    ++tablesLookedAt_;
    const std::string id = UpperName(table);
    const TableSource source = ReadTable(table);
    TableChecks& made = tables_[id];
    if (source.name.empty()) {
        ReplaceChecks(made, {});  // a table another program dropped, or a view
    } else {
        SqliteRelationships relationships(db_);
        std::vector<ForeignKey> joined;
        std::string definitions = source.withIndexes;
        for (ForeignKey& key : relationships.Joining(source.name)) {
            const TableSource child = EqualsNoCase(key.table, source.name) ? source : ReadTable(key.table, false);
            const TableSource parent = EqualsNoCase(key.referenced, source.name) ? source : ReadTable(key.referenced, false);
            if (child.name.empty() || parent.name.empty()) continue;  // a table another program dropped
            definitions += "\n" + key.table + "." + key.name + "\n" + key.referenced + "\n" + child.table + "\n" + parent.table;
            for (size_t i = 0; i < key.fields.size(); ++i) definitions += "\n" + key.fields[i] + " = " + key.referencedFields[i];
            joined.push_back(std::move(key));
        }
        UpdateStoredTriggers(relationships, joined);
        if (made.source != definitions)
            ReplaceChecks(made, ChecksOf(source, std::move(definitions), relationships, joined, made.triggers));
    }
    // The checks on the table now: a transaction taken back may have taken some with it, and any
    // other was made for another table (one renamed to this name).
    std::set<std::string> present = ChecksOn(table);
    // Only the triggers of what the connection's writes did to the table: a check fires on its
    // own event alone, and every trigger costs SQLite at each schema change and statement.
    made.events |= events;
    for (const Trigger& trigger : made.triggers)
        if (!present.erase(trigger.name) && (made.events & trigger.event))
            Run("CREATE TEMP TRIGGER IF NOT EXISTS " + JetSql::Quote(trigger.name) + trigger.definition);
    for (const std::string& name : present) Run("DROP TRIGGER IF EXISTS temp." + JetSql::Quote(name));
    const unsigned madeEvents = made.events;
    if (source.name.empty()) tables_.erase(id);
    return madeEvents;
}

void SqliteTextKeys::DropChecks(const std::string& table) {
    // Every check on the table, whatever made it: those of the table's last write, and those a
    // transaction taken back after they were listed has left or not.
    for (const std::string& name : ChecksOn(table)) Run("DROP TRIGGER IF EXISTS temp." + JetSql::Quote(name));
    tables_.erase(UpperName(table));
    checkedAt_.erase(UpperName(table));
}

std::set<std::string> SqliteTextKeys::ChecksOn(const std::string& table) {
    SqliteStatement on(db_, "SELECT name FROM temp.sqlite_master WHERE type = 'trigger' AND tbl_name = ? COLLATE NOCASE "
                            "AND substr(name, 1, ?) = ?");
    on.Bind(1, Value(table));
    on.Bind(2, Value(static_cast<long long>(std::string(kCheckPrefix).size())));
    on.Bind(3, Value(std::string(kCheckPrefix)));
    std::set<std::string> names;
    while (on.Step()) names.insert(on.Text(0));
    return names;
}

void SqliteTextKeys::ReplaceChecks(TableChecks& made, TableChecks fresh) {
    std::set<std::string> kept;
    for (const Trigger& trigger : fresh.triggers) kept.insert(trigger.name);
    for (const Trigger& trigger : made.triggers)
        if (!kept.count(trigger.name)) Run("DROP TRIGGER IF EXISTS temp." + JetSql::Quote(trigger.name));
    fresh.events = made.events;
    made = std::move(fresh);
}

std::pair<std::int64_t, std::int64_t> SqliteTextKeys::Versions() {
    // Asked at each write, so kept prepared; reset after each reading so as to hold no lock.
    if (!versions_)
        versions_ = std::make_unique<SqliteStatement>(db_, "SELECT (SELECT schema_version FROM main.pragma_schema_version), "
                                                           "(SELECT schema_version FROM temp.pragma_schema_version)");
    const SqliteStatement::ResetWhenDone reset{*versions_};
    if (!versions_->Step()) return {-1, -1};
    return {versions_->Int(0), versions_->Int(1)};
}

bool SqliteTextKeys::Check(const std::vector<Written>& writes) {
    auto [schema, temporary] = Versions();
    // The temporary schema changed since the checks last made: a savepoint taken back may have
    // taken checks with it.
    if (temporary != temporaryVersion_) checkedAt_.clear();
    std::vector<Written> stale;
    for (const Written& write : writes) {
        auto checked = checkedAt_.find(UpperName(write.table));
        if (checked == checkedAt_.end() || checked->second.schema != schema
            || (checked->second.events & write.events) != write.events)
            stale.push_back(write);
    }
    if (stale.empty() && marked_) return false;
    // The checks' many small reads of the file (definitions, indexes, relationships) under one
    // read of it, as outside a transaction each would take and let go of the file's lock.
    SqliteReading reading(db_);
    checking_ = true;
    reading_ = &reading;
    struct Done {
        SqliteTextKeys& keys;
        ~Done() {
            keys.checking_ = false;
            keys.reading_ = nullptr;
        }
    } done{*this};
    std::vector<unsigned> made;
    for (const Written& write : stale) made.push_back(MakeChecks(write.table, write.events));
    // Until the checks are there, the stored triggers keep their own.
    if (!marked_) sqlite3_create_collation_v2(db_, kMarker, SQLITE_UTF8, nullptr, KeysCollation, nullptr);
    marked_ = true;
    std::tie(schema, temporaryVersion_) = Versions();
    for (size_t i = 0; i < stale.size(); ++i) checkedAt_[UpperName(stale[i].table)] = Looked{schema, made[i]};
    return true;
}

bool SqliteTextKeys::Prepared() {
    if (written_.empty()) return false;
    std::vector<Written> writes;
    writes.swap(written_);
    return Check(writes);
}

bool SqliteTextKeys::ChecksFill(const std::string& table) {
    Check({Written{table, kInsert}});
    return KnownKeys(table) != nullptr;
}

}  // namespace dao
