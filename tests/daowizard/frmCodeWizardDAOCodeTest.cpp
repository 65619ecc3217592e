// The DAO code wizard's generated code through the real dialog, with the chooser and the field
// grid it hosts, on a database of the test's own: the procedure wrapper the code options page
// proposes (header, arguments, kind and return type by function) put around the chosen
// generator's code with the error handler and the timing lines, held to a golden text and to the
// VB checker.
#include <gtest/gtest.h>

#include "DaoWizardFixture.h"
#include "platform/vb/Strings.h"
#include "support/Golden.h"
#include "support/VbChecker.h"

namespace qv {
namespace {

// A function as the user chooses it on step 3: its tab, its option, then further options of the
// chooser in order.
struct FunctionChoice {
    const char* tab;
    const char* array;
    int index;
    std::vector<std::pair<const char*, int>> more = {};
};

// The code options page as the user leaves it.
struct CodeOptionChoice {
    bool procedure = true;
    bool handler = false;
    bool status = false;
    bool timing = false;
};

class frmCodeWizardDAOCodeTest : public frmCodeWizardDAOSchemaTest {
protected:
    frmCodeWizardDAOCodeTest() {
        auto db = dao::DBEngine().OpenDatabase(stock);
        db->CreateQueryDef("qRaise", "PARAMETERS pRate Double, pName Text; UPDATE Products SET Price = Price * pRate "
                                     "WHERE Name = pName");
        db->Close();
    }

