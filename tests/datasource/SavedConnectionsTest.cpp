// The saved ADO connections: tblConnection of a real settings database, filled from connections
// that were really opened, and the list view that shows them.
#include "datasource/SavedConnections.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "datasource/DataSourceFixture.h"
#include "datasource/DataSourceTables.h"
#include "platform/ado/AdoTestSupport.h"
#include "platform/ado/Connection.h"
#include "platform/ado/ScriptedSession.h"
#include "platform/dao/Database.h"
#include "platform/ui/ListView.h"

namespace qv {
namespace {

using Strings = std::vector<std::string>;

// Connections are opened for real or through the scripted provider, saved by store into
// tblConnection, and loaded from there into list. Column reads the table directly, so a test can
// tell what was stored from what is shown.
class SavedConnectionsTest : public qvtest::DataSourceFixture {
protected:
    SavedConnectionsTest() {
        // This is the provider name an opened scripted connection reports. It explains why strings
        // that say "SQLOLEDB" are stored with "SQLOLEDB.1".
        script->provider = "SQLOLEDB.1";
        sqlitePath = folder.File("Sample.db");
        adotest::CreateSampleSqlite(sqlitePath);
    }

    // Opens `text` and saves it; returns the description stored.
    std::string Add(const std::string& text) {
        auto connection = adotest::OpenOrFail(text);
        // A failed open returns a text that matches no expected description, so the comparison in
        // the calling test fails as well.
        if (!connection) return "(did not open)";
        return store.ConnectionAdd(*connection);
    }
    // "key text icon tag" of every item of the list.
    Strings Items() const {
        Strings items;
        for (const auto& item : list.ListItems())
            items.push_back(item->Key() + " " + item->Text() + " " + item->SmallIcon());
        return items;
    }
    // One column of every row, in the order of the row numbers.
    Strings Column(const std::string& column) {
        // The database is opened and closed on each call, so the values are those on disk. Sorting
        // by ConnectionID keeps the result independent of the list, which is sorted by last use.
        auto db = DataSourceTables::OpenSettingsDatabase();
        auto rs = db->OpenRecordset("SELECT * FROM tblConnection ORDER BY ConnectionID",
                                    dao::dbOpenSnapshot);
        Strings values;
        for (; !rs->Eof(); rs->MoveNext()) values.push_back(rs->Fields(column).GetValue().Text());
        db->Close();
        return values;
    }
    void Execute(const std::string& sql) {
        auto db = DataSourceTables::OpenSettingsDatabase();
        db->Execute(sql);
        db->Close();
    }

