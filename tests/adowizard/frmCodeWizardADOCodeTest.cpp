// Entering the generated-code page of the ADO code wizard: the code of the chosen function put
// together with the choices of page 7, through the real dialog with the chooser and the field grid
// it hosts, on the sample schema in SQLite.
#include <gtest/gtest.h>

#include "adowizard/WizardFixture.h"
#include "datasource/ctlCodeFunction.h"
#include "datasource/ctlField.h"
#include "host/ctlOption.h"
#include "platform/ado/ConnectionString.h"
#include "platform/dao/DBEngine.h"
#include "platform/dao/DaoTestSupport.h"
#include "platform/dao/JetPasswordHeader.h"
#include "platform/dao/Database.h"
#include "platform/ui/Tab.h"
#include "platform/ui/TabStrip.h"
#include "support/Fixture.h"
#include "support/Golden.h"
#include "support/VbChecker.h"

namespace qv {
namespace {

using Strings = std::vector<std::string>;

class frmCodeWizardADOCodeTest : public qvtest::WizardFixture {
protected:
    frmCodeWizardADOCodeTest() : WizardFixture(false) {}

    void Choose(const char* tab, const char* array, int index) {
        wizard.ctlCodeFunction1.tabFunction.Tabs().Item(tab).SetSelected(true);
        wizard.ctlCodeFunction1.Option(array, index).Click();
    }
    void NextUntil(int page) {
        for (int i = 0; i < 10 && wizard.CurrentStep() != page; ++i) wizard.cmdNavNext.Click();
        ASSERT_EQ(wizard.CurrentStep(), page) << StatusText() << ReportsText();
    }
    void BackTo(int page) {
        for (int i = 0; i < 10 && wizard.CurrentStep() != page; ++i) wizard.cmdNavBack.Click();
    }
    std::string Code() const { return wizard.txtCode.Text(); }
};

TEST_F(frmCodeWizardADOCodeTest, TypeBlocksAndClassOfTheTablesColumns) {
    ToFunctionPage(SqliteString(), "Order Lines");
    struct Case {
        const char* tab;
        const char* array;
        int index;
        const char* scopeArray;
        int scope;
        const char* fixture;
    };
    for (const Case& c : {Case{"UDT", "optUDT", 3, "optUDTDimension", 2, "UDT-30-OrderLines.txt"},
                          Case{"UDT", "optUDT", 0, "optUDTScope", 1, "UDT-27-OrderLines.txt"},
                          Case{"Class", "optProperties", 1, nullptr, 0, "Class-Friend-OrderLines.txt"}}) {
        SCOPED_TRACE(c.fixture);
        Choose(c.tab, c.array, c.index);
        if (c.scopeArray) wizard.ctlCodeFunction1.Option(c.scopeArray, c.scope).Click();
        NextUntil(8);
        const std::string expected = qvtest::ReadFixture(std::string("adowizard/") + c.fixture);
        EXPECT_EQ(Code(), expected);
        EXPECT_EQ(StatusText(), std::to_string(expected.size()) + " keystrokes saved !");
        EXPECT_EQ(qvtest::CheckVb(Code()), Strings{});
        BackTo(3);
    }
    EXPECT_TRUE(reports.empty()) << ReportsText();
}

// The Loop tab's choices read from the hosted chooser and the connection options page: a plain
// loop outside any procedure, then an export of every record to a CSV file wrapped in a Sub.
TEST_F(frmCodeWizardADOCodeTest, LoopAndExportOfTheChosenTable) {
    ToFunctionPage(SqliteString(), "Order Lines");
    wizard.optConnection(1).Click();
    wizard.cmbConnection.SetText("sConnect");
    Choose("Loop", "optLoop", 0);
    NextUntil(7);
    wizard.ctlOptionProcedure.SetValue(0);
    wizard.cmdNavNext.Click();
    qvtest::VbCheckOptions surroundings;
    surroundings.surroundings = {"sConnect"};
    EXPECT_TRUE(qvtest::MatchesGolden(Code(), "adowizard/Loop-13-OrderLines.txt"));
    EXPECT_EQ(qvtest::CheckVb(Code(), surroundings), Strings{});

    BackTo(3);
    Choose("Loop", "optLoop", 1);
    wizard.ctlCodeFunction1.Option("optLoopTarget", 3).Click();
    wizard.ctlCodeFunction1.Option("optLoopOption", 1).Click();
    NextUntil(7);
    wizard.ctlOptionProcedure.SetValue(1);
    wizard.cmbScope.SetListIndex(0);
    wizard.cmdNavNext.Click();
    EXPECT_TRUE(qvtest::MatchesGolden(Code(), "adowizard/Loop-14-CSV-OrderLines.txt"));
    EXPECT_EQ(qvtest::CheckVb(Code(), surroundings), Strings{});
    EXPECT_TRUE(reports.empty()) << ReportsText();
}

// A real Access file protected by a password of control characters, opened through the data-link
// dialog: its objects are listed, and the connection string the code opens with is written with
// those characters as terms of their own, which VB loads.
TEST_F(frmCodeWizardADOCodeTest, APasswordOfControlCharactersIsWrittenAsCodeVbLoads) {
    if (!std::filesystem::exists(daotest::SharedJet("small-jet4.mdb"))) GTEST_SKIP() << "no Access samples under " << QV_SHARED_DATA;
    const std::string password = "\x08\x0D\x1B\x1B\x08\x01\x1F\x09\x0A\x02\x10\x07";
    const std::string path = daotest::CopyOfShared("small-jet4.mdb", folder.File("Protected.mdb"));
    daotest::SetJetAsciiPassword(path, password);
    ado::ConnectionString settings;
    settings.Set("Provider", "Microsoft.Jet.OLEDB.4.0");
    settings.Set("Data Source", path);
    settings.Set("Jet OLEDB:Database Password", password);
    ToFunctionPage(settings.ToString(), "tab1");
    wizard.optConnection(0).Click();
    Choose("Loop", "optLoop", 0);
    NextUntil(7);
    wizard.ctlOptionProcedure.SetValue(0);
    wizard.cmdNavNext.Click();
    EXPECT_EQ(Code().find_first_of("\x08\x1B"), std::string::npos) << Code();
    EXPECT_NE(Code().find("Password=\" & Chr$(8) & vbCr & Chr$(27) & Chr$(27) & Chr$(8) & Chr$(1) & Chr$(31) & \"\t\" & "
                          "vbLf & Chr$(2) & Chr$(16) & Chr$(7)"),
              std::string::npos)
        << Code();
    EXPECT_EQ(qvtest::CheckVb(Code()), Strings{});
    EXPECT_TRUE(reports.empty()) << ReportsText();
}

TEST_F(frmCodeWizardADOCodeTest, ProposedProcedureByFunction) {
    ToFunctionPage(SqliteString(), "Order Lines");
    struct Case {
        const char* tab;
        const char* array;
        int index;
        const char* type;
        const char* returns;
        const char* arguments;
    };
    // An Add from variables takes the selected fields; a plain loop leaves the type as it was; a
    // record count is a Function returning Long.
    for (const Case& c : {Case{"Add", "optAdd", 0, "Sub", nullptr, "lOrderID As Long, lLineNo As Long, sItemsName As String, lQty As Long"},
                          Case{"Loop", "optLoop", 0, "Sub", nullptr, ""},
                          Case{"Recordset", "optRecordset", 2, "Function", "Long", ""},
                          Case{"Loop", "optLoop", 0, "Function", "Long", ""}}) {
        SCOPED_TRACE(std::string(c.tab) + " " + std::to_string(c.index));
        Choose(c.tab, c.array, c.index);
        NextUntil(7);
        EXPECT_EQ(wizard.cmbType.Text(), c.type);
        if (c.returns) {
            EXPECT_EQ(wizard.cmbFunction.Text(), c.returns);
        }
        EXPECT_EQ(wizard.txtArguments.Text(), c.arguments);
        const std::string header = wizard.cmbScope.Text() + " " + c.type + " " + wizard.txtName.Text() + "(" +
                                   c.arguments + ")" + (c.returns ? std::string(" As ") + c.returns : "");
        EXPECT_EQ(wizard.lblProcedure.Caption(), header);
        EXPECT_EQ(wizard.lblProcedure.ToolTipText(), header);
        BackTo(3);
    }
    EXPECT_TRUE(reports.empty()) << ReportsText();
}

// The procedure proposed on page 7 for the functions whose arguments come from more than the
// selected fields: a Seek takes the index's columns first (a key field read as well is declared
// once), a saved query's parameters come before everything else, a first or last record read into
// an object and a load into a local Collection are Functions returning them. On the Jet sample, whose "Lines Of" query has two parameters.
TEST_F(frmCodeWizardADOCodeTest, ProposedArgumentsBeyondTheSelectedFields) {
    const std::string jet = JetString();
    struct Case {
        const char* object;
        const char* tab;
        const char* array;
        int index;
        std::vector<std::pair<const char*, int>> options;
        const char* type;
        const char* returns;
        const char* arguments;
    };
    const Case cases[] = {
        {"Order Lines", "Find", "optFind", 0, {{"optFindMethod", 0}}, "Sub", nullptr,
         "sItemsName As String,lQty As Long, lOrderID As Long, lLineNo As Long"},
        {"Order Lines", "Find", "optFind", 0, {{"optFindMethod", 0}, {"optFindTarget", 2}}, "Function", "clsOrderLines",
         "sItemsName As String,lQty As Long"},
        {"Order Lines", "Recordset", "optRecordset", 0, {{"optRecordsetOption", 1}}, "Function", "tOrderLines", ""},
        {"Order Lines", "Recordset", "optRecordset", 1, {{"optRecordsetOption", 2}}, "Function", "clsOrderLines", ""},
        {"Order Lines", "Loop", "optLoop", 1, {{"optLoopTarget", 1}, {"optLoopArray", 2}, {"optLoopOption", 0}},
         "Function", "Collection", ""},
        {"Lines Of", "Recordset", "optRecordset", 0, {{"optRecordsetOption", 0}}, "Sub", nullptr,
         "lOrder_Id As Long, lMin_Qty As Long, lLine As Long, lQty As Long"},
    };
    std::string object;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.object) + " " + c.tab + " " + std::to_string(c.index));
        if (object != c.object) {
            if (object.empty()) {
                ToFunctionPage(jet, c.object);
            } else {
                BackTo(2);
                ChooseObject(c.object);
                wizard.cmdNavNext.Click();
            }
            object = c.object;
        }
        Choose(c.tab, c.array, c.index);
        for (const auto& [array, index] : c.options) wizard.ctlCodeFunction1.Option(array, index).Click();
        NextUntil(7);
        // nullptr: the type stays as an earlier pass left it.
        if (c.type) {
            EXPECT_EQ(wizard.cmbType.Text(), c.type);
        }
        if (c.returns) {
            EXPECT_EQ(wizard.cmbFunction.Text(), c.returns);
        }
        EXPECT_EQ(wizard.txtArguments.Text(), c.arguments);
        BackTo(3);
    }
    EXPECT_TRUE(reports.empty()) << ReportsText();
}

