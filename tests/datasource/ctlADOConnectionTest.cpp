// The ADO connection picker on a real settings database, real connections (the sample SQLite
// database, Northwind through the Jet provider) and the Data Environment designers of a real
// project; the data-link and menu questions answered by script.
#include "datasource/ctlADOConnection.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "app/IdeRegistration.h"
#include "datasource/DataSourceFixture.h"
#include "datasource/DataSourceTables.h"
#include "host/ctlBrowse.h"
#include "platform/ado/AdoTestSupport.h"
#include "platform/ado/Connection.h"
#include "platform/ui/Form.h"
#include "platform/vbide/VBE.h"
#include "platform/vbide/VBProjects.h"

namespace qv {
namespace {

namespace fs = std::filesystem;
using Strings = std::vector<std::string>;

// Runs the picker on a form with a settings database, a sample SQLite file and a project that
// contains Data Environment designers. Each event of the picker is written to events as a short
// text, so a test can check which events came, in what order and with what string. Browse and
// RightClick play the user, with the dialog and menu answers queued in prompts beforehand; Rows
// and Uses read the table directly.
class ctlADOConnectionTest : public qvtest::DataSourceFixture {
protected:
    ctlADOConnectionTest() {
        // The designer classes are registered before the project is loaded, since the project
        // contains designers of that kind.
        app::IdeRegistration::DesignerClassesRegister();
        // A copy is loaded, so nothing a test does can change the fixture files. Without further
        // options the copy takes the files of the folder but not its subfolders.
        fs::copy(std::string(QV_FIXTURES) + "/datasource/DataEnv", folder.File("DataEnv"));
        vbe.VBProjects().AddFromFile(folder.File("DataEnv/DataEnv.vbp"));
        sample = folder.File("Sample.db");
        adotest::CreateSampleSqlite(sample);
        sampleString = "Provider=Quorvanta.SQLite;Data Source=" + sample;
        picker.VBInstance = &vbe;
        picker.OnNoConnections.Connect([this] { events.push_back("NoConnections"); });
        picker.OnConnectionSelected.Connect([this](const std::string& s) { events.push_back("Selected " + s); });
        picker.OnConnectionError.Connect([this](const std::shared_ptr<ado::Connection>& c) {
            // A null connection and one without entries in Errors give the same text, so "with
            // errors" proves that the handler got the failed connection itself.
            events.push_back(std::string("Error ") + (c && c->Errors().Count() > 0 ? "with errors" : "without errors"));
        });
        picker.OnConnectionTest.Connect([this](const std::string& s) { events.push_back("Test " + s); });
    }

    // Makes a new connection through the browse button and the data-link dialog.
    void Browse(const std::optional<std::string>& answer) {
        // The dialog's answer is queued before the click that opens it; nullopt stands for a
        // cancelled dialog.
        prompts.ExpectDataLink(answer);
        picker.ctlButton1.Click();
    }
    long Rows() {
        auto db = DataSourceTables::OpenSettingsDatabase();
        auto rs = db->OpenRecordset("SELECT Count(*) FROM tblConnection", dao::dbOpenSnapshot);
        long n = static_cast<long>(rs->Fields(0L).GetValue().AsLong());
        db->Close();
        return n;
    }
    std::string Uses(long id) {
        auto db = DataSourceTables::OpenSettingsDatabase();
        // Count is bracketed because it is a column here and also the name of an SQL function.
        auto rs = db->OpenRecordset("SELECT [Count] FROM tblConnection WHERE ConnectionID = " + std::to_string(id),
                                    dao::dbOpenSnapshot);
        // A missing row gives "(none)", which cannot be mistaken for an empty or zero count.
        std::string n = rs->Eof() ? "(none)" : rs->Fields(0L).GetValue().Text();
        db->Close();
        return n;
    }
    void RightClick() { picker.lvwConnection.MouseDown(2, 0, 10, 10); }

