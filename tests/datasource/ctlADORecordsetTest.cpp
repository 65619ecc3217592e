// The ADO object list control: the reader each provider gets, the Jet file behind a Jet
// connection (a database of our own through the DAO stand-in, and Northwind), the tabs, the
// Data Environment commands and the marks.
#include "datasource/ctlADORecordset.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "datasource/DataSourceFixture.h"
#include "platform/ado/AdoTestSupport.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Constants.h"
#include "platform/ado/SchemaRowset.h"
#include "platform/ado/ScriptedSession.h"
#include "platform/dao/DBEngine.h"
#include "platform/ui/Form.h"

namespace qv {
namespace {

using Strings = std::vector<std::string>;

// Puts the object list on a form and gives it connections of two kinds: scripted ones, whose
// provider name and answers a test sets and whose received commands it can read, and real ones to
// SQLite or Jet files. A test sets the connection, calls Refresh and reads the list through Shown,
// where name and icon are joined. The script and its provider are declared before the form, so
// they outlive the control that uses them.
class ctlADORecordsetTest : public qvtest::NamingFixture {
protected:
    Strings Shown() const {
        Strings shown;
        for (const auto& item : list.lvwRecordset.ListItems()) shown.push_back(item->Text() + ":" + item->SmallIcon());
        return shown;
    }
    // The index counts from 1, as the tab strip does.
    void Tab(int index) { list.tabRecordset.SetSelectedItem(&list.tabRecordset.Tabs().Item(index)); }
    std::shared_ptr<ado::Connection> Scripted(const std::string& provider) {
        // The connect string is the same for every case; the name set here is what distinguishes
        // one scripted provider from another.
        script->provider = provider;
        return adotest::OpenOrFail("Provider=SQLOLEDB;Data Source=server");
    }