    std::shared_ptr<ado::Script> script = std::make_shared<ado::Script>();
    // The provider shares the script object, so the name set in the constructor body takes effect
    // although server already exists by then.
    ado::ScopedScriptedProvider server{script};
    std::string sqlitePath;
    ui::ListView list;
    int noConnections = 0;
    // The callback stands in for the control's event and counts how often a load finds no saved
    // connections. The list and the counter are declared earlier, so both exist before store is
    // built.
    SavedConnections store{list, [this] { ++noConnections; }};
};

TEST_F(SavedConnectionsTest, AnEmptyTableRaisesNoConnectionsOncePerLoadWithoutAReport) {
    // The leftover row shows that the list is cleared even though the table has nothing to load.
    list.ListItems().Add(0, "C99", "left over");
    store.ConnectionsLoad();
    EXPECT_EQ(noConnections, 1);
    EXPECT_EQ(list.ListItems().Count(), 0);
    store.ConnectionsLoad();
    EXPECT_EQ(noConnections, 2);
    EXPECT_TRUE(reports.empty());
}

TEST_F(SavedConnectionsTest, TheDescriptionIsTheDefaultDatabaseElseTheDataSourceFileName) {
    // There is no SQL Server engine here: the SQL Server connections are the scripted stand-in.
    struct Case { std::string connect; std::string description; };
    // "Initial Catalog" wins over the data source. Without it the text after the last slash or
    // backslash is cut at its first dot: "C:\Data\Sales.2001.mdb" gives "Sales.2001.mdb" and then
    // "Sales". A plain server name has neither and stays whole.
    for (const Case& c : std::vector<Case>{
             {"Provider=SQLOLEDB;Data Source=server;Initial Catalog=pubs", "pubs"},
             {"Provider=SQLOLEDB;Data Source=C:\\Data\\Sales.2001.mdb", "Sales"},
             {"Provider=SQLOLEDB;Data Source=/data/Sales.2001.mdb", "Sales"},
             {"Provider=SQLOLEDB;Data Source=SalesServer", "SalesServer"},
             {"Provider=Quorvanta.SQLite;Data Source=" + sqlitePath, "Sample"}}) {
        EXPECT_EQ(Add(c.connect), c.description) << c.connect;
    }
    EXPECT_EQ(Column("Description"), (Strings{"pubs", "Sales", "Sales", "SalesServer", "Sample"}));
    EXPECT_EQ(Column("Provider"), (Strings{"SQLOLEDB.1", "SQLOLEDB.1", "SQLOLEDB.1", "SQLOLEDB.1",
                                           "Quorvanta.SQLite"}));
    EXPECT_TRUE(reports.empty());
}

TEST_F(SavedConnectionsTest, ARealJetFileAndARealServerAreSavedAsTheyReportThemselves) {
    std::string northwind = std::string(QV_SHARED_DATA) + "/jet/northwind.mdb";
    if (!std::filesystem::exists(northwind)) GTEST_SKIP() << "no sample data at " << QV_SHARED_DATA;
    EXPECT_EQ(Add("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + northwind), "northwind");
    std::string why;
    clock.Advance(std::chrono::minutes(1));  // the newer one comes first
    if (adotest::PostgresAvailable(why)) {
        EXPECT_EQ(Add(adotest::PostgresConnectionString("chinook")), "chinook");
    }
    store.ConnectionsLoad();
    ASSERT_GE(list.ListItems().Count(), 1);
    // The Jet file was saved first and is therefore the oldest row, which comes last. Asking for
    // the last row works with or without the PostgreSQL one.
    EXPECT_EQ(list.ListItems().Item(list.ListItems().Count()).SmallIcon(), "Access2000");
    // The table keeps the string the open connection reports, without the password.
    for (const std::string& stored : Column("ConnectString"))
        EXPECT_EQ(stored.find("quorvanta-test"), std::string::npos) << stored;
    if (list.ListItems().Count() == 2) {
        EXPECT_EQ(list.ListItems().Item(1).SmallIcon(), "ODBC");
    }
}

TEST_F(SavedConnectionsTest, TheIconFollowsTheProviderNameExactly) {
    // Upper and lower case and the version suffix both count: "sqloledb" and "MSDASQL" without
    // ".1" fall back to the general icon, while "SQLOLEDB" is accepted with and without its
    // suffix.
    struct Case { const char* provider; const char* icon; };
    const std::vector<Case> cases = {
        {"Microsoft.Jet.OLEDB.3.51", "Access97"}, {"Microsoft.Jet.OLEDB.4.0", "Access2000"},
        {"MSDASQL.1", "ODBC"}, {"SQLOLEDB.1", "SQLServer"}, {"SQLOLEDB", "SQLServer"},
        {"sqloledb", "Connection"}, {"MSDASQL", "Connection"}, {"", "Connection"}};
    // The dates run backwards, from the 9th for the first case to the 2nd for the eighth. Since
    // the newest row is listed first, row i + 1 of the list is case i. The day is a single digit
    // after a fixed 0, which leaves room for nine cases at most.
    for (size_t i = 0; i < cases.size(); ++i)
        Execute("INSERT INTO tblConnection (ConnectString, Description, Provider, [DateLast]) "
                "VALUES ('x', 'c" + std::to_string(i) + "', '" + cases[i].provider + "', #2026-01-0" +
                std::to_string(9 - i) + "#)");
    store.ConnectionsLoad();
    ASSERT_EQ(list.ListItems().Count(), static_cast<int>(cases.size()));
    for (size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(list.ListItems().Item(static_cast<int>(i) + 1).SmallIcon(), cases[i].icon)
            << '"' << cases[i].provider << '"';
}

TEST_F(SavedConnectionsTest, AnEmptyDescriptionShowsTheConnectStringAndTheTagHoldsIt) {
    // Description is left out of the insert, so the list has to fall back on the connect string
    // for its text.
    Execute("INSERT INTO tblConnection (ConnectString, Provider) VALUES ('Provider=X;A=1', 'X')");
    store.ConnectionsLoad();
    ASSERT_EQ(list.ListItems().Count(), 1);
    EXPECT_EQ(list.ListItems().Item(1).Text(), "Provider=X;A=1");
    EXPECT_EQ(list.ListItems().Item(1).Tag(), "Provider=X;A=1");
    EXPECT_EQ(list.ListItems().Item(1).Key(), "C1");
}

TEST_F(SavedConnectionsTest, AUseMovesTheRowToTheTopAndCountsItKeepingTheRest) {
    Add("Provider=SQLOLEDB;Initial Catalog=pubs");
    // The manual clock stands still until it is advanced, so without this step both rows would
    // carry the same time and their order would not be settled.
    clock.Advance(std::chrono::minutes(1));
    Add("Provider=Quorvanta.SQLite;Data Source=" + sqlitePath);
    Strings firstBefore = Column("DateFirst");
    store.ConnectionsLoad();
    EXPECT_EQ(Items(), (Strings{"C2 Sample Connection", "C1 pubs SQLServer"}));

    clock.Advance(std::chrono::minutes(1));
    // Using row 1 renews its last date and raises its count from 1 to 2. Its first date and its
    // rank stay as they were, and row 2 is not touched.
    store.ConnectionUpdate(1);
    store.ConnectionsLoad();
    EXPECT_EQ(Items(), (Strings{"C1 pubs SQLServer", "C2 Sample Connection"}));
    EXPECT_EQ(Column("Count"), (Strings{"2", "1"}));
    EXPECT_EQ(Column("Rank"), (Strings{"1000", "1000"}));
    EXPECT_EQ(Column("DateFirst"), firstBefore);
}

TEST_F(SavedConnectionsTest, ChangeRenameAndDeleteFindTheirRowAndNothingElse) {
    Add("Provider=SQLOLEDB;Initial Catalog=pubs");
    Add("Provider=SQLOLEDB;Initial Catalog=pubs");  // the same connection twice: two rows
    // Changing a connection rewrites the connect string alone. Row 1 now holds a Jet string but
    // keeps the provider SQLOLEDB.1 and the description "pubs" from when it was added.
    store.ConnectionChange(1, "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=x.mdb");
    store.ConnectionRename(2, "Publishers");
    EXPECT_EQ(Column("Provider"), (Strings{"SQLOLEDB.1", "SQLOLEDB.1"}));
    EXPECT_EQ(Column("Description"), (Strings{"pubs", "Publishers"}));
    EXPECT_EQ(Column("ConnectString")[0], "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=x.mdb");

    Strings before = Column("ConnectString");
    // No row has the number 7. All four calls then leave the table as it is and report nothing.
    store.ConnectionChange(7, "other");
    store.ConnectionRename(7, "other");
    store.ConnectionUpdate(7);
    store.ConnectionDelete(7);
    EXPECT_EQ(Column("ConnectString"), before);
    EXPECT_EQ(Column("Count"), (Strings{"1", "1"}));

    store.ConnectionDelete(1);
    EXPECT_EQ(Column("Description"), (Strings{"Publishers"}));
    store.ConnectionsLoad();
    // The remaining row keeps the key C2 although it is now the first in the list, because the key
    // comes from ConnectionID and not from the position.
    EXPECT_EQ(Items(), (Strings{"C2 Publishers SQLServer"}));
    EXPECT_TRUE(reports.empty());
}

TEST_F(SavedConnectionsTest, ANumberIsNeverReusedAfterADelete) {
    Add("Provider=SQLOLEDB;Initial Catalog=pubs");
    Add("Provider=SQLOLEDB;Initial Catalog=pubs");
    // The highest number is the one deleted, since a scheme of "largest plus one" would hand out 2
    // again. The next row must get 3.
    store.ConnectionDelete(2);
    Add("Provider=SQLOLEDB;Initial Catalog=pubs");
    EXPECT_EQ(Column("ConnectionID"), (Strings{"1", "3"}));
}

TEST_F(SavedConnectionsTest, ASettingsDatabaseThatDoesNotOpenGoesToTheReport) {
    // This is the file name the fixture put into DatabasePath, so the store now finds plain text
    // where it expects its database.
    folder.Write("Quorvanta.mdb", "this is no database");
    reportAnswer = false;  // Cancel: one report each
    store.ConnectionsLoad();
    auto connection = adotest::OpenOrFail("Provider=SQLOLEDB;Initial Catalog=pubs");
    ASSERT_TRUE(connection);
    store.ConnectionUpdate(1);
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[0].object, "ctlADOConnection");
    EXPECT_EQ(reports[0].procedure, "ConnectionsLoad");
    EXPECT_EQ(reports[1].procedure, "ConnectionUpdate");
    // A table that cannot be read is not the same as an empty one, so the callback must stay
    // silent.
    EXPECT_EQ(noConnections, 0);
}

}  // namespace
}  // namespace qv
