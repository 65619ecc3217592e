#include "platform/dao/JetFullWidthProbe.h"

#include <sqlite3.h>

#include <algorithm>

#include "platform/dao/JetKeyRanges.h"
#include "platform/dao/JetSql.h"

namespace dao {

namespace {

// Beginnings known of every column past which the facts are gathered anew: a bound on what a
// connection keeps for a long run of lookups of ever other values.
constexpr size_t kMostKnown = 65536;
// Characters of a value searched at most: every equal text of a longer value begins with as
// many of its first characters or departs among them, and that range holds few texts already.
constexpr size_t kSearchedCharacters = 64;

std::string SearchSql(const std::string& source, const std::string& column) {
    const std::string field = JetSql::Quote(column);
    return "SELECT 1 FROM " + JetSql::Quote(source) + " WHERE " + field + " COLLATE NOCASE >= ?1 AND " + field
           + " COLLATE NOCASE < ?2 LIMIT 1";
}

int TimesPrepared(sqlite3_stmt* search) { return sqlite3_stmt_status(search, SQLITE_STMTSTATUS_REPREPARE, 0); }

}  // namespace

size_t JetFullWidthProbe::SharedLength(std::string_view source, std::string_view column, const std::string& beginning) {
    if (released_ || source.empty() || beginning.empty()) return 0;
    ForgetWhatTheFileChanged();
    ColumnFacts& facts = FactsOf(source, column);
    // A column no index served may have one since the file changed.
    if (!facts.served && facts.plannedIn != epoch_ && facts.search) PlanSearch(facts);
    if (!facts.served) return 0;
    if (auto known = facts.shared.find(beginning); known != facts.shared.end()) return known->second;
    const size_t length = SearchedLength(facts, beginning);
    facts.shared.emplace(beginning, length);
    ++known_;
    return length;
}

// The length of `beginning` up to its first character where a text departs, each character
// searched once while the file stays as it is (values share their first characters).
size_t JetFullWidthProbe::SearchedLength(ColumnFacts& facts, const std::string& beginning) {
    const size_t searched = std::min(beginning.size(), kSearchedCharacters);
    for (size_t at = 0; at < searched && facts.served; ++at) {
        std::string through = beginning.substr(0, at + 1);
        auto known = facts.departs.find(through);
        if (known == facts.departs.end()) {
            const bool departs = Departs(facts, beginning.substr(0, at), beginning[at]);
            known = facts.departs.emplace(std::move(through), departs).first;
            ++known_;
        }
        if (known->second) return at;
    }
    return facts.served ? searched : 0;
}

void JetFullWidthProbe::Release() {
    for (auto& [name, facts] : columns_) sqlite3_finalize(facts.search);
    columns_.clear();
    last_ = nullptr;
    released_ = true;
}

// What was learnt of the texts before this connection or another changed the file may no
// longer hold; the searches and their plans stay.
void JetFullWidthProbe::ForgetWhatTheFileChanged() {
    unsigned version = 0;
    sqlite3_file_control(db_, "main", SQLITE_FCNTL_DATA_VERSION, &version);
    const std::int64_t changes = sqlite3_total_changes64(db_);
    if (changes == changes_ && version == dataVersion_ && known_ < kMostKnown) return;
    for (auto& [name, facts] : columns_) {
        facts.departs.clear();
        facts.shared.clear();
    }
    known_ = 0;
    changes_ = changes;
    dataVersion_ = version;
    ++epoch_;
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

// Whether some text begins with `before` and then departs from the character `character` with
// another member of its class. A search that fails counts as one that finds, so that the range
// is only ever made wider; one SQLite prepared anew (the file's indexes changed) is planned
// again, and no longer served where it reads every row.
bool JetFullWidthProbe::Departs(ColumnFacts& facts, const std::string& before, char character) {
    bool departs = false;
    for (const std::string& departure : JetKeyRanges::DeparturesOf(std::string_view(&character, 1))) {
        const std::string from = before + departure;
        std::string after = from;
        ++after.back();  // a byte of UTF-8, never 0xFF
        departs = FindsBetween(facts.search, from, after);
        if (departs) break;
    }
    if (TimesPrepared(facts.search) != facts.prepared) PlanSearch(facts);
    return departs;
}

bool JetFullWidthProbe::FindsBetween(sqlite3_stmt* search, const std::string& from, const std::string& before) {
    sqlite3_bind_text(search, 1, from.data(), static_cast<int>(from.size()), SQLITE_STATIC);
    sqlite3_bind_text(search, 2, before.data(), static_cast<int>(before.size()), SQLITE_STATIC);
    const int rc = sqlite3_step(search);
    sqlite3_reset(search);
    sqlite3_clear_bindings(search);
    return rc != SQLITE_DONE;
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