    std::shared_ptr<ado::Script> script = std::make_shared<ado::Script>();
    ado::ScopedScriptedProvider server{script};
    ui::Form form{"frmHost"};
    ctlADORecordset& list = form.Add<ctlADORecordset>("ctlADORecordset1");
};

TEST_F(ctlADORecordsetTest, EachProviderNameGetsItsReader) {
    // Only the SQL Server reader sends a command as text, and this is the one it sends. An empty
    // rowset is enough, since the test asks which reader ran and not what it found.
    script->answers["sp_tables NULL, NULL, NULL"] = ado::EmptySchemaRowSet(ado::adSchemaTables);
    list.Refresh();  // no connection: nothing
    EXPECT_EQ(list.Objects(), nullptr);
    struct Case { const char* provider; bool sqlServer; };
    for (const Case& c : {Case{"SQLOLEDB", true}, Case{"SQLOLEDB.1", true}, Case{"MSDASQL.1", false},
                          Case{"microsoft.jet.oledb.4.0", false}, Case{"MSDASQL", false}}) {
        // Cleared for each case, or the commands of an earlier SQL Server case would count for the
        // next provider.
        script->received.clear();
        list.SetConnection(Scripted(c.provider));
        list.Refresh();
        EXPECT_EQ(!script->received.empty(), c.sqlServer) << c.provider;
        // Even a provider with nothing to list gives an object collection; it is null only before
        // a connection is set.
        EXPECT_NE(list.Objects(), nullptr) << c.provider;
    }
}

TEST_F(ctlADORecordsetTest, AJetConnectionIsReadFromItsCatalogAndItsFile) {
    std::string path = folder.File("Shop.mdb");
    {
        auto other = dao::DBEngine().CreateDatabase(folder.File("Other.mdb"));
        other->Execute("CREATE TABLE Remote (ID LONG)");
        other->Close();
        auto db = dao::DBEngine().CreateDatabase(path);
        db->Execute("CREATE TABLE Orders (ID LONG, Amount DOUBLE)");
        // A linked table: the local name is Linked, the table behind it is Remote in the other
        // file.
        db->AppendTableDef(*db->CreateTableDef("Linked", 0, "Remote", ";DATABASE=" + folder.File("Other.mdb")));
        db->CreateQueryDef("Big Orders", "SELECT * FROM Orders WHERE Amount > 100");
        db->CreateQueryDef("Clear Orders", "DELETE FROM Orders");
        // From here the file opens only with the password. A list read without errors therefore
        // shows that the control passes on the one in the connect string.
        db->NewPassword("", "pw");
        db->Close();
    }
    list.SetConnection(adotest::OpenOrFail("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + path +
                                           ";Jet OLEDB:Database Password=pw"));
    std::vector<std::string> errors;
    list.OnRecordsetError.Connect([&](const std::string& text) { errors.push_back(text); });
    list.Refresh();
    EXPECT_TRUE(errors.empty());
    EXPECT_TRUE(reports.empty());
    Strings shown = Shown();
    EXPECT_NE(std::find(shown.begin(), shown.end(), "Orders:Table"), shown.end());
    EXPECT_NE(std::find(shown.begin(), shown.end(), "Linked:Attach"), shown.end());
    EXPECT_NE(std::find(shown.begin(), shown.end(), "Big Orders:View"), shown.end());
    // Reading the file opens it through DAO as well; that database must be closed again and not
    // stay in the workspace.
    EXPECT_EQ(dao::DBEngine().Workspaces(0).DatabaseCount(), 0);
}

TEST_F(ctlADORecordsetTest, NorthwindThroughTheJetProvider) {
    std::string northwind = std::string(QV_SHARED_DATA) + "/jet/northwind.mdb";
    if (!std::filesystem::exists(northwind)) GTEST_SKIP() << "no sample data at " << QV_SHARED_DATA;
    list.SetConnection(adotest::OpenOrFail("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + northwind));
    list.Refresh();
    Tab(2);
    // Jet's system tables start with MSys. A result of 0 from rfind with position 0 means the text
    // begins with it.
    for (const std::string& shown : Shown()) EXPECT_NE(shown.rfind("MSys", 0), 0u) << shown;
    list.SetShowSystemObjects(true);
    bool system = false;
    // No Refresh in between: changing the property has to rebuild the list by itself.
    for (const std::string& shown : Shown()) system |= shown.rfind("MSys", 0) == 0;
    EXPECT_TRUE(system);
    EXPECT_TRUE(reports.empty());
}

TEST_F(ctlADORecordsetTest, MarkingFromTheMenuHidesTheObjectAndShowingSystemObjectsBringsItBack) {
    std::string path = folder.File("Sample.db");
    adotest::CreateSampleSqlite(path);
    list.SetConnection(adotest::OpenOrFail("Provider=Quorvanta.SQLite;Data Source=" + path));
    list.Refresh();
    Tab(2);
    Strings before = Shown();
    ASSERT_FALSE(before.empty());
    // The name is copied now because the item leaves the list as soon as it is marked.
    std::string first = list.lvwRecordset.ListItems().Item(1).Text();
    prompts.ExpectPopupMenu("System", "Record as System Object");
    list.lvwRecordset.MouseDown(2, 0, 10, 10);
    // The marked object is gone at once, without a Refresh. The menu acted on the first item,
    // which was selected without a click.
    EXPECT_EQ(Shown().size(), before.size() - 1);
    list.SetShowSystemObjects(true);
    EXPECT_EQ(Shown().size(), before.size());
    prompts.ExpectPopupMenu("System", "Record as Normal Object");
    // With system objects shown the marked one is back in first place; it is clicked because the
    // list was rebuilt.
    list.lvwRecordset.ClickItem(list.lvwRecordset.ListItems().Item(1));
    list.lvwRecordset.MouseDown(2, 0, 10, 10);
    EXPECT_FALSE(basNaming::NamingSystemExists(first));
    EXPECT_TRUE(prompts.Verify());
}

TEST_F(ctlADORecordsetTest, TheCommandsTabComesOnceAndGoesWithTheDataEnvironment) {
    folder.Write("De.dsr", "CommandName = \"Customers\"\r\nActiveConnectionName= \"Connection1\"\r\nCommandType = 2\r\n");
    auto environment = std::make_shared<clsConnection>();
    environment->Filename = folder.File("De.dsr");
    environment->ConnectionName = "Connection1";
    list.SetDataEnvironment(environment);
    // Setting the same environment twice must not add a second tab: 4 tabs and the commands make
    // 5.
    list.SetDataEnvironment(environment);
    EXPECT_EQ(list.tabRecordset.Tabs().Count(), 5);
    ASSERT_EQ(list.lvwCommand.ListItems().Count(), 1);
    // The icon follows CommandType = 2 in the designer's text, the ADO value for a table.
    EXPECT_EQ(list.lvwCommand.ListItems().Item(1).SmallIcon(), "cmdTable");
    Tab(5);
    EXPECT_TRUE(list.lvwCommand.Visible());
    EXPECT_FALSE(list.lvwRecordset.Visible());
    list.lvwCommand.ClickItem(list.lvwCommand.ListItems().Item(1));
    EXPECT_EQ(list.Recordset()->CommandType, 2);
    list.SetDataEnvironment(nullptr);
    EXPECT_EQ(list.tabRecordset.Tabs().Count(), 4);
    // Removing what is no longer there must leave the four fixed tabs alone.
    list.SetDataEnvironment(nullptr);
    EXPECT_EQ(list.tabRecordset.Tabs().Count(), 4);
}

TEST_F(ctlADORecordsetTest, AConnectStringThatDoesNotOpenLeavesNoConnection) {
    list.SetConnectString("Provider=Quorvanta.SQLite;Data Source=" + folder.File("none/x.db"));
    EXPECT_EQ(list.Connection(), nullptr);
    // The failure is reported under the property's name and not thrown to the caller.
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].procedure, "ConnectString");
    list.Refresh();  // nothing to read
    EXPECT_EQ(list.Objects(), nullptr);
}

}  // namespace
}  // namespace qv
