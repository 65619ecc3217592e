// The DAO object list's reader and the control over it, on a database written through the DAO
// stand-in (local, linked, hidden and system tables, saved queries of every kind, a password)
// and on the real Northwind file.
#include "datasource/DaoObjectReader.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>

#include "datasource/DataSourceFixture.h"
#include "datasource/ctlDAORecordset.h"
#include "naming/NamingTables.h"
#include "platform/dao/DBEngine.h"
#include "platform/ui/Form.h"

namespace qv {
namespace {

using Strings = std::vector<std::string>;

// Sets the attributes the engine keeps for table `name` (the stand-in keeps them beside the table).
void TableAttributesSet(const std::string& path, const std::string& name, long attributes) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    std::string sql = "INSERT OR REPLACE INTO qv_jet_objects (Name, Attributes) VALUES ('" + name + "', " +
                      std::to_string(attributes) + ")";
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
}

// The constructor writes one database holding the kinds of table and query the reader must tell
// apart, and Read turns the reader's records into strings so that a whole result can be compared
// at once.
class DaoObjectReaderTest : public qvtest::NamingFixture {
protected:
    DaoObjectReaderTest() {
        auto other = dao::DBEngine().CreateDatabase(folder.File("Other.mdb"));
        other->Execute("CREATE TABLE Remote (ID LONG)");
        other->Close();
        auto db = dao::DBEngine().CreateDatabase(path);
        for (const char* table : {"Orders", "Hidden", "SystemOwn", "Odd"})
            db->Execute(std::string("CREATE TABLE ") + table + " (ID LONG, Amount DOUBLE)");
        // The linked table needs Other.mdb with its table Remote, which is why that file is
        // written and closed first. CreateTableDef builds the definition, and AppendTableDef then
        // puts it into the database.
        auto linked = db->CreateTableDef("Linked", 0, "Remote", ";DATABASE=" + folder.File("Other.mdb"));
        db->AppendTableDef(*linked);
        db->TableDefs()("Orders").SetDescription("What was ordered");
        db->CreateQueryDef("qSelect", "SELECT * FROM Orders");
        db->CreateQueryDef("qCross", "TRANSFORM Sum(Amount) SELECT ID FROM Orders GROUP BY ID PIVOT Amount");
        db->CreateQueryDef("qDelete", "DELETE FROM Orders WHERE ID = 1");
        db->CreateQueryDef("qUpdate", "UPDATE Orders SET Amount = 0");
        db->CreateQueryDef("qAppend", "INSERT INTO Orders (ID) VALUES (1)");
        db->CreateQueryDef("qUnion", "SELECT ID FROM Orders UNION SELECT ID FROM Odd");
        // These two names differ in the case of the prefix. The reader drops "~sq_cfrmOrders" and
        // keeps "~SQ_kept", so the prefix is matched by exact case.
        db->CreateQueryDef("~sq_cfrmOrders", "SELECT * FROM Orders");
        db->CreateQueryDef("~SQ_kept", "SELECT * FROM Orders");
        // The password changes from none to "pw" as the last step before closing, so later opens
        // of this file have to supply it.
        db->NewPassword("", "pw");
        db->Close();
        // The attributes are written after the DAO database is closed. With these values Hidden
        // and SystemOwn are missing from the reader's result, while Odd, with 0x8, stays in it.
        TableAttributesSet(path, "Hidden", 1);
        TableAttributesSet(path, "SystemOwn", static_cast<long>(0x80000002u));
        TableAttributesSet(path, "Odd", 0x8);
    }

    // Each record becomes its name and type followed by the words for the flags that are set, in a
    // fixed order, as in "qCross 1 records". A null result becomes a single entry, so it cannot be
    // confused with an empty list. By default no name counts as marked.
    Strings Read(const std::string& password, const MarkedTest& marked = [](const std::string&) { return false; }) {
        auto objects = DaoObjectReader::RecordsetsReadMDB(path, password, marked);
        Strings out;
        if (!objects) return {"(did not open)"};
        for (const auto& r : *objects)
            out.push_back(r->sName() + " " + std::to_string(r->iType()) + (r->Attached ? " attached" : "") +
                          (r->Updatable ? " updatable" : "") + (r->ReturnsRecords ? " records" : "") +
                          (r->SystemObject ? " system" : "") + (r->Description.empty() ? "" : " [" + r->Description + "]"));
        return out;
    }

