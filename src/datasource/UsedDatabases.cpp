/*
 * Keeps the table of chosen database files and fills one list box from that table or from registry
 * values. The row operations run as callbacks of WithSettingsDatabase, which opens the database
 * before and closes it after them. DatabaseList opens its own instead, because each of its steps
 * runs under an error trap that can ask the user whether to go on. Entries from the table carry
 * their DatabaseID as ItemData; entries from the registry carry 0, the value DatabaseUpdate also
 * returns for a path without a row.
 */
#include "datasource/UsedDatabases.h"

#include "datasource/DataSourceTables.h"
#include "host/basMain.h"
#include "host/basRegistry.h"
#include "platform/dao/Constants.h"
#include "platform/dao/ExactText.h"
#include "platform/dao/JetError.h"
#include "platform/ui/Interaction.h"
#include "platform/ui/ListBox.h"
#include "platform/vb/DateTime.h"
#include "platform/vb/NotNothing.h"
#include "platform/vb/ErrorTrap.h"
#include "platform/vb/Strings.h"

namespace qv {

namespace {

constexpr const char* kAccess97Settings = "Software\\Microsoft\\Office\\8.0\\Access\\Settings";
constexpr const char* kAccess2000Settings = "Software\\Microsoft\\Office\\9.0\\Access\\Settings";

// Runs `work` on the settings database and closes it again, also when `work` fails.
template <class Work>
auto WithSettingsDatabase(Work&& work) {
    auto db = DataSourceTables::OpenSettingsDatabase();
    // Declared after `db`, so it is destroyed first and closes a database that still exists. The
    // catch is needed because an exception leaving a destructor ends the program.
    struct Closer {
        dao::Database& db;
        ~Closer() {
            try {
                db.Close();
            } catch (...) {
            }
        }
    } closer{*db};
    // The result is formed before the closer runs, so `work` should return plain values and no
    // recordset of this database.
    return work(*db);
}

bool ListedEnding(const std::string& path) {
    // The length test must come first: for a shorter path size() - 4 would wrap around and substr
    // would throw.
    return path.size() >= 4 && vb::UCase(path.substr(path.size() - 4)) == ".MDB";
}

// A recent-file value as the registry gives it, cut at its first NUL.
std::string RecentFile(const char* key, int n) {
    std::string value = basRegistry::RegValueRead(key, "MRU" + std::to_string(n));
    return value.substr(0, value.find('\0'));
}

}  // namespace

UsedDatabases::UsedDatabases(ui::ListBox& list, std::function<void()> noDatabases)
    : list_(list), noDatabases_(std::move(noDatabases)) {}

void UsedDatabases::DatabaseDelete(long id) {
    WithSettingsDatabase([&](dao::Database& db) {
        auto rs = db.OpenRecordset("tblDatabase", dao::dbOpenDynaset);
        rs->FindFirst("[DatabaseID] = " + std::to_string(id));
        // After a search without a match the current record is not the wanted row, so NoMatch
        // guards the Delete.
        if (!rs->NoMatch()) rs->Delete();
        rs->Close();
    });
}

void UsedDatabases::DatabaseAdd(const std::string& path) {
    WithSettingsDatabase([&](dao::Database& db) {
        auto rs = db.OpenRecordset("tblDatabase", dao::dbOpenDynaset);
        // AddNew fills a buffer only; the row reaches the table at Update. Count is not set here,
        // which is one reason DatabaseUpdate has to accept a Null count.
        rs->AddNew();
        (*rs)["Pathname"] = dao::Value(path);
        rs->Update();
        rs->Close();
    });
}

bool UsedDatabases::DatabaseExists(const std::string& path) {
    return WithSettingsDatabase([&](dao::Database& db) {
        auto rs = dao::OpenExactText(db, "tblDatabase", "Pathname", path);
        bool found = !rs->Eof();
        rs->Close();
        return found;
    });
}

long UsedDatabases::DatabaseUpdate(std::string& path) {
    return WithSettingsDatabase([&](dao::Database& db) {
        auto rs = dao::OpenExactText(db, "tblDatabase", "Pathname", path);
        long id = 0;
        if (!rs->Eof()) {
            path = (*rs)["Pathname"].GetValue().Text();
            id = static_cast<long>((*rs)["DatabaseID"].GetValue().AsLong());
            // A Null count is taken as 0, so the first recorded choice stores 1, and a stored 4
            // becomes 5.
            dao::Value count = (*rs)["Count"].GetValue();
            rs->Edit();
            (*rs)["Count"] = dao::Value((count.IsNull() ? 0 : count.AsLong()) + 1);
            (*rs)["DateLast"] = dao::Value::Date(vb::Now().Serial());
            rs->Update();
        }
        rs->Close();
        return id;
    });
}

void UsedDatabases::DatabaseList() {
    vb::ErrorTrap trap("ctlDAOConnection", "DatabaseList");
    bool empty = false;
    trap.Handle(dao::err::NoCurrentRecord, [&](const vb::Error&) {
        empty = true;
        return vb::ErrorTrap::Handled::Exit;
    });
    trap.HandleAll([](const vb::Error& error) {
        std::string text = "Error " + std::to_string(error.Number()) + "(" + error.Description() +
                           ").\rContinue ?";
        bool goOn = ui::MsgBox(text, ui::msgbox::YesNo, "DatabaseList") == ui::msgbox::Yes;
        return goOn ? vb::ErrorTrap::Handled::ResumeNext : vb::ErrorTrap::Handled::Exit;
    });
    std::shared_ptr<dao::Database> db;
    std::shared_ptr<dao::Recordset> rs;
    trap([&] { list_.Clear(); });
    trap([&] { db = DataSourceTables::OpenSettingsDatabase(); });
    trap([&] {
        rs = vb::NotNothing(db).OpenRecordset("SELECT * FROM tblDatabase ORDER BY [DateLast] DESC;",
                               dao::dbOpenDynaset);
    });
    // On an empty recordset MoveFirst raises NoCurrentRecord, and that is how the empty table is
    // noticed: the handler above sets `empty` and asks no question.
    trap([&] { vb::NotNothing(rs).MoveFirst(); });
    while (rs && !trap.Cancelled() && !rs->Eof()) {
        trap([&] {
            std::string path = (*rs)["Pathname"].GetValue().Text();
            long id = static_cast<long>((*rs)["DatabaseID"].GetValue().AsLong());
            if (ListedEnding(path) && basMain::FileExists(path)) {
                list_.AddItem(path);
                list_.SetItemData(list_.NewIndex(), id);
            }
        });
        // Ends the loop when the move fails, since going round again would meet the same row.
        if (!trap([&] { rs->MoveNext(); })) break;
    }
    try {
        if (db) db->Close();
    } catch (...) {
    }
    // Called only after the database is closed, so the callback may open the settings database
    // itself.
    if (empty && noDatabases_) noDatabases_();
}

void UsedDatabases::AccessMRUList(bool access2000) {
    list_.Clear();
    const char* key = access2000 ? kAccess2000Settings : kAccess97Settings;
    int last = access2000 ? 10 : 4;
    for (int n = 1; n <= last; ++n) {
        std::string path = RecentFile(key, n);
        // A missing number is skipped and does not end the search: with MRU2 empty, MRU3 is still
        // read.
        if (path.empty()) continue;
        if (access2000 && !basMain::FileExists(path)) continue;
        list_.AddItem(path);
        list_.SetItemData(list_.NewIndex(), 0);
    }
}

}  // namespace qv
