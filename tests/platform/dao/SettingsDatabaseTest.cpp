#include "platform/dao/SettingsDatabase.h"

#include <gtest/gtest.h>

#include <filesystem>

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

}  // namespace
