// Loading a convention from the settings database into a new engine, and the system-object
// marks that every convention shares.
#include <algorithm>
#include <optional>
#include <vector>

#include "host/NamingMessages.h"
#include "naming/NamingTables.h"
#include "naming/basNaming.h"
#include "platform/dao/Constants.h"
#include "platform/dao/ExactText.h"
#include "platform/vb/ErrorTrap.h"

namespace qv::basNaming {

namespace {

// Reports a duplicate and returns normally, so the load goes on with the next row. `what` is
// worded to fit after "a second": the text for an exclusion reads "a second fixed name for 'X' was
// skipped".
void SkippedRow(const std::string& what, const std::string& key) {
    NamingAddItem("Naming convention: a second " + what + " '" + key + "' was skipped");
}

// The key is the ObjectType alone, because each group has its own collection: the same type may
// have one rule under Variables and another under Objects.
void RuleAddOnce(vb::Collection<clsNamingObject>& group, const NamingConventionRows::Rule& row) {
    if (group.Exists(row.ObjectType)) return SkippedRow(row.ObjectGroup + " rule", row.ObjectType);
    group.Add(clsNamingObject{row.ObjectType, row.Prefix, row.Suffix}, row.ObjectType);
}

void EntryAddOnce(vb::Dictionary<std::string, std::string>& entries, const std::string& key,
                  const std::string& value, const std::string& what) {
    if (entries.Exists(key)) return SkippedRow(what, key);
    entries.Add(key, value);
}

// The group name is compared exactly, letter case included. A row of another group is passed over
// without a message, unlike a duplicate.
void NamingObjectsLoad(clsNaming& naming, const NamingConventionRows& rows) {
    for (const NamingConventionRows::Rule& row : rows.rules) {
        if (row.ObjectGroup == "Variables") RuleAddOnce(naming.Variables, row);
        else if (row.ObjectGroup == "Objects") RuleAddOnce(naming.Objects, row);
    }
}

// Library and field type together form the key, so the same type may be mapped once per library:
// library DAO and field type dbLong give "DAO.dbLong".
void NamingFieldMapLoad(clsNaming& naming, const NamingConventionRows& rows) {
    // Starts from an empty map, so that entries the engine already held cannot count as the first
    // row and push out the convention's own.
    naming.FieldMap.RemoveAll();
    for (const NamingConventionRows::Field& row : rows.fields)
        EntryAddOnce(naming.FieldMap, row.Library + "." + row.FieldType, row.VariableType,
                     "field type");
}

void NamingExclusionsLoad(clsNaming& naming, const NamingConventionRows& rows) {
    naming.Exclusions.RemoveAll();
    for (const NamingConventionRows::Exclusion& row : rows.exclusions)
        EntryAddOnce(naming.Exclusions, row.ObjectType, row.NameAs, "fixed name for");
}

// Splits at ";" and keeps the pieces as they stand, spaces included. "tbl;;qry" (8 characters)
// gives "tbl" from 0 to 3, nothing at 4, and "qry" from 5 to 8; start then becomes 9 and the loop
// ends.
void PrefixRemoveLoad(clsNaming& naming, const std::string& prefixes) {
    std::size_t start = 0;
    while (start <= prefixes.size()) {
        // Without a further ";" find returns npos; the minimum turns that into the text's length.
        // Unbounded, end + 1 would wrap round to 0 and the loop would start over.
        std::size_t end = std::min(prefixes.find(';', start), prefixes.size());
        if (end > start) naming.PrefixRemove.push_back(prefixes.substr(start, end - start));
        start = end + 1;
    }
}

// Name and value are the same text, since the dictionary serves only as a set to look names up in.
void SystemNamesLoad(clsNaming& naming, const NamingConventionRows& rows) {
    for (const std::string& name : rows.systemNames)
        EntryAddOnce(naming.SystemNames, name, name, "system object");
}

std::string TextOf(const dao::Recordset& rs, const char* field) {
    return rs.Fields(field).GetValue().Text();
}

// A Null counts as False and is tested before the value is read as a Boolean.
bool YesNoOf(const dao::Recordset& rs, const char* field) {
    dao::Value value = rs.Fields(field).GetValue();
    return !value.IsNull() && value.AsBoolean();
}

// The rows of the query `sql` whose columns are all texts, one vector of texts a row.
std::vector<std::vector<std::string>> TextRows(dao::Database& db, const std::string& sql) {
    std::vector<std::vector<std::string>> rows;
    auto rs = db.OpenRecordset(sql, dao::dbOpenDynaset);
    for (; !rs->Eof(); rs->MoveNext()) {
        std::vector<std::string>& row = rows.emplace_back();
        // The texts follow the column order of the SELECT, so the r[0], r[1] indexes in
        // NamingRowsRead must change together with its column lists.
        for (long i = 0; i < static_cast<long>(rs->Fields().Count()); ++i)
            row.push_back(rs->Fields(i).GetValue().Text());
    }
    rs->Close();
    return rows;
}

// The number is written as bare digits: id 3 and tblNamingExclusion end in "FROM
// [tblNamingExclusion] WHERE (([NamingConventionID] = 3));".
std::string ChildQuery(const char* columns, const char* table, long id) {
    return std::string("SELECT ") + columns + " FROM [" + table +
           "] WHERE (([NamingConventionID] = " + std::to_string(id) + "));";
}

void ConventionRowRead(dao::Database& db, long id, NamingConventionRows& rows) {
    auto rs = db.OpenRecordset("tblNamingConvention", dao::dbOpenDynaset);
    rs->FindFirst("[NamingConventionID] = " + std::to_string(id));
    // Without a match the row's values stay as the caller passed them in, and `found` is not set.
    if (!rs->NoMatch()) {
        rows.found = true;
        rows.PrefixGlobal = TextOf(*rs, "PrefixGlobal");
        rows.PrefixModule = TextOf(*rs, "PrefixModule");
        rows.PrefixLocal = TextOf(*rs, "PrefixLocal");
        rows.ReplaceSpace = TextOf(*rs, "ReplaceSpace");
        rows.EarlyBinding = YesNoOf(*rs, "EarlyBinding");
        rows.CapitaliseNames = YesNoOf(*rs, "CapitaliseNames");
        rows.PrefixRemove = TextOf(*rs, "PrefixRemove");
        rows.ObjectVerb = YesNoOf(*rs, "ObjectVerb");
    }
    rs->Close();
}

// Collects everything as plain rows and closes the database before an engine is built from them.
NamingConventionRows NamingRowsRead(long id) {
    NamingConventionRows rows;
    auto db = NamingTables::OpenSettingsDatabase();
    ConventionRowRead(*db, id, rows);
    for (auto& r : TextRows(*db, ChildQuery("[ObjectType],[Prefix],[Suffix],[ObjectGroup]",
                                            "tblNamingObject", id)))
        rows.rules.push_back({r[0], r[1], r[2], r[3]});
    for (auto& r : TextRows(*db, ChildQuery("[FieldType],[VariableType],[Library]",
                                            "tblNamingField", id)))
        rows.fields.push_back({r[0], r[1], r[2]});
    for (auto& r : TextRows(*db, ChildQuery("[ObjectType],[NameAs]", "tblNamingExclusion", id)))
        rows.exclusions.push_back({r[0], r[1]});
    // No convention number here: the system marks belong to all conventions, so they are read even
    // when `id` matches none.
    for (auto& r : TextRows(*db, "SELECT [ObjectName] FROM [tblNamingSystem];"))
        rows.systemNames.push_back(r[0]);
    db->Close();
    return rows;
}

// The number in the first row of `sql`; 0 when there is no row or the value is Null.
std::optional<long> FirstNumber(dao::Database& db, const std::string& sql) {
    auto rs = db.OpenRecordset(sql, dao::dbOpenDynaset);
    // Stays empty when the query has no row, which is how NamingLoadDefault knows to try its
    // second query; a Null in an existing row gives 0 instead.
    std::optional<long> number;
    if (!rs->Eof()) {
        dao::Value value = rs->Fields(0L).GetValue();
        number = value.IsNull() ? 0 : static_cast<long>(value.AsLong());
    }
    rs->Close();
    return number;
}

}  // namespace

// Reading and building finish before NamingUse runs. NamingUse destroys the previous engine, so a
// reference taken from CurrentNaming before a load must not be used after it.
void NamingLoad(long id) { NamingUse(NamingBuild(NamingRowsRead(id))); }

void NamingLoadDefault() {
    // An engine already in use is kept, whichever convention it was built from.
    if (HasCurrentNaming()) return;
    auto db = NamingTables::OpenSettingsDatabase();
    std::optional<long> id = FirstNumber(
        *db, "SELECT [NamingConventionID] FROM [tblNamingConvention] WHERE (([Default] = True));");
    // Runs only when no row is marked; the ordering makes the lowest number the first convention.
    if (!id)
        id = FirstNumber(*db, "SELECT [NamingConventionID] FROM [tblNamingConvention] "
                              "ORDER BY [NamingConventionID];");
    // Closed before NamingLoad, which opens the settings database itself.
    db->Close();
    // Number 0 stands for an empty convention table; the load then still gives an engine, with the
    // system names but no rules.
    NamingLoad(id.value_or(0));
}

// Writes the table first and the engine in use second, each step in its own trap, so a failed
// write does not leave a mark that exists in memory only.
void NamingSystemAdd(const std::string& control, const std::string& name) {
    vb::ErrorTrap trap(control, "NamingSystemAdd");
    bool stored = trap([&] {
        auto db = NamingTables::OpenSettingsDatabase();
        auto rs = dao::OpenExactText(*db, "tblNamingSystem", "ObjectName", name);
        bool marked = !rs->Eof();
        rs->Close();
        if (!marked) {
            auto table = db->OpenRecordset("tblNamingSystem", dao::dbOpenDynaset);
            table->AddNew();
            (*table)["ObjectName"] = dao::Value(name);
            table->Update();
            table->Close();
        }
        db->Close();
    });
    if (stored)
        trap([&] {
            // CurrentNaming raises error 91 when no engine is in use; the second trap reports
            // that, and the row stored above stays. The entry is checked separately from the row,
            // because a name can be in the table and still be absent from this engine.
            auto& names = CurrentNaming().SystemNames;
            if (!names.Exists(name)) names.Add(name, name);
        });
}

void NamingSystemDelete(const std::string& control, const std::string& name) {
    vb::ErrorTrap trap(control, "NamingSystemDelete");
    bool removed = trap([&] {
        auto db = NamingTables::OpenSettingsDatabase();
        // Every row of the name: older settings files can hold one twice, and a row left behind
        // would bring the mark back at the next start.
        auto rs = dao::OpenExactText(*db, "tblNamingSystem", "ObjectName", name);
        // In DAO a deleted row stays current until the recordset moves, so the step to the next
        // match is needed after each Delete.
        for (; !rs->Eof(); dao::NextExactText(*rs, "ObjectName", name)) rs->Delete();
        rs->Close();
        db->Close();
    });
    // The entry goes only after the rows are gone; when the deletion fails, the engine keeps the
    // mark just as the table may.
    if (removed)
        trap([&] {
            auto& names = CurrentNaming().SystemNames;
            if (names.Exists(name)) names.Remove(name);
        });
}

// Works on `rows` alone, without the database or the engine in use, so it can be given rows from
// elsewhere. It does not look at `found`: rows for an unknown number simply yield an engine with
// little in it.
std::unique_ptr<clsNaming> NamingBuild(const NamingConventionRows& rows) {
    auto naming = std::make_unique<clsNaming>();
    naming->PrefixGlobal = rows.PrefixGlobal;
    naming->PrefixModule = rows.PrefixModule;
    naming->PrefixLocal = rows.PrefixLocal;
    naming->ReplaceSpace = rows.ReplaceSpace;
    naming->EarlyBinding = rows.EarlyBinding;
    naming->CapitaliseNames = rows.CapitaliseNames;
    naming->ObjectVerb = rows.ObjectVerb;
    NamingObjectsLoad(*naming, rows);
    NamingFieldMapLoad(*naming, rows);
    NamingExclusionsLoad(*naming, rows);
    PrefixRemoveLoad(*naming, rows.PrefixRemove);
    SystemNamesLoad(*naming, rows);
    return naming;
}

}  // namespace qv::basNaming
