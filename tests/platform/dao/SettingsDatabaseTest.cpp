#include "platform/dao/SettingsDatabase.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>

#include "platform/dao/DaoTestSupport.h"
#include "platform/dao/JetError.h"

using daotest::ErrorOf;

namespace {

class SettingsDatabaseTest : public ::testing::Test {
protected:
    void SetUp() override {
        saved = dao::SettingsDatabase::Steps();
        dao::SettingsDatabase::ClearSteps();
        path = folder.File(dao::SettingsDatabase::FileName);
    }
    void TearDown() override {
        dao::SettingsDatabase::ClearSteps();
        for (auto& step : saved) dao::SettingsDatabase::Register(step);
    }
    static dao::SchemaStep DatabaseTable() {
        return {"tblDatabase",
                {"CREATE TABLE tblDatabase (DatabaseID COUNTER, Pathname TEXT(255), Count LONG, "
                 "DateLast DATETIME, CONSTRAINT PrimaryKey UNIQUE (Pathname))"},
                {}};
    }
    static dao::SchemaStep ConventionTable() {
        return {"tblNamingConvention",
                {"CREATE TABLE tblNamingConvention (NamingConventionID COUNTER, Title TEXT(255), "
                 "[Default] YESNO)"},
                [](dao::Database& db) {
                    auto rs = db.OpenRecordset("tblNamingConvention", dao::dbOpenDynaset);
                    rs->AddNew();
                    rs->Fields("Title") = "Standard";
                    rs->Fields("Default") = true;
                    rs->Update();
                }};
    }
    long Rows(const std::string& table) {
        auto db = dao::DBEngine().OpenDatabase(path);
        return db->OpenRecordset("SELECT Count(*) FROM " + table)->Fields(0L).GetValue().AsLong();
    }

    // The names in the folder that start with `prefix`.
    std::vector<std::string> FilesStartingWith(const std::string& prefix) const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
            if (entry.path().filename().string().starts_with(prefix)) names.push_back(entry.path().filename().string());
        return names;
    }
    // Runs `start` in a program of its own and returns how it ended (waitpid's status).
    static int InAnotherProgram(const std::function<void()>& start) {
        const pid_t pid = ::fork();
        if (pid == 0) {
            try {
                start();
            } catch (const vb::Error&) {
                ::_exit(1);
            }
            ::_exit(0);
        }
        int status = -1;
        ::waitpid(pid, &status, 0);
        return status;
    }

    std::vector<dao::SchemaStep> saved;
    daotest::ScratchFolder folder;
    std::string path;
};

TEST_F(SettingsDatabaseTest, IsCreatedWhenMissingWithEveryStep) {
    dao::SettingsDatabase::Register(DatabaseTable());
    dao::SettingsDatabase::Register(ConventionTable());
    auto db = dao::SettingsDatabase::Open(path);
    EXPECT_EQ(db->TableDefs().Count(), 2);
    db->Close();
    EXPECT_EQ(dao::SettingsDatabase::Version(path), 2);
    EXPECT_EQ(Rows("tblNamingConvention"), 1);
    // The named constraint is the index a Seek uses.
    db = dao::DBEngine().OpenDatabase(path);
    db->Execute("INSERT INTO tblDatabase (Pathname) VALUES ('C:\\Data\\X.mdb')");
    auto rs = db->OpenRecordset("tblDatabase");
    rs->SetIndex("PrimaryKey");
    rs->Seek("=", {dao::Value("c:\\data\\x.MDB")});
    EXPECT_FALSE(rs->NoMatch());
    EXPECT_TRUE(db->TableDefs()("tblDatabase").Indexes()("PrimaryKey").Unique());
    db->Close();
}

TEST_F(SettingsDatabaseTest, AnExistingFileIsUpgradedInPlaceAndKeepsItsRows) {
    dao::SettingsDatabase::Register(DatabaseTable());
    dao::SettingsDatabase::Ensure(path);
    EXPECT_EQ(dao::SettingsDatabase::Version(path), 1);
    {
        auto db = dao::DBEngine().OpenDatabase(path);
        db->Execute("INSERT INTO tblDatabase (Pathname, Count) VALUES ('C:\\Data\\X.mdb', 3)");
        db->Close();
    }
    dao::SettingsDatabase::Register(ConventionTable());
    dao::SettingsDatabase::Ensure(path);
    dao::SettingsDatabase::Ensure(path);  // reopening runs nothing twice
    EXPECT_EQ(dao::SettingsDatabase::Version(path), 2);
    EXPECT_EQ(Rows("tblDatabase"), 1);
    EXPECT_EQ(Rows("tblNamingConvention"), 1);
}

