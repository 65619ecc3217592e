// The code-function chooser in both dialects, placed on a form as a wizard places it.
#include "datasource/ctlCodeFunction.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "datasource/DaoObjectReader.h"
#include "host/ctlOption.h"
#include "naming/NamingTestConventions.h"
#include "naming/basNaming.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/Form.h"
#include "platform/ui/Tab.h"
#include "platform/ui/UiTestFixture.h"
#include "platform/vb/Error.h"

namespace {

using qv::CodeDialect;
using qv::ctlCodeFunction;

// Places one chooser per dialect on a form, under a naming convention with known prefixes. Tab and
// Pick act as the user does, by selecting a tab and clicking an option, so the control's own
// handlers run and change the other groups; the tests then read the answers that a wizard would
// read. The convention is global state: it is taken away before a test, replaced, and put back
// afterwards. Within a test both choosers keep their state from one step to the next.
class ctlCodeFunctionTest : public uitest::UiTest {
protected:
    ctlCodeFunctionTest() {
        // The convention in use before has already been taken by previous_, whose initializer runs
        // ahead of this body.
        qv::basNaming::NamingUse(qv::test::ExampleConvention());
        auto& naming = qv::basNaming::CurrentNaming();
        naming.PrefixGlobal = "g";
        // Three different prefixes, so a test can tell from the result which scope was converted.
        naming.PrefixModule = "m";
        naming.PrefixLocal = "l_";
    }
    // Gives the earlier convention back, so the prefixes set here do not reach the tests that
    // follow.
    ~ctlCodeFunctionTest() override { qv::basNaming::NamingUse(std::move(previous_)); }

    ctlCodeFunction& Chooser(CodeDialect dialect) { return dialect == CodeDialect::ADO ? ado : dao; }
    static void Tab(ctlCodeFunction& chooser, const std::string& key) {
        chooser.tabFunction.Tabs().Item(key).SetSelected(true);
    }
    static void Pick(ctlCodeFunction& chooser, const std::string& array, int index) {
        // A click and not a plain change of value, because the click handler is what enables,
        // hides or resets the dependent groups.
        chooser.Option(array, index).Click();
    }
    static std::shared_ptr<qv::clsField> Field(const std::string& name) {
        auto field = std::make_shared<qv::clsField>();
        field->sName(name);
        return field;
    }

