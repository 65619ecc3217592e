#include "platform/dao/SqliteTextKeys.h"

#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "platform/dao/JetCall.h"
#include "platform/dao/JetError.h"
#include "platform/dao/JetKeyRanges.h"
#include "platform/dao/JetLexer.h"
#include "platform/dao/JetSql.h"
#include "platform/dao/JetTextOrder.h"
#include "platform/dao/SqliteRelationships.h"
#include "platform/dao/SqliteStatement.h"

namespace dao {

namespace {

constexpr long kDuplicateKey = 3022;  // "The changes you requested to the table were not successful ..."
constexpr const char* kCheckPrefix = "qv_jet_key ";

std::string UpperName(std::string name) {
    for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return name;
}

// A definition's fingerprint (FNV-1a), in hexadecimal.
std::string Fingerprint(const std::string& definition) {
    std::uint64_t hash = 14695981039346656037ULL;
    for (char c : definition) hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ULL;
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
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

SqliteTextKeys::SqliteTextKeys(sqlite3* db) : db_(db) { JetKeyRanges::Register(db_); }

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
            // U+10FFFF: after every character that may follow the beginning.
            where += mine + " COLLATE NOCASE >= qv_range.value AND " + mine
                     + " COLLATE NOCASE < qv_range.value || char(1114111) AND ";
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

std::vector<SqliteTextKeys::UniqueKey> SqliteTextKeys::UniqueTextKeys() {
    std::vector<UniqueKey> keys;
    SqliteStatement list(db_,
                         "SELECT m.name, il.name, ii.name FROM main.sqlite_master AS m, pragma_index_list(m.name) AS il, "
                         "pragma_index_info(il.name) AS ii WHERE m.type = 'table' AND il.\"unique\" "
                         "AND m.name NOT LIKE 'sqlite\\_%' ESCAPE '\\' AND m.name NOT LIKE 'qv\\_jet\\_%' ESCAPE '\\' "
                         "AND m.sql NOT LIKE '%WITHOUT ROWID%' ORDER BY m.name, il.name, ii.seqno");
    bool expression = false;  // an index of expressions, which no field names: none of ours
    while (list.Step()) {
        if (keys.empty() || keys.back().index != list.Text(1) || keys.back().table != list.Text(0)) {
            if (expression) keys.pop_back();
            keys.push_back(UniqueKey{list.Text(1), list.Text(0), {}});
            expression = false;
        }
        if (list.IsNull(2)) expression = true;
        else keys.back().fields.push_back(list.Text(2));
    }
    if (expression) keys.pop_back();
    std::vector<UniqueKey> withText;
    for (UniqueKey& key : keys) {
        const std::set<std::string> text = TextFieldsOf(db_, key.table);
        if (std::any_of(key.fields.begin(), key.fields.end(), [&](const std::string& f) { return text.count(UpperName(f)); }))
            withText.push_back(std::move(key));
    }
    return withText;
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
    const std::string taken = "EXISTS (SELECT 1 " + Matching(db_, key.table, "o", key.fields, "NEW", key.fields)
                              + " AND o.rowid <> NEW.rowid)";
    for (const auto& [suffix, event] : {std::pair<std::string, std::string>{" on insert", "INSERT"},
                                        std::pair<std::string, std::string>{" on update", "UPDATE OF " + fields}})
        checks.emplace_back(key.index + suffix, " AFTER " + event + " ON main." + JetSql::Quote(key.table) + " WHEN "
                                                    + taken + " BEGIN " + Refusal(kDuplicateKey) + "; END");
}

void SqliteTextKeys::RequireDistinct(const UniqueKey& key) {
    SqliteStatement twice(db_, "SELECT 1 FROM main." + JetSql::Quote(key.table) + " AS n WHERE EXISTS (SELECT 1 "
                                   + Matching(db_, key.table, "o", key.fields, "n", key.fields)
                                   + " AND o.rowid <> n.rowid) LIMIT 1");
    if (twice.Step()) RaiseJet(kDuplicateKey);
}

void SqliteTextKeys::RequireDistinct(const std::string& table) {
    for (const UniqueKey& key : UniqueTextKeys())
        if (EqualsNoCase(key.table, table)) RequireDistinct(key);
}

void SqliteTextKeys::Sync(std::int64_t version) {
    if (!Stale(version)) return;
    const std::vector<UniqueKey> keys = UniqueTextKeys();
    Checks checks = SqliteRelationships(db_).EngineChecks();
    for (const UniqueKey& key : keys) AddUniqueChecks(key, checks);
    // Each check is named after what it checks and its definition, so that only those that
    // changed are made again (a schema change by the program makes the checks again each time).
    std::set<std::string> wanted;
    for (auto& [name, definition] : checks) {
        name = CheckName(name, " #" + Fingerprint(definition));
        wanted.insert(name);
    }
    const std::set<std::string> made = MadeChecks();
    for (const std::string& name : made)
        if (!wanted.count(name)) Run("DROP TRIGGER temp." + JetSql::Quote(name));
    for (const auto& [name, definition] : checks)
        if (!made.count(name)) Run("CREATE TEMP TRIGGER " + JetSql::Quote(name) + definition);
    // Until the checks are there, the stored triggers keep their own.
    if (!made_) sqlite3_create_collation_v2(db_, kMarker, SQLITE_UTF8, nullptr, KeysCollation, nullptr);
    made_ = true;
    schemaVersion_ = version;
}

}  // namespace dao