TEST_F(SettingsDatabaseTest, AFailingStepLeavesTheFileAsItWasBeforeIt) {
    dao::SettingsDatabase::Register(DatabaseTable());
    dao::SettingsDatabase::Ensure(path);
    dao::SettingsDatabase::Register({"broken",
                                     {"CREATE TABLE tblHalf (ID LONG)", "CREATE TABLE tblDatabase (X LONG)"},
                                     {}});
    EXPECT_EQ(ErrorOf([&] { dao::SettingsDatabase::Ensure(path); }), dao::err::TableAlreadyExists);
    auto db = dao::DBEngine().OpenDatabase(path);
    EXPECT_EQ(db->TableDefs().Count(), 1);
    db->Close();
    EXPECT_EQ(dao::SettingsDatabase::Version(path), 1);
}

TEST_F(SettingsDatabaseTest, StepNamesAreUniqueAndAForeignFileIsNotTouched) {
    dao::SettingsDatabase::Register(DatabaseTable());
    EXPECT_EQ(ErrorOf([] { dao::SettingsDatabase::Register(DatabaseTable()); }),
              vb::err::KeyAlreadyAssociated);
    std::ofstream(path) << "not a database";
    EXPECT_EQ(ErrorOf([&] { dao::SettingsDatabase::Ensure(path); }), dao::err::UnrecognizedFormat);
    EXPECT_EQ(daotest::ReadAll(path), "not a database");
}

// Ensure remembers the file it last brought up to date and does not open it again while it is
// unchanged, nor after rows this program wrote there; a file put in its place since (moved there,
// or copied over it) gets the steps again, also when it was moved there just before this program
// told of its rows written.
TEST_F(SettingsDatabaseTest, AFileReplacedSinceTheLastEnsureGetsEveryStep) {
    dao::SettingsDatabase::Register(DatabaseTable());
    const std::string blank = folder.File("Blank.mdb");
    enum class Written { None, Before, ToldAfter };
    for (const bool moved : {true, false}) {
        for (const Written rows : {Written::None, Written::Before, Written::ToldAfter}) {
            if (!moved && rows == Written::ToldAfter) continue;  // copied over in place: the same file to this program
            const std::string trace = std::string(moved ? "moved" : "copied") + " " + std::to_string(static_cast<int>(rows));
            dao::SettingsDatabase::Ensure(path);
            ASSERT_EQ(dao::SettingsDatabase::Version(path), 1) << trace;
            if (rows != Written::None) dao::SettingsDatabase::Open(path)->Execute("INSERT INTO tblDatabase (Count) VALUES (1)");
            if (rows == Written::Before) dao::SettingsDatabase::RowsWritten(path);
            std::filesystem::remove(blank);
            dao::DBEngine().Workspaces(0).CreateDatabase(blank)->Close();
            if (moved) std::filesystem::rename(blank, path);
            else std::filesystem::copy_file(blank, path, std::filesystem::copy_options::overwrite_existing);
            if (rows == Written::ToldAfter) dao::SettingsDatabase::RowsWritten(path);
            EXPECT_EQ(dao::SettingsDatabase::Version(path), 0) << trace;
            dao::SettingsDatabase::Ensure(path);
            EXPECT_EQ(dao::SettingsDatabase::Version(path), 1) << trace;
            EXPECT_EQ(Rows("tblDatabase"), 0) << trace;
        }
    }
}

// Each write committed moves the count on, however soon after the last; reading moves nothing.
TEST_F(SettingsDatabaseTest, EveryCommittedWriteMovesTheCommitCountOn) {
    EXPECT_EQ(dao::SettingsDatabase::CommitCount(path), std::nullopt);  // no file yet
    dao::SettingsDatabase::Register(DatabaseTable());
    auto db = dao::SettingsDatabase::Open(path);
    auto count = dao::SettingsDatabase::CommitCount(path);
    ASSERT_TRUE(count.has_value());
    for (int i = 0; i < 3; ++i) {
        db->Execute("INSERT INTO tblDatabase (Pathname, Count) VALUES ('x" + std::to_string(i) + "', 1)");
        const auto after = dao::SettingsDatabase::CommitCount(path);
        EXPECT_EQ(after, *count + 1);
        count = after;
    }
    db->OpenRecordset("SELECT * FROM tblDatabase")->MoveLast();
    EXPECT_EQ(dao::SettingsDatabase::CommitCount(path), count);
    db->Close();
}

