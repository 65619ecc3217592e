/*
 * Runs the naming engine against a real settings database, from the rows a new file starts with to
 * loading a convention and keeping system marks. The fixture points basMain::DatabasePath at a
 * file that does not exist yet, and the first open creates and fills it. Tests change the tables
 * with SQL, then load through basNaming and look at the engine in use. That engine, the path and
 * the message sink are shared by the whole process, so the fixture saves and restores them around
 * each test.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "host/NamingMessages.h"
#include "host/basMain.h"
#include "naming/NamingDefaults.h"
#include "naming/NamingTables.h"
#include "naming/basNaming.h"
#include "platform/dao/DBEngine.h"
#include "platform/vb/ErrorTrap.h"

namespace qv {
namespace {

// A fresh settings database in a folder of its own, no convention in use, and the message list
// and the error report collected.
class NamingLoadTest : public ::testing::Test {
protected:
    // The process number and test name keep test processes running side by side out of each
    // other's folder. The folder is emptied first because an earlier process may have had the same
    // number.
    void SetUp() override {
        folder_ = std::filesystem::temp_directory_path() /
                  ("qv-naming-" + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        previousPath_ = basMain::DatabasePath;
        basMain::DatabasePath = (folder_ / "Quorvanta.mdb").string();
        // Taking the engine out leaves none in use. Otherwise NamingLoadDefault would keep the one
        // it found and the test would never read its own database.
        previousNaming_ = basNaming::NamingRelease();
        previousSink_ = SetNamingMessageSink(
            {nullptr, [this](const std::string& text) { messages.push_back(text); }});
    }
    // The collecting sink captures this fixture, so it must be replaced before the fixture is
    // destroyed. The folder goes last, once the path no longer points into it.
    void TearDown() override {
        SetNamingMessageSink(previousSink_);
        basNaming::NamingUse(std::move(previousNaming_));
        basMain::DatabasePath = previousPath_;
        std::filesystem::remove_all(folder_);
    }

    std::shared_ptr<dao::Database> Open() { return NamingTables::OpenSettingsDatabase(); }
    // Opens and closes its own connection, so a later load reads the change from the file.
    void Execute(const std::string& sql) {
        auto db = Open();
        db->Execute(sql);
        db->Close();
    }
    // Returns the first field of the first row, so it serves for any query with one numeric
    // result, such as Max, and not just for Count.
    long Count(const std::string& sql) {
        auto db = Open();
        auto rs = db->OpenRecordset(sql, dao::dbOpenSnapshot);
        long n = static_cast<long>(rs->Fields(0L).GetValue().AsLong());
        db->Close();
        return n;
    }

    std::vector<std::string> messages;
    std::vector<vb::ErrorReport> reports;
    // Declared after reports, so the list is there before the reporter can write to it and is
    // destroyed only after the reporter is gone.
    vb::ScopedErrorReporter reporter{[this](const vb::ErrorReport& r) {
        reports.push_back(r);
        return true;
    }};

private:
    std::filesystem::path folder_;
    std::string previousPath_;
    std::unique_ptr<clsNaming> previousNaming_;
    NamingMessageSink previousSink_;
};

TEST_F(NamingLoadTest, NewSettingsDatabaseHasTheDefaultRows) {
    // Expected counts come from the default lists themselves, so a new default rule needs no
    // change here. Convention 1 must receive its own copy of each list.
    const long rules = static_cast<long>(NamingDefaults::Rules().size());
    const long fields = static_cast<long>(NamingDefaults::FieldMap().size());
    EXPECT_EQ(Count("SELECT Count(*) FROM tblNamingDefault"), rules);
    EXPECT_EQ(Count("SELECT Count(*) FROM tblNamingFieldDefault"), fields);
    EXPECT_EQ(Count("SELECT Count(*) FROM tblNamingConvention"), 1);
    EXPECT_EQ(Count("SELECT Count(*) FROM tblNamingConvention WHERE [Default] = True"), 1);
    EXPECT_EQ(Count("SELECT Count(*) FROM tblNamingObject WHERE NamingConventionID = 1"), rules);
    EXPECT_EQ(Count("SELECT Count(*) FROM tblNamingField WHERE NamingConventionID = 1"), fields);
    EXPECT_EQ(Count("SELECT Count(*) FROM tblNamingExclusion"), 0);
    EXPECT_EQ(Count("SELECT Count(*) FROM tblNamingSystem"), 0);
    // Both groups have their fallback rule.
    EXPECT_EQ(Count("SELECT Count(*) FROM tblNamingDefault WHERE ObjectType = '[All others]'"), 2);
}

TEST_F(NamingLoadTest, NewConventionRowGetsFalseFlagsAndANumberNeverUsedBefore) {
    Execute("INSERT INTO tblNamingConvention (Title) VALUES ('Second')");
    // Exactly one row matches because the first convention has its Default flag set.
    EXPECT_EQ(Count("SELECT Count(*) FROM tblNamingConvention WHERE [Default] = False AND "
                    "EarlyBinding = False AND CapitaliseNames = False AND ObjectVerb = False"),
              1);
    // Number 2 was the highest. Numbering by the current maximum plus one would hand it out again,
    // whereas the next row must get 3.
    Execute("DELETE FROM tblNamingConvention WHERE NamingConventionID = 2");
    Execute("INSERT INTO tblNamingConvention (Title) VALUES ('Third')");
    EXPECT_EQ(Count("SELECT Max(NamingConventionID) FROM tblNamingConvention"), 3);
}

TEST_F(NamingLoadTest, StartUpLoadsTheDefaultConvention) {
    Execute("INSERT INTO tblNamingConvention (Title, PrefixRemove) VALUES ('Other', 'x;')");
    Execute("UPDATE tblNamingConvention SET [Default] = False");
    Execute("UPDATE tblNamingConvention SET [Default] = True WHERE NamingConventionID = 2");
    // Convention 2 has this rule alone, so a name made with the prefix 'other' proves that it was
    // loaded and not convention 1.
    Execute("INSERT INTO tblNamingObject (NamingConventionID, ObjectType, Prefix, ObjectGroup) "
            "VALUES (2, '[All others]', 'other', 'Variables')");
    basNaming::NamingLoadDefault();
    clsNaming& naming = basNaming::CurrentNaming();
    // String has no rule here and falls back to [All others]. The x is stripped from xname, and
    // the new row's CapitaliseNames is False, so name keeps its small n.
    EXPECT_EQ(naming.NameVariable("String", "xname"), "othername");
    // A second start-up call keeps the convention in use.
    Execute("UPDATE tblNamingConvention SET [Default] = True");
    basNaming::NamingLoadDefault();
    // Compares addresses, not contents: the same engine object must still be in use although both
    // conventions are now marked as default.
    EXPECT_EQ(&basNaming::CurrentNaming(), &naming);
}

TEST_F(NamingLoadTest, TheFirstConventionLoadsWhenNoneIsMarkedDefault) {
    Execute("UPDATE tblNamingConvention SET [Default] = False");
    basNaming::NamingLoadDefault();
    clsNaming& naming = basNaming::CurrentNaming();
    // The tbl prefix goes, both words are capitalised and the blank disappears, leaving
    // OrderDetails behind the String prefix s.
    EXPECT_EQ(naming.NameVariable("String", "tblorder details"), "sOrderDetails");
    EXPECT_EQ(naming.DeclareVariable("Long", "count"), "Dim lCount As Long");
    EXPECT_EQ(naming.NameRecordset("DAO", "qryOpen Orders"), "rsOpenOrders");
    EXPECT_EQ(naming.NameField_VariableDeclare("ADODB", "ship date", 7), "dtShipDate As Date");
    EXPECT_EQ(naming.PrefixGlobal, "g");
    EXPECT_FALSE(naming.Objects.Exists("TextBox"));
    EXPECT_TRUE(messages.empty());
}

TEST_F(NamingLoadTest, DuplicateRowsAreSkippedWithALineInTheMessageList) {
    Execute("INSERT INTO tblNamingObject (NamingConventionID, ObjectType, Prefix, ObjectGroup) "
            "VALUES (1, 'STRING', 'str', 'Variables')");
    Execute("INSERT INTO tblNamingSystem (ObjectName) VALUES ('Orders')");
    // The table accepts the same name twice, so the clash only comes to light when the engine is
    // built.
    Execute("INSERT INTO tblNamingSystem (ObjectName) VALUES ('Orders')");
    basNaming::NamingLoad(1);
    EXPECT_EQ(basNaming::CurrentNaming().NameVariable("String", "x"), "sX");
    EXPECT_TRUE(basNaming::CurrentNaming().SystemNames.Exists("Orders"));
    EXPECT_EQ(messages,
              (std::vector<std::string>{
                  "Naming convention: a second Variables rule 'STRING' was skipped",
                  "Naming convention: a second system object 'Orders' was skipped"}));
}

TEST_F(NamingLoadTest, AnUnknownNumberGivesEmptyRulesAndTheSystemNames) {
    Execute("INSERT INTO tblNamingSystem (ObjectName) VALUES ('Orders')");
    // No convention has number 42, which is not an error. System names carry no convention number
    // and load all the same.
    basNaming::NamingLoad(42);
    clsNaming& naming = basNaming::CurrentNaming();
    EXPECT_EQ(naming.Variables.Count(), 0);
    EXPECT_TRUE(naming.SystemNames.Exists("Orders"));
}

TEST_F(NamingLoadTest, AFailedLoadLeavesTheEngineInUse) {
    basNaming::NamingLoad(1);
    clsNaming* before = &basNaming::CurrentNaming();
    // Deleting the file alone would not make the load fail, since opening a missing settings
    // database creates a new one. A text file in its place does.
    std::filesystem::remove(basMain::DatabasePath);
    std::ofstream(basMain::DatabasePath) << "this is no database";
    EXPECT_THROW(basNaming::NamingLoad(1), vb::Error);
    EXPECT_EQ(&basNaming::CurrentNaming(), before);
}

TEST_F(NamingLoadTest, SystemMarksAddedTwiceAndRemovedWhenAbsent) {
    basNaming::NamingLoad(1);
    // The apostrophe would end an SQL string literal early and the brackets are special in Jet
    // SQL, so the name must survive the trip to the table unchanged.
    const std::string name = "O'Brien's [list]";
    basNaming::NamingSystemAdd("ctlDAORecordset", name);
    basNaming::NamingSystemAdd("ctlDAORecordset", name);
    EXPECT_EQ(Count("SELECT Count(*) FROM tblNamingSystem"), 1);
    EXPECT_TRUE(basNaming::NamingSystemExists(name));
    // A name that differs in letter case only is another name.
    basNaming::NamingSystemDelete("ctlDAORecordset", "o'brien's [LIST]");
    basNaming::NamingSystemDelete("ctlDAORecordset", "Absent");
    EXPECT_EQ(Count("SELECT Count(*) FROM tblNamingSystem"), 1);
    EXPECT_TRUE(basNaming::NamingSystemExists(name));
    basNaming::NamingSystemDelete("ctlDAORecordset", name);
    EXPECT_EQ(Count("SELECT Count(*) FROM tblNamingSystem"), 0);
    EXPECT_FALSE(basNaming::NamingSystemExists(name));
    // Deleting a mark that is already gone does nothing and reports nothing.
    basNaming::NamingSystemDelete("ctlDAORecordset", name);
    EXPECT_TRUE(reports.empty());
    // A fresh load finds the table and the engine in step.
    basNaming::NamingSystemAdd("ctlADORecordset", "Switchboard Items");
    basNaming::NamingLoad(1);
    EXPECT_TRUE(basNaming::NamingSystemExists("Switchboard Items"));
}

TEST_F(NamingLoadTest, SystemMarkFailuresGoToTheErrorReport) {
    basNaming::NamingLoad(1);
    std::filesystem::remove(basMain::DatabasePath);
    std::ofstream(basMain::DatabasePath) << "this is no database";
    // Unlike NamingLoad, which throws, this call sends the failure to the error reporter and
    // returns. Its first argument becomes the object named in the report.
    basNaming::NamingSystemAdd("ctlADORecordset", "Orders");
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].object, "ctlADORecordset");
    EXPECT_EQ(reports[0].procedure, "NamingSystemAdd");
    // The engine is not told of a mark the table does not hold.
    EXPECT_FALSE(basNaming::NamingSystemExists("Orders"));
}

}  // namespace
}  // namespace qv
