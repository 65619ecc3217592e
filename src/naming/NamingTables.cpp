/*
 * Describes the naming tables as one schema step and opens the settings database with that step
 * registered. The step pairs the CREATE TABLE statements with a function that fills the tables
 * from NamingDefaults: the two templates, then the first convention, then a copy of the templates
 * under that convention's number. Registration has to come before opening, so the opening function
 * does both.
 */
#include "naming/NamingTables.h"

#include <string>

#include "naming/NamingDefaults.h"
#include "platform/dao/SettingsDatabase.h"

namespace qv::NamingTables {

namespace {

// No table declares a key or a unique index, so the database accepts duplicate rows and the
// loading code has to skip them. [Default] stands in brackets because DEFAULT is a reserved word
// in Jet SQL.
const std::vector<std::string> kCreateStatements = {
    "CREATE TABLE tblNamingConvention (NamingConventionID AUTOINCREMENT, Title TEXT(255), "
    "Description MEMO, [Default] YESNO NOT NULL DEFAULT False, PrefixGlobal TEXT(10), "
    "PrefixModule TEXT(10), PrefixLocal TEXT(10), EarlyBinding YESNO NOT NULL DEFAULT False, "
    "ReplaceSpace TEXT(255), CapitaliseNames YESNO NOT NULL DEFAULT False, PrefixRemove MEMO, "
    "ObjectVerb YESNO NOT NULL DEFAULT False)",
    "CREATE TABLE tblNamingObject (NamingConventionID LONG, ObjectType TEXT(255), "
    "Prefix TEXT(50), Suffix TEXT(50), ObjectGroup TEXT(50))",
    "CREATE TABLE tblNamingField (NamingConventionID LONG, FieldType TEXT(50), "
    "VariableType TEXT(50), Library TEXT(50))",
    "CREATE TABLE tblNamingExclusion (NamingConventionID LONG, ObjectType TEXT(255), "
    "NameAs TEXT(255))",
    "CREATE TABLE tblNamingDefault (ObjectType TEXT(255), Prefix TEXT(50), Suffix TEXT(50), "
    "ObjectGroup TEXT(50))",
    "CREATE TABLE tblNamingFieldDefault (FieldType TEXT(50), VariableType TEXT(50), "
    "Library TEXT(50))",
    "CREATE TABLE tblNamingSystem (ObjectName TEXT(255))",
};

void TemplateRulesAdd(dao::Database& db) {
    auto rs = db.OpenRecordset("tblNamingDefault", dao::dbOpenDynaset);
    for (const NamingDefaults::RuleRow& row : NamingDefaults::Rules()) {
        rs->AddNew();
        (*rs)["ObjectType"] = dao::Value(row.ObjectType);
        (*rs)["Prefix"] = dao::Value(row.Prefix);
        (*rs)["Suffix"] = dao::Value(row.Suffix);
        (*rs)["ObjectGroup"] = dao::Value(row.ObjectGroup);
        // In DAO a new row is stored only by Update; closing or moving before it would drop the
        // row.
        rs->Update();
    }
    rs->Close();
}

void TemplateFieldMapAdd(dao::Database& db) {
    auto rs = db.OpenRecordset("tblNamingFieldDefault", dao::dbOpenDynaset);
    for (const NamingDefaults::FieldRow& row : NamingDefaults::FieldMap()) {
        rs->AddNew();
        (*rs)["FieldType"] = dao::Value(row.FieldType);
        (*rs)["VariableType"] = dao::Value(row.VariableType);
        (*rs)["Library"] = dao::Value(row.Library);
        rs->Update();
    }
    rs->Close();
}

// Adds the first convention's row, marked as the default, and returns its number.
long FirstConventionAdd(dao::Database& db) {
    const NamingDefaults::ConventionRow& c = NamingDefaults::FirstConvention();
    auto rs = db.OpenRecordset("tblNamingConvention", dao::dbOpenDynaset);
    rs->AddNew();
    (*rs)["Title"] = dao::Value(c.Title);
    (*rs)["Description"] = dao::Value(c.Description);
    (*rs)["Default"] = dao::Value(true);
    (*rs)["PrefixGlobal"] = dao::Value(c.PrefixGlobal);
    (*rs)["PrefixModule"] = dao::Value(c.PrefixModule);
    (*rs)["PrefixLocal"] = dao::Value(c.PrefixLocal);
    (*rs)["EarlyBinding"] = dao::Value(c.EarlyBinding);
    (*rs)["ReplaceSpace"] = dao::Value(c.ReplaceSpace);
    (*rs)["CapitaliseNames"] = dao::Value(c.CapitaliseNames);
    (*rs)["PrefixRemove"] = dao::Value(c.PrefixRemove);
    (*rs)["ObjectVerb"] = dao::Value(c.ObjectVerb);
    rs->Update();
    // After Update, DAO does not make the added row current. Going to the LastModified bookmark
    // does, so that the AutoNumber read next is the one this row received.
    rs->SetBookmark(rs->LastModified());
    long id = static_cast<long>(rs->Fields("NamingConventionID").GetValue().AsLong());
    rs->Close();
    return id;
}

// Gives convention `id` the template's rules and field map, as adding a convention does.
void TemplateCopy(dao::Database& db, long id) {
    // The number becomes a constant column of the SELECT: with id 1 the statement reads "SELECT 1,
    // ObjectType, ...", and every template row is copied with 1 as its NamingConventionID.
    const std::string number = std::to_string(id);
    db.Execute("INSERT INTO tblNamingObject (NamingConventionID, ObjectType, Prefix, Suffix, "
               "ObjectGroup) SELECT " + number +
               ", ObjectType, Prefix, Suffix, ObjectGroup FROM tblNamingDefault");
    db.Execute("INSERT INTO tblNamingField (NamingConventionID, FieldType, VariableType, "
               "Library) SELECT " + number +
               ", FieldType, VariableType, Library FROM tblNamingFieldDefault");
}

// The order matters: TemplateCopy reads the two template tables, so both must be filled before it,
// and it needs the number that FirstConventionAdd returns.
void DefaultRowsAdd(dao::Database& db) {
    TemplateRulesAdd(db);
    TemplateFieldMapAdd(db);
    TemplateCopy(db, FirstConventionAdd(db));
}

}  // namespace

void Register() {
    // The step's name identifies it, so every opening can call Register without adding the step
    // twice.
    for (const dao::SchemaStep& step : dao::SettingsDatabase::Steps())
        if (step.name == StepName) return;
    dao::SettingsDatabase::Register({StepName, kCreateStatements, DefaultRowsAdd});
}

std::shared_ptr<dao::Database> OpenSettingsDatabase() {
    Register();
    return dao::SettingsDatabase::Open(dao::SettingsDatabase::AddinPath());
}

}  // namespace qv::NamingTables