    // Declared before the form, so it outlives the picker that keeps a pointer to it.
    vbide::VBE vbe;
    std::string sample, sampleString;
    ui::Form form{"frmHost"};
    ctlADOConnection& picker = form.Add<ctlADOConnection>("ctlADOConnection1");
    Strings events;
};

TEST_F(ctlADOConnectionTest, ACancelledLinkChangesNothing) {
    picker.Refresh();
    EXPECT_EQ(events, (Strings{"NoConnections"}));
    Browse(std::nullopt);
    // The one event is still that of Refresh; cancelling adds none.
    EXPECT_EQ(events.size(), 1u);
    EXPECT_EQ(Rows(), 0);
    // With nothing chosen on this tab the string is "0", not empty, so a test for an empty string
    // would not notice it.
    EXPECT_EQ(picker.ConnectString(), "0");
}

TEST_F(ctlADOConnectionTest, ANewConnectionIsSavedFirstAndSelected) {
    Browse(sampleString);
    EXPECT_EQ(events, (Strings{"Selected " + sampleString}));
    EXPECT_EQ(picker.ConnectString(), sampleString);
    ASSERT_EQ(picker.lvwConnection.ListItems().Count(), 1);
    EXPECT_EQ(picker.lvwConnection.ListItems().Item(1).Text(), "Sample");
    EXPECT_EQ(picker.txtConnection.Text(), "Sample");
    EXPECT_NE(picker.txtConnect.Text().find("\r\n"), std::string::npos);
    // Connection returns the one just opened.
    auto held = picker.Connection();
    ASSERT_TRUE(held);
    EXPECT_EQ(held->State(), 1);
    // Reading the property again gives the same object and does not open a second connection.
    EXPECT_EQ(picker.Connection(), held);
}

TEST_F(ctlADOConnectionTest, AConnectionThatDoesNotOpenRaisesConnectionErrorAndSavesNothing) {
    // The folder "none" does not exist, so the provider cannot open or create the file.
    std::string name = "Provider=Quorvanta.SQLite;Data Source=" + folder.File("none/x.db");
    picker.ctlButton1.OnFileSelected(name);  // what the button hands on after the dialog
    EXPECT_EQ(events, (Strings{"Error with errors"}));
    EXPECT_EQ(Rows(), 0);
}

TEST_F(ctlADOConnectionTest, ConnectionSourceFollowsTheTab) {
    EXPECT_EQ(picker.ConnectionSource(), 0);
    picker.tabMain.SetSelectedItem(&picker.tabMain.Tabs().Item(2));
    // Tabs are counted from 1 and sources from 0: tab 2 is source 1.
    EXPECT_EQ(picker.ConnectionSource(), 1);
    EXPECT_TRUE(picker.lvwDataEnv.Visible());
    EXPECT_FALSE(picker.lvwConnection.Visible());
    picker.tabMain.SetSelectedItem(&picker.tabMain.Tabs().Item(1));
    EXPECT_EQ(picker.ConnectionSource(), 0);
}

TEST_F(ctlADOConnectionTest, ReadingConnectionOnAClickedItemOpensItOnceWithoutAnEvent) {
    Browse(sampleString);
    picker.Refresh();
    // Drops the event raised by Browse, so the check for no events covers only the click and the
    // reads.
    events.clear();
    picker.lvwConnection.ClickItem(picker.lvwConnection.ListItems().Item(1));
    auto first = picker.Connection();
    ASSERT_TRUE(first);
    EXPECT_EQ(picker.Connection(), first);
    // The second read returned the held connection and was not counted, otherwise this would be 3.
    EXPECT_EQ(Uses(1), "2");  // the add, then one use
    EXPECT_TRUE(events.empty());
    // A click drops (and closes) the held connection: the next read opens anew.
    picker.lvwConnection.ClickItem(picker.lvwConnection.ListItems().Item(1));
    // The test still holds a reference, so state 0 shows that the picker closed the connection and
    // did not merely let go of it.
    EXPECT_EQ(first->State(), 0);
    auto second = picker.Connection();
    EXPECT_NE(second, first);
    EXPECT_EQ(Uses(1), "3");
}

TEST_F(ctlADOConnectionTest, TheDataEnvironmentTab) {
    picker.Refresh();
    picker.tabMain.SetSelectedItem(&picker.tabMain.Tabs().Item(2));
    EXPECT_EQ(picker.Connection(), nullptr);  // nothing selected
    picker.lvwDataEnv.ClickItem(picker.lvwDataEnv.ListItems().Item(2));  // Stores.Empty: grey
    EXPECT_EQ(picker.Connection(), nullptr);
    EXPECT_EQ(picker.DataEnvSelected(), nullptr);
    // Refresh found no saved connections and raised NoConnections; that must not hide an event of
    // the double click.
    events.clear();
    picker.lvwDataEnv.DoubleClickItem(picker.lvwDataEnv.ListItems().Item(3));  // no source line
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(picker.ConnectString(), "");
    EXPECT_TRUE(reports.empty());
}

TEST_F(ctlADOConnectionTest, TestDeleteAndRenameFromTheMenu) {
    Browse(sampleString);
    // The same string twice gives two rows, as names and strings need not be unique. The last
    // check of Rows relies on this: 2 less 1 deleted is 1.
    Browse(sampleString);
    picker.Refresh();
    events.clear();
    picker.lvwConnection.ClickItem(picker.lvwConnection.ListItems().Item(2));
    // The key is one letter followed by the ConnectionID. It is kept because Refresh rebuilds the
    // list and the position of the item may change, while its key does not.
    std::string key = picker.lvwConnection.ListItems().Item(2).Key();
    long id = std::stol(key.substr(1));

    prompts.ExpectPopupMenu("Popup", "&Test");
    RightClick();
    EXPECT_EQ(picker.MenuConnection(), id);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].rfind("Test Provider=Quorvanta.SQLite", 0), 0u);

