#include "daowizard/QueryCache.h"

#include <strings.h>

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "host/basMain.h"
#include "platform/dao/Constants.h"
#include "platform/dao/Database.h"
#include "platform/dao/JetLexer.h"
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

// A query's LastUpdated and Updatable as its row holds them; the zero date and no Updatable when
// it has none.
struct Answer {
    double lastUpdated = 0;
    std::optional<bool> updatable;
};
using NamedAnswers = std::vector<std::pair<std::string, Answer>>;

// Every row of a database in one reading.
NamedAnswers RowsOfDatabase(dao::Database& settings, long databaseId) {
    auto query = settings.CreateQueryDef("", "PARAMETERS pDatabaseID Long; SELECT RecordsetName, LastUpdated, Updatable "
                                             "FROM tblRecordset WHERE DatabaseID = pDatabaseID;");
    query->Parameters().Item("pDatabaseID") = dao::Value(static_cast<long long>(databaseId));
    auto rows = query->OpenRecordset(dao::dbOpenSnapshot);
    NamedAnswers read;
    for (; !rows->Eof(); rows->MoveNext())
        read.push_back({rows->Fields("RecordsetName").GetValue().Text(),
                        {rows->Fields("LastUpdated").GetValue().AsDouble(), rows->Fields("Updatable").GetValue().AsBoolean()}});
    rows->Close();
    return read;
}

// The rows read from the settings file, so that choosing queries in a wizard run does not open
// the file each time: the first question about a database reads every row it has, and a row this
// program writes is kept as written. Any other change to the file (by another program) shows in
// its size, times or count of commits, and empties the memo.
struct ReadMemo {
    // Query names compare as the table's text column compares them: letter case aside.
    struct KeyLess {
        bool operator()(const std::pair<long, std::string>& a, const std::pair<long, std::string>& b) const {
            if (a.first != b.first) return a.first < b.first;
            return strcasecmp(a.second.c_str(), b.second.c_str()) < 0;
        }
    };
    std::string path;
    registry::FileStamp stamp;
    std::optional<std::uint32_t> commits;
    std::set<long> databases;  // those whose every row is held
    std::map<std::pair<long, std::string>, Answer, KeyLess> answers;

    // The answer for the row (the zero date when the database has none of that name), while the
    // file is the one the rows were read from, unchanged; nullopt when the file must be read.
    std::optional<Answer> Find(long databaseId, const std::string& name) {
        if (!Current()) {
            Forget();
            return std::nullopt;
        }
        auto it = answers.find({databaseId, name});
        if (it != answers.end()) return it->second;
        if (databases.contains(databaseId)) return Answer{};
        return std::nullopt;
    }
    // Every row of the database, as the file has them now.
    void KeepAll(long databaseId, const NamedAnswers& rows) {
        if (!Current()) Forget();
        path = basMain::DatabasePath;
        Stamp();
        if (!stamp.exists) return;
        databases.insert(databaseId);
        for (const auto& [name, answer] : rows) answers[{databaseId, name}] = answer;
    }
    // The row this program has just written, when the memo held the file as it was before.
    void Written(long databaseId, const std::string& name, Answer answer) {
        Stamp();
        if (stamp.exists) answers[{databaseId, name}] = std::move(answer);
        else Forget();
    }
    void Forget() {
        answers.clear();
        databases.clear();
    }
    bool Current() const {
        return path == basMain::DatabasePath && stamp.exists && registry::FileStamp::Of(path) == stamp &&
               dao::SettingsDatabase::CommitCount(path) == commits;
    }

private:
    void Stamp() {
        stamp = registry::FileStamp::Of(path);
        commits = dao::SettingsDatabase::CommitCount(path);
    }
};

ReadMemo& Memo() {
    static ReadMemo memo;
    return memo;
}

}  // namespace

void QueryCache::Register() { dao::SettingsDatabase::RegisterOnce({Step, kCreateStatements, nullptr}); }

double QueryCache::RecordsetLastUpdated(long databaseId, const std::string& name, std::optional<bool>& updatable) {
    auto answer = [&](const Answer& kept) {
        if (kept.updatable) updatable = kept.updatable;
        return kept.lastUpdated;
    };
    if (auto kept = Memo().Find(databaseId, name)) return answer(*kept);
    vb::ErrorTrap trap(FormName, "RecordsetLastUpdated");
    std::shared_ptr<dao::Database> settings;
    NamedAnswers rows;
    bool read = trap([&] { settings = SettingsOpen(); });
    read = trap([&] { rows = RowsOfDatabase(*settings, databaseId); }) && read;
    trap.Ignore([&] { if (settings) settings->Close(); });
    if (!read) return 0;
    Memo().KeepAll(databaseId, rows);
    for (const auto& [stored, kept] : rows)
        if (dao::EqualsNoCase(stored, name)) return answer(kept);
    return 0;
}

void QueryCache::RecordsetUpdate(long databaseId, const std::string& name, double lastUpdated, bool updatable) {
    const bool memoCurrent = Memo().Current();
    bool updated = false, written = false;
    vb::ErrorTrap trap(FormName, "RecordsetUpdate");
    std::shared_ptr<dao::Database> settings;
    std::shared_ptr<dao::Recordset> row;
    trap([&] { settings = SettingsOpen(); });
    // One transaction: the new row's number and the row itself are written to the file at once.
    bool begun = false;
    trap([&] {
        if (!settings) return;
        settings->BeginTrans();
        begun = true;
    });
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
        updated = true;
    });
    trap.Ignore([&] { if (row) row->Close(); });
    trap([&] {
        if (!begun) return;
        settings->CommitTrans();
        written = updated;
    });
    trap.Ignore([&] { if (settings) settings->Close(); });
    if (written) dao::SettingsDatabase::RowsWritten(basMain::DatabasePath);
    if (written && memoCurrent) Memo().Written(databaseId, name, {lastUpdated, updatable});
    else Memo().Forget();
}

}  // namespace qv
