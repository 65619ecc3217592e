#include "platform/dao/SettingsDatabase.h"

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>

#include "platform/dao/DBEngine.h"
#include "platform/dao/JetDate.h"
#include "platform/dao/JetError.h"
#include "platform/dao/SqliteBackend.h"
#include "platform/dao/SqliteConnection.h"
#include "platform/shell/FileLock.h"
#include "platform/vb/Clock.h"
#include "platform/vb/CodePage.h"
#include "platform/vb/Error.h"
#include "platform/vbide/SaveTransaction.h"

namespace dao {

namespace {

std::vector<SchemaStep>& Registry() {
    static std::vector<SchemaStep> steps;
    return steps;
}

// Changes whenever the registered steps change.
unsigned long& StepsGeneration() {
    static unsigned long generation = 0;
    return generation;
}

// The file Ensure last brought up to date, as it was then. The add-in opens the settings database
// many times while it starts; while the file is still that one, unchanged, and no step was
// registered since, it has had every step and is not opened to find that out again.
struct EnsuredFile {
    std::string path;
    struct stat stamp {};
    unsigned long generation = 0;
};

std::optional<EnsuredFile>& LastEnsured() {
    static std::optional<EnsuredFile> file;
    return file;
}

bool SameStamp(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino && a.st_size == b.st_size &&
           a.st_mtim.tv_sec == b.st_mtim.tv_sec && a.st_mtim.tv_nsec == b.st_mtim.tv_nsec &&
           a.st_ctim.tv_sec == b.st_ctim.tv_sec && a.st_ctim.tv_nsec == b.st_ctim.tv_nsec;
}

std::optional<struct stat> StampOf(const std::string& path) {
    struct stat st {};
    if (stat(vb::AnsiToUtf8(path).c_str(), &st) != 0) return std::nullopt;
    return st;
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
        // The engine may have taken the transaction back itself (a full disk): the error is the
        // step's, not that there is nothing to take back.
        try {
            db.Rollback();
        } catch (const vb::Error&) {
        }
        throw;
    }
}

void RunMissingSteps(Database& db) {
    std::vector<std::string> done = StepsDone(db);
    for (const auto& step : Registry()) {
        bool had = false;
        for (const auto& name : done) had = had || EqualsNoCase(name, step.name);
        if (!had) RunStep(db, step);
    }
}

// No file, or an empty one: a first start that failed before SQLite wrote the file's first page
// (a full disk, a kill) left it; it holds nothing and is made as if it were not there.
bool NeverMade(const std::string& path) {
    auto stamp = StampOf(path);
    return !stamp || (S_ISREG(stamp->st_mode) && stamp->st_size == 0);
}

// The rollback journal of an empty file is that of a first write that never ended. SQLite deletes
// it as soon as it opens the empty file, which it does here; left there, it would be taken for
// the journal of the complete file that takes the name, and SQLite would undo that file's pages.
void DropUnfinishedFirstWrite(const std::string& path) {
    const std::string utf8 = vb::AnsiToUtf8(path);
    sqlite3* db = nullptr;
    if (SqliteConnection::Open(utf8, SQLITE_OPEN_READWRITE, &db) == SQLITE_OK)
        sqlite3_exec(db, "PRAGMA schema_version", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    struct stat journal {};
    if (stat((utf8 + "-journal").c_str(), &journal) == 0) RaiseJet(err::FileInUse, path);
}

// Makes the settings database with every step beside its name, then gives it the name in one
// save (over an empty file that was never made): a start that fails or is killed on the way
// leaves no file under the name that every later start would take for a damaged database, and
// nothing the next start does not remove. Only the folder of the file is used.
void MakeComplete(const std::string& path) {
    if (StampOf(path)) DropUnfinishedFirstWrite(path);
    const auto build = [](const std::filesystem::path& made) {
        OpenOptions options;
        options.journalInMemory = true;
        auto engine = std::make_shared<SqliteBackend>(vb::Utf8ToAnsi(made.string()), options, true);
        Database db(engine, {});
        RunMissingSteps(db);
        db.Close();
    };
    vbide::SaveTransaction::Write({{vb::AnsiToUtf8(path), {}, 0666, build}});
}

// Finishes or undoes what a start that ended halfway left beside the file (a first start killed
// once the file had its name, before its record went).
void FinishEndedStarts(const std::string& path) {
    try {
        vbide::SaveTransaction::Recover({vb::AnsiToUtf8(path)});
    } catch (const vb::Error&) {  // the next start tries again
    }
}

// The folder of a file not made yet is missing where the user's data folder could not be made
// (a read-only file system, a folder that may not be written): the making of the file would only
// say that the file is missing, so the folder is named here with the cause, found at the
// nearest folder above it that exists.
void RaiseIfFolderMissing(const std::string& path) {
    std::filesystem::path folder = std::filesystem::path(vb::AnsiToUtf8(path)).parent_path();
    std::error_code error;
    if (folder.empty() || std::filesystem::exists(folder, error)) return;
    std::filesystem::path above = folder.parent_path();
    while (above.has_relative_path() && !std::filesystem::exists(above, error)) above = above.parent_path();
    if (above.empty()) above = ".";
    const std::string cause = ::access(above.c_str(), W_OK) == 0 ? "does not exist"
                                                                   : "cannot be made: " + std::string(std::strerror(errno));
    vb::Raise(vb::err::PathFileAccessError, vb::ErrorText(vb::err::PathFileAccessError) + ": " + path + " (its folder " +
                                                vb::Utf8ToAnsi(folder.string()) + " " + vb::Utf8ToAnsi(cause) + ")");
}

// The file at `path` is the one last brought up to date, unchanged since, under the same steps.
bool UpToDate(const std::string& path) {
    const std::optional<EnsuredFile>& last = LastEnsured();
    if (!last || last->path != path || last->generation != StepsGeneration()) return false;
    auto stamp = StampOf(path);
    return stamp && SameStamp(*stamp, last->stamp);
}

}  // namespace

void SettingsDatabase::Register(SchemaStep step) {
    for (const auto& existing : Registry())
        if (EqualsNoCase(existing.name, step.name)) vb::Raise(vb::err::KeyAlreadyAssociated);
    Registry().push_back(std::move(step));
    ++StepsGeneration();
}

void SettingsDatabase::RegisterOnce(SchemaStep step) {
    for (const auto& existing : Registry())
        if (EqualsNoCase(existing.name, step.name)) return;
    Registry().push_back(std::move(step));
    ++StepsGeneration();
}

const std::vector<SchemaStep>& SettingsDatabase::Steps() { return Registry(); }

void SettingsDatabase::ClearSteps() {
    Registry().clear();
    ++StepsGeneration();
}

void SettingsDatabase::Ensure(const std::string& path) {
    if (!UpToDate(path)) Open(path)->Close();
}

// A file made here is complete, with every step, before it takes its name; an empty file (a
// first start that failed before the engine wrote a page) is made as a missing one is. A file
// that holds anything is never replaced.
// The file is opened once: the steps it has not had are run on the connection that is returned.
// Programs starting at once make the file and run its steps one at a time, under the lock of the
// file: the second waits, then finds the file made and the steps done.
std::shared_ptr<Database> SettingsDatabase::Open(const std::string& path) {
    Workspace& ws = DBEngine().Workspaces(0);
    if (UpToDate(path)) return ws.OpenDatabase(path);
    if (!StampOf(path)) RaiseIfFolderMissing(path);
    const shell::FileLock lock(vb::AnsiToUtf8(path));
    FinishEndedStarts(path);
    if (NeverMade(path)) MakeComplete(path);
    auto db = ws.OpenDatabase(path);
    RunMissingSteps(*db);
    if (auto stamp = StampOf(path)) LastEnsured() = EnsuredFile{path, *stamp, StepsGeneration()};
    return db;
}

void SettingsDatabase::RowsWritten(const std::string& path) {
    std::optional<EnsuredFile>& last = LastEnsured();
    if (!last || last->path != path || last->generation != StepsGeneration()) return;
    auto stamp = StampOf(path);
    if (stamp && stamp->st_dev == last->stamp.st_dev && stamp->st_ino == last->stamp.st_ino) last->stamp = *stamp;
    else last.reset();
}

std::string& SettingsDatabase::AddinPath() {
    static std::string path;
    return path;
}

std::optional<std::uint32_t> SettingsDatabase::CommitCount(const std::string& path) {
    // The file change counter: four bytes, most significant first, at offset 24 of the header.
    std::ifstream file(vb::AnsiToUtf8(path), std::ios::binary);
    unsigned char bytes[4] = {};
    if (!file.seekg(24) || !file.read(reinterpret_cast<char*>(bytes), sizeof bytes)) return std::nullopt;
    return std::uint32_t{bytes[0]} << 24 | std::uint32_t{bytes[1]} << 16 | std::uint32_t{bytes[2]} << 8 | bytes[3];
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
