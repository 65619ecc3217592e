// Leaving the object page of the ADO code wizard: the chosen object's schema read into its record,
// through the real dialog, connection picker and object list on the sample SQLite file.
#include <gtest/gtest.h>

#include "adowizard/WizardFixture.h"
#include "host/Connect.h"
#include "host/ConnectFixture.h"
#include "naming/clsRecordset.h"
#include "platform/ado/Connection.h"
#include "platform/dao/DBEngine.h"
#include "platform/dao/Database.h"

namespace qv {
namespace {

using Strings = std::vector<std::string>;

class frmCodeWizardADOSchemaTest : public qvtest::WizardFixture {
protected:
    frmCodeWizardADOSchemaTest() {
        connect.Messages = &messages;
        wizard.Connect = &connect;
    }
    // Opens the wizard on the sample file and chooses `object` on page 2.
    void ToObjectPage(const std::string& object) {
        wizard.ShowMe();
        wizard.cmdNavNext.Click();
        prompts.ExpectDataLink(SqliteString());
        wizard.ctlADOConnection1.ctlButton1.Click();
        ASSERT_EQ(wizard.CurrentStep(), 2);
        ChooseObject(object);
        messages.items.clear();
    }
    std::shared_ptr<clsRecordset> Chosen() { return wizard.ctlADORecordset1.Recordset(); }
    static Strings Names(const clsRecordset& rs) {
        Strings names;
        for (const auto& field : rs.Fields) names.push_back(field->sName());
        return names;
    }

    hosttest::RecordingMessages messages;
    qv::Connect connect;
};

TEST_F(frmCodeWizardADOSchemaTest, LeavingTheObjectPageReadsTheTableOnce) {
    ToObjectPage("Order Lines");
    wizard.cmdNavNext.Click();
    ASSERT_EQ(wizard.CurrentStep(), 3) << ReportsText();
    const auto rs = Chosen();
    const Strings columns = Names(*rs);
    EXPECT_EQ(columns.front(), "Order ID");
    EXPECT_EQ(rs->Indexes.Count() > 0, true);
    EXPECT_TRUE(rs->Updatable);
    EXPECT_TRUE(rs->ReturnsRecords);
    EXPECT_FALSE(wizard.ReadError());
    EXPECT_EQ(messages.items, (Strings{"RecordsetSelected: 0.00"}));

    // Back to page 2 and on again: the same record read again changes nothing.
    wizard.cmdNavBack.Click();
    wizard.cmdNavNext.Click();
    ASSERT_EQ(wizard.CurrentStep(), 3);
    EXPECT_EQ(Names(*Chosen()), columns);
    EXPECT_TRUE(reports.empty()) << ReportsText();
}

TEST_F(frmCodeWizardADOSchemaTest, AViewOfSqliteReturnsRecordsButIsNotUpdatable) {
    ToObjectPage("Big Lines");
    wizard.cmdNavNext.Click();
    ASSERT_EQ(wizard.CurrentStep(), 3) << ReportsText();
    EXPECT_EQ(Names(*Chosen()), (Strings{"Order ID", "Qty"}));
    EXPECT_TRUE(Chosen()->ReturnsRecords);
    EXPECT_FALSE(Chosen()->Updatable);
    EXPECT_FALSE(wizard.ParametersStep());
}

TEST_F(frmCodeWizardADOSchemaTest, ATableNeitherReaderCanReadKeepsTheObjectPage) {
    ToObjectPage("Order Lines");
    // The table goes after it was listed.
    wizard.ctlADOConnection1.Connection()->Execute("DROP TABLE [Order Lines]");
    wizard.cmdNavNext.Click();
    EXPECT_EQ(wizard.CurrentStep(), 2);
    EXPECT_TRUE(wizard.ReadError());
    ASSERT_EQ(reports.size(), 1u) << ReportsText();
    EXPECT_EQ(reports[0].procedure, "ADOTableReadFieldsADOX");
    EXPECT_EQ(Chosen()->Fields.Count(), 0);
}

// Through the Jet provider, a saved query that reads a parameter query (here through another
// one) and declares no parameters asks for the inner query's: its fields are read, the wizard
// goes on to the parameters step and nothing is reported.
TEST_F(frmCodeWizardADOSchemaTest, AQueryOverAParameterQueryHasItsParameters) {
    const std::string path = folder.File("Orders.mdb");
    {
        auto db = dao::DBEngine().CreateDatabase(path);
        db->Execute("CREATE TABLE Orders (OrderID LONG, Customer TEXT(50), Qty LONG, Price CURRENCY)");
        db->Execute("INSERT INTO Orders VALUES (1, 'Alfreds', 2, 10)");
        db->CreateQueryDef("qOrder", "PARAMETERS pID Long; SELECT OrderID, Customer, [Qty]*[Price] AS Amount "
                                     "FROM Orders WHERE OrderID = [pID]");
        db->CreateQueryDef("qOrderCopy", "SELECT * FROM qOrder");
        db->CreateQueryDef("qOrderLarge", "SELECT Customer, Amount FROM qOrderCopy WHERE Amount > 5");
        db->Close();
    }
    wizard.ShowMe();
    wizard.cmdNavNext.Click();
    prompts.ExpectDataLink("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + path);
    wizard.ctlADOConnection1.ctlButton1.Click();
    ASSERT_EQ(wizard.CurrentStep(), 2);
    const struct {
        const char* query;
        Strings fields;
    } cases[] = {
        {"qOrderCopy", {"OrderID", "Customer", "Amount"}},
        {"qOrderLarge", {"Customer", "Amount"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.query);
        while (wizard.CurrentStep() > 2) wizard.cmdNavBack.Click();
        ChooseObject(c.query);
        wizard.cmdNavNext.Click();
        ASSERT_EQ(wizard.CurrentStep(), 3) << ReportsText();
        EXPECT_EQ(Names(*Chosen()), c.fields);
        Strings parameters;
        for (const auto& parameter : Chosen()->Parameters) parameters.push_back(parameter->sName());
        EXPECT_EQ(parameters, Strings{"pID"});
        EXPECT_TRUE(wizard.ParametersStep());
        EXPECT_FALSE(wizard.ReadError());
        EXPECT_TRUE(reports.empty()) << ReportsText();
    }
}

}  // namespace
}  // namespace qv
