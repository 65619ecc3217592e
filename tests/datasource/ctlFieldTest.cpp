// The field grids of both dialects: the DAO grid reading a database the test makes (and the
// shared northwind file when it is there), the ADO grid showing fields read through the ADO
// stand-in from a real SQLite table.
#include "datasource/ctlField.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "naming/NamingTestConventions.h"
#include "naming/basNaming.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/dao/DBEngine.h"
#include "platform/dao/Database.h"
#include "platform/ui/Form.h"
#include "platform/ui/UiTestFixture.h"
#include "support/TempFolder.h"

namespace {

using qv::CodeDialect;
using qv::ctlField;

// Keeps list order and repeated names, so one comparison checks which fields came back, their
// sequence and any duplicates.
std::vector<std::string> Names(const ctlField::FieldList& fields) {
    std::vector<std::string> names;
    for (const auto& field : fields) names.push_back(field->sName());
    return names;
}

// Both grids sit on one form, but only the DAO grid is prepared here, with a database and a table
// name. Neither is refreshed, so each test decides when reading happens; the ADO grid gets its
// record from the test that uses it.
class ctlFieldTest : public uitest::UiTest {
protected:
    // The members are initialised before this body runs, so previous_ already holds the earlier
    // naming convention when the example one is installed. The expected variable names, such as
    // sCompanyName, depend on that example convention.
    ctlFieldTest() {
        qv::basNaming::NamingUse(qv::test::ExampleConvention());
        auto db = dao::DBEngine().CreateDatabase(path);
        db->Execute("CREATE TABLE Customers (CustomerID LONG, CompanyName TEXT(40), Active YESNO)");
        db->Execute("INSERT INTO Customers (CustomerID, CompanyName, Active) VALUES (1, 'Acme', True)");
        db->CreateQueryDef("qryNames", "SELECT CompanyName, CustomerID FROM Customers");
        db->Close();
        dao_.SetDatabase(path);
        dao_.SetRecordsetName("Customers");
    }
    ~ctlFieldTest() override { qv::basNaming::NamingUse(std::move(previous_)); }

    // The fields of `sql` as the ADO wizard's reading records them.
    std::shared_ptr<qv::clsRecordset> AdoRecord(const std::string& sql) {
        // Opens the same file that the constructor filled through DAO, so both grids can be tested
        // on one Customers table.
        auto connection = ado::Connection::Create();
        connection->Open("Provider=Quorvanta.SQLite;Data Source=" + path);
        auto rs = connection->Execute(sql);
        auto record = std::make_shared<qv::clsRecordset>();
        record->Library = "ADODB";
        // The recordset counts its fields from 0, while the list being filled is read from 1: the
        // first column here is Item(1) there.
        for (long i = 0; i < rs->Fields().Count(); ++i) {
            auto field = std::make_shared<qv::clsField>();
            field->Library("ADODB");
            field->iType(static_cast<int>(rs->Fields().Item(i).Type()));
            field->sName(rs->Fields().Item(i).Name());
            record->Fields.Add(field);
        }
        return record;
    }

