#include "platform/dao/SqliteTextKeys.h"

#include <sqlite3.h>

#include <algorithm>
#include <cctype>

#include "platform/dao/JetCall.h"
#include "platform/dao/JetError.h"
#include "platform/dao/JetKeyRanges.h"
#include "platform/dao/JetLexer.h"
#include "platform/dao/JetSql.h"
#include "platform/dao/JetTextOrder.h"
#include "platform/dao/SqliteRelationships.h"
#include "platform/dao/SqliteSavepoint.h"
#include "platform/dao/SqliteStatement.h"

namespace dao {

namespace {

constexpr long kDuplicateKey = 3022;  // "The changes you requested to the table were not successful ..."
constexpr const char* kCheckPrefix = "qv_jet_key ";
constexpr const char* kByRow = "JetKeysByRow";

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

int KeysCollation(void*, int lengthA, const void* a, int lengthB, const void* b) {
    return JetTextOrder::CompareUtf8({static_cast<const char*>(a), static_cast<size_t>(lengthA)},
                                     {static_cast<const char*>(b), static_cast<size_t>(lengthB)});
}

}  // namespace

SqliteTextKeys::SqliteTextKeys(sqlite3* db, BusyWait* busyWait) : db_(db), busyWait_(busyWait) {
    JetKeyRanges::Register(db_);
    // Not deterministic: its answer changes between statements.
    sqlite3_create_function_v2(db_, kByRow, 1, SQLITE_UTF8 | SQLITE_INNOCUOUS, this, ByRowFunction, nullptr, nullptr,
                               nullptr);
}

void SqliteTextKeys::ByRowFunction(sqlite3_context* context, int, sqlite3_value** argv) {
    const auto* keys = static_cast<const SqliteTextKeys*>(sqlite3_user_data(context));
    const bool aside = !keys->filling_.empty() && keys->filling_ == reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
    sqlite3_result_int(context, aside ? 0 : 1);
}

std::string SqliteTextKeys::Matching(sqlite3* db, const std::string& table, const std::string& alias,
                                     const std::vector<std::string>& fields, const std::string& other,
                                     const std::vector<std::string>& otherFields) {
    const std::set<std::string> text = TextFieldsOf(db, table);
    auto isText = [&](size_t i) { return text.count(UpperName(fields[i])) > 0; };
    std::string from = "FROM ", where;
    for (size_t i = 0; i < fields.size(); ++i) {
        const std::string mine = alias + "." + JetSql::Quote(fields[i]);
        const std::string theirs = other + "." + JetSql::Quote(otherFields[i]);
        if (isText(i) && from == "FROM ") {
            // The first text field picks the index ranges every equal text lies in.
            from += "json_each(" + std::string(JetKeyRanges::kFunction) + "(" + theirs + ")) AS qv_range, ";
            // U+10FFFF: after every character that may follow the beginning; the empty beginning
            // holds the empty text alone (char(1) comes after it and before every other text).
            where += mine + " COLLATE NOCASE >= qv_range.value AND " + mine
                     + " COLLATE NOCASE < CASE qv_range.value WHEN '' THEN char(1) ELSE qv_range.value || char(1114111) "
                       "END AND ";
        }
        where += mine + " = " + theirs + (isText(i) ? " COLLATE JETTEXT" : "") + " AND ";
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

std::string SqliteTextKeys::CheckName(const std::string& stored, const std::string& suffix) {
    return kCheckPrefix + stored + suffix;
}

void SqliteTextKeys::Run(const std::string& sql) {
    SqliteStatement stmt(db_, sql);
    while (stmt.Step()) {
    }
}

std::vector<SqliteTextKeys::UniqueKey> SqliteTextKeys::UniqueTextKeys(const std::string& table) {
    std::vector<UniqueKey> keys;
    SqliteStatement list(db_, "SELECT m.name, il.name, ii.name FROM main.sqlite_master AS m, "
                              "pragma_index_list(m.name, 'main') AS il, pragma_index_info(il.name, 'main') AS ii "
                              "WHERE m.type = 'table' AND (?1 IS NULL OR m.name = ?1 COLLATE NOCASE) AND il.\"unique\" "
                              "ORDER BY m.name, il.name, ii.seqno");
    list.Bind(1, table.empty() ? Value::Null() : Value(table));
    bool expression = false;  // an index of expressions, which no field names: none of ours
    while (list.Step()) {
        if (keys.empty() || keys.back().index != list.Text(1) || keys.back().table != list.Text(0)) {
            if (expression) keys.pop_back();
            keys.push_back(UniqueKey{list.Text(1), list.Text(0), {}, {}});
            expression = false;
        }
        if (list.IsNull(2)) expression = true;
        else keys.back().fields.push_back(list.Text(2));
    }
    if (expression) keys.pop_back();
    std::vector<UniqueKey> withText;
    std::string textOf;  // the table whose text fields `text` holds
    std::set<std::string> text;
    for (UniqueKey& key : keys) {
        if (key.table != textOf) text = TextFieldsOf(db_, textOf = key.table);
        for (const std::string& field : key.fields) key.text.push_back(text.count(UpperName(field)) > 0);
        if (std::find(key.text.begin(), key.text.end(), true) != key.text.end()) withText.push_back(std::move(key));
    }
    return withText;
}

SqliteTextKeys::Schema SqliteTextKeys::ReadSchema() {
    Schema schema;
    // Tables first, each index after its table; names in order, so that a definition reads the same each time.
    SqliteStatement list(db_,
                         "SELECT type, name, tbl_name, sql FROM main.sqlite_master WHERE (type IN ('table', 'index') "
                         "AND lower(substr(tbl_name, 1, 7)) NOT IN ('sqlite_', 'qv_jet_')) "
                         "OR (type = 'trigger' AND instr(name, ' relationship on ') > 0) ORDER BY type <> 'table', name");
    while (list.Step()) {
        const std::string type = list.Text(0), name = UpperName(list.Text(1)), sql = list.IsNull(3) ? "" : list.Text(3);
        if (type == "trigger") {
            schema.relationshipTriggers[name] = sql;
        } else if (type == "table") {
            if (sql.find("WITHOUT ROWID") != std::string::npos) continue;
            schema.tables[name] = sql;
            schema.withIndexes[name] = sql;
        } else {
            auto table = schema.withIndexes.find(UpperName(list.Text(2)));
            if (table != schema.withIndexes.end()) table->second += "\n" + list.Text(1) + ": " + sql;
        }
    }
    return schema;
}

std::set<std::string> SqliteTextKeys::MadeChecks() {
    std::set<std::string> made;
    SqliteStatement list(db_, "SELECT name FROM temp.sqlite_master WHERE type = 'trigger' AND substr(name, 1, ?) = ?");
    list.Bind(1, Value(static_cast<long long>(std::string(kCheckPrefix).size())));
    list.Bind(2, Value(std::string(kCheckPrefix)));
    while (list.Step()) made.insert(list.Text(0));
    return made;
}

void SqliteTextKeys::AddUniqueChecks(const UniqueKey& key, Checks& checks) {
    std::string fields;
    for (const auto& f : key.fields) fields += (fields.empty() ? "" : ", ") + JetSql::Quote(f);
    const std::string taken = std::string(kByRow) + "(" + JetSql::QuoteText(UpperName(key.table)) + ") AND EXISTS (SELECT 1 "
                              + Matching(db_, key.table, "o", key.fields, "NEW", key.fields) + " AND o.rowid <> NEW.rowid)";
    for (const auto& [suffix, event] : {std::pair<std::string, std::string>{" on insert", "INSERT"},
                                        std::pair<std::string, std::string>{" on update", "UPDATE OF " + fields}})
        checks.emplace_back(key.index + suffix, " AFTER " + event + " ON main." + JetSql::Quote(key.table) + " WHEN "
                                                    + taken + " BEGIN " + Refusal(kDuplicateKey) + "; END");
}

// The rows whose key fields all hold a value, grouped by the key in the engine's order: a group
// of two is two equal keys. A key with a Null in it equals no other, as in the checks.
void SqliteTextKeys::RequireDistinct(const UniqueKey& key) {
    std::string present, groups;
    for (size_t i = 0; i < key.fields.size(); ++i) {
        const std::string name = JetSql::Quote(key.fields[i]);
        present += (present.empty() ? "" : " AND ") + name + " IS NOT NULL";
        groups += (groups.empty() ? "" : ", ") + name + (key.text[i] ? " COLLATE JETTEXT" : "");
    }
    SqliteStatement twice(db_, "SELECT 1 FROM main." + JetSql::Quote(key.table) + " WHERE " + present + " GROUP BY "
                                   + groups + " HAVING count(*) > 1 LIMIT 1");
    if (twice.Step()) RaiseJet(kDuplicateKey);
}

void SqliteTextKeys::RequireDistinct(const std::string& table) {
    for (const UniqueKey& key : UniqueTextKeys(table)) RequireDistinct(key);
}

const std::vector<SqliteTextKeys::UniqueKey>* SqliteTextKeys::KnownKeys(const std::string& table) const {
    auto part = parts_.find("table " + UpperName(table));
    return part != parts_.end() && !part->second.keys.empty() ? &part->second.keys : nullptr;
}

bool SqliteTextKeys::Empty(const std::string& table) {
    SqliteStatement any(db_, "SELECT 1 FROM main." + JetSql::Quote(table) + " LIMIT 1");
    return !any.Step();
}

bool SqliteTextKeys::FillsAtOnce(const std::string& table) { return KnownKeys(table) && Empty(table); }

long SqliteTextKeys::Fill(const std::string& table, const std::function<long()>& fill) {
    if (!FillsAtOnce(table)) return fill();
    const sqlite3_int64 before = sqlite3_total_changes64(db_);
    long rows = 0;
    {
        // The table's checks come back however the fill ends.
        struct Aside {
            std::string& filling;
            ~Aside() { filling.clear(); }
        } aside{filling_};
        filling_ = UpperName(table);
        rows = fill();
    }
    if (sqlite3_total_changes64(db_) - before > 1)  // one row alone is no duplicate
        for (const UniqueKey& key : *KnownKeys(table)) RequireDistinct(key);
    return rows;
}

template <class Make>
void SqliteTextKeys::KeepPart(std::map<std::string, Part>& parts, const std::string& id, std::string source, Make make) {
    auto before = parts_.find(id);
    if (before != parts_.end() && before->second.source == source) {
        parts[id] = std::move(before->second);
        return;
    }
    // Each check made gets a name of its own: one whose table another program dropped stays
    // listed, inert, and comes back to life only with a table of that name, when the next Sync
    // drops it; a check made anew never takes its name. A check the part had already, the same
    // check of the same object, keeps its name and is not made again (a table given an index).
    std::map<std::string, std::string> kept;  // name and definition made before, to the name given
    if (before != parts_.end())
        for (const auto& [name, definition] : before->second.checks)
            kept.emplace(name.substr(0, name.rfind(" #")) + '\n' + definition, name);
    Part made = make();
    made.source = std::move(source);
    Part& part = parts[id] = std::move(made);
    for (auto& [name, definition] : part.checks) {
        const std::string checked = CheckName(name, "");
        auto same = kept.find(checked + '\n' + definition);
        name = same != kept.end() ? same->second : checked + " #" + std::to_string(++checksNamed_);
    }
}

bool SqliteTextKeys::UpdateStoredTriggers(SqliteRelationships& relationships, const std::vector<ForeignKey>& keys,
                                          const Schema& schema) {
    auto outdated = [&](const ForeignKey& key) {
        if (!schema.tables.count(UpperName(key.table)) || !schema.tables.count(UpperName(key.referenced))) return false;
        for (const std::string& name : SqliteRelationships::StoredTriggerNames(key)) {
            auto stored = schema.relationshipTriggers.find(UpperName(name));
            if (stored != schema.relationshipTriggers.end() && stored->second.find(WithoutEngineChecks()) == std::string::npos)
                return true;
        }
        return false;
    };
    std::vector<const ForeignKey*> changed;
    for (const ForeignKey& key : keys)
        if (outdated(key)) changed.push_back(&key);
    if (changed.empty()) return false;
    SqliteSavepoint savepoint(db_, "qv_jet_keys", busyWait_);
    for (const ForeignKey* key : changed) relationships.RemakeStoredTriggers(*key);
    savepoint.Release();
    return true;
}

void SqliteTextKeys::Apply(const std::map<std::string, Part>& parts) {
    std::set<std::string> wanted;
    for (const auto& [id, part] : parts)
        for (const auto& check : part.checks) wanted.insert(check.first);
    const std::set<std::string> made = MadeChecks();
    for (const std::string& name : made)
        if (!wanted.count(name)) Run("DROP TRIGGER IF EXISTS temp." + JetSql::Quote(name));
    for (const auto& [id, part] : parts)
        for (const auto& [name, definition] : part.checks)
            if (!made.count(name)) Run("CREATE TEMP TRIGGER " + JetSql::Quote(name) + definition);
}

std::int64_t SqliteTextKeys::SchemaVersion() {
    SqliteStatement version(db_, "PRAGMA main.schema_version");
    return version.Step() ? version.Int(0) : -1;
}

void SqliteTextKeys::Sync(std::int64_t version) {
    if (!Stale(version)) return;
    const Schema schema = ReadSchema();
    SqliteRelationships relationships(db_);
    const std::vector<ForeignKey> keys = relationships.All();
    if (UpdateStoredTriggers(relationships, keys, schema)) version = SchemaVersion();
    std::map<std::string, Part> parts;
    // The keys of a table whose definitions changed, read for that table alone; for every table
    // at once when more than one changed (a file's first write reads its keys in one query).
    size_t changed = 0;
    for (const auto& [table, source] : schema.withIndexes) {
        auto before = parts_.find("table " + table);
        changed += before == parts_.end() || before->second.source != source;
    }
    std::map<std::string, std::vector<UniqueKey>> everyKey;
    if (changed > 1)
        for (UniqueKey& key : UniqueTextKeys({})) everyKey[UpperName(key.table)].push_back(std::move(key));
    for (const auto& [table, source] : schema.withIndexes)
        KeepPart(parts, "table " + table, source, [&, name = table] {
            Part part;
            part.keys = changed > 1 ? everyKey[name] : UniqueTextKeys(name);
            for (const UniqueKey& key : part.keys) AddUniqueChecks(key, part.checks);
            return part;
        });
    for (const ForeignKey& key : keys) {
        auto child = schema.tables.find(UpperName(key.table));
        auto parent = schema.tables.find(UpperName(key.referenced));
        if (child == schema.tables.end() || parent == schema.tables.end()) continue;  // a table another program dropped
        std::string source = key.name + "\n" + key.referenced + "\n" + child->second + "\n" + parent->second;
        for (size_t i = 0; i < key.fields.size(); ++i) source += "\n" + key.fields[i] + " = " + key.referencedFields[i];
        KeepPart(parts, "relationship " + UpperName(key.table) + "." + UpperName(key.name), std::move(source),
                 [&] { return Part{{}, relationships.EngineChecks(key), {}}; });
    }
    parts_ = std::move(parts);
    Apply(parts_);
    // Until the checks are there, the stored triggers keep their own.
    if (!made_) sqlite3_create_collation_v2(db_, kMarker, SQLITE_UTF8, nullptr, KeysCollation, nullptr);
    made_ = true;
    schemaVersion_ = version;
}

}  // namespace dao