    // Takes ownership of the convention in use. It has to happen before the constructor installs
    // the example, which would otherwise replace it.
    std::unique_ptr<qv::clsNaming> previous_ = qv::basNaming::NamingRelease();
    ui::Form form{"frmWizard"};
    ctlCodeFunction& ado = form.Add<ctlCodeFunction>("ctlCodeFunction1", CodeDialect::ADO);
    ctlCodeFunction& dao = form.Add<ctlCodeFunction>("ctlCodeFunction2", CodeDialect::DAO);
};

TEST_F(ctlCodeFunctionTest, ANewChooserAnswersAddByAddNewFromVariables) {
    for (ctlCodeFunction* chooser : {&ado, &dao}) {
        EXPECT_EQ(chooser->FunctionMain(), "Add");
        EXPECT_EQ(chooser->FunctionSub(), 1);
        EXPECT_EQ(chooser->Source(), "Variables");
        EXPECT_EQ(chooser->Scope(false), "Local");
        // The Add page has no loop, which is reported as 0.
        EXPECT_EQ(chooser->LoopType(), 0);
        EXPECT_EQ(chooser->Verb(), "Adding");
    }
    EXPECT_EQ(ado.tabFunction.Tabs().Item(5).Caption(), "Procedure");
    EXPECT_EQ(dao.tabFunction.Tabs().Item(5).Caption(), "Query");
    EXPECT_FALSE(ado.Option("optFindMethod", 0).Enabled());  // ADO offers Seek only after SetupIndexes
    EXPECT_TRUE(dao.Option("optFindMethod", 0).Enabled());
}

TEST_F(ctlCodeFunctionTest, FunctionCodesByTabOptionAndDialect) {
    struct Case {
        const char* tab;
        const char* array;  // "" for the tab alone
        int index;
        // The code expected in each dialect; -1 leaves that dialect out. The same option can have
        // different codes: optAdd 1 is 3 in ADO and 2 in DAO.
        int adoCode, daoCode;
    };
    const Case cases[] = {
        {"Add", "optAdd", 0, 1, 1},          {"Add", "optAdd", 1, 3, 2},          {"Add", "optAdd", 2, 2, -1},
        {"Find", "optFind", 0, 9, 9},        {"Find", "optFind", 3, 12, 12},      {"Loop", "optLoop", 0, 13, 13},
        {"Loop", "optLoop", 1, 14, 14},      {"Loop", "optLoop", 2, 18, 18},      {"Loop", "optLoop", 4, 20, 20},
        {"Recordset", "optRecordset", 2, 23, 23}, {"Procedure", "optQuery", 1, 25, -1}, {"Query", "optQuery", 2, -1, 26},
        {"UDT", "optUDT", 0, 27, 27},        {"UDT", "optUDT", 3, 30, 30},        {"Class", "optProperties", 2, 31, 31},
    };
    for (const Case& c : cases)
        for (CodeDialect dialect : {CodeDialect::ADO, CodeDialect::DAO}) {
            int expected = dialect == CodeDialect::ADO ? c.adoCode : c.daoCode;
            // Skipped before the tab is touched, because the fifth tab has the key Procedure in
            // one dialect and Query in the other.
            if (expected < 0) continue;
            SCOPED_TRACE(std::string(c.tab) + " " + c.array + std::to_string(c.index));
            ctlCodeFunction& chooser = Chooser(dialect);
            Tab(chooser, c.tab);
            Pick(chooser, c.array, c.index);
            // The chooser still holds the picks made on other tabs by earlier cases, so this also
            // shows that only the selected tab decides.
            EXPECT_EQ(chooser.FunctionSub(), expected);
        }
}

TEST_F(ctlCodeFunctionTest, LoopTypeFollowsThePageItIsAskedOn) {
    for (CodeDialect dialect : {CodeDialect::ADO, CodeDialect::DAO}) {
        ctlCodeFunction& chooser = Chooser(dialect);
        Tab(chooser, "Loop");
        EXPECT_EQ(chooser.LoopType(), 1);
        Pick(chooser, "optLoopMethod", 1);
        EXPECT_EQ(chooser.LoopType(), 1);  // a combo without a selection
        chooser.cmbDoLoop.SetListIndex(3);
        // The code is the combo's index plus 2, since 1 is While...Wend: index 3 gives 5.
        EXPECT_EQ(chooser.LoopType(), 5);
        Pick(chooser, "optLoopMethod", 0);
        // The combo still stands at index 3, but it counts only while the Do...Loop option is
        // selected.
        EXPECT_EQ(chooser.LoopType(), 1);
        Tab(chooser, "Find");
        chooser.Group("ctlOptionFindLoop").SetValue(1);
        Pick(chooser, "optFindLoop", 1);
        chooser.cmbFindDoLoop.SetListIndex(1);
        // The Find page has a combo of its own: index 1 plus 2 is 3, whatever the Loop page holds.
        EXPECT_EQ(chooser.LoopType(), 3);
        chooser.Group("ctlOptionFindLoop").SetValue(0);
        EXPECT_EQ(chooser.LoopType(), 0);  // the Loop box is unchecked, Do...Loop or not
        // Checked again and left so, because the Seek checks after the loop start from a Find page
        // that answers 3.
        chooser.Group("ctlOptionFindLoop").SetValue(1);
        Tab(chooser, "Recordset");
        // A page without a loop answers 0 even though the other two pages still hold their
        // choices.
        EXPECT_EQ(chooser.LoopType(), 0);
    }
    // DAO: Seek has nothing to loop over; the Loop page keeps its own answer.
    Tab(dao, "Find");
    Pick(dao, "optFindMethod", 0);
    EXPECT_EQ(dao.LoopType(), 0);
    EXPECT_FALSE(dao.Group("ctlOptionFindLoop").Enabled());
    Tab(dao, "Loop");
    EXPECT_EQ(dao.LoopType(), 1);
    Tab(dao, "Find");
    Pick(dao, "optFindMethod", 1);
    EXPECT_TRUE(dao.Group("ctlOptionFindLoop").Enabled());
    EXPECT_EQ(dao.Group("ctlOptionFindLoop").Value(), 1);  // its earlier checked state
    // Box, option and combo all came through the time with Seek, so the answer is 3 as before.
    EXPECT_EQ(dao.LoopType(), 3);
    // ADO: the method and the loop are independent.
    Tab(ado, "Find");
    // Nothing has called SetupIndexes here, so Seek has to be enabled by hand before it can be
    // picked.
    ado.Option("optFindMethod", 0).SetEnabled(true);
    Pick(ado, "optFindMethod", 0);
    EXPECT_EQ(ado.LoopType(), 3);
}

TEST_F(ctlCodeFunctionTest, LoopTypeSetPresetsBothPages) {
    struct Case {
        // Types 2 to 5 select Do...Loop and the combo entry at type minus 2, so 5 gives index 3.
        // Type 1 is While...Wend. Values outside 1 to 5 select Do...Loop with no combo entry.
        long loopType;
        int option;     // the selected option of both pages
        int comboIndex; // both combos' ListIndex afterwards
        bool comboOn;
    };
    for (const Case& c : std::vector<Case>{{1, 0, -1, false}, {2, 1, 0, true}, {5, 1, 3, true}, {0, 1, -1, true}, {6, 1, -1, true}}) {
        SCOPED_TRACE(c.loopType);
        // A new chooser for each case, so an index of -1 comes from this preset and is not left
        // from the one before.
        ctlCodeFunction& chooser = form.Add<ctlCodeFunction>("ctlPreset" + std::to_string(c.loopType), CodeDialect::DAO);
        // While the Loop box is unchecked the Find page's combo is disabled, so the box is checked
        // first to let comboOn hold for both pages.
        chooser.Group("ctlOptionFindLoop").chk.SetValue(1);
        chooser.LoopTypeSet(c.loopType);
        EXPECT_TRUE(chooser.Option("optFindLoop", c.option).Value());
        EXPECT_TRUE(chooser.Option("optLoopMethod", c.option).Value());
        EXPECT_EQ(chooser.cmbFindDoLoop.ListIndex(), c.comboIndex);
        EXPECT_EQ(chooser.cmbDoLoop.ListIndex(), c.comboIndex);
        EXPECT_EQ(chooser.cmbDoLoop.Enabled(), c.comboOn);
        EXPECT_EQ(chooser.cmbFindDoLoop.Enabled(), c.comboOn);
        Tab(chooser, "Loop");
        // Only these values can be read back. For 0 and 6 the combo has no selection, and
        // Do...Loop without one is answered as 1.
        if (c.loopType >= 1 && c.loopType <= 5) {
            EXPECT_EQ(chooser.LoopType(), c.loopType);
        }
    }
}

TEST_F(ctlCodeFunctionTest, FindMethodJoinsTheMethodAndItsValue) {
    qv::ctlCodeFunction::FieldList fields;
    for (const char* name : {"A", "B", "C"}) fields.Add(Field(name), name);
    qv::ctlCodeFunction::IndexList indexes;
    indexes.Add("PrimaryKey");
    for (CodeDialect dialect : {CodeDialect::ADO, CodeDialect::DAO}) {
        ctlCodeFunction& chooser = Chooser(dialect);
        chooser.SetupFields(&fields);
        chooser.SetupIndexes(true, &indexes);
        // The first field is selected by SetupFields, so there is a value before the user picks
        // one.
        EXPECT_EQ(chooser.FindMethod(), dialect == CodeDialect::ADO ? "Find:A" : "FindFirst:A");
        // Possible in ADO only because SetupIndexes has just been given an index.
        Pick(chooser, "optFindMethod", 0);
        EXPECT_EQ(chooser.FindMethod(), "Seek:PrimaryKey");
        EXPECT_TRUE(chooser.cmbIndex.Visible());
        Pick(chooser, "optFindMethod", 2);
        EXPECT_EQ(chooser.lblFindMethod.Caption(), "Fields:");
        // The list allows several fields. The first, A, is already selected, so adding index 2
        // gives "A,C" and passes over B.
        chooser.lstField.SetSelected(2, true);
        EXPECT_EQ(chooser.FindMethod(), "Query:A,C");
        chooser.SetupFields(nullptr);
        // Without fields the value is empty but the colon stays, so a reader can always split the
        // answer there.
        EXPECT_EQ(chooser.FindMethod(), "Query:");
        Pick(chooser, "optFindMethod", 1);
        EXPECT_EQ(chooser.FindMethod(), dialect == CodeDialect::ADO ? "Find:" : "FindFirst:");
    }
}

TEST_F(ctlCodeFunctionTest, ProcedureNamesAndProgressWords) {
    struct Case {
        const char* tab;
        const char* array;
        int index;
        // For instance, ADO gives LoopEditCustomers and DAO CustomersLoopEdit. An empty text means
        // that the page has no procedure name.
        const char* adoVerbFirst;  // ADO with ObjectVerb False; DAO and ObjectVerb True put the object first
        const char* word;
    };
    const Case cases[] = {
        {"Add", "optAdd", 1, "AddCustomers", "Adding"},        {"Find", "optFind", 1, "UpdateCustomers", "Updating"},
        {"Find", "optFind", 3, "DeleteCustomers", "Deleting"}, {"Loop", "optLoop", 0, "LoopCustomers", "Looping"},
        {"Loop", "optLoop", 1, "LoadCustomers", "Loading"},    {"Loop", "optLoop", 2, "LoopEditCustomers", "Editing"},
        {"Loop", "optLoop", 4, "LoopDeleteCustomers", "Deleting"}, {"Recordset", "optRecordset", 2, "CountCustomers", "Returning"},
        {"Procedure", "optQuery", 2, "CreateCustomers", "Creating"}, {"UDT", "optUDT", 1, "", ""},
        {"Class", "optProperties", 0, "", ""},
    };
    for (const Case& c : cases)
        for (CodeDialect dialect : {CodeDialect::ADO, CodeDialect::DAO}) {
            SCOPED_TRACE(std::string(c.tab) + std::to_string(c.index));
            ctlCodeFunction& chooser = Chooser(dialect);
            // The table uses the ADO key of the fifth tab; DAO knows the same tab as Query.
            std::string tab = std::string(c.tab) == "Procedure" && dialect == CodeDialect::DAO ? "Query" : c.tab;
            Tab(chooser, tab);
            Pick(chooser, c.array, c.index);
            EXPECT_EQ(chooser.Verb(), c.word);
            std::string verbFirst = c.adoVerbFirst;
            // Cuts the nine letters of Customers from the end: LoopEditCustomers has 17, so the
            // first 8, LoopEdit, remain. The object-first name is then built from this verb.
            std::string verb = verbFirst.empty() ? "" : verbFirst.substr(0, verbFirst.size() - 9);
            std::string objectFirst = verb.empty() ? "" : "Customers" + verb;
            qv::basNaming::CurrentNaming().ObjectVerb = false;
            // With ObjectVerb off the dialects part: ADO puts the verb first, while DAO keeps the
            // object first whatever the setting.
            EXPECT_EQ(chooser.ProcedureName("Customers"), dialect == CodeDialect::ADO ? verbFirst : objectFirst);
            qv::basNaming::CurrentNaming().ObjectVerb = true;
            EXPECT_EQ(chooser.ProcedureName("Customers"), objectFirst);
        }
    // Reading a loop into a string is named by its format, object first in both dialects.
    qv::basNaming::CurrentNaming().ObjectVerb = false;
    for (ctlCodeFunction* chooser : {&ado, &dao}) {
        Tab(*chooser, "Loop");
        Pick(*chooser, "optLoop", 1);
        // Target 3 is the string. It turns the scope options into formats, so the next pick
        // selects HTML and not a scope.
        Pick(*chooser, "optLoopTarget", 3);
        Pick(*chooser, "optLoopOption", 2);
        EXPECT_EQ(chooser->ProcedureName("Customers"), "CustomersHTML");
        EXPECT_EQ(chooser->Source(), "String");
    }
}

TEST_F(ctlCodeFunctionTest, ScopeIsTheCaptionOrTheConventionsPrefix) {
    Tab(ado, "Add");
    Pick(ado, "optAddOption", 2);
    EXPECT_EQ(ado.Scope(false), "Global");
    // Without an argument Scope converts the caption to the convention's prefix; with false it
    // gives the caption itself.
    EXPECT_EQ(ado.Scope(), "g");
    Tab(ado, "UDT");
    Pick(ado, "optUDTScope", 1);
    EXPECT_EQ(ado.Scope(false), "Public");
    // Public has no prefix in the convention, so the result is empty although a scope is selected.
    EXPECT_EQ(ado.Scope(), "");
    Tab(ado, "Loop");
    Pick(ado, "optLoop", 1);
    Pick(ado, "optLoopOption", 1);
    EXPECT_EQ(ado.Scope(), "m");
    Pick(ado, "optLoopTarget", 3);  // Format mode: the same Index is now "CSV"
    EXPECT_EQ(ado.Scope(false), "CSV");
    EXPECT_EQ(ado.Format(), "CSV");
    // A format is no scope and so has no prefix, even though Scope(false) still returns its
    // caption.
    EXPECT_EQ(ado.Scope(), "");
    Tab(ado, "Recordset");
    EXPECT_EQ(ado.Scope(false), "");
    // Without a convention in use the conversion raises to the caller.
    Tab(ado, "Add");
    // Released only for this one check and handed back right after it.
    auto naming = qv::basNaming::NamingRelease();
    EXPECT_THROW(ado.Scope(), vb::Error);
    qv::basNaming::NamingUse(std::move(naming));
}

TEST_F(ctlCodeFunctionTest, SetupIndexesOffersSeekOnlyWithAnIndex) {
    qv::ctlCodeFunction::IndexList withEmpty;
    withEmpty.Add("");
    withEmpty.Add("PrimaryKey");
    struct Case {
        bool valid;
        const qv::ctlCodeFunction::IndexList* indexes;
        bool seek;
        // ADO leaves out an index with an empty name and DAO keeps it, so the same two names give
        // 1 entry and 2.
        int adoCount, daoCount;
    };
    qv::ctlCodeFunction::IndexList none;
    // The order matters, as the choosers are reused: the first case fills the combo and enables
    // Seek, and the later ones must clear and disable both. The last shows that a false flag
    // outweighs a list with indexes.
    for (const Case& c : std::vector<Case>{{true, &withEmpty, true, 1, 2}, {true, nullptr, false, 0, 0},
                                           {true, &none, false, 0, 0}, {false, &withEmpty, false, 0, 0}})
        for (CodeDialect dialect : {CodeDialect::ADO, CodeDialect::DAO}) {
            ctlCodeFunction& chooser = Chooser(dialect);
            chooser.SetupIndexes(c.valid, c.indexes);
            EXPECT_EQ(chooser.Option("optFindMethod", 0).Enabled(), c.seek);
            EXPECT_EQ(chooser.cmbIndex.ListCount(), dialect == CodeDialect::ADO ? c.adoCount : c.daoCount);
        }
}

TEST_F(ctlCodeFunctionTest, TheHandlersKeepTheGroupsConsistent) {
    ctlCodeFunction& c = ado;
    struct Case {
        const char* array;
        int index;
        // Evaluated after the click, so it sees the state the handler has left.
        std::function<bool()> holds;
    };
    // The rows are one sequence on one chooser and depend on their order: many undo what the row
    // before did, such as source 1 enabling the scope that source 3 had disabled.
    const Case cases[] = {
        {"optAddSource", 3, [&] { return !c.Group("ctlOptionAddScope").Enabled(); }},
        {"optAddSource", 1, [&] { return c.Group("ctlOptionAddScope").Enabled(); }},
        {"optFind", 1, [&] { return c.Group("ctlOptionFindTarget").Caption() == "Source"; }},
        {"optFind", 3, [&] { return !c.Group("ctlOptionFindTarget").Enabled(); }},
        {"optFind", 0, [&] { return c.Group("ctlOptionFindTarget").Enabled() && c.Group("ctlOptionFindTarget").Caption() == "Into"; }},
        {"optLoop", 1, [&] { return c.Group("ctlOptionLoopTarget").Enabled() && c.Group("ctlOptionLoop").Enabled(); }},
        {"optLoopTarget", 3, [&] {
             // With a string as target the scope group serves as the choice of format, which needs
             // a fourth option; the other loop settings do not apply.
             return c.Group("ctlOptionLoopScope").Caption() == "Format" && c.Option("optLoopOption", 3).Visible() &&
                    !c.Group("ctlOptionLoop").Enabled();
         }},
        {"optLoopTarget", 1, [&] {
             // Going back must undo the relabelling, and it enables array option 2, which the next
             // row picks. Target 0 then disables that option and moves the selection to option 0.
             return c.Group("ctlOptionLoopScope").Caption() == "Scope" && !c.Option("optLoopOption", 3).Visible() &&
                    c.Option("optLoopArray", 2).Enabled();
         }},
        {"optLoopArray", 2, [&] { return c.VariableType() == ""; }},  // asked off the Loop tab
        {"optLoopTarget", 0, [&] { return !c.Option("optLoopArray", 2).Enabled() && c.Option("optLoopArray", 0).Value(); }},
        {"optLoop", 3, [&] { return !c.Group("ctlOptionLoopTarget").Enabled() && !c.Group("ctlOptionLoopScope").Enabled(); }},
        {"optLoopMethod", 1, [&] { return c.cmbDoLoop.Enabled(); }},
        {"optLoopMethod", 0, [&] { return !c.cmbDoLoop.Enabled(); }},
        {"optRecordset", 2, [&] { return !c.Group("ctlOptionRecordsetOption").Enabled(); }},
        {"optRecordset", 1, [&] { return c.Group("ctlOptionRecordsetOption").Enabled(); }},
        {"optUDT", 1, [&] { return !c.Group("ctlOptionUDTDimension").Enabled(); }},
        {"optUDT", 2, [&] { return c.Group("ctlOptionUDTDimension").Enabled(); }},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(std::string(test.array) + std::to_string(test.index));
        Pick(c, test.array, test.index);
        EXPECT_TRUE(test.holds());
    }
    // The Find page's Loop box: While...Wend keeps the combo off, Do...Loop turns it on,
    // unchecking turns everything off.
    qv::ctlOption& findLoop = c.Group("ctlOptionFindLoop");
    // The box starts unchecked, so this click checks it and the second one further down unchecks
    // it.
    findLoop.chk.Click();
    EXPECT_TRUE(c.Option("optFindLoop", 0).Enabled());
    EXPECT_FALSE(c.cmbFindDoLoop.Enabled());
    Pick(c, "optFindLoop", 1);
    EXPECT_TRUE(c.cmbFindDoLoop.Enabled());
    findLoop.chk.Click();
    // Option 1 is still the selected one, yet it is disabled together with the combo it controls.
    EXPECT_FALSE(c.Option("optFindLoop", 1).Enabled());
    EXPECT_FALSE(c.cmbFindDoLoop.Enabled());
}

TEST_F(ctlCodeFunctionTest, RefreshShowsThePageAndSelectsBothCombos) {
    for (ctlCodeFunction* chooser : {&ado, &dao}) {
        Tab(*chooser, "Loop");
        chooser->Refresh();
        // Pages count from 0 and tabs from 1: Loop is the third tab and so page 2.
        EXPECT_TRUE(chooser->picTab(2).Visible());
        EXPECT_FALSE(chooser->picTab(0).Visible());
        EXPECT_EQ(chooser->cmbDoLoop.ListIndex(), 0);
        // The combo of the Find page is set as well, although the Loop page is the one shown. With
        // index 0 instead of none, Do...Loop is answered as 2.
        EXPECT_EQ(chooser->cmbFindDoLoop.ListIndex(), 0);
        // The page is moved into the client area of the tab strip.
        EXPECT_EQ(chooser->picTab(2).Left(), chooser->tabFunction.ClientLeft());
    }
}

// The kinds of object the wizards' lists hand over, in both dialects.
TEST_F(ctlCodeFunctionTest, CodeFunctionSetupOffersWhatTheObjectAllows) {
    struct Case {
        const char* kind;
        bool updatable, returnsRecords, hasParameters;
        int type;
        bool fields;
        const char* adoTab;
        const char* daoTab;
        // One letter per tab in the order of the strip, with a dot where the tab offers nothing
        // valid. "AFLR.UC", for a table, rules out only the query tab, and "....Q.." allows
        // nothing else.
        const char* validTabs;  // Add, Find, Loop, Recordset, Query, UDT, Class as A F L R Q U C
        int adoQuery, daoQuery;  // the selected optQuery
        bool executeSql;         // optQuery(0) enabled
    };
    const Case cases[] = {
        {"updatable table", true, true, false, 0, true, "Add", "Add", "AFLR.UC", 2, 2, false},
        {"read-only view", false, true, false, 1, true, "Find", "Find", ".FLRQUC", 2, 2, false},
        {"procedure without records", false, false, false, 2, true, "Procedure", "Query", "....Q..", 0, 0, true},
        {"procedure with parameters", false, false, true, 2, true, "Procedure", "Query", "....Q..", 1, 1, false},
        {"view without fields", true, true, false, 1, false, "Procedure", "Add", "....Q..", 0, 2, true},
    };
    for (const Case& c : cases)
        for (CodeDialect dialect : {CodeDialect::ADO, CodeDialect::DAO}) {
            SCOPED_TRACE(std::string(c.kind) + (dialect == CodeDialect::ADO ? " ADO" : " DAO"));
            // The loop variable is a reference into the array, so the difference of the addresses
            // is the row number. With the letter for the dialect it makes each control name
            // unique.
            ctlCodeFunction& chooser = form.Add<ctlCodeFunction>(std::string("ctlSetup") + std::to_string(&c - cases) +
                                                                     (dialect == CodeDialect::ADO ? "A" : "D"),
                                                                 dialect);
            qv::clsRecordset record;
            record.Updatable = c.updatable;
            record.ReturnsRecords = c.returnsRecords;
            record.HasParameters = c.hasParameters;
            record.iType(c.type);
            if (c.fields) record.Fields.Add(Field("ID"), "ID");
            if (c.hasParameters) record.Parameters.Add(Field("pID"), "pID");
            // The record is passed as an object that can be changed: in ADO a record without
            // fields loses its flags here. Later checks therefore read record and not the table
            // row.
            chooser.CodeFunctionSetup("", record);
            const bool ado = dialect == CodeDialect::ADO;
            // Has to come before the loop below, which selects every tab in turn and so loses the
            // one the setup chose.
            EXPECT_EQ(chooser.FunctionMain(), ado ? c.adoTab : c.daoTab);
            std::string valid;
            const char* letters = "AFLRQUC";
            for (int tab = 1; tab <= 7; ++tab) {
                chooser.tabFunction.Tabs().Item(tab).SetSelected(true);
                valid += chooser.FunctionSelectedValid() ? letters[tab - 1] : '.';
            }
            // Without fields, only ADO treats the object as returning nothing.
            if (c.fields || ado) {
                EXPECT_EQ(valid, c.validTabs);
                EXPECT_EQ(chooser.Option("optQuery", 0).Enabled(), c.executeSql);
            }
            EXPECT_TRUE(chooser.Option("optQuery", ado ? c.adoQuery : c.daoQuery).Value());
            // Deleting needs an updatable object. In ADO the view without fields counts as not
            // updatable by now, though its row in the table says true.
            EXPECT_EQ(chooser.Option("optFind", 3).Enabled(), record.Updatable);
            EXPECT_EQ(chooser.Option("optLoop", 4).Enabled(), record.Updatable);
            if (c.hasParameters) {
                // The disabled option is index 2 in ADO and 1 in DAO, which is function code 2 in
                // both. The selection has to rest on one that stays enabled.
                EXPECT_FALSE(chooser.Option("optAdd", ado ? 2 : 1).Enabled());
                EXPECT_TRUE(chooser.Option("optAdd", ado ? 1 : 0).Value());
            }
            if (!c.fields && ado) {
                EXPECT_FALSE(record.ReturnsRecords || record.Updatable);
            }
        }
}

TEST_F(ctlCodeFunctionTest, AQueryMethodGivesWayWhenTheNewObjectHasParameters) {
    for (ctlCodeFunction* chooser : {&ado, &dao}) {
        // Picked before the setup, so the object arrives while the method it rules out is
        // selected.
        Pick(*chooser, "optFindMethod", 2);
        qv::clsRecordset record;
        record.Updatable = false;
        record.ReturnsRecords = true;
        record.HasParameters = true;
        record.iType(1);
        record.Fields.Add(Field("ID"), "ID");
        chooser->CodeFunctionSetup("", record);
        EXPECT_FALSE(chooser->Option("optFindMethod", 2).Enabled());
        // Disabling the option is not enough, as it would stay selected; the selection moves to
        // the Find method and the label changes from "Fields:" to "Field:" with it.
        EXPECT_TRUE(chooser->Option("optFindMethod", 1).Value());
        EXPECT_EQ(chooser->lblFindMethod.Caption(), "Field:");
    }
}

}  // namespace

