/*
 * Keeps the joined fields of two tables consistent through SQL triggers, and records each
 * relationship in qv_jet_relationships, one row per pair of fields. Make first looks for rows that
 * already break the key, then creates the triggers, then writes the description. Read turns those
 * rows back into ForeignKey values, which RequireKept tests again after a field has changed.
 * Checks builds the conditions for the stored triggers and for the connection's own checks alike.
 * Conditions, trigger names and kTriggers are matched by position, so their orders must change
 * together.
 */
#include "platform/dao/SqliteRelationships.h"

#include <algorithm>

#include "platform/dao/JetCall.h"
#include "platform/dao/JetError.h"
#include "platform/dao/JetSql.h"
#include "platform/dao/SqliteStatement.h"
#include "platform/dao/SqliteTextKeys.h"

namespace dao {

namespace {

constexpr long kRelatedRecords = 3200;   // "The record cannot be deleted or changed because table '|' includes related records."
constexpr long kRecordRequired = 3201;   // "You cannot add or change a record because a related record is required in table '|'."

struct RelationshipTrigger {
    const char* suffix;
    const char* event;
    bool onForeignTable;
};
// Each entry's position picks its condition in Checks and its name in StoredTriggerNames. The
// suffixes are part of names kept in the file: with a changed suffix, Drop and
// RemakeStoredTriggers would no longer find triggers made earlier.
constexpr RelationshipTrigger kTriggers[] = {
    {" relationship on insert", "INSERT", true},
    {" relationship on update", "UPDATE", true},
    {" relationship on referenced delete", "DELETE", false},
    {" relationship on referenced update", "UPDATE", false},
};

// For row c and fields a and b this gives c.a IS NOT NULL AND c.b IS NOT NULL, with the field
// names quoted. The list must not be empty: callers put AND after the result, and an empty text
// would leave broken SQL.
std::string NoneNull(const std::string& row, const std::vector<std::string>& fields) {
    std::string text;
    for (const auto& f : fields) text += (text.empty() ? "" : " AND ") + row + "." + JetSql::Quote(f) + " IS NOT NULL";
    return text;
}

// "a.f1 = b.k1 AND a.f2 = b.k2" over the pairs of two lists of fields.
std::string Matches(const std::string& left, const std::vector<std::string>& leftFields, const std::string& right,
                    const std::vector<std::string>& rightFields) {
    std::string text;
    // Pairs go by position, so rightFields needs at least as many entries as leftFields.
    for (size_t i = 0; i < leftFields.size(); ++i)
        text += (text.empty() ? "" : " AND ") + left + "." + JetSql::Quote(leftFields[i]) + " = " + right + "."
                + JetSql::Quote(rightFields[i]);
    return text;
}

}  // namespace

void SqliteRelationships::Run(const std::string& sql) {
    SqliteStatement stmt(db_, sql);
    while (stmt.Step()) {
    }
}

// False in a file where no relationship was ever made. Read, Involves and Drop ask this first,
// because a statement naming a table that does not exist cannot be prepared.
bool SqliteRelationships::HasDescription() {
    // Found by name in the schema SQLite holds, as reading sqlite_master grows with the file.
    SqliteStatement found(db_, "SELECT 1 FROM main.pragma_table_info('qv_jet_relationships')");
    return found.Step();
}

// A row with a Null in any joined field is passed over: with fields (a, b), the row (5, Null)
// needs no referenced row. One orphan settles the answer, hence LIMIT 1.
bool SqliteRelationships::HasRowWithoutReferencedRow(const ForeignKey& key) {
    SqliteStatement orphans(db_, "SELECT 1 FROM main." + JetSql::Quote(key.table) + " AS c WHERE " + NoneNull("c", key.fields)
                                     + " AND NOT EXISTS (SELECT 1 "
                                     + SqliteTextKeys::Matching(db_, key.referenced, "p", key.referencedFields, "c", key.fields)
                                     + ") LIMIT 1");
    return orphans.Step();
}

void SqliteRelationships::RequireKept(const std::string& table, const std::string& field) {
    auto joins = [&](const std::string& side, const std::vector<std::string>& fields) {
        return EqualsNoCase(side, table)
               && std::any_of(fields.begin(), fields.end(), [&](const std::string& f) { return EqualsNoCase(f, field); });
    };
    for (const ForeignKey& key : All()) {
        // The foreign side is tested first, so a field that stands on both sides of a table
        // related to itself is reported as 3201. The error names the table at the other end of the
        // relationship.
        const bool foreign = joins(key.table, key.fields);
        if (!foreign && !joins(key.referenced, key.referencedFields)) continue;
        if (HasRowWithoutReferencedRow(key))
            RaiseJet(foreign ? kRecordRequired : kRelatedRecords, foreign ? key.referenced : key.table);
    }
}

void SqliteRelationships::Make(const ForeignKey& key) {
    // Triggers only see later writes, so rows already present are tested before anything is made.
    if (HasRowWithoutReferencedRow(key)) RaiseJet(kRecordRequired, key.referenced);
    MakeStoredTriggers(key);
    Run("CREATE TABLE IF NOT EXISTS qv_jet_relationships (Name TEXT COLLATE NOCASE, ForeignTable TEXT COLLATE NOCASE, "
        "Ordinal INTEGER, ForeignField TEXT, ReferencedTable TEXT COLLATE NOCASE, ReferencedField TEXT, "
        "PRIMARY KEY (ForeignTable, Name, Ordinal))");
    SqliteStatement describe(db_, "INSERT INTO qv_jet_relationships VALUES (?, ?, ?, ?, ?, ?)");
    // Ordinal counts from 0 and keeps the order of the pairs, which Read relies on to rebuild both
    // lists in step. The reset at the end of each round is needed because SQLite takes no new
    // bindings on a statement that has been stepped and not reset.
    for (size_t i = 0; i < key.fields.size(); ++i) {
        describe.Bind(1, Value(key.name));
        describe.Bind(2, Value(key.table));
        describe.Bind(3, Value(static_cast<long long>(i)));
        describe.Bind(4, Value(key.fields[i]));
        describe.Bind(5, Value(key.referenced));
        describe.Bind(6, Value(key.referencedFields[i]));
        describe.Step();
        describe.Reset();
    }
}

std::vector<SqliteKeyCheck> SqliteRelationships::Checks(const ForeignKey& key, bool engineChecks) {
    // The rows of `table` (as `alias`) whose `fields` hold `other`'s `otherFields`: compared as the
    // engine compares text on the connection's own checks, under the fields' NOCASE in the file.
    auto rows = [&](const std::string& table, const char* alias, const std::vector<std::string>& fields,
                    const char* other, const std::vector<std::string>& otherFields) {
        if (engineChecks) return SqliteTextKeys::Matching(db_, table, alias, fields, other, otherFields);
        return "FROM " + JetSql::Quote(table) + " AS " + alias + " WHERE " + Matches(alias, fields, other, otherFields);
    };
    // Tests whether a foreign row still matches the referenced row's new values. An explicit
    // COLLATE on one operand governs the whole comparison, so JETTEXT decides on the engine's
    // side.
    std::string changed;  // a referenced row's joined values changed: its rows no longer match
    for (size_t i = 0; i < key.referencedFields.size(); ++i)
        changed += (changed.empty() ? "" : " AND ") + std::string("c.") + JetSql::Quote(key.fields[i]) + " = NEW."
                   + JetSql::Quote(key.referencedFields[i]) + (engineChecks ? " COLLATE JETTEXT" : "");
    const std::string needsParent = NoneNull("NEW", key.fields) + " AND NOT EXISTS (SELECT 1 "
                                    + rows(key.referenced, "p", key.referencedFields, "NEW", key.fields) + ")";
    // Left without its closing parenthesis so that the update condition can add its test inside
    // the same EXISTS, where c is still in scope.
    const std::string hasRows = "EXISTS (SELECT 1 " + rows(key.table, "c", key.fields, "OLD", key.referencedFields);
    // In the order of kTriggers. An update is refused only if a row that matched OLD fails to
    // match NEW: with foreign rows holding 7, changing 7 to 8 is refused, while writing 7 again
    // passes. IS NOT 1 also catches a key set to Null, where the comparison gives Null rather than
    // 0.
    const std::string when[] = {needsParent, needsParent, hasRows + ")", hasRows + " AND (" + changed + ") IS NOT 1)"};
    std::vector<SqliteKeyCheck> checks;
    for (size_t t = 0; t < std::size(kTriggers); ++t) {
        const RelationshipTrigger& trigger = kTriggers[t];
        // The stored triggers stand aside on a connection that holds its own checks.
        checks.push_back(SqliteKeyCheck{
            trigger.onForeignTable ? key.table : key.referenced, trigger.event,
            engineChecks ? when[t] : SqliteTextKeys::WithoutEngineChecks() + " AND " + when[t],
            SqliteTextKeys::Refusal(trigger.onForeignTable ? kRecordRequired : kRelatedRecords,
                                    trigger.onForeignTable ? key.referenced : key.table)});
    }
    return checks;
}

std::vector<SqliteKeyCheck> SqliteRelationships::EngineChecks(const ForeignKey& key) { return Checks(key, true); }

std::vector<std::string> SqliteRelationships::StoredTriggerNames(const ForeignKey& key) {
    std::vector<std::string> names;
    for (const RelationshipTrigger& trigger : kTriggers) names.push_back(key.table + "." + key.name + trigger.suffix);
    return names;
}

void SqliteRelationships::RemakeStoredTriggers(const ForeignKey& key) {
    // CREATE TRIGGER fails on a name already taken, so the old triggers go first.
    for (const std::string& name : StoredTriggerNames(key)) Run("DROP TRIGGER IF EXISTS " + JetSql::Quote(name));
    MakeStoredTriggers(key);
}

void SqliteRelationships::MakeStoredTriggers(const ForeignKey& key) {
    const std::vector<std::string> names = StoredTriggerNames(key);
    const std::vector<SqliteKeyCheck> checks = Checks(key, false);
    // The triggers run AFTER the write, so a row that refers to itself already finds itself as its
    // referenced row when inserted.
    for (size_t t = 0; t < checks.size(); ++t)
        Run("CREATE TRIGGER " + JetSql::Quote(names[t]) + " AFTER " + checks[t].event + " ON " + JetSql::Quote(checks[t].table)
            + " WHEN " + checks[t].when + " BEGIN " + checks[t].refusal + "; END");
}

std::vector<ForeignKey> SqliteRelationships::All() { return Read("", Reading::All); }

std::vector<ForeignKey> SqliteRelationships::Of(const std::string& table) { return Read(table, Reading::Foreign); }

std::vector<ForeignKey> SqliteRelationships::Joining(const std::string& table) { return Read(table, Reading::Joining); }

std::vector<ForeignKey> SqliteRelationships::Read(const std::string& table, Reading reading) {
    std::vector<ForeignKey> keys;
    if (!HasDescription()) return keys;
    // The numbers compared with ?2 are the values of Reading: Foreign 0, Joining 1, All 2.
    // Reordering that enum would change what is selected.
    SqliteStatement read(db_, "SELECT Name, ForeignField, ReferencedTable, ReferencedField, ForeignTable FROM "
                              "qv_jet_relationships WHERE ?2 = 2 OR ForeignTable = ?1 OR (?2 = 1 AND ReferencedTable = ?1) "
                              "ORDER BY ForeignTable, Name, Ordinal");
    read.Bind(1, Value(table));
    read.Bind(2, Value(static_cast<long long>(reading)));
    while (read.Step()) {
        // A new key starts where the name or the foreign table changes; ORDER BY keeps the rows of
        // one key together. Two rows of the same key with ordinals 0 and 1 thus become one
        // ForeignKey with two field pairs.
        if (keys.empty() || !EqualsNoCase(keys.back().name, read.Text(0)) || !EqualsNoCase(keys.back().table, read.Text(4)))
            keys.push_back(ForeignKey{read.Text(0), reading == Reading::Foreign ? table : read.Text(4), {}, read.Text(2), {}});
        keys.back().fields.push_back(read.Text(1));
        keys.back().referencedFields.push_back(read.Text(3));
    }
    return keys;
}

bool SqliteRelationships::Involves(const std::string& table, const std::string& field) {
    if (!HasDescription()) return false;
    SqliteStatement found(db_, "SELECT 1 FROM qv_jet_relationships WHERE (ForeignTable = ?1 AND (?2 IS NULL OR "
                               "ForeignField = ?2 COLLATE NOCASE)) OR (ReferencedTable = ?1 AND (?2 IS NULL OR "
                               "ReferencedField = ?2 COLLATE NOCASE))");
    found.Bind(1, Value(table));
    // An empty field is bound as Null, which makes both field tests true and leaves only the table
    // to match. The field columns are declared without NOCASE, so the query asks for it.
    found.Bind(2, field.empty() ? Value::Null() : Value(field));
    return found.Step();
}

bool SqliteRelationships::Drop(const std::string& table, const std::string& name) {
    if (!HasDescription()) return false;
    {
        SqliteStatement found(db_, "SELECT 1 FROM qv_jet_relationships WHERE ForeignTable = ? AND Name = ?");
        found.Bind(1, Value(table));
        found.Bind(2, Value(name));
        if (!found.Step()) return false;
    }
    // Trigger names depend only on the table and the relationship's name, so the field lists can
    // stay empty.
    for (const std::string& trigger : StoredTriggerNames(ForeignKey{name, table, {}, {}, {}}))
        Run("DROP TRIGGER IF EXISTS " + JetSql::Quote(trigger));
    SqliteStatement drop(db_, "DELETE FROM qv_jet_relationships WHERE ForeignTable = ? AND Name = ?");
    drop.Bind(1, Value(table));
    drop.Bind(2, Value(name));
    drop.Step();
    return true;
}

}  // namespace dao
