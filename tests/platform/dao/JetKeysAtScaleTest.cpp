// The key checks of a file of many keyed tables: its first write, by every road, in and out of a
// transaction, on a file this version made and on one whose relationship triggers an earlier
// version made, keeps every key (a duplicate refused as the engine compares text, a relationship
// kept both ways) and looks only at the tables it writes, however many the file holds.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <tuple>

#include "platform/dao/Constants.h"
#include "platform/dao/DaoTestSupport.h"
#include "platform/dao/Database.h"
#include "platform/dao/QueryDef.h"
#include "platform/dao/Recordset.h"
#include "platform/dao/SqliteBackend.h"
#include "platform/vb/CodePage.h"

namespace {

using daotest::ErrorOf;

constexpr long kDuplicateKey = 3022;
constexpr long kRelatedRecords = 3200;
constexpr long kRecordRequired = 3201;

std::string Table(int i) { return "T" + std::to_string(i); }

// A file of `tables` tables, each with a text primary key, a unique text index and a relationship
// to the one before, and a row 'São Paulo' in each; a saved query appending to the last.
void MakeFile(const std::string& path, int tables) {
    auto db = dao::DBEngine().CreateDatabase(path);
    db->BeginTrans();
    for (int i = 0; i < tables; ++i) {
        const std::string related =
            i == 0 ? "" : ", CONSTRAINT to" + Table(i - 1) + " FOREIGN KEY (Parent) REFERENCES " + Table(i - 1) + " (Code)";
        db->Execute("CREATE TABLE " + Table(i) + " (Code TEXT(20) CONSTRAINT pk PRIMARY KEY, Name TEXT(40), Parent TEXT(20)"
                        + related + ")",
                    dao::dbFailOnError);
        db->Execute("CREATE UNIQUE INDEX byName ON " + Table(i) + " (Name)", dao::dbFailOnError);
        db->Execute("INSERT INTO " + Table(i) + " (Code, Name, Parent) VALUES ('S\xe3o Paulo', 'S\xe3o Paulo', "
                        + (i == 0 ? "Null" : "'S\xe3o Paulo'") + ")",
                    dao::dbFailOnError);
    }
    db->CommitTrans();
    db->CreateQueryDef("AddRow", "PARAMETERS pCode Text(20), pParent Text(20); INSERT INTO " + Table(tables - 1)
                                     + " (Code, Name, Parent) VALUES (pCode, pCode, pParent)");
}

enum class WriteRoad { Execute, AddNew, SavedQuery };

// Writes a row of `code` whose parent is `parent` into `table` by `road`.
void WriteRow(dao::Database& db, WriteRoad road, const std::string& table, const std::string& code, const std::string& parent) {
    switch (road) {
    case WriteRoad::Execute:
        db.Execute("INSERT INTO " + table + " (Code, Name, Parent) VALUES ('" + code + "', '" + code + "', '" + parent + "')",
                   dao::dbFailOnError);
        break;
    case WriteRoad::AddNew: {
        auto rs = db.OpenRecordset(table, dao::dbOpenTable);
        rs->AddNew();
        rs->Fields("Code") = code;
        rs->Fields("Name") = code;
        rs->Fields("Parent") = parent;
        rs->Update();
        break;
    }
    case WriteRoad::SavedQuery: {
        dao::QueryDef& add = db.QueryDefs()("AddRow");
        add.Parameters()("pCode") = dao::Value(code);
        add.Parameters()("pParent") = dao::Value(parent);
        add.Execute(dao::dbFailOnError);
        break;
    }
    }
}

class KeysAtScale : public ::testing::TestWithParam<std::tuple<int, WriteRoad, bool, bool>> {
public:
    static void SetUpTestSuite() { folder_ = new daotest::ScratchFolder; }
    static void TearDownTestSuite() {
        delete folder_;
        folder_ = nullptr;
        made_.clear();
    }

    // A copy of the file of `tables` tables, its relationship triggers as an earlier version
    // stored them when `earlierFile`.
    static std::string CopyOfFile(int tables, bool earlierFile) {
        const std::string made = folder_->File(std::to_string(tables) + (earlierFile ? "-earlier" : "") + ".mdb");
        if (!made_.count(made)) {
            if (earlierFile) {
                std::filesystem::copy_file(CopyOfFile(tables, false), made);
                daotest::WriteEarlierTriggers(made);
            } else {
                MakeFile(made, tables);
            }
            made_[made] = true;
        }
        const std::string copy = folder_->File("case.mdb");
        std::filesystem::copy_file(made, copy, std::filesystem::copy_options::overwrite_existing);
        return copy;
    }