namespace {

// Every object the DAO list reads from northwind, handed to a DAO chooser as the wizard does.
TEST_F(ctlCodeFunctionTest, NorthwindObjectsChooseTheirTab) {
    std::string northwind = std::string(QV_SHARED_DATA) + "/jet/northwind.mdb";
    if (!std::filesystem::exists(northwind)) GTEST_SKIP() << "no shared data at " << northwind;
    // An empty password, and a callback that answers false for each name it is asked about.
    auto objects = qv::DaoObjectReader::RecordsetsReadMDB(northwind, "", [](const std::string&) { return false; });
    ASSERT_TRUE(objects);
    int tables = 0, queries = 0;
    for (const auto& record : *objects) {
        SCOPED_TRACE(record->sName());
        // The sum of both counters grows by one per object, so each control gets a name of its
        // own.
        ctlCodeFunction& chooser =
            form.Add<ctlCodeFunction>("ctlNorthwind" + std::to_string(tables + queries), CodeDialect::DAO);
        chooser.CodeFunctionSetup(northwind, *record);
        // The order of the questions decides: an object without records goes to Query whether or
        // not it is updatable, and only then does a read-only one go to Find.
        const char* tab = !record->ReturnsRecords ? "Query" : !record->Updatable ? "Find" : "Add";
        EXPECT_EQ(chooser.FunctionMain(), tab);
        EXPECT_TRUE(chooser.FunctionSelectedValid());
        // Type 0 is a table, for which the query page has nothing to offer.
        EXPECT_EQ(chooser.Group("ctlOptionQuery").Enabled(), record->iType() != 0);
        ++(record->iType() == 0 ? tables : queries);
    }
    // Without these two checks an empty list, or one with a single kind of object, would pass with
    // little or nothing tested.
    EXPECT_GT(tables, 0);
    EXPECT_GT(queries, 0);
}

}  // namespace
