#include "daowizard/QueryCache.h"

#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "host/basMain.h"
#include "platform/dao/Constants.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/dao/SettingsDatabase.h"
#include "platform/registry/FileStamp.h"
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

// The rows read from the settings file since it last changed, so that choosing queries again in
// a wizard run does not open the file each time. Any change to the file (a write by this program
// or another) shows in its size or times and empties the memo.
struct ReadMemo {
    struct Answer {
        double lastUpdated = 0;
        std::optional<bool> updatable;
    };
    std::string path;
    registry::FileStamp stamp;
    std::map<std::pair<long, std::string>, Answer> answers;

    // The answer kept for the row, while the file is the one it was read from, unchanged.
    const Answer* Find(long databaseId, const std::string& name) {
        if (!Current()) {
            answers.clear();
            return nullptr;
        }
        auto it = answers.find({databaseId, name});
        return it == answers.end() ? nullptr : &it->second;
    }
    void Keep(long databaseId, const std::string& name, Answer answer) {
        if (!Current()) answers.clear();
        path = basMain::DatabasePath;
        stamp = registry::FileStamp::Of(path);
        if (stamp.exists) answers[{databaseId, name}] = std::move(answer);
    }
    void Forget() { answers.clear(); }

private:
    bool Current() const {
        return path == basMain::DatabasePath && stamp.exists && registry::FileStamp::Of(path) == stamp;
    }
};

ReadMemo& Memo() {
    static ReadMemo memo;
    return memo;
}

}  // namespace

void QueryCache::Register() { dao::SettingsDatabase::RegisterOnce({Step, kCreateStatements, nullptr}); }

double QueryCache::RecordsetLastUpdated(long databaseId, const std::string& name, std::optional<bool>& updatable) {
    if (const ReadMemo::Answer* kept = Memo().Find(databaseId, name)) {
        if (kept->updatable) updatable = kept->updatable;
        return kept->lastUpdated;
    }
    vb::ErrorTrap trap(FormName, "RecordsetLastUpdated");
    double lastUpdated = 0;
    std::shared_ptr<dao::Database> settings;
    std::shared_ptr<dao::Recordset> row;
    bool read = trap([&] { settings = SettingsOpen(); });
    read = trap([&] { row = RowOpen(*settings, "LastUpdated, Updatable", databaseId, name); }) && read;
    read = trap([&] {
        if (row->Eof()) return;
        lastUpdated = row->Fields("LastUpdated").GetValue().AsDouble();
        updatable = row->Fields("Updatable").GetValue().AsBoolean();
    }) && read;
    trap.Ignore([&] { if (row) row->Close(); });
    trap.Ignore([&] { if (settings) settings->Close(); });
    if (read) Memo().Keep(databaseId, name, {lastUpdated, updatable});
    return lastUpdated;
}

void QueryCache::RecordsetUpdate(long databaseId, const std::string& name, double lastUpdated, bool updatable) {
    Memo().Forget();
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