    prompts.ExpectPopupMenu("Popup", "&Rename");
    RightClick();
    // The menu command only starts the editing of the label; this ends it with the new text. After
    // Refresh the name is read from the table, which shows that it was saved.
    picker.lvwConnection.FinishLabelEdit("Renamed");
    picker.Refresh();
    EXPECT_NE(picker.lvwConnection.ListItems().Find(key), nullptr);
    EXPECT_EQ(picker.lvwConnection.ListItems().Item(key).Text(), "Renamed");

    picker.lvwConnection.ClickItem(picker.lvwConnection.ListItems().Item(key));
    prompts.ExpectPopupMenu("Popup", "&Delete");
    RightClick();
    EXPECT_EQ(picker.lvwConnection.ListItems().Find(key), nullptr);
    EXPECT_EQ(Rows(), 1);
    EXPECT_TRUE(prompts.Verify());
}

TEST_F(ctlADOConnectionTest, EditStoresTheNewStringWhileUseOpensTheOldOneUntilRefresh) {
    Browse(sampleString);
    picker.Refresh();
    std::string other = folder.File("Other.db");
    adotest::CreateSampleSqlite(other);
    std::string otherString = "Provider=Quorvanta.SQLite;Data Source=" + other;
    prompts.ExpectPopupMenu("Popup", "&Edit");
    prompts.ExpectDataLink(otherString);
    RightClick();
    // Only the event of the Use command is to be counted below.
    events.clear();
    prompts.ExpectPopupMenu("Popup", "&Use");
    RightClick();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].find(other), std::string::npos);  // still the old string
    picker.Refresh();
    // Refresh reads the row again and so brings the string that Edit stored into the list item.
    EXPECT_EQ(picker.lvwConnection.ListItems().Item(1).Tag(), otherString);
}

TEST_F(ctlADOConnectionTest, TheMenuOpensOnlyWithAnItemSelected) {
    picker.Refresh();
    RightClick();  // an empty list: no menu is asked for
    // With no item there is no row number to act on, which is shown as -1. No menu answer was
    // queued either.
    EXPECT_EQ(picker.MenuConnection(), -1);
    EXPECT_TRUE(prompts.Verify());
}

TEST_F(ctlADOConnectionTest, ConnectionLetWithoutAHeldConnectionHoldsTheString) {
    // This connection is given its string but never opened, so only the string can be taken from
    // it.
    auto other = ado::Connection::Create();
    other->SetConnectionString(sampleString);
    picker.SetConnection(*other);
    ASSERT_TRUE(picker.Connection());
    EXPECT_EQ(picker.Connection()->ConnectionString(), sampleString);
}

}  // namespace
}  // namespace qv
