#include "daowizard/UserDatabase.h"

#include <optional>

#include "platform/dao/DBEngine.h"
#include "platform/dao/JetFileVersion.h"
#include "platform/vb/CodePage.h"

namespace qv {

namespace {

std::shared_ptr<dao::Database> Opened(const std::string& path, const std::string& password) {
    return dao::DBEngine().Workspaces(0).OpenDatabase(path, false, false, ";pwd=" + password);
}

// The file's version (JetFileVersion): its device, inode, size and times of modification and of
// status change; "" when it cannot be looked at (the database is then opened anew, which reports
// what is wrong).
std::string FileVersion(const std::string& path) {
    const std::optional<dao::JetFileVersion> version = dao::JetFileVersion::Of(vb::AnsiToUtf8(path));
    return version ? version->Key() : std::string();
}

}  // namespace

std::shared_ptr<dao::Database> UserDatabase::Open(const std::string& path, const std::string& password) {
    const std::string version = FileVersion(path);
    if (database_ && !database_->Closed() && !version.empty() && path == path_ && password == password_ &&
        version == version_)
        return database_;
    database_.reset();
    auto database = Opened(path, password);
    path_ = path;
    password_ = password;
    version_ = version;
    database_ = database;
    return database;
}

void UserDatabase::Close() { database_.reset(); }

std::shared_ptr<dao::Database> UserDatabase::For(const DaoBlockChoices& choices) {
    if (choices.userDatabase) return choices.userDatabase->Open(choices.databasePath, choices.databasePassword);
    return Opened(choices.databasePath, choices.databasePassword);
}

}  // namespace qv
