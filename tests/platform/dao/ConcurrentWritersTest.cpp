// Several programs writing one database at the same time, each a real process of its own, as the
// add-in's programs write favorites, snippets and naming rules into the shared settings database:
// through recordsets (AddNew, Edit, Delete and Update), saved queries and transactions that read
// before they write. Each write waits for the others' as a statement does, up to its bound; on a
// busy machine a write may outwait it and be refused 3218 "currently locked", as Jet refuses it.
// Whatever the machine's load, every write a program was told was done is in the file once,
// every refused one is not, and nothing is refused for another reason.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <map>
#include <sstream>

#include "platform/dao/DBEngine.h"
#include "platform/dao/Database.h"
#include "platform/dao/DaoTestSupport.h"
#include "platform/dao/JetError.h"
#include "platform/dao/QueryDef.h"
#include "platform/dao/Recordset.h"

namespace {

constexpr int kWritingPrograms = 5;
constexpr int kWritesEach = 60;

// One way a program writes a row `name` into tblFavorite (AutoNumber key, name, count); sets
// `told` once the program has been told that the row is stored.
struct FavoriteWriter {
    const char* how;
    std::function<void(dao::Database&, const std::string& name, bool& told)> write;
};

void AddFavorite(dao::Database& db, const std::string& name) {
    auto rs = db.OpenRecordset("SELECT * FROM tblFavorite", dao::dbOpenDynaset);
    rs->AddNew();
    rs->Fields("Name") = dao::Value(name);
    rs->Fields("Uses") = dao::Value(0L);
    rs->Update();
}

void AddFavoriteTold(dao::Database& db, const std::string& name, bool& told) {
    AddFavorite(db, name);
    told = true;
}

const std::vector<FavoriteWriter>& FavoriteWriters() {
    static const std::vector<FavoriteWriter> writers = {
        {"AddNew and Update", AddFavoriteTold},
        {"AddNew, then Edit of the row added",
         [](dao::Database& db, const std::string& name, bool& told) {
             AddFavoriteTold(db, name, told);
             auto rs = db.OpenRecordset("SELECT * FROM tblFavorite WHERE Name = '" + name + "'", dao::dbOpenDynaset);
             rs->Edit();
             rs->Fields("Uses") = dao::Value(1L);
             rs->Update();
         }},
        {"AddNew of a spare row, then its Delete",
         [](dao::Database& db, const std::string& name, bool& told) {
             auto rs = db.OpenRecordset("SELECT * FROM tblSpare", dao::dbOpenDynaset);
             rs->AddNew();
             rs->Fields("Name") = dao::Value(name);
             rs->Update();
             rs->MoveLast();
             rs->Delete();
             AddFavoriteTold(db, name, told);
         }},
        {"a transaction that reads, then adds",
         [](dao::Database& db, const std::string& name, bool& told) {
             db.BeginTrans();
             try {
                 auto count = db.OpenRecordset("SELECT Count(*) FROM tblFavorite", dao::dbOpenSnapshot);
                 count->Fields(0L).GetValue();
                 AddFavorite(db, name);
             } catch (...) {
                 db.Rollback();
                 throw;
             }
             db.CommitTrans();  // a refused commit has taken the transaction back itself
             told = true;
         }},
        {"a saved query, then a row",
         [](dao::Database& db, const std::string& name, bool& told) {
             db.CreateQueryDef("q" + name, "SELECT * FROM tblFavorite WHERE Name = '" + name + "'");
             AddFavoriteTold(db, name, told);
         }},
    };
    return writers;
}

class ConcurrentWritersTest : public ::testing::Test {
protected:
    void SetUp() override {
        path = folder.File("Shared.mdb");
        auto db = dao::DBEngine().CreateDatabase(path);
        db->Execute("CREATE TABLE tblFavorite (FavoriteID AUTOINCREMENT CONSTRAINT PrimaryKey PRIMARY KEY, "
                    "Name TEXT(64), Uses LONG)");
        db->Execute("CREATE TABLE tblSpare (SpareID AUTOINCREMENT, Name TEXT(64))");
        db->Close();
    }