// A saved query of a Jet file that can be updated and computes a column as Access's designer writes
// it (Gross: [Price]*1.2): every function that writes a record writes, and takes as arguments,
// only the columns that come from a table field; reading code still reads the computed column.
TEST_F(frmCodeWizardADOCodeTest, AQueryCalculatedColumnIsReadButNeverWritten) {
    const std::string jet = folder.File("Shop.mdb");
    {
        auto db = dao::DBEngine().CreateDatabase(jet);
        db->Execute("CREATE TABLE Products (ProductID LONG, Name TEXT(50), Price CURRENCY)");
        db->CreateQueryDef("qGross", "SELECT ProductID, Name, Price, [Price]*1.2 AS Gross FROM Products");
        db->Close();
    }
    ToFunctionPage("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + jet, "qGross");
    struct Case {
        const char* what;
        const char* tab;
        const char* array;
        int index;
        std::vector<std::pair<const char*, int>> more;
    };
    const Case cases[] = {
        {"AddNew from variables", "Add", "optAdd", 0, {{"optAddSource", 0}}},
        {"AddNew with a field list from a class", "Add", "optAdd", 1, {{"optAddSource", 2}}},
        {"INSERT from variables", "Add", "optAdd", 2, {{"optAddSource", 0}}},
        {"Find, Edit and Update from variables", "Find", "optFind", 2, {{"optFindMethod", 1}, {"optFindTarget", 0}}},
        {"Find, edit if found, add if not, from a UDT", "Find", "optFind", 1, {{"optFindMethod", 1}, {"optFindTarget", 1}}},
        {"Loop: read, Edit and Update", "Loop", "optLoop", 2, {}},
    };
    qvtest::VbCheckOptions surroundings;
    surroundings.surroundings = {"gsConnection$", "tQGross", "clsQGross"};
    std::string all;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Choose(c.tab, c.array, c.index);
        for (const auto& [array, index] : c.more) wizard.ctlCodeFunction1.Option(array, index).Click();
        NextUntil(7);
        wizard.ctlOptionProcedure.SetValue(1);
        wizard.cmdNavNext.Click();
        ASSERT_EQ(wizard.CurrentStep(), 8) << StatusText();
        const std::string code = Code();
        EXPECT_EQ(code.find("\tfldGross = "), std::string::npos) << code;
        EXPECT_EQ(code.find("[Gross]"), std::string::npos) << code;
        EXPECT_EQ(code.find("\"Gross\", "), std::string::npos) << code;
        EXPECT_EQ(qvtest::CheckVb(code, surroundings), Strings{}) << code;
        all += "'--- " + std::string(c.what) + "\r\n" + code + "\r\n";
        BackTo(3);
    }
    EXPECT_TRUE(qvtest::MatchesGolden(all, "adowizard/CalculatedColumn.txt"));
    EXPECT_TRUE(reports.empty()) << ReportsText();
}

}  // namespace
}  // namespace qv
