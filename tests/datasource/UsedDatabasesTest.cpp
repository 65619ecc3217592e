// The databases chosen before (tblDatabase of a real settings database), the list box that shows
// them, and Access's recent-file lists read from a registry hive of the test's own.
#include "datasource/UsedDatabases.h"

#include <gtest/gtest.h>

#include "datasource/DataSourceFixture.h"
#include "datasource/DataSourceTables.h"
#include "platform/dao/Database.h"
#include "platform/ui/ListBox.h"

namespace qv {
namespace {

using Strings = std::vector<std::string>;

// Pairs a real list box with the store that fills it and counts how often the store reports that
// no databases are recorded. File and Choose put files and rows in place, the store builds the
// list from them, and Entries and Rows read back the two sides: what is shown and what tblDatabase
// keeps. The two may differ, because a row stays in the table even when its file is not listed.
class UsedDatabasesTest : public qvtest::DataSourceFixture {
protected:
    // The entries of the list as "text=data".
    Strings Entries() const {
        Strings entries;
        for (int i = 0; i < list.ListCount(); ++i)
            entries.push_back(list.List(i) + "=" + std::to_string(list.ItemData(i)));
        return entries;
    }
    // "Pathname Count" of every row, in the order of the row numbers.
    Strings Rows() {
        // A connection of its own reads the table, so the rows are seen as stored and not through
        // the store under test.
        auto db = DataSourceTables::OpenSettingsDatabase();
        auto rs = db->OpenRecordset("SELECT * FROM tblDatabase ORDER BY DatabaseID",
                                    dao::dbOpenSnapshot);
        Strings rows;
        for (; !rs->Eof(); rs->MoveNext())
            rows.push_back(rs->Fields("Pathname").GetValue().Text() + " " +
                           rs->Fields("Count").GetValue().Text());
        db->Close();
        return rows;
    }
    // Records a choice as the picker does; returns the row's number.
    long Choose(std::string path) {
        // Adding only unknown paths keeps one row per path; the update that follows does the
        // counting.
        if (!store.DatabaseExists(path)) store.DatabaseAdd(path);
        // The clock moves on before the update, so successive choices get different times and
        // "latest first" has a single answer.
        clock.Advance(std::chrono::seconds(1));
        return store.DatabaseUpdate(path);
    }
    std::string File(const std::string& name) {
        folder.Write(name, "");
        return folder.File(name);
    }