    // On step 3 with `object` chosen, the function chosen, Next up to the generated code with the
    // database opened from the path variable (no file path of the test in the code) and the code
    // options as given where the function has the page.
    std::string Generate(const std::string& object, const FunctionChoice& function, const CodeOptionChoice& options) {
        if (wizard && wizard->CurrentStep() >= 3) ChooseAgain(object);
        else Choose(stock, object);
        ChooseOn(function.tab, function.array, function.index);
        for (const auto& [array, index] : function.more) wizard->ctlCodeFunction1.Option(array, index).Click();
        for (int move = 0; move < 8 && wizard->CurrentStep() != 7; ++move) {
            if (wizard->CurrentStep() == 5) wizard->optDatabase(2).SetValue(true);
            if (wizard->CurrentStep() == 6) CodeOptionsSet(options);
            wizard->cmdNavNext_Click();
        }
        EXPECT_EQ(wizard->CurrentStep(), 7) << Status();
        return wizard->txtCode.Text();
    }
    void CodeOptionsSet(const CodeOptionChoice& options) {
        wizard->ctlOptionProcedure.chk.SetValue(options.procedure ? 1 : 0);
        wizard->ctlOptionError.chk.SetValue(options.handler ? 1 : 0);
        wizard->ctlOptionStatus.chk.SetValue(options.status ? 1 : 0);
        wizard->chkTime.SetValue(options.timing ? ui::checkvalue::Checked : ui::checkvalue::Unchecked);
    }
    // What generated code takes from the user's program: the database path variable, the type or
    // class of the chosen object's records and, in code outside a procedure, the values of a
    // query's parameters.
    qvtest::VbCheckOptions Surroundings() {
        qvtest::VbCheckOptions options;
        options.surroundings = {wizard->cmbDatabase.Text(), Chosen().ObjectDefine(true), Chosen().ObjectDefine(false)};
        for (const auto& parameter : Chosen().Parameters) options.surroundings.insert(parameter->VariableName());
        return options;
    }
};

TEST_F(frmCodeWizardDAOCodeTest, TheWrapperFollowsTheFunctionAndTheCodeOptions) {
    struct Case {
        const char* what;
        const char* object;
        FunctionChoice function;
        CodeOptionChoice options;
    };
    const Case cases[] = {
        {"Add from variables: a Sub of the selected fields, with handler, status and timing", "Products",
         {"Add", "optAdd", 0}, {true, true, true, true}},
        {"Add by INSERT from a UDT: the object argument", "Products",
         {"Add", "optAdd", 1, {{"optAddSource", 1}}}, {}},
        {"Find by Seek, Edit: the index's fields, then the other selected fields", "Products",
         {"Find", "optFind", 2, {{"optFindMethod", 0}, {"optFindTarget", 0}}}, {true, true}},
        {"Find by FindFirst into a UDT: a Function of the type, its result without Set", "Products",
         {"Find", "optFind", 0, {{"optFindMethod", 1}, {"optFindTarget", 1}}}, {}},
        {"Find by FindFirst into a class: the object returned with Set", "Products",
         {"Find", "optFind", 0, {{"optFindMethod", 1}, {"optFindTarget", 2}}}, {true, true}},
        {"Edit if found, add if not, from a class: the object argument, no result line", "Products",
         {"Find", "optFind", 1, {{"optFindMethod", 1}, {"optFindTarget", 2}}}, {}},
        {"Find in a query with parameters: the parameters first", "qPriced",
         {"Find", "optFind", 0, {{"optFindMethod", 1}, {"optFindTarget", 0}}}, {}},
        {"Record count: a Function returning Long", "Products", {"Recordset", "optRecordset", 2}, {true, true}},
        {"First record into variables: a Sub of the selected fields; timing without the status code: no timing "
         "lines",
         "Products", {"Recordset", "optRecordset", 0, {{"optRecordsetOption", 0}}}, {true, false, false, true}},
        {"Last record into a class: a Function returning the object the code declares, no argument", "Products",
         {"Recordset", "optRecordset", 1, {{"optRecordsetOption", 2}}}, {}},
        {"An action query by name: no code options, the parameters' values from the user's code", "qRaise",
         {"Query", "optQuery", 1}, {}},
    };
    std::string all;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string code = Generate(c.object, c.function, c.options);
        EXPECT_EQ(qvtest::CheckVb(code, Surroundings()), Strings{}) << code;
        EXPECT_EQ(Status(), std::to_string(code.size()) + " keystrokes saved !");
        all += "'--- " + std::string(c.what) + "\r\n" + code + "\r\n";
    }
    EXPECT_TRUE(qvtest::MatchesGolden(all, "daowizard/Wrapper.txt"));
    EXPECT_TRUE(reports.empty());
}

// The first or last record comes back to the caller: into variables through the arguments of a
// Sub (the selected fields'), into a UDT or a class object as the value of a Function of its type
// (the object the code declares and fills; a class object with Set). Each compiles under Option
// Explicit with nothing of the caller's but the database path and the record's type and class.
TEST_F(frmCodeWizardDAOCodeTest, AFirstOrLastRecordIsReturnedIntoVariablesAUdtOrAClass) {
    const std::string fields =
        "(lProductID As Long, sName As String, curPrice As Currency, dtAdded As Date, bActive As Boolean, "
        "sNotes As String)";
    // What the record is read into: the header's tail after the procedure's name, and the
    // Function's last line after its name (a UDT's assignment starts with a blank where a
    // class's has Set).
    struct Target {
        int option;
        std::string header;
        std::string result;
    };
    const Target targets[] = {
        {0, fields, ""}, {1, "() As tProducts", " # = oProducts"}, {2, "() As clsProducts", "Set # = oProducts"}};
    std::string all;
    for (const auto& [option, word] : {std::pair{0, "First"}, std::pair{1, "Last"}}) {
        for (const Target& target : targets) {
            const std::string name = std::string("Products") + word;
            SCOPED_TRACE(name + " into " + std::to_string(target.option));
            // A record count first: the Function As Long it proposes must not stay.
            Generate("Products", {"Recordset", "optRecordset", 2}, {});
            const std::string code = Generate(
                "Products", {"Recordset", "optRecordset", option, {{"optRecordsetOption", target.option}}}, {});
            const bool function = !target.result.empty();
            const std::string header = (function ? "Public Function " : "Public Sub ") + name + target.header;
            EXPECT_EQ(wizard->lblProcedure.Caption(), header);
            if (function) {
                const std::string result = vb::Replace(target.result, "#", name);
                EXPECT_NE(code.find("\r\n" + result + "\r\nEnd Function"), std::string::npos) << code;
            }
            EXPECT_EQ(qvtest::CheckVb(code, Surroundings()), Strings{}) << code;
            all += "'--- " + header + "\r\n" + code + "\r\n";
        }
    }
    EXPECT_TRUE(qvtest::MatchesGolden(all, "daowizard/RecordRead.txt"));
    EXPECT_TRUE(reports.empty());
}

// A local collection of records read in a loop is what the Function returns, under the name the
// collection has in the code (with the local prefix).
TEST_F(frmCodeWizardDAOCodeTest, ALoopIntoALocalCollectionReturnsIt) {
    const std::string code =
        Generate("Products", {"Loop", "optLoop", 1, {{"optLoopTarget", 1}, {"optLoopArray", 2}, {"optLoopOption", 0}}}, {});
    const std::string name = wizard->txtName.Text();
    EXPECT_EQ(wizard->lblProcedure.Caption(), "Public Function " + name + "() As Collection");
    const std::string result = "Set " + name + " = " + wizard->ctlCodeFunction1.Scope() + Chosen().CollectionName();
    EXPECT_NE(code.find("\r\n" + result + "\r\nEnd Function"), std::string::npos) << code;
}

// Where the function has no code options page, "Create procedure" ticked for an earlier function
// does not count: no wrapper, and the finish page offers a new module for a record type or a
// class but neither a component nor a new module for loose statements (an action query run by
// name), which only make sense inside a procedure.
TEST_F(frmCodeWizardDAOCodeTest, NoWrapperWhereTheCodeOptionsDoNotApply) {
    struct Case {
        const char* object;
        FunctionChoice function;
        bool moduleLevel;
    };
    const Case cases[] = {
        {"Products", {"UDT", "optUDT", 0}, true},
        {"Products", {"Class", "optProperties", 0}, true},
        {"qRaise", {"Query", "optQuery", 1}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.function.tab);
        Generate("Products", {"Recordset", "optRecordset", 0}, {true, true, true, true});
        ASSERT_EQ(wizard->ctlOptionProcedure.Value(), 1);
        const std::string code = Generate(c.object, c.function, {});
        EXPECT_EQ(code.find(wizard->lblProcedure.Caption()), std::string::npos) << code;
        EXPECT_EQ(code.find("Timer"), std::string::npos) << code;
        EXPECT_EQ(qvtest::CheckVb(code, Surroundings()), Strings{}) << code;
        wizard->cmdNavNext_Click();
        ASSERT_EQ(wizard->CurrentStep(), frmCodeWizardDAO::FinishPage) << Status();
        EXPECT_EQ(wizard->optCodeComplete(frmCodeWizardDAO::NewComponentMode).Enabled(), c.moduleLevel);
        EXPECT_EQ(wizard->optCodeComplete(frmCodeWizardDAO::ComponentMode).Enabled(), c.moduleLevel);
        wizard->cmdNavBack_Click();
    }
    EXPECT_TRUE(reports.empty());
}

// A query that can be updated and computes a column as Access's designer writes it (Gross:
// [Price]*1.2): every function that writes a record writes only the columns that come from a
// table field, from whatever the values are taken; reading code still reads the computed column.
TEST_F(frmCodeWizardDAOCodeTest, AQueryCalculatedColumnIsReadButNeverWritten) {
    {
        auto db = dao::DBEngine().OpenDatabase(stock);
        db->CreateQueryDef("qGross", "SELECT ProductID, Name, Price, [Price]*1.2 AS Gross FROM Products");
        db->Close();
    }
    struct Case {
        const char* what;
        FunctionChoice function;
    };
    const Case cases[] = {
        {"AddNew from variables", {"Add", "optAdd", 0, {{"optAddSource", 0}}}},
        {"AddNew from a UDT", {"Add", "optAdd", 0, {{"optAddSource", 1}}}},
        {"INSERT from a UDT", {"Add", "optAdd", 1, {{"optAddSource", 1}}}},
        {"Find, edit if found, add if not, from a class",
         {"Find", "optFind", 1, {{"optFindMethod", 1}, {"optFindTarget", 2}}}},
        {"Find, Edit and Update from variables", {"Find", "optFind", 2, {{"optFindMethod", 1}, {"optFindTarget", 0}}}},
        {"Loop: read, Edit and Update", {"Loop", "optLoop", 2}},
        {"Loop: Edit and Update", {"Loop", "optLoop", 3}},
    };
    std::string all;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string code = Generate("qGross", c.function, {});
        ASSERT_TRUE(Chosen().Updatable);
        EXPECT_EQ(code.find("\tfldGross = "), std::string::npos) << code;
        EXPECT_EQ(code.find("[Gross]"), std::string::npos) << code;
        EXPECT_EQ(qvtest::CheckVb(code, Surroundings()), Strings{}) << code;
        all += "'--- " + std::string(c.what) + "\r\n" + code + "\r\n";
    }
    EXPECT_TRUE(qvtest::MatchesGolden(all, "daowizard/CalculatedColumn.txt"));
    EXPECT_TRUE(reports.empty());
}

