#include "platform/dao/SettingsDatabase.h"

#include <sys/stat.h>

#include "platform/dao/DBEngine.h"
#include "platform/dao/JetDate.h"
#include "platform/dao/JetError.h"
#include "platform/vb/Clock.h"
#include "platform/vb/CodePage.h"
#include "platform/vb/Error.h"

namespace dao {

namespace {

std::vector<SchemaStep>& Registry() {
    static std::vector<SchemaStep> steps;
    return steps;
}

bool FileExists(const std::string& path) {
    struct stat st {};
    return stat(vb::AnsiToUtf8(path).c_str(), &st) == 0;
}

// The names of the steps the file has had; the table that keeps them is made when missing.
std::vector<std::string> StepsDone(Database& db) {
    std::vector<std::string> done;
    try {
        auto rs = db.OpenRecordset("SELECT Name FROM qv_jet_schema_steps", dbOpenSnapshot);
        for (; !rs->Eof(); rs->MoveNext()) done.push_back(rs->Fields(0L).GetValue().Text());
    } catch (const vb::Error& e) {
        if (e.Number() != err::TableNotFound) throw;
        db.Execute("CREATE TABLE qv_jet_schema_steps (Name TEXT(255) PRIMARY KEY, "
                   "Applied DATETIME)");
    }
    return done;
}

void RunStep(Database& db, const SchemaStep& step) {
    db.BeginTrans();
    try {
        for (const auto& sql : step.statements) db.Execute(sql);
        if (step.apply) step.apply(db);
        auto rs = db.OpenRecordset("SELECT * FROM qv_jet_schema_steps", dbOpenDynaset);
        rs->AddNew();
        rs->Fields("Name") = Value(step.name);
        rs->Fields("Applied") = Value::Date(JetDate::FromTimePoint(vb::CurrentClock().Now()));
        rs->Update();
        rs->Close();
        db.CommitTrans();
    } catch (...) {
        db.Rollback();
        throw;
    }
}

}  // namespace

void SettingsDatabase::Register(SchemaStep step) {
    for (const auto& existing : Registry())
        if (EqualsNoCase(existing.name, step.name)) vb::Raise(vb::err::KeyAlreadyAssociated);
    Registry().push_back(std::move(step));
}

void SettingsDatabase::RegisterOnce(SchemaStep step) {
    for (const auto& existing : Registry())
        if (EqualsNoCase(existing.name, step.name)) return;
    Registry().push_back(std::move(step));
}

const std::vector<SchemaStep>& SettingsDatabase::Steps() { return Registry(); }

void SettingsDatabase::ClearSteps() { Registry().clear(); }

void SettingsDatabase::Ensure(const std::string& path) { Open(path)->Close(); }

// The file is opened once: the steps it has not had run on the connection that is returned.
std::shared_ptr<Database> SettingsDatabase::Open(const std::string& path) {
    Workspace& ws = DBEngine().Workspaces(0);
    auto db = FileExists(path) ? ws.OpenDatabase(path) : ws.CreateDatabase(path);
    std::vector<std::string> done = StepsDone(*db);
    for (const auto& step : Registry()) {
        bool had = false;
        for (const auto& name : done) had = had || EqualsNoCase(name, step.name);
        if (!had) RunStep(*db, step);
    }
    return db;
}

std::string& SettingsDatabase::AddinPath() {
    static std::string path;
    return path;
}

long SettingsDatabase::Version(const std::string& path) {
    auto db = DBEngine().Workspaces(0).OpenDatabase(path, false, true);
    try {
        auto rs = db->OpenRecordset("SELECT Count(*) AS Steps FROM qv_jet_schema_steps",
                                    dbOpenSnapshot);
        long version = static_cast<long>(rs->Fields(0L).GetValue().AsLong());
        db->Close();
        return version;
    } catch (const vb::Error& e) {
        if (e.Number() != err::TableNotFound) throw;
        return 0;
    }
}

}  // namespace dao