// A first start that fails or is killed while it makes the settings database leaves no file
// under its name (an empty one would make every later start fail with 3343 until the user found
// and deleted it), and the next start makes it with every step and removes what the failed one
// left. Each is a program of its own: killed inside a step, killed inside the last step, and
// stopped by a file-size limit (a full disk to SQLite) before or after its first page.
TEST_F(SettingsDatabaseTest, AFirstStartThatFailsOrIsKilledLeavesNothingUnderTheName) {
    struct Case {
        const char* fault;
        int killedInStep;  // 0: none; else the step (1 or 2) in which the program is killed
        rlim_t sizeLimit;  // 0: none
    };
    const Case cases[] = {
        {"killed in the first step", 1, 0},
        {"killed in the last step", 2, 0},
        {"a full disk before the first page", 0, 1},
        {"a full disk after the first pages", 0, 6000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        dao::SettingsDatabase::ClearSteps();
        dao::SettingsDatabase::Register(DatabaseTable());
        dao::SettingsDatabase::Register(ConventionTable());
        const int status = InAnotherProgram([&] {
            if (c.killedInStep) {
                // The killed step's table made, the program dies before the step ends.
                const dao::SchemaStep killed{"killed", {"CREATE TABLE tblKilled (ID LONG)"},
                                             [](dao::Database&) { ::kill(::getpid(), SIGKILL); }};
                dao::SettingsDatabase::ClearSteps();
                if (c.killedInStep == 1) dao::SettingsDatabase::Register(killed);
                dao::SettingsDatabase::Register(DatabaseTable());
                if (c.killedInStep == 2) dao::SettingsDatabase::Register(killed);
            }
            if (c.sizeLimit) {
                ::signal(SIGXFSZ, SIG_IGN);
                const rlimit limit{c.sizeLimit, c.sizeLimit};
                ::setrlimit(RLIMIT_FSIZE, &limit);
            }
            try {
                dao::SettingsDatabase::Open(path)->Close();
            } catch (const vb::Error& error) {
                // The error names the real cause, the disk full for this file (to the engine, or
                // to the save), never that there was no transaction to take back.
                const bool full = error.Number() == dao::err::DiskFull || error.Number() == dao::err::DiskOrNetwork ||
                                  error.Description().find("File too large") != std::string::npos;
                ::_exit(full ? 1 : 2);
            }
        });
        if (c.killedInStep) EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
        else EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << "the start did not fail for a full disk: " << status;
        EXPECT_FALSE(std::filesystem::exists(path)) << "a file that was never made took the name";
        // The next start.
        auto db = dao::SettingsDatabase::Open(path);
        EXPECT_EQ(db->TableDefs().Count(), 2);
        db->Close();
        EXPECT_EQ(Rows("tblNamingConvention"), 1);
        EXPECT_EQ(FilesStartingWith("." + std::string(dao::SettingsDatabase::FileName)), std::vector<std::string>{})
            << "what the failed start left";
        std::filesystem::remove(path);
    }
}

// An empty file, as a failed first start of an earlier version left it (with the journal of its
// unfinished first write, or without), is made as a missing one; a database that holds anything
// is never replaced, and a file that is no database is left as it is.
TEST_F(SettingsDatabaseTest, AnEmptyFileIsMadeAsAMissingOneAndNothingElseIsReplaced) {
    dao::SettingsDatabase::Register(DatabaseTable());
    dao::SettingsDatabase::Register(ConventionTable());
    // A first write killed before its end: the file is empty, its journal beside it.
    const auto unfinishedFirstWrite = [&] {
        const int status = InAnotherProgram([&] {
            sqlite3* db = nullptr;
            sqlite3_open(path.c_str(), &db);
            sqlite3_exec(db, "BEGIN; CREATE TABLE tblDatabase (ID INTEGER);", nullptr, nullptr, nullptr);
            ::kill(::getpid(), SIGKILL);
        });
        ASSERT_TRUE(WIFSIGNALED(status));
        ASSERT_EQ(std::filesystem::file_size(path), 0u);
    };
    for (const bool journal : {false, true}) {
        SCOPED_TRACE(journal ? "with the journal of a killed first write" : "empty");
        std::filesystem::remove(path);
        if (journal) unfinishedFirstWrite();
        else std::ofstream(path).close();
        auto db = dao::SettingsDatabase::Open(path);
        EXPECT_EQ(db->TableDefs().Count(), 2);
        db->Execute("INSERT INTO tblDatabase (Pathname, Count) VALUES ('C:\\Data\\X.mdb', 3)");
        db->Close();
        EXPECT_EQ(dao::SettingsDatabase::Version(path), 2);
        // Opened again by another program (nothing remembered): the row is there.
        const int status = InAnotherProgram([&] {
            dao::SettingsDatabase::ClearSteps();
            dao::SettingsDatabase::Register(DatabaseTable());
            dao::SettingsDatabase::Register(ConventionTable());
            auto again = dao::SettingsDatabase::Open(path);
            const long rows = again->OpenRecordset("SELECT Count(*) FROM tblDatabase")->Fields(0L).GetValue().AsLong();
            ::_exit(rows == 1 ? 0 : 100 + static_cast<int>(rows));
        });
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
        EXPECT_EQ(Rows("tblDatabase"), 1);
    }
}

// A lock file that is no plain file is not waited on, and a settings "database" that is a FIFO
// is no database (3343), found without waiting for a writer.
TEST_F(SettingsDatabaseTest, AFifoForTheLockOrTheFileIsNeverWaitedOn) {
    dao::SettingsDatabase::Register(DatabaseTable());
    ASSERT_EQ(::mkfifo((path + ".lock").c_str(), 0600), 0);
    dao::SettingsDatabase::Open(path)->Close();
    EXPECT_EQ(dao::SettingsDatabase::Version(path), 1);
    const std::string fifo = folder.File("Fifo.mdb");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_EQ(ErrorOf([&] { dao::SettingsDatabase::Ensure(fifo); }), dao::err::UnrecognizedFormat);
}

// A first start needs only the settings home: a temporary folder that is missing or no folder
// plays no part. Killed at any step of making the file (even once the file has its name, before
// its record goes), the next start finds the file whole, and nothing of the start is left beside
// it.
TEST_F(SettingsDatabaseTest, AFirstStartNeedsOnlyTheSettingsHomeAndLeavesNothingBehind) {
    dao::SettingsDatabase::Register(DatabaseTable());
    dao::SettingsDatabase::Register(ConventionTable());
    struct Case {
        const char* tmpdir;  // "": as it is
        const char* killAt;  // nullptr: not killed
    };
    const Case cases[] = {
        {"/nonexistent/quorvanta-tmp", nullptr}, {"/dev/null", nullptr}, {"", "locked"},
        {"", "written"}, {"", "committing"}, {"", "replaced"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.tmpdir) + (c.killAt ? c.killAt : ""));
        std::filesystem::remove(path);
        const int status = InAnotherProgram([&] {
            if (*c.tmpdir) ::setenv("TMPDIR", c.tmpdir, 1);
            if (c.killAt) ::setenv("QUORVANTA_KILL_AT", c.killAt, 1);
            dao::SettingsDatabase::Open(path)->Close();
        });
        if (c.killAt) EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
        else EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
        // The next start.
        auto db = dao::SettingsDatabase::Open(path);
        EXPECT_EQ(db->TableDefs().Count(), 2);
        db->Close();
        EXPECT_EQ(Rows("tblNamingConvention"), 1);
        for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
            EXPECT_EQ(entry.path().filename().string().find("quorvanta-save"), std::string::npos) << entry.path();
    }
}

