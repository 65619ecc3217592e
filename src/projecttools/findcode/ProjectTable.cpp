#include "projecttools/findcode/ProjectTable.h"

#include "host/basMain.h"
#include "platform/dao/Constants.h"
#include "platform/dao/Recordset.h"
#include "platform/dao/SettingsDatabase.h"
#include "platform/vb/DateTime.h"
#include "platform/vbide/RecentFiles.h"

namespace qv::ProjectTable {

namespace {

// The engine compares text without regard to case, which is right for a Windows path only; the
// index "PrimaryKey" therefore does not enforce uniqueness, the rows are matched here instead.
const std::vector<std::string> kCreateStatements = {
    "CREATE TABLE tblProject (ProjectID AUTOINCREMENT, Pathname TEXT(255), [Count] LONG, DateLast DATETIME)",
    "CREATE INDEX PrimaryKey ON tblProject (Pathname)",
};

// Runs `found` on the row of `path` in a dynaset over the table; false when there is none.
template <class Found>
bool WithRow(const std::string& path, Found&& found) {
    auto db = OpenSettingsDatabase();
    auto rs = db->OpenRecordset("tblProject", dao::dbOpenDynaset);
    bool any = false;
    for (; !rs->Eof() && !any; rs->MoveNext()) {
        if (!vbide::RecentFiles::SamePath(rs->Fields("Pathname").GetValue().Text(), path)) continue;
        found(*rs);
        any = true;
    }
    rs->Close();
    db->Close();
    return any;
}

}  // namespace

void Register() { dao::SettingsDatabase::RegisterOnce({StepName, kCreateStatements, nullptr}); }

std::shared_ptr<dao::Database> OpenSettingsDatabase() {
    Register();
    return dao::SettingsDatabase::Open(basMain::DatabasePath);
}

std::vector<std::string> Newest() {
    std::vector<std::string> paths;
    auto db = OpenSettingsDatabase();
    auto rs = db->OpenRecordset("SELECT Pathname FROM tblProject ORDER BY DateLast DESC", dao::dbOpenSnapshot);
    for (; !rs->Eof(); rs->MoveNext()) paths.push_back(rs->Fields("Pathname").GetValue().Text());
    rs->Close();
    db->Close();
    return paths;
}

bool ProjectExists(const std::string& path) {
    return WithRow(path, [](dao::Recordset&) {});
}

void ProjectAdd(const std::string& path) {
    auto db = OpenSettingsDatabase();
    auto rs = db->OpenRecordset("tblProject", dao::dbOpenDynaset);
    rs->AddNew();
    rs->Fields("Pathname") = dao::Value(path);
    rs->Update();
    rs->Close();
    db->Close();
}

void ProjectUsed(const std::string& path) {
    WithRow(path, [](dao::Recordset& rs) {
        rs.Edit();
        const dao::Value count = rs.Fields("Count").GetValue();
        rs.Fields("Count") = dao::Value(static_cast<long long>(count.IsNull() ? 1 : count.AsLong() + 1));
        rs.Fields("DateLast") = dao::Value::Date(vb::Now().Serial());
        rs.Update();
    });
}

void ProjectRemove(const std::string& path) {
    WithRow(path, [](dao::Recordset& rs) { rs.Delete(); });
}

}  // namespace qv::ProjectTable
