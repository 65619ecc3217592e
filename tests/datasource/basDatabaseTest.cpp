// The three probes on real files: the Jet samples, a copy marked in use by its lock file, SQLite
// stand-ins given a database password through DAO, one held open exclusively, and a text file.
#include "datasource/basDatabase.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "platform/dao/DBEngine.h"
#include "support/TempFolder.h"
#include "support/VbErrors.h"

namespace qv {
namespace {

namespace fs = std::filesystem;
using namespace basDatabase;

std::string SecuredDatabase(const qvtest::TempFolder& folder, const std::string& name,
                            const std::string& password) {
    std::string path = folder.File(name);
    auto db = dao::DBEngine().CreateDatabase(path);
    db->Execute("CREATE TABLE Customers (Name TEXT(50))");
    db->NewPassword("", password);
    db->Close();
    return path;
}

TEST(DatabaseProbes, FilesWithoutPassword) {
    std::string jet = std::string(QV_SHARED_DATA) + "/jet";
    if (!fs::exists(jet)) GTEST_SKIP() << "no sample data at " << QV_SHARED_DATA;
    for (const char* name : {"northwind.mdb", "small-jet3.mdb", "small-jet4.mdb"}) {
        std::string path = jet + "/" + name;
        EXPECT_FALSE(DatabaseIsSecure(path)) << name;
        for (const char* password : {"", "anything", "a;b"})
            EXPECT_TRUE(DatabasePasswordCorrect(path, password)) << name << " " << password;
        EXPECT_FALSE(DatabaseLocked(path, "")) << name;
    }
}

// A lock file beside a Jet file (left by a crash, or copied with it) does not make it in use:
// Jet opens a shared file whatever lock file lies beside it.
TEST(DatabaseProbes, AJetFileWithALockFileBesideItIsNotInUse) {
    std::string northwind = std::string(QV_SHARED_DATA) + "/jet/northwind.mdb";
    if (!fs::exists(northwind)) GTEST_SKIP() << "no sample data at " << QV_SHARED_DATA;
    qvtest::TempFolder folder;
    fs::copy_file(northwind, folder.File("Copy.mdb"));
    folder.Write("Copy.ldb", "");
    EXPECT_FALSE(DatabaseLocked(folder.File("Copy.mdb"), ""));
    EXPECT_FALSE(DatabaseIsSecure(folder.File("Copy.mdb")));
    EXPECT_EQ(dao::DBEngine().Workspaces(0).DatabaseCount(), 0);
}

TEST(DatabaseProbes, FilesWithPassword) {
    qvtest::TempFolder folder;
    for (const std::string& password : {std::string("s3cret"), std::string("a;b")}) {
        std::string path = SecuredDatabase(folder, "db" + std::to_string(password.size()) + ".mdb", password);
        EXPECT_TRUE(DatabaseIsSecure(path)) << password;
        EXPECT_FALSE(DatabasePasswordCorrect(path, "")) << password;
        EXPECT_FALSE(DatabasePasswordCorrect(path, "wrong")) << password;
        EXPECT_FALSE(DatabasePasswordCorrect(path, password.substr(0, 1))) << password;
        EXPECT_TRUE(DatabasePasswordCorrect(path, password)) << password;
        EXPECT_FALSE(DatabaseLocked(path, password)) << password;
        // A wrong password is not the question DatabaseLocked answers: its error is raised.
        EXPECT_EQ(qvtest::ErrorNumberOf([&] { DatabaseLocked(path, "wrong"); }), 3031);
    }
    EXPECT_EQ(dao::DBEngine().Workspaces(0).DatabaseCount(), 0);
}

TEST(DatabaseProbes, AFileHeldOpenExclusivelyIsInUse) {
    qvtest::TempFolder folder;
    std::string path = SecuredDatabase(folder, "held.mdb", "pw");
    auto holder = dao::DBEngine().OpenDatabase(path, true, false, ";pwd=pw");
    EXPECT_TRUE(DatabaseLocked(path, "pw"));
    holder->Close();
    EXPECT_FALSE(DatabaseLocked(path, "pw"));
}

TEST(DatabaseProbes, AFileThatIsNoDatabaseRaisesItsErrorFromEveryProbe) {
    qvtest::TempFolder folder;
    folder.Write("notes.mdb", "These are notes, not a database.\n");
    std::string path = folder.File("notes.mdb");
    const std::vector<std::function<void()>> probes = {
        [&] { DatabaseIsSecure(path); }, [&] { DatabasePasswordCorrect(path, ""); },
        [&] { DatabaseLocked(path, ""); }};
    for (const auto& probe : probes) EXPECT_EQ(qvtest::ErrorNumberOf(probe), 3343);
    EXPECT_EQ(qvtest::ErrorNumberOf([&] { DatabaseIsSecure(folder.File("missing.mdb")); }), 3024);
}

}  // namespace
}  // namespace qv
