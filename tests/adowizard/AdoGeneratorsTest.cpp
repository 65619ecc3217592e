// The Add, Find, Recordset and Procedure generators of the ADO code wizard through the real dialog
// with the chooser and the field grid it hosts, on the sample schema in SQLite and in a Jet file:
// the generated code byte for byte under two conventions, every output through the checker, and
// the SQL the code builds run on the database.
#include <gtest/gtest.h>

#include <set>

#include "adowizard/WizardFixture.h"
#include "codegen/BlockConventions.h"
#include "datasource/ctlCodeFunction.h"
#include "datasource/ctlField.h"
#include "host/ctlOption.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Tab.h"
#include "platform/ui/TabStrip.h"
#include "support/Golden.h"
#include "support/VbChecker.h"
#include "support/VbEvaluator.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/vb/Strings.h"
#include "datasource/ctlADORecordset.h"
#include "naming/basNaming.h"
#include "platform/dao/DBEngine.h"
#include "naming/clsRecordset.h"

namespace qv {
namespace {

using Strings = std::vector<std::string>;
using Clicks = std::vector<std::pair<const char*, int>>;

enum class Source { Sqlite, Jet };

// One generation: the object and function chosen, the chooser's further options, the fields left
// selected (rows counted from 1; none listed: all), the connection options, the parameter
// method, and the names the code takes from its surroundings ("controls": the fields' text boxes,
// "module object": the record's object at module level).
struct Case {
    const char* name;
    Source source;
    const char* object;
    const char* tab;
    const char* array;
    int index;
    Clicks options{};
    std::vector<long> fields{};
    int openMethod = 1;
    int parameterMethod = 0;
    bool bySqlString = false;
    std::set<std::string> surroundings{};
    const char* findField = nullptr;
    const char* findIndex = nullptr;
    std::vector<const char*> queryKeys{};
    // The Find tab's loop: off, While...Wend, or a Do loop by its form (0 "Do While" to 3).
    bool findLoop = false;
    int doLoop = -1;
};

class AdoGeneratorsTest : public qvtest::WizardFixture {
protected:
    AdoGeneratorsTest() : WizardFixture(false) {}