    // Declaration order matters: path is built from folder, so folder must stay above it. The
    // destructor body hands previous_ back before any member is destroyed.
    std::unique_ptr<qv::clsNaming> previous_ = qv::basNaming::NamingRelease();
    qvtest::TempFolder folder;
    std::string path = folder.File("Sample.mdb");
    ui::Form form{"frmWizard"};
    ctlField& ado_ = form.Add<ctlField>("ctlADOField1", CodeDialect::ADO);
    ctlField& dao_ = form.Add<ctlField>("ctlDAOField1", CodeDialect::DAO);
};

TEST_F(ctlFieldTest, RefreshSelectsEveryRowAndTheSelectionNarrowsTheFields) {
    dao_.Refresh();
    ui::Grid& grid = dao_.grdFields;
    EXPECT_EQ(grid.SelectedRows(), (std::vector<long>{1, 2, 3}));
    EXPECT_EQ(Names(*dao_.Fields(true)), (std::vector<std::string>{"CustomerID", "CompanyName", "Active"}));
    EXPECT_EQ(grid.CellText(2, "Variable"), "sCompanyName");
    EXPECT_EQ(grid.Describe(), "[Name | Type | Variable]");
    // Grid rows count from 1 like the fields, so dropping row 2 removes CompanyName and leaves
    // CustomerID and Active.
    grid.SelectRow(2, false);
    auto selected = dao_.Fields(true);
    EXPECT_EQ(Names(*selected), (std::vector<std::string>{"CustomerID", "Active"}));
    EXPECT_TRUE(selected->Exists("Active"));
    EXPECT_EQ(selected->Item(1), dao_.Fields(false)->Item(1));  // the records themselves
    grid.ClearSelection();
    EXPECT_EQ(dao_.Fields(true)->Count(), 0);
    EXPECT_EQ(dao_.Fields(false)->Count(), 3);
    // Reading again selects all three rows, even though the selection had just been cleared.
    dao_.Refresh();
    EXPECT_EQ(grid.SelectedRows().size(), 3u);
}

TEST_F(ctlFieldTest, AClassShowsTheDeclarationColumnWhoseChoiceReachesTheField) {
    // Set before Refresh, this is the choice the rows start with: 2 appears as "Public variable"
    // once the column is shown.
    dao_.PropertyDeclaration = 2;
    dao_.Refresh();
    ui::Grid& grid = dao_.grdFields;
    dao_.SetupColumns(true);
    EXPECT_EQ(grid.Describe(), "[Name | Type | Property declaration:]");
    EXPECT_EQ(grid.CellText(1, "Property"), "Public variable");
    grid.PickRow(2);
    // The column takes only texts it offers; "Private" is refused with an error.
    EXPECT_THROW(grid.EditCell("Property", "Private"), vb::Error);
    grid.EditCell("Property", "Friend (Let, Get, Set)");
    // Moves off the edited row before its field is read. The field holds the choice as a number, 1
    // for the Friend text, and Repaint must show that same text again.
    grid.PickRow(1);
    EXPECT_EQ(dao_.Fields(false)->Item(2)->PropertyDeclaration(), 1);
    dao_.Repaint();
    EXPECT_EQ(grid.CellText(2, "Property"), "Friend (Let, Get, Set)");
    EXPECT_THROW(grid.EditCell("FieldName", "Other"), vb::Error);
    dao_.SetupColumns(false);
    EXPECT_EQ(grid.Describe(), "[Name | Type | Variable]");
}

TEST_F(ctlFieldTest, TheDaoGridReadsATableOrAQueryByItsType) {
    // Type 1 reads a query and type 0 a table. The query lists CompanyName first, the reverse of
    // the table, so the order shows which source was read.
    dao_.SetRecordsetName("qryNames");
    dao_.SetRecordsetType(1);
    dao_.Refresh();
    EXPECT_EQ(Names(*dao_.Fields(false)), (std::vector<std::string>{"CompanyName", "CustomerID"}));
    dao_.SetRecordsetName("Customers");
    dao_.SetRecordsetType(0);
    dao_.Refresh();
    EXPECT_EQ(dao_.Fields(false)->Count(), 3);
    // Ordinals count from 0 and items from 1, so the third field has ordinal 2.
    EXPECT_EQ(dao_.Fields(false)->Item(3)->Ordinal(), 2);
}

TEST_F(ctlFieldTest, ADaoGridThatCannotReadAsksOnceAndKeepsNoRow) {
    // Fills three rows first, so the zero counts below prove that a failed reading empties the
    // grid. It must come before the password is set, because the grid has none yet.
    dao_.Refresh();
    struct Case {
        const char* what;
        const char* table;
        const char* password;
        int answer;
    };
    auto locked = dao::DBEngine().OpenDatabase(path);
    locked->NewPassword("", "s3cret");
    locked->Close();
    // Each case breaks one thing: the first has the right password but no such table, the others
    // the right table but a password that does not open the file. Yes and No both leave the grid
    // empty.
    for (const Case& c : std::vector<Case>{{"a missing table", "Orders", "s3cret", ui::msgbox::Yes},
                                           {"a wrong password", "Customers", "wrong", ui::msgbox::No},
                                           {"no password", "Customers", "", ui::msgbox::Yes}}) {
        SCOPED_TRACE(c.what);
        prompts.ExpectMsgBox("Continue ?", c.answer);
        dao_.SetRecordsetName(c.table);
        dao_.DBPassword = c.password;
        dao_.Refresh();
        EXPECT_EQ(dao_.grdFields.RowCount(), 0);
        EXPECT_TRUE(dao_.Fields(true)->Count() == 0 && dao_.Fields(false)->Count() == 0);
        EXPECT_EQ(prompts.LastMsgBox().title, "FillFields");
    }
    // The last case left "Customers" as the table, so restoring the password is enough for the
    // next reading to succeed.
    dao_.DBPassword = "s3cret";
    dao_.Refresh();
    EXPECT_EQ(dao_.grdFields.RowCount(), 3);
}

TEST_F(ctlFieldTest, TheAdoGridShowsTheRecordsOwnFieldsAndKeepsEveryFieldOfOneName) {
    ado_.Refresh();  // no record yet: nothing changes
    EXPECT_EQ(ado_.grdFields.RowCount(), 0);
    // Joining the table to itself yields two columns called Active, and the aliases ID and Id
    // differ only in case. All four must get a row.
    auto record = AdoRecord("SELECT a.CustomerID AS ID, a.CompanyName AS Id, a.Active, b.Active FROM Customers a, Customers b");
    ado_.SetRecordset(record);
    ado_.Refresh();
    EXPECT_EQ(ado_.grdFields.RowCount(), 4);
    // Without narrowing, the grid hands out the record's own list, not a copy.
    EXPECT_EQ(ado_.Fields(false).get(), &record->Fields);
    auto selected = ado_.Fields(true);
    EXPECT_EQ(Names(*selected), (std::vector<std::string>{"ID", "Id", "Active", "Active"}));
    EXPECT_EQ(selected->Item("id")->sName(), "ID");  // the first of a name keeps its key
    ado_.grdFields.SelectRow(1, false);
    EXPECT_EQ(Names(*ado_.Fields(true)), (std::vector<std::string>{"Id", "Active", "Active"}));
    // The narrowed list is keyed afresh: with row 1 deselected, Id is the first of its name, so
    // looking up "ID" now finds it.
    EXPECT_EQ(ado_.Fields(true)->Item("ID")->sName(), "Id");
}

TEST_F(ctlFieldTest, NorthwindFieldsWithAndWithoutDescriptions) {
    std::string northwind = std::string(QV_SHARED_DATA) + "/jet/northwind.mdb";
    if (!std::filesystem::exists(northwind)) GTEST_SKIP() << "no shared data at " << northwind;
    dao_.SetDatabase(northwind);
    dao_.SetRecordsetName("Order Details");
    dao_.Refresh();
    auto fields = dao_.Fields(false);
    ASSERT_GT(fields->Count(), 0);
    // A field without a description must still get its row, so the selected rows are compared with
    // the full field count.
    EXPECT_EQ(dao_.grdFields.SelectedRows().size(), static_cast<size_t>(fields->Count()));
    bool without = false;
    for (const auto& field : *fields) without = without || field->Description().empty();
    EXPECT_TRUE(without) << "some field of Order Details has no description";
}

}  // namespace