    // Starts the programs, each writing `kWritesEach` rows its own way, all released at once; returns
    // what each write was told, a line each: "<name> stored" or "<name> refused <number> <text>".
    std::string RunPrograms() {
        int start[2] = {-1, -1}, report[2] = {-1, -1};
        EXPECT_EQ(::pipe(start), 0);
        EXPECT_EQ(::pipe(report), 0);
        std::vector<pid_t> programs;
        for (int program = 0; program < kWritingPrograms; ++program) {
            const pid_t pid = ::fork();
            if (pid == 0) Program(program, start, report);
            programs.push_back(pid);
        }
        ::close(start[0]);
        ::close(start[1]);  // every program starts writing now
        ::close(report[1]);
        std::string told;
        char buffer[512];
        for (ssize_t n; (n = ::read(report[0], buffer, sizeof buffer)) > 0;) told.append(buffer, static_cast<size_t>(n));
        ::close(report[0]);
        for (const pid_t pid : programs) {
            int status = -1;
            ::waitpid(pid, &status, 0);
            if (!WIFEXITED(status)) told += "a program did not end by itself\n";
        }
        return told;
    }

    [[noreturn]] void Program(int program, int start[2], int report[2]) {
        ::close(start[1]);
        ::close(report[0]);
        char ignored = 0;
        (void)!::read(start[0], &ignored, 1);
        const FavoriteWriter& writer = FavoriteWriters()[static_cast<size_t>(program) % FavoriteWriters().size()];
        std::string told;
        auto db = dao::DBEngine().OpenDatabase(path);
        for (int i = 0; i < kWritesEach; ++i) {
            const std::string name = "p" + std::to_string(program) + "w" + std::to_string(i);
            bool stored = false;
            try {
                writer.write(*db, name, stored);
                told += name + " stored\n";
            } catch (const vb::Error& e) {
                told += name + (stored ? " stored, then" : "") + " refused " + std::to_string(e.Number()) + " " +
                        writer.how + ": " + e.Description() + "\n";
            }
        }
        db->Close();
        (void)!::write(report[1], told.data(), told.size());
        ::_exit(0);
    }

    daotest::ScratchFolder folder;
    std::string path;
};

TEST_F(ConcurrentWritersTest, EveryWriteIsStoredOnceOrRefusedLocked) {
    ASSERT_EQ(FavoriteWriters().size(), static_cast<size_t>(kWritingPrograms)) << "each way of writing has a program of its own";
    std::istringstream told(RunPrograms());
    std::map<std::string, bool> storedByName;  // every name a program wrote: whether it was told stored
    std::string wrong;
    for (std::string line; std::getline(told, line);) {
        const std::string name = line.substr(0, line.find(' '));
        const bool refused = line.find(" refused ") != std::string::npos;
        const bool locked = line.find(" refused " + std::to_string(dao::err::CouldNotUpdateLocked) + " ") != std::string::npos;
        if (refused && !locked) wrong += line + "\n";
        if (name.empty() || name[0] != 'p') wrong += line + "\n";
        else storedByName[name] = line.find(" stored") != std::string::npos;
    }
    EXPECT_EQ(wrong, "") << "a write refused for another reason than the others' lock";
    EXPECT_EQ(storedByName.size(), static_cast<size_t>(kWritingPrograms * kWritesEach)) << "every write told its outcome";

    auto db = dao::DBEngine().OpenDatabase(path);
    std::string lost, doubled, keptThoughRefused;
    long storedCount = 0;
    for (const auto& [name, stored] : storedByName) {
        auto rs = db->OpenRecordset("SELECT Count(*) FROM tblFavorite WHERE Name = '" + name + "'", dao::dbOpenSnapshot);
        const long rows = rs->Fields(0L).GetValue().AsLong();
        if (stored && rows == 0) lost += name + " ";
        if (rows > 1) doubled += name + " ";
        if (!stored && rows != 0) keptThoughRefused += name + " ";
        storedCount += stored ? 1 : 0;
    }
    EXPECT_EQ(lost, "") << "told stored, not in the file";
    EXPECT_EQ(doubled, "") << "in the file twice";
    EXPECT_EQ(keptThoughRefused, "") << "told refused, yet in the file";
    auto rows = db->OpenRecordset("SELECT Count(*) FROM tblFavorite", dao::dbOpenSnapshot);
    EXPECT_EQ(rows->Fields(0L).GetValue().AsLong(), storedCount);
    EXPECT_GT(storedCount, 0) << "nothing was stored at all";
    db->Close();
}

}  // namespace