// An index look-up the generation cannot do (the database gone since the code options page) is
// reported once. Cancel keeps the code shown before: no half of a find, no wrapper around an empty
// body. Continue writes the Seek on the fallback key "sFind$".
TEST_F(frmCodeWizardDAOCodeTest, AFailingIndexLookUpIsReportedOnceAndCancelKeepsTheCode) {
    for (bool answer : {false, true}) {
        SCOPED_TRACE(answer ? "Continue" : "Cancel");
        const std::string shown =
            Generate("Products", {"Find", "optFind", 0, {{"optFindMethod", 1}, {"optFindTarget", 0}}}, {});
        ASSERT_NE(shown.find(".FindFirst"), std::string::npos) << shown;
        // The same find by Seek, up to the code options page.
        while (wizard->CurrentStep() > 3) wizard->cmdNavBack_Click();
        wizard->ctlCodeFunction1.Option("optFindMethod", 0).Click();
        for (int move = 0; move < 8 && wizard->CurrentStep() != 6; ++move) {
            if (wizard->CurrentStep() == 5) wizard->optDatabase(2).SetValue(true);
            wizard->cmdNavNext_Click();
        }
        ASSERT_EQ(wizard->CurrentStep(), 6);
        ASSERT_TRUE(reports.empty());

        std::filesystem::rename(stock, stock + ".away");
        reportAnswer = answer;
        wizard->cmdNavNext_Click();
        std::filesystem::rename(stock + ".away", stock);
        ASSERT_EQ(wizard->CurrentStep(), 7);
        std::vector<std::string> procedures;
        for (const auto& report : reports) procedures.push_back(report.procedure);
        EXPECT_EQ(procedures, std::vector<std::string>{"TableIndexFields"});
        const std::string code = wizard->txtCode.Text();
        if (answer) {
            EXPECT_NE(code.find(".Seek \"=\", sFind$\r\n"), std::string::npos) << code;
        } else {
            EXPECT_EQ(code, shown);
        }
        reports.clear();
        reportAnswer = true;
    }
}

}  // namespace
}  // namespace qv
