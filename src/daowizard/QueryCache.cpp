#include "daowizard/QueryCache.h"

#include <memory>
#include <vector>

#include "host/basMain.h"
#include "platform/dao/Constants.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/dao/SettingsDatabase.h"
#include "platform/vb/ErrorTrap.h"

namespace qv {

namespace {

constexpr const char* FormName = "frmCodeWizardDAO";

const std::vector<std::string> kCreateStatements = {
    "CREATE TABLE tblRecordset (RecordsetID AUTOINCREMENT, DatabaseID LONG, RecordsetName TEXT(255), "
    "LastUpdated DATETIME, ReturnsRecords BIT, Updatable BIT)",
    "CREATE UNIQUE INDEX DatabaseRecordset ON tblRecordset (DatabaseID, RecordsetName)",
};

std::shared_ptr<dao::Database> SettingsOpen() {
    QueryCache::Register();
    return dao::SettingsDatabase::Open(basMain::DatabasePath);
}

// A dynaset over the row of the query, the name bound as a parameter.
std::shared_ptr<dao::Recordset> RowOpen(dao::Database& settings, const std::string& columns, long databaseId,
                                        const std::string& name) {
    auto query = settings.CreateQueryDef(
        "", "PARAMETERS pDatabaseID Long, pName Text; SELECT " + columns +
                " FROM tblRecordset WHERE DatabaseID = pDatabaseID AND RecordsetName = pName;");
    query->Parameters().Item("pDatabaseID") = dao::Value(static_cast<long long>(databaseId));
    query->Parameters().Item("pName") = dao::Value(name);
    return query->OpenRecordset(dao::dbOpenDynaset);
}

}  // namespace

void QueryCache::Register() { dao::SettingsDatabase::RegisterOnce({Step, kCreateStatements, nullptr}); }

double QueryCache::RecordsetLastUpdated(long databaseId, const std::string& name, std::optional<bool>& updatable) {
    vb::ErrorTrap trap(FormName, "RecordsetLastUpdated");
    double lastUpdated = 0;
    std::shared_ptr<dao::Database> settings;
    std::shared_ptr<dao::Recordset> row;
    trap([&] { settings = SettingsOpen(); });
    trap([&] { row = RowOpen(*settings, "LastUpdated, Updatable", databaseId, name); });
    trap([&] {
        if (row->Eof()) return;
        lastUpdated = row->Fields("LastUpdated").GetValue().AsDouble();
        updatable = row->Fields("Updatable").GetValue().AsBoolean();
    });
    trap.Ignore([&] { if (row) row->Close(); });
    trap.Ignore([&] { if (settings) settings->Close(); });
    return lastUpdated;
}

void QueryCache::RecordsetUpdate(long databaseId, const std::string& name, double lastUpdated, bool updatable) {
    vb::ErrorTrap trap(FormName, "RecordsetUpdate");
    std::shared_ptr<dao::Database> settings;
    std::shared_ptr<dao::Recordset> row;
    trap([&] { settings = SettingsOpen(); });
    trap([&] { row = RowOpen(*settings, "*", databaseId, name); });
    trap([&] {
        if (!row->Eof()) {
            row->Edit();
            row->Fields("LastUpdated") = dao::Value::Date(lastUpdated);
            row->Fields("Updatable") = dao::Value(updatable);
        } else {
            row->AddNew();
            row->Fields("DatabaseID") = dao::Value(static_cast<long long>(databaseId));
            row->Fields("RecordsetName") = dao::Value(name);
            row->Fields("LastUpdated") = dao::Value::Date(lastUpdated);
            row->Fields("ReturnsRecords") = dao::Value(true);
            row->Fields("Updatable") = dao::Value(updatable);
        }
        row->Update();
    });
    trap.Ignore([&] { if (row) row->Close(); });
    trap.Ignore([&] { if (settings) settings->Close(); });
}

}  // namespace qv