    ui::ListBox list;
    int noDatabases = 0;
    // Declared after the list and the counter, which its initializer refers to, so both exist
    // before it and outlive it.
    UsedDatabases store{list, [this] { ++noDatabases; }};
};

TEST_F(UsedDatabasesTest, AnEmptyTableRaisesNoDatabasesAndMissingFilesRaiseNothing) {
    list.AddItem("left over");
    store.DatabaseList();
    EXPECT_EQ(noDatabases, 1);
    EXPECT_EQ(list.ListCount(), 0);
    // Now a row exists but its file does not: the list is empty while the table is not, so the
    // counter stays at 1.
    Choose(folder.File("gone.mdb"));
    store.DatabaseList();
    EXPECT_EQ(noDatabases, 1);
    EXPECT_EQ(list.ListCount(), 0);
    EXPECT_EQ(Rows(), (Strings{folder.File("gone.mdb") + " 1"}));
}

TEST_F(UsedDatabasesTest, OnlyExistingFilesEndingInMdbAreListedLatestFirst) {
    struct Case { const char* name; bool listed; };
    const std::vector<Case> cases = {{"a.MDB", true}, {"b.Mdb", true}, {"c.mdb", true},
                                     {"d.accdb", false}, {"e.db", false}, {"f.mdbx", false}};
    std::vector<long> ids;
    // Chosen in the order a to f, one second apart, so ids[2] (c.mdb) is the latest of the three
    // that are listed and comes first.
    for (const Case& c : cases) ids.push_back(Choose(File(c.name)));
    store.DatabaseList();
    EXPECT_EQ(Entries(), (Strings{folder.File("c.mdb") + "=" + std::to_string(ids[2]),
                                  folder.File("b.Mdb") + "=" + std::to_string(ids[1]),
                                  folder.File("a.MDB") + "=" + std::to_string(ids[0])}));
    EXPECT_EQ(Rows().size(), cases.size());  // the others stay in the table
    EXPECT_EQ(noDatabases, 0);
}

TEST_F(UsedDatabasesTest, ASecondChoiceCountsTheSameRow) {
    std::string path = File("x.mdb");
    long first = Choose(path);
    long second = Choose(path);
    EXPECT_EQ(first, second);
    EXPECT_EQ(Rows(), (Strings{path + " 2"}));
}

TEST_F(UsedDatabasesTest, PathsAreMatchedExactlyAndBoundAsValues) {
    // Two files whose names differ only in letter case are two databases here, and a quote in a
    // path is a character like any other.
    std::string lower = File("sales.mdb"), upper = File("SALES.mdb"), quoted = File("say \"hi\".mdb");
    long a = Choose(lower), b = Choose(upper), c = Choose(quoted);
    EXPECT_NE(a, b);
    Choose(upper);
    // Three rows for four choices: only the second choice of the upper-case path raises a count,
    // from 1 to 2.
    EXPECT_EQ(Rows(), (Strings{lower + " 1", upper + " 2", quoted + " 1"}));
    EXPECT_TRUE(store.DatabaseExists(quoted));
    EXPECT_FALSE(store.DatabaseExists(folder.File("Sales.mdb")));
    std::string path = folder.File("Sales.mdb");
    // A path without a row gives 0, which is therefore no row number, and leaves the caller's
    // string as it was.
    EXPECT_EQ(store.DatabaseUpdate(path), 0);
    EXPECT_EQ(path, folder.File("Sales.mdb"));
    EXPECT_NE(c, 0);
}

TEST_F(UsedDatabasesTest, AnEmptyCountBecomesOneAndDeleteTakesOnlyItsRow) {
    std::string path = File("x.mdb");
    store.DatabaseAdd(path);
    // DatabaseAdd leaves Count empty, so the entry ends in the blank; the first DatabaseUpdate
    // turns that into 1.
    EXPECT_EQ(Rows(), (Strings{path + " "}));
    std::string recorded = path;
    long id = store.DatabaseUpdate(recorded);
    EXPECT_EQ(Rows(), (Strings{path + " 1"}));
    // No row has this number, so the delete must pass without touching the one that exists.
    store.DatabaseDelete(id + 10);
    EXPECT_EQ(Rows().size(), 1u);
    store.DatabaseDelete(id);
    EXPECT_TRUE(Rows().empty());
}

TEST_F(UsedDatabasesTest, AnErrorOtherThanTheEmptyTableAsksWhetherToGoOn) {
    folder.Write("Quorvanta.mdb", "this is no database");
    // The answer has to be queued before the call that asks for it.
    prompts.ExpectMsgBox("Continue ?", ui::msgbox::No);
    store.DatabaseList();
    EXPECT_EQ(prompts.LastMsgBox().title, "DatabaseList");
    EXPECT_EQ(prompts.LastMsgBox().buttons, ui::msgbox::YesNo);
    EXPECT_EQ(prompts.LastMsgBox().prompt.rfind("Error ", 0), 0u);
    EXPECT_NE(prompts.LastMsgBox().prompt.find(").\rContinue ?"), std::string::npos);
    EXPECT_EQ(noDatabases, 0);
    // The error goes to the user through the message box and is not reported a second time.
    EXPECT_TRUE(reports.empty());
}

TEST_F(UsedDatabasesTest, AccessRecentFilesOfBothVersions) {
    const std::string access97 = "Software\\Microsoft\\Office\\8.0\\Access\\Settings";
    const std::string access2000 = "Software\\Microsoft\\Office\\9.0\\Access\\Settings";
    std::string there = File("there.mdb");
    std::string gone = folder.File("gone.mdb");
    for (const std::string& key : {access97, access2000}) {
        RegistryString(registry::HKEY_CURRENT_USER, key, "MRU1", gone);
        // The length of 5 is needed: without it the string would end at its leading zero character
        // and "junk" would never reach the registry.
        RegistryString(registry::HKEY_CURRENT_USER, key, "MRU3", there + std::string("\0junk", 5));
        RegistryString(registry::HKEY_CURRENT_USER, key, "MRU5", there);
        RegistryString(registry::HKEY_CURRENT_USER, key, "MRU10", there);
        RegistryString(registry::HKEY_CURRENT_USER, key, "MRU11", there);
    }
    store.AccessMRUList(false);
    // Both keys hold the same values, so the two results differ only through the argument. With
    // false the missing file is listed too; the item data is 0 in either case.
    EXPECT_EQ(Entries(), (Strings{gone + "=0", there + "=0"}));
    store.AccessMRUList(true);
    // With true the missing file is left out, and three entries instead of five show that the
    // earlier list was cleared first. None of them carries the text after the zero character.
    EXPECT_EQ(Entries(), (Strings{there + "=0", there + "=0", there + "=0"}));
}

}  // namespace
}  // namespace qv