    void NextUntil(int page) {
        for (int i = 0; i < 10 && wizard.CurrentStep() != page; ++i) wizard.cmdNavNext.Click();
        ASSERT_EQ(wizard.CurrentStep(), page) << StatusText() << ReportsText();
    }
    void BackTo(int page) {
        for (int i = 0; i < 10 && wizard.CurrentStep() != page; ++i) wizard.cmdNavBack.Click();
    }
    // The object chosen on page 2 of a wizard on `source`, page 3 shown.
    void OnObject(Source source, const std::string& object) {
        if (source == Source::Jet && jet_.empty()) {
            jet_ = JetString();
            AddActionQueries(folder.File("Sample.mdb"));
        }
        const std::string connection = source == Source::Sqlite ? SqliteString() : jet_;
        if (connection_ != connection) {
            if (wizard.Visible()) wizard.Unload();
            ToFunctionPage(connection, object);
            connection_ = connection;
        } else if (object_ != object) {
            BackTo(2);
            ChooseObject(object);
            wizard.cmdNavNext.Click();
        }
        object_ = object;
        BackTo(3);
    }
    // Saved queries that return no records, which the Procedure tab executes: one with a
    // parameter, one without, each named with a blank.
    static void AddActionQueries(const std::string& file) {
        auto db = dao::DBEngine().OpenDatabase(file);
        db->CreateQueryDef("Raise Qty", "PARAMETERS [by] Long; UPDATE [Order Lines] SET [Qty] = [Qty] + [by]");
        db->CreateQueryDef("Clear Lines", "DELETE FROM [Order Lines] WHERE [Qty] < 0");
        db->Close();
    }
    void ChooseOnFunctionPage(const Case& c) {
        ctlCodeFunction& chooser = wizard.ctlCodeFunction1;
        chooser.tabFunction.Tabs().Item(c.tab).SetSelected(true);
        // What an earlier case chose on the tab goes back to its first option.
        for (const auto& [array, index] : Clicks{{"optAddSource", 0}, {"optAddOption", 0}, {"optFindMethod", 1},
                                                 {"optFindTarget", 0}, {"optRecordsetOption", 0}})
            chooser.Option(array, index).Click();
        chooser.Option(c.array, c.index).Click();
        chooser.Group("ctlOptionFindLoop").SetValue(c.findLoop ? 1 : 0);
        if (c.findLoop) chooser.Option("optFindLoop", c.doLoop >= 0 ? 1 : 0).Click();
        for (const auto& [array, index] : c.options) chooser.Option(array, index).Click();
        if (c.findField) chooser.cmbField.SetText(c.findField);
        if (c.findIndex) chooser.cmbIndex.SetText(c.findIndex);
        if (!c.queryKeys.empty()) {
            for (int i = 0; i < chooser.lstField.ListCount(); ++i) {
                bool key = false;
                for (const char* k : c.queryKeys) key = key || chooser.lstField.List(i) == k;
                chooser.lstField.SetSelected(i, key);
            }
        }
        if (c.doLoop >= 0) chooser.cmbFindDoLoop.SetListIndex(c.doLoop);
    }
    // The code the case generates, page 7 wrapping it in a Sub or Function without an error
    // handler or status code.
    std::string Generate(const Case& c) {
        OnObject(c.source, c.object);
        ChooseOnFunctionPage(c);
        wizard.cmdNavNext.Click();
        if (wizard.CurrentStep() == 4 && !c.fields.empty()) {
            ui::Grid& grid = wizard.ctlADOField1.grdFields;
            for (long row = 1; row <= grid.RowCount(); ++row)
                grid.SelectRow(row, std::find(c.fields.begin(), c.fields.end(), row) != c.fields.end());
        }
        if (wizard.CurrentStep() == 4) wizard.cmdNavNext.Click();
        if (wizard.CurrentStep() == 5) {
            wizard.optConnection(c.openMethod).SetValue(true);
            if (c.openMethod == 1) wizard.cmbConnection.SetText("sConnect");
            if (c.openMethod == 2) wizard.cmbConnectionObject.SetText("cnShop");
            if (wizard.ctlOptionQuery.Enabled()) wizard.optQuery(c.bySqlString ? 1 : 0).SetValue(true);
            wizard.cmdNavNext.Click();
        }
        if (wizard.CurrentStep() == 6) {
            wizard.optParameters(c.parameterMethod).SetValue(true);
            wizard.cmdNavNext.Click();
        }
        if (wizard.CurrentStep() == 7) {
            wizard.ctlOptionProcedure.SetValue(1);
            wizard.ctlOptionError.SetValue(0);
            wizard.ctlOptionStatus.SetValue(0);
            wizard.chkTime.SetValue(ui::checkvalue::Unchecked);
            wizard.cmdNavNext.Click();
        }
        EXPECT_EQ(wizard.CurrentStep(), 8) << c.name << StatusText() << ReportsText();
        const std::string code = wizard.txtCode.Text();
        surroundings_ = c.surroundings;
        surroundings_.insert("sConnect");
        const auto recordset = wizard.ctlADORecordset1.Recordset();
        // The text boxes and the module-level object the code takes as they are named under the
        // convention in use.
        if (c.surroundings.contains("controls"))
            for (const auto& field : recordset->Fields) surroundings_.insert(field->ControlName().substr(0, field->ControlName().find('.')));
        // The Procedure tab wraps nothing: the parameters' variables are the surroundings'.
        if (std::string(c.tab) == "Procedure")
            for (const auto& p : recordset->Parameters) {
                std::string name = p->VariableName();
                if (!name.empty() && std::string("$%&!#@").find(name.back()) != std::string::npos) name.pop_back();
                surroundings_.insert(name);
            }
        if (c.surroundings.contains("module object"))
            surroundings_.insert(basNaming::CurrentNaming().PrefixModule + recordset->ObjectName());
        BackTo(3);
        return code;
    }