    // This initializer runs after the base fixture has made folder and before the constructor
    // body, which already uses path.
    std::string path = folder.File("Shop.mdb");
};

TEST_F(DaoObjectReaderTest, TablesThenQueriesByAttributesAndType) {
    // The callback marks qUnion alone, and that shows as "system" on its record: the reader flags
    // a marked object but does not drop it. The action queries qAppend, qDelete and qUpdate carry
    // neither "updatable" nor "records".
    Strings got = Read("pw", [](const std::string& name) { return name == "qUnion"; });
    // Tables, then queries, each in the database's order.
    EXPECT_EQ(got, (Strings{"Linked 0 attached updatable records", "Odd 0 updatable records",
                            "Orders 0 updatable records [What was ordered]", "qAppend 1", "qCross 1 records",
                            "qDelete 1", "qSelect 1 updatable records", "qUnion 1 records system",
                            "qUpdate 1", "~SQ_kept 1 updatable records"}));
    EXPECT_TRUE(reports.empty());
}

TEST_F(DaoObjectReaderTest, AWrongPasswordAsksOnceAndReadsNothing) {
    // Even the answer Yes brings no second attempt: another message box would be unexpected and
    // fail the test, and the result is null.
    prompts.ExpectMsgBox("Continue ?", ui::msgbox::Yes);
    EXPECT_EQ(Read("wrong"), (Strings{"(did not open)"}));
    EXPECT_EQ(prompts.LastMsgBox().title, "RecordsetsReadMDB");
    EXPECT_EQ(prompts.LastMsgBox().prompt, "Error 3031(Not a valid password.).\r\nContinue ?");
    EXPECT_TRUE(prompts.Verify());
}

TEST_F(DaoObjectReaderTest, TheControlListsMarkedObjectsAndOffersToUnmarkThem) {
    // The mark is set before Refresh, so the control reads qSelect as a system object and the
    // first menu offers to make it normal.
    basNaming::NamingSystemAdd("test", "qSelect");
    ui::Form form("frmHost");
    ctlDAORecordset& list = form.Add<ctlDAORecordset>("ctlDAORecordset1");
    list.SetDatabase(path);
    list.DBPassword = "pw";
    list.Refresh();
    Strings shown;
    for (const auto& item : list.lvwRecordset.ListItems()) shown.push_back(item->Text() + ":" + item->SmallIcon());
    EXPECT_EQ(shown, (Strings{"Linked:Attach", "Odd:Table", "Orders:Table"}));  // the "Tables" tab
    list.tabRecordset.SetSelectedItem(&list.tabRecordset.Tabs().Item(3));
    // At least five rows are needed because the test later removes one and still reads row 4. The
    // queries come as qAppend, qCross, qDelete, qSelect, so row 2 is the crosstab and row 4 is
    // qSelect.
    ASSERT_GE(list.lvwRecordset.ListItems().Count(), 5);
    EXPECT_EQ(list.lvwRecordset.ListItems().Item(2).SmallIcon(), "CrossTab");
    list.lvwRecordset.ClickItem(list.lvwRecordset.ListItems().Item(4));
    EXPECT_EQ(list.Recordset()->sName(), "qSelect");

    // The expected menu must be queued before the click, since the right button (2) opens it at
    // once and the scripted entry is chosen there.
    prompts.ExpectPopupMenu("System", "Record as Normal Object");
    list.lvwRecordset.MouseDown(2, 0, 10, 10);
    EXPECT_FALSE(basNaming::NamingSystemExists("qSelect"));
    prompts.ExpectPopupMenu("System", "Record as System Object");
    list.lvwRecordset.MouseDown(2, 0, 10, 10);
    EXPECT_TRUE(basNaming::NamingSystemExists("qSelect"));
    EXPECT_NE(list.lvwRecordset.ListItems().Item(4).Text(), "qSelect");  // out of the list at once
    EXPECT_TRUE(prompts.Verify());
}

TEST_F(DaoObjectReaderTest, NorthwindThroughDao) {
    std::string northwind = std::string(QV_SHARED_DATA) + "/jet/northwind.mdb";
    if (!std::filesystem::exists(northwind)) GTEST_SKIP() << "no sample data at " << QV_SHARED_DATA;
    auto objects = DaoObjectReader::RecordsetsReadMDB(northwind, "", basNaming::NamingSystemExists);
    ASSERT_TRUE(objects);
    bool customers = false, query = false;
    for (const auto& r : *objects) {
        // A result of 0 from rfind with start 0 would mean that the name begins with this prefix,
        // so the engine's own tables and queries must not appear.
        EXPECT_NE(r->sName().rfind("MSys", 0), 0u) << r->sName();
        EXPECT_NE(r->sName().rfind("~sq", 0), 0u) << r->sName();
        // The flags collect over the whole loop, since the position of Customers or of the first
        // query in the file is not fixed here.
        customers |= r->sName() == "Customers" && r->iType() == 0;
        query |= r->iType() == 1;
    }
    EXPECT_TRUE(customers);
    EXPECT_TRUE(query);
}

}  // namespace
}  // namespace qv