// A file named as a save's record but larger than any record this program writes is not one of
// ours: it is neither read nor acted on (here it would put the file beside the database in its
// place), and stays as it is.
TEST_F(SettingsDatabaseTest, AFileNamedLikeARecordButLargerThanAnyIsLeftAlone) {
    dao::SettingsDatabase::Register(DatabaseTable());
    dao::SettingsDatabase::Open(path)->Close();
    const std::string record = folder.File(".quorvanta-save.Big123");
    {
        std::ofstream out(record, std::ios::binary);
        out << std::string("quorvanta save 1\nQuorvanta.mdb") + '\0' + "staged r\n-\ncommit\n";
    }
    ASSERT_EQ(::truncate(record.c_str(), 3LL << 30), 0);
    std::ofstream(folder.File(".Quorvanta.mdb.quorvanta-save.Big123"), std::ios::binary) << "not a database";
    const int status = InAnotherProgram([&] {
        dao::SettingsDatabase::ClearSteps();
        dao::SettingsDatabase::Register(DatabaseTable());
        dao::SettingsDatabase::Open(path)->Close();
    });
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_EQ(dao::SettingsDatabase::Version(path), 1);
    EXPECT_EQ(std::filesystem::file_size(record), 3ULL << 30);
    EXPECT_TRUE(std::filesystem::exists(folder.File(".Quorvanta.mdb.quorvanta-save.Big123")));
}

}  // namespace