    static daotest::ScratchFolder* folder_;
    static std::map<std::string, bool> made_;
};

daotest::ScratchFolder* KeysAtScale::folder_ = nullptr;
std::map<std::string, bool> KeysAtScale::made_;

TEST_P(KeysAtScale, TheFirstWriteKeepsEveryKeyAndLooksAtItsTablesAlone) {
    vb::ScopedMachineCodePage page(1252);
    const auto [tables, road, inTransaction, earlierFile] = GetParam();
    const std::string path = CopyOfFile(tables, earlierFile);
    const std::string last = Table(tables - 1), parent = Table(tables - 2);
    auto db = dao::DBEngine().OpenDatabase(path);
    if (inTransaction) db->BeginTrans();
    // The parent's key differs in the case of an accented letter only: equal as the engine
    // compares, where the file's own NOCASE would refuse the row.
    ASSERT_EQ(ErrorOf([&] { WriteRow(*db, road, last, "Lisboa", "S\xc3O PAULO"); }), 0);
    EXPECT_EQ(ErrorOf([&] { WriteRow(*db, road, last, "s\xe3o paulo", "S\xe3o Paulo"); }), kDuplicateKey);
    EXPECT_EQ(ErrorOf([&] { WriteRow(*db, road, last, "LISBOA  ", "S\xe3o Paulo"); }), kDuplicateKey);
    EXPECT_EQ(ErrorOf([&] { WriteRow(*db, road, last, "Porto", "Rio"); }), kRecordRequired);
    EXPECT_EQ(ErrorOf([&] { db->Execute("DELETE FROM " + parent, dao::dbFailOnError); }), kRelatedRecords);
    EXPECT_EQ(ErrorOf([&] { db->Execute("UPDATE " + parent + " SET Code = 'Braga'", dao::dbFailOnError); }), kRelatedRecords);
    if (inTransaction) db->CommitTrans();
    EXPECT_EQ(daotest::Rows(*db, "SELECT Count(*) FROM " + last).front(), "2");
    EXPECT_EQ(daotest::Rows(*db, "SELECT Count(*) FROM " + parent).front(), "1");
    // The connection looked at the two tables it wrote (again after each refusal), whatever the
    // number of tables in the file.
    const auto* backend = dynamic_cast<const dao::SqliteBackend*>(db->Backend().get());
    ASSERT_NE(backend, nullptr);
    EXPECT_LE(backend->KeyTablesLookedAt(), 12);
    db->Close();
    // Another program still has the file's own checks.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
    EXPECT_NE(sqlite3_exec(other, ("INSERT INTO " + last + " (Code, Parent) VALUES ('Rio', 'Rio')").c_str(), nullptr,
                           nullptr, nullptr),
              SQLITE_OK);
    EXPECT_NE(sqlite3_exec(other, ("DELETE FROM " + parent).c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
}

// A table's first write beside a recordset still half read, outside a transaction, by every road,
// stored or refused, on a file this version made and on one whose relationship triggers an
// earlier version made (remade by the write): the recordset goes on to read every row, and nothing
// of the write's checks holds the file afterwards: another program writes it at once.
TEST(KeysBesideAHalfReadRecordset, TheFirstWriteLeavesTheRecordsetAndTheFileAsTheyWere) {
    vb::ScopedMachineCodePage page(1252);
    daotest::ScratchFolder folder;
    constexpr long kRows = 2000, kReadFirst = 10;
    const std::string made = folder.File("made.mdb");
    MakeFile(made, 3);
    {
        auto db = dao::DBEngine().OpenDatabase(made);
        db->Execute("CREATE TABLE Many (n LONG)", dao::dbFailOnError);
        db->BeginTrans();
        for (long i = 0; i < kRows; ++i) db->Execute("INSERT INTO Many (n) VALUES (" + std::to_string(i) + ")");
        db->CommitTrans();
    }
    const std::string earlier = folder.File("earlier.mdb");
    std::filesystem::copy_file(made, earlier);
    daotest::WriteEarlierTriggers(earlier);
    struct Write {
        const char* what;
        const char* code;
        const char* parent;
        long error;
    };
    const Write writes[] = {
        {"a row stored", "Lisboa", "S\xc3O PAULO", 0},
        {"a key taken", "s\xe3o paulo", "S\xe3o Paulo", kDuplicateKey},
        {"a parent missing", "Porto", "Rio", kRecordRequired},
    };
    const char* roads[] = {"Execute", "AddNew", "SavedQuery"};
    for (const std::string& file : {made, earlier})
        for (WriteRoad road : {WriteRoad::Execute, WriteRoad::AddNew, WriteRoad::SavedQuery})
            for (const Write& write : writes) {
                SCOPED_TRACE(std::string(file == made ? "this version's file, " : "an earlier file, ")
                             + roads[static_cast<int>(road)] + ", " + write.what);
                const std::string path = folder.File("case.mdb");
                std::filesystem::copy_file(file, path, std::filesystem::copy_options::overwrite_existing);
                auto db = dao::DBEngine().OpenDatabase(path);
                auto rs = db->OpenRecordset("SELECT n FROM Many ORDER BY n", dao::dbOpenSnapshot);
                long read = 0;
                for (; read < kReadFirst; ++read) rs->MoveNext();
                EXPECT_EQ(ErrorOf([&] { WriteRow(*db, road, Table(2), write.code, write.parent); }), write.error);
                for (; !rs->Eof(); ++read, rs->MoveNext()) ASSERT_EQ(rs->Fields(0L).GetValue().AsLong(), read);
                EXPECT_EQ(read, kRows);
                rs->Close();
                sqlite3* other = nullptr;
                ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
                EXPECT_EQ(sqlite3_exec(other, "INSERT INTO Many (n) VALUES (-1)", nullptr, nullptr, nullptr), SQLITE_OK);
                sqlite3_close(other);
                EXPECT_EQ(daotest::Rows(*db, "SELECT Count(*) FROM " + Table(2)).front(), write.error ? "1" : "2");
            }
}

std::string NameOfCase(const ::testing::TestParamInfo<KeysAtScale::ParamType>& info) {
    const auto [tables, road, inTransaction, earlierFile] = info.param;
    const char* roads[] = {"Execute", "AddNew", "SavedQuery"};
    return std::to_string(tables) + "Tables" + roads[static_cast<int>(road)] + (inTransaction ? "InTransaction" : "")
           + (earlierFile ? "EarlierFile" : "");
}

INSTANTIATE_TEST_SUITE_P(Files, KeysAtScale,
                         ::testing::Combine(::testing::Values(3, 35, 100, 300),
                                            ::testing::Values(WriteRoad::Execute, WriteRoad::AddNew, WriteRoad::SavedQuery),
                                            ::testing::Bool(), ::testing::Bool()),
                         NameOfCase);

}  // namespace