    // Every case's code under the convention in use, each after a "'=== name" line, each
    // checked by the checker.
    std::string GenerateAll(const std::vector<Case>& cases) {
        std::string all;
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            const std::string code = Generate(c);
            all += std::string("'=== ") + c.name + "\r\n" + code + "\r\n";
            qvtest::VbCheckOptions options;
            options.surroundings = surroundings_;
            EXPECT_EQ(qvtest::CheckVb(code, options), Strings{}) << code;
        }
        return all;
    }

    std::set<std::string> surroundings_;
    std::string jet_;
    std::string connection_;
    std::string object_;
};

const std::set<std::string> kControls{"controls"};

std::vector<Case> AddCases() {
    return {
        {"add 1, AddNew from variables", Source::Sqlite, "Order Lines", "Add", "optAdd", 0, {}, {}},
        {"add 1, one field from a UDT, module scope", Source::Sqlite, "Order Lines", "Add", "optAdd", 0,
         {{"optAddSource", 1}, {"optAddOption", 1}}, {4}, 1, 0, false, {"module object"}},
        {"add 3, AddNew lists from variables", Source::Sqlite, "Order Lines", "Add", "optAdd", 1, {}, {}},
        {"add 3, one field from a class object", Source::Sqlite, "Order Lines", "Add", "optAdd", 1,
         {{"optAddSource", 2}}, {3}},
        {"add 3, controls", Source::Sqlite, "Order Lines", "Add", "optAdd", 1, {{"optAddSource", 3}}, {}, 1, 0,
         false, kControls},
        {"add 2, INSERT from variables", Source::Sqlite, "Order Lines", "Add", "optAdd", 2, {}, {}},
        {"add 2, INSERT of one field", Source::Sqlite, "Order Lines", "Add", "optAdd", 2, {}, {3}},
        {"add 2, INSERT from a UDT on a connection object", Source::Sqlite, "Order Lines", "Add", "optAdd", 2,
         {{"optAddSource", 1}}, {}, 2, 0, false, {"cnShop"}},
        {"add 2, INSERT from controls", Source::Jet, "Order Lines", "Add", "optAdd", 2, {{"optAddSource", 3}}, {}, 1,
         0, false, kControls},
    };
}

std::vector<Case> FindCases() {
    Case find9{"find 9 by Find, read into variables", Source::Sqlite, "Order Lines", "Find", "optFind", 0};
    find9.findField = "Qty";
    Case find10loop{"find 10 by Find with a While loop: add when nothing matches", Source::Sqlite, "Order Lines",
                    "Find", "optFind", 1};
    find10loop.findField = "Item's Name";
    find10loop.findLoop = true;
    Case find11{"find 11 by Find with a Do loop, class object", Source::Sqlite, "Order Lines", "Find", "optFind", 2,
                {{"optFindTarget", 2}}};
    find11.findField = "Qty";
    find11.findLoop = true;
    find11.doLoop = 3;
    Case find10{"find 10 by Find without a loop", Source::Sqlite, "Order Lines", "Find", "optFind", 1};
    find10.findField = "Order ID";
    Case seek9{"find 9 by Seek on two index columns", Source::Jet, "Order Lines", "Find", "optFind", 0,
               {{"optFindMethod", 0}}};
    seek9.findIndex = "By Name And Qty";
    Case seekLoop{"find 11 by Seek with a loop: handled once", Source::Jet, "Order Lines", "Find", "optFind", 2,
                  {{"optFindMethod", 0}}};
    seekLoop.findIndex = "PrimaryKey";
    seekLoop.findLoop = true;
    Case query9{"find 9 by Query on one key into a UDT", Source::Sqlite, "Order Lines", "Find", "optFind", 0,
                {{"optFindMethod", 2}, {"optFindTarget", 1}}};
    query9.queryKeys = {"Order ID"};
    Case query12{"find 12 by Query on two keys with a loop", Source::Sqlite, "Order Lines", "Find", "optFind", 3,
                 {{"optFindMethod", 2}}};
    query12.queryKeys = {"Order ID", "Line No"};
    query12.findLoop = true;
    Case query10{"find 10 by Query with a Do loop, controls", Source::Sqlite, "Order Lines", "Find", "optFind", 1,
                 {{"optFindMethod", 2}, {"optFindTarget", 3}}, {2, 3}, 1, 0, false, kControls};
    query10.queryKeys = {"Item's Name"};
    query10.findLoop = true;
    query10.doLoop = 0;
    return {find9, find10loop, find11, find10, seek9, seekLoop, query9, query12, query10};
}

std::vector<Case> RecordsetCases() {
    return {
        {"recordset 21, first record into variables", Source::Sqlite, "Order Lines", "Recordset", "optRecordset", 0,
         {}, {}},
        {"recordset 22, last record into a UDT", Source::Sqlite, "Order Lines", "Recordset", "optRecordset", 1,
         {{"optRecordsetOption", 1}}, {1, 4}},
        {"recordset 22, last record into a class object", Source::Jet, "Order Lines", "Recordset", "optRecordset", 1,
         {{"optRecordsetOption", 2}}, {}},
        {"recordset 23, record count", Source::Sqlite, "Order Lines", "Recordset", "optRecordset", 2, {}, {}},
        {"recordset 21 of a query with parameters", Source::Jet, "Lines Of", "Recordset", "optRecordset", 0, {}, {}},
        {"recordset 23 of a view by SQL string", Source::Jet, "Big Lines", "Recordset", "optRecordset", 2, {}, {}, 1, 0,
         true},
    };
}

std::vector<Case> ProcedureCases() {
    return {
        {"procedure 24, an action query's SQL", Source::Jet, "Clear Lines", "Procedure", "optQuery", 0},
        {"procedure 25, an action query by its name", Source::Jet, "Clear Lines", "Procedure", "optQuery", 1},
        {"procedure 25, parameters appended", Source::Jet, "Raise Qty", "Procedure", "optQuery", 1, {}, {}, 1, 0},
        {"procedure 25, parameters refreshed and set", Source::Jet, "Raise Qty", "Procedure", "optQuery", 1, {}, {}, 1,
         1},
        {"procedure 25, parameters in an array, on a connection object", Source::Jet, "Raise Qty", "Procedure",
         "optQuery", 1, {}, {}, 2, 2, false, {"cnShop"}},
        {"procedure 26, a view made through a catalog", Source::Jet, "Big Lines", "Procedure", "optQuery", 2},
        {"procedure 26, a view on SQLite", Source::Sqlite, "Big Lines", "Procedure", "optQuery", 2},
    };
}

std::vector<Case> AllCases() {
    std::vector<Case> all;
    for (auto cases : {AddCases(), FindCases(), RecordsetCases(), ProcedureCases()})
        all.insert(all.end(), cases.begin(), cases.end());
    return all;
}

// The lines of `code` that build the SQL variable (sSQL = ...), without their indent.
std::string SqlLines(const std::string& code) {
    std::string lines;
    for (std::string line : vb::Split(code, "\r\n")) {
        while (line.starts_with("\t")) line.erase(0, 1);
        if (line.starts_with("sSQL = ")) lines += line + "\r\n";
    }
    return lines;
}

// The INSERT of code 2 that the generated program builds adds the values as they are: a name
// with an apostrophe, a negative number.
TEST_F(AdoGeneratorsTest, TheInsertAddsItsValuesUnchanged) {
    test::ScopedNaming naming(test::DefaultConvention());
    const std::string code = Generate(AddCases()[5]);
    qvtest::VbEvaluator program;
    program.AllowRegionalConversions();
    program.Bind("lOrderID", qvtest::VbValue::Number(-5));
    program.Bind("lLineNo", qvtest::VbValue::Number(7));
    program.Bind("sItemsName", qvtest::VbValue::Text("Bram O'Neill"));
    program.Bind("lQty", qvtest::VbValue::Number(3));
    program.Run(SqlLines(code));
    auto connection = adotest::OpenOrFail(SqliteString());
    ASSERT_TRUE(connection);
    connection->Execute(program.Text("sSQL"));
    const std::string added = "SELECT [Item's Name], [Qty] FROM [Order Lines] WHERE [Order ID] = -5";
    EXPECT_EQ(adotest::Column(connection->Execute(added), "Item's Name"), Strings{"Bram O'Neill"});
    EXPECT_EQ(adotest::Column(connection->Execute(added), "Qty"), Strings{"3"});
    connection->Close();
    EXPECT_TRUE(reports.empty()) << ReportsText();
}

// The SELECT of a find by "Query" that the generated program builds finds the rows whose key
// fields hold the values, a text key with an apostrophe included.
TEST_F(AdoGeneratorsTest, TheFindQuerySelectsTheMatchingRows) {
    test::ScopedNaming naming(test::DefaultConvention());
    Case byName{"by name", Source::Sqlite, "Order Lines", "Find", "optFind", 0, {{"optFindMethod", 2}}};
    byName.queryKeys = {"Item's Name"};
    Case byKeys{"by two keys", Source::Sqlite, "Order Lines", "Find", "optFind", 0, {{"optFindMethod", 2}}};
    byKeys.queryKeys = {"Order ID", "Line No"};
    auto connection = adotest::OpenOrFail(SqliteString());
    ASSERT_TRUE(connection);
    struct Probe {
        Case* find;
        std::vector<std::pair<const char*, qvtest::VbValue>> values;
        Strings lineNumbers;
    };
    for (const Probe& p : {Probe{&byName, {{"sItemsName", qvtest::VbValue::Text("Nut's")}}, {"2"}},
                           Probe{&byKeys, {{"lOrderID", qvtest::VbValue::Number(1)}, {"lLineNo", qvtest::VbValue::Number(1)}}, {"1"}},
                           Probe{&byKeys, {{"lOrderID", qvtest::VbValue::Number(2)}, {"lLineNo", qvtest::VbValue::Number(2)}}, {}}}) {
        SCOPED_TRACE(p.find->name);
        qvtest::VbEvaluator program;
        for (const auto& [name, value] : p.values) program.Bind(name, value);
        program.Run(SqlLines(Generate(*p.find)));
        auto rows = connection->Execute(program.Text("sSQL"));
        EXPECT_EQ(adotest::Column(rows, "Line No"), p.lineNumbers) << program.Text("sSQL");
    }
    connection->Close();
    EXPECT_TRUE(reports.empty()) << ReportsText();
}

TEST_F(AdoGeneratorsTest, EveryFunctionUnderTheDefaultConvention) {
    test::ScopedNaming naming(test::DefaultConvention());
    EXPECT_TRUE(qvtest::MatchesGolden(GenerateAll(AllCases()), "adowizard/Generators.default.txt"));
    EXPECT_TRUE(reports.empty()) << ReportsText();
}

TEST_F(AdoGeneratorsTest, EveryFunctionUnderASecondConvention) {
    test::ScopedNaming naming(test::BlockConvention());
    EXPECT_TRUE(qvtest::MatchesGolden(GenerateAll(AllCases()), "adowizard/Generators.second.txt"));
    EXPECT_TRUE(reports.empty()) << ReportsText();
}

}  // namespace
}  // namespace qv
