#include "platform/dao/JetFullWidthProbe.h"

#include <sqlite3.h>

#include <algorithm>

#include "platform/dao/JetKeyRanges.h"
#include "platform/dao/JetSql.h"
#include "platform/dao/JetTextOrder.h"

namespace dao {

namespace {

// Beginnings known of every column past which the facts are gathered anew: a bound on what a
// connection keeps for a long run of lookups of ever other values.
constexpr size_t kMostKnown = 65536;
// Characters of a value searched at most: every equal text of a longer value begins with as
// many of its first characters or departs among them, and that range holds few texts already.
constexpr size_t kSearchedCharacters = 64;
// Texts departing at one character that a lookup compares with its value; past them, one is
// taken to be equal.
constexpr int kFewTexts = 16;

std::string SearchSql(const std::string& source, const std::string& column) {
    const std::string field = JetSql::Quote(column);
    return "SELECT " + field + " FROM " + JetSql::Quote(source) + " WHERE " + field + " COLLATE NOCASE >= ?1 AND "
           + field + " COLLATE NOCASE < ?2 LIMIT " + std::to_string(kFewTexts + 1);
}

bool AnyEqual(const std::vector<std::string>& texts, std::string_view value) {
    for (const std::string& text : texts)
        if (JetTextOrder::CompareUtf8(text, value) == 0) return true;
    return false;
}

int TimesPrepared(sqlite3_stmt* search) { return sqlite3_stmt_status(search, SQLITE_STMTSTATUS_REPREPARE, 0); }

}  // namespace

std::optional<size_t> JetFullWidthProbe::SharedLength(std::string_view source, std::string_view column,
                                                      std::string_view value, const std::string& beginning) {
    if (released_ || source.empty()) return std::nullopt;
    ForgetWhatTheFileChanged();
    ColumnFacts& facts = FactsOf(source, column);
    // A column no index served may have one since the file changed.
    if (!facts.served && facts.plannedIn != epoch_ && facts.search) PlanSearch(facts);
    if (!facts.served) return std::nullopt;
    if (beginning.empty()) return 0;
    if (auto known = facts.shared.find(value); known != facts.shared.end()) return known->second;
    const size_t length = SearchedLength(facts, value, beginning);
    facts.shared.emplace(std::string(value), length);
    ++known_;
    return length;
}

// The length of `beginning` up to its first character where a text equal to `value` departs,
// the texts departing at each character searched once while the file stays as it is (values
// share their first characters).
size_t JetFullWidthProbe::SearchedLength(ColumnFacts& facts, std::string_view value, const std::string& beginning) {
    const size_t searched = std::min(beginning.size(), kSearchedCharacters);
    for (size_t at = 0; at < searched && facts.served; ++at) {
        std::string through = beginning.substr(0, at + 1);
        auto known = facts.departing.find(through);
        if (known == facts.departing.end()) {
            known = facts.departing.emplace(std::move(through), DepartingAt(facts, beginning.substr(0, at), beginning[at])).first;
            known_ += 1 + known->second.texts.size();
        }
        if (known->second.many || AnyEqual(known->second.texts, value)) return at;
    }
    return facts.served ? searched : 0;
}

void JetFullWidthProbe::Release() {
    for (auto& [name, facts] : columns_) sqlite3_finalize(facts.search);
    columns_.clear();
    last_ = nullptr;
    released_ = true;
}

void JetFullWidthProbe::Forget() {
    for (auto& [name, facts] : columns_) {
        facts.departing.clear();
        facts.shared.clear();
    }
    known_ = 0;
    ++epoch_;
}

// What was learnt of the texts before this connection or another changed the file may no
// longer hold; the searches and their plans stay.
void JetFullWidthProbe::ForgetWhatTheFileChanged() {
    unsigned version = 0;
    sqlite3_file_control(db_, "main", SQLITE_FCNTL_DATA_VERSION, &version);
    const std::int64_t changes = sqlite3_total_changes64(db_);
    if (changes == changes_ && version == dataVersion_ && known_ < kMostKnown) return;
    Forget();
    changes_ = changes;
    dataVersion_ = version;
}

// The facts of the column, those of the last lookup's column without searching for them.
JetFullWidthProbe::ColumnFacts& JetFullWidthProbe::FactsOf(std::string_view source, std::string_view column) {
    if (last_ && source == lastSource_ && column == lastColumn_) return *last_;
    std::string key(source);
    key += '\x1f';
    key += column;
    auto [entry, added] = columns_.try_emplace(std::move(key));
    ColumnFacts& facts = entry->second;
    if (added) {
        const std::string sql = SearchSql(std::string(source), std::string(column));
        if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &facts.search, nullptr) == SQLITE_OK) PlanSearch(facts);
    }
    last_ = &facts;
    lastSource_ = source;
    lastColumn_ = column;
    return facts;
}

// The texts that begin with `before` and then depart from the character `character` with
// another member of its class. A search that fails counts as one that finds many, so that the
// range is only ever made wider; one SQLite prepared anew (the file's indexes changed) is
// planned again, and no longer served where it reads every row.
JetFullWidthProbe::Departing JetFullWidthProbe::DepartingAt(ColumnFacts& facts, const std::string& before,
                                                            char character) {
    Departing found;
    for (const std::string& departure : JetKeyRanges::DeparturesOf(std::string_view(&character, 1))) {
        const std::string from = before + departure;
        std::string after = from;
        ++after.back();  // a byte of UTF-8, never 0xFF
        AddTextsBetween(facts.search, from, after, found);
        if (found.many) break;
    }
    if (TimesPrepared(facts.search) != facts.prepared) PlanSearch(facts);
    return found;
}

void JetFullWidthProbe::AddTextsBetween(sqlite3_stmt* search, const std::string& from, const std::string& before,
                                        Departing& found) {
    sqlite3_bind_text(search, 1, from.data(), static_cast<int>(from.size()), SQLITE_STATIC);
    sqlite3_bind_text(search, 2, before.data(), static_cast<int>(before.size()), SQLITE_STATIC);
    int rc;
    while ((rc = sqlite3_step(search)) == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(search, 0));
        found.texts.emplace_back(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(search, 0)));
    }
    found.many = found.many || rc != SQLITE_DONE || found.texts.size() > static_cast<size_t>(kFewTexts);
    if (found.many) found.texts.clear();
    sqlite3_reset(search);
    sqlite3_clear_bindings(search);
}

// Whether the search reads an index rather than every row: its plan scans nothing.
void JetFullWidthProbe::PlanSearch(ColumnFacts& facts) {
    facts.prepared = TimesPrepared(facts.search);
    facts.plannedIn = epoch_;
    facts.served = false;
    sqlite3_stmt* plan = nullptr;
    const std::string sql = std::string("EXPLAIN QUERY PLAN ") + sqlite3_sql(facts.search);
    if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &plan, nullptr) == SQLITE_OK) {
        bool scans = false, searches = false;
        while (sqlite3_step(plan) == SQLITE_ROW) {
            const auto* detail = reinterpret_cast<const char*>(sqlite3_column_text(plan, 3));
            const std::string step = detail ? detail : "";
            scans = scans || step.rfind("SCAN", 0) == 0;
            searches = searches || step.rfind("SEARCH", 0) == 0;
        }
        facts.served = searches && !scans;
    }
    sqlite3_finalize(plan);
}

}  // namespace dao
