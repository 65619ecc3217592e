#include "platform/dao/SqliteRelationships.h"

#include "platform/dao/JetCall.h"
#include "platform/dao/JetError.h"
#include "platform/dao/JetSql.h"
#include "platform/dao/SqliteStatement.h"

namespace dao {

namespace {

constexpr long kRelatedRecords = 3200;   // "The record cannot be deleted or changed because table '|' includes related records."
constexpr long kRecordRequired = 3201;   // "You cannot add or change a record because a related record is required in table '|'."

struct RelationshipTrigger {
    const char* suffix;
    const char* event;
    bool onForeignTable;
};
constexpr RelationshipTrigger kTriggers[] = {
    {" relationship on insert", "INSERT", true},
    {" relationship on update", "UPDATE", true},
    {" relationship on referenced delete", "DELETE", false},
    {" relationship on referenced update", "UPDATE", false},
};

// "a.f1 = b.k1 AND a.f2 = b.k2" over the pairs of two lists of fields.
std::string Matches(const std::string& left, const std::vector<std::string>& leftFields, const std::string& right,
                    const std::vector<std::string>& rightFields) {
    std::string text;
    for (size_t i = 0; i < leftFields.size(); ++i)
        text += (text.empty() ? "" : " AND ") + left + "." + JetSql::Quote(leftFields[i]) + " = " + right + "."
                + JetSql::Quote(rightFields[i]);
    return text;
}

std::string NoneNull(const std::string& row, const std::vector<std::string>& fields) {
    std::string text;
    for (const auto& f : fields) text += (text.empty() ? "" : " AND ") + row + "." + JetSql::Quote(f) + " IS NOT NULL";
    return text;
}

// The statement a trigger fails with: the engine's error, read back by SqliteStatement.
std::string Refusal(long number, const std::string& table) {
    return "SELECT RAISE(ABORT, " + JetSql::QuoteText(JetCall::Message(vb::Error(number, JetErrorText(number, table))))
           + ")";
}

}  // namespace

void SqliteRelationships::Run(const std::string& sql) {
    SqliteStatement stmt(db_, sql);
    while (stmt.Step()) {
    }
}

bool SqliteRelationships::HasDescription() {
    SqliteStatement found(db_, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'qv_jet_relationships'");
    return found.Step();
}

void SqliteRelationships::Make(const ForeignKey& key) {
    const std::string child = JetSql::Quote(key.table), parent = JetSql::Quote(key.referenced);
    {
        SqliteStatement orphans(db_, "SELECT 1 FROM " + child + " WHERE " + NoneNull(child, key.fields)
                                         + " AND NOT EXISTS (SELECT 1 FROM " + parent + " WHERE "
                                         + Matches(parent, key.referencedFields, child, key.fields) + ") LIMIT 1");
        if (orphans.Step()) RaiseJet(kRecordRequired, key.referenced);
    }
    const std::string stored = key.table + "." + key.name;
    std::string changed;  // a referenced row's joined values changed: its rows no longer match
    for (size_t i = 0; i < key.referencedFields.size(); ++i)
        changed += (changed.empty() ? "" : " AND ") + std::string("c.") + JetSql::Quote(key.fields[i]) + " = NEW."
                   + JetSql::Quote(key.referencedFields[i]);
    const std::string when[] = {
        NoneNull("NEW", key.fields) + " AND NOT EXISTS (SELECT 1 FROM " + parent + " AS p WHERE "
            + Matches("p", key.referencedFields, "NEW", key.fields) + ")",
        "",
        "EXISTS (SELECT 1 FROM " + child + " AS c WHERE " + Matches("c", key.fields, "OLD", key.referencedFields) + ")",
        "EXISTS (SELECT 1 FROM " + child + " AS c WHERE " + Matches("c", key.fields, "OLD", key.referencedFields)
            + " AND (" + changed + ") IS NOT 1)",
    };
    for (size_t t = 0; t < std::size(kTriggers); ++t) {
        const RelationshipTrigger& trigger = kTriggers[t];
        const std::string condition = when[t].empty() ? when[0] : when[t];
        Run("CREATE TRIGGER " + JetSql::Quote(stored + trigger.suffix) + " AFTER " + trigger.event + " ON "
            + (trigger.onForeignTable ? child : parent) + " WHEN " + condition + " BEGIN "
            + Refusal(trigger.onForeignTable ? kRecordRequired : kRelatedRecords,
                      trigger.onForeignTable ? key.referenced : key.table)
            + "; END");
    }
    Run("CREATE TABLE IF NOT EXISTS qv_jet_relationships (Name TEXT COLLATE NOCASE, ForeignTable TEXT COLLATE NOCASE, "
        "Ordinal INTEGER, ForeignField TEXT, ReferencedTable TEXT COLLATE NOCASE, ReferencedField TEXT, "
        "PRIMARY KEY (ForeignTable, Name, Ordinal))");
    SqliteStatement describe(db_, "INSERT INTO qv_jet_relationships VALUES (?, ?, ?, ?, ?, ?)");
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

std::vector<ForeignKey> SqliteRelationships::Of(const std::string& table) {
    std::vector<ForeignKey> keys;
    if (!HasDescription()) return keys;
    SqliteStatement read(db_, "SELECT Name, ForeignField, ReferencedTable, ReferencedField FROM qv_jet_relationships "
                              "WHERE ForeignTable = ? ORDER BY Name, Ordinal");
    read.Bind(1, Value(table));
    while (read.Step()) {
        if (keys.empty() || !EqualsNoCase(keys.back().name, read.Text(0)))
            keys.push_back(ForeignKey{read.Text(0), table, {}, read.Text(2), {}});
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
    for (const RelationshipTrigger& trigger : kTriggers)
        Run("DROP TRIGGER IF EXISTS " + JetSql::Quote(table + "." + name + trigger.suffix));
    SqliteStatement drop(db_, "DELETE FROM qv_jet_relationships WHERE ForeignTable = ? AND Name = ?");
    drop.Bind(1, Value(table));
    drop.Bind(2, Value(name));
    drop.Step();
    return true;
}

}  // namespace dao
