// The ADO code wizard's frame: opening, the path through the pages for every group of function
// codes with Next and Back, the checks on leaving a page, the settings, closing, and the mends of
// the step flow. Real connection picker and object list over a real SQLite file.
#include "adowizard/frmCodeWizardADO.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "adowizard/WizardFixture.h"
#include "datasource/ctlCodeFunction.h"
#include "datasource/ctlField.h"
#include "host/UserSettings.h"
#include "host/ctlErrorShow.h"
#include "host/ctlOption.h"
#include "naming/clsField.h"
#include "naming/clsRecordset.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Tab.h"
#include "platform/ui/TabStrip.h"
#include "platform/vb/Error.h"
#include "support/ScopedCurrentPath.h"

namespace qv {
namespace {

using Path = std::vector<int>;

// These tests drive the ADO code wizard through its own buttons and check the page it lands on,
// the status message, the enabled options and the stored settings. Tests of the first fixture
// steer the page flow through the chooser and grid objects of the base fixture, while those of the
// hosted fixture act on the dialog's own controls. Typically a test walks to page 3 with
// ToFunctionPage, picks a function code, goes on with Next and returns with Back, because page 3
// is where the paths part. Choices outlive a dialog through UserSettings, and errors collect in
// reports, so an empty reports means nothing failed on the way.
class frmCodeWizardADOTest : public qvtest::WizardFixture {};

// The wizard with the function chooser and the field grid it hosts on pages 3 and 4.
class frmCodeWizardADOHostedTest : public qvtest::WizardFixture {
protected:
    // With false the tests of this class work on wizard.ctlCodeFunction1 and wizard.ctlADOField1
    // instead of the base fixture's chooser and grid, so setting chooser.sub or grid.selected has
    // no place here.
    frmCodeWizardADOHostedTest() : WizardFixture(false) {}

    // On page 3 with the table Say "Hi", whose record and two columns the grid is given as the
    // schema read of leaving page 2 gives them.
    void ToFunctionPageWithColumns() {
        ToFunctionPage(SqliteString(), "Say \"Hi\"");
        auto chosen = wizard.ctlADORecordset1.Recordset();
        // Only an empty record is filled. Columns already read when page 2 was left are kept, so
        // the grid ends up with the same two rows either way and nothing is added twice.
        if (chosen->Fields.Count() == 0) {
            chosen->ReturnsRecords = true;
            chosen->Updatable = true;
            for (const char* name : {"Id", "Note"}) {
                auto field = std::make_shared<clsField>();
                field->Library("ADODB");
                field->iType(3);
                field->sName(name);
                chosen->Fields.Add(field, name);
            }
        }
        // The grid is given the record in both cases, and after the columns are in it, since the
        // tests count on finding a row for each column.
        wizard.ctlADOField1.SetRecordset(chosen);
    }
    // Chooses a function as the user does: its tab, then its option.
    void Choose(const char* tab, const char* array, int index) {
        wizard.ctlCodeFunction1.tabFunction.Tabs().Item(tab).SetSelected(true);
        wizard.ctlCodeFunction1.Option(array, index).Click();
    }
    ui::Grid& Rows() { return wizard.ctlADOField1.grdFields; }
    // The list starts with the current page and gets the page reached after each click, so code 12
    // yields 3, 5, 7, 8. A page that refuses to be left adds its own number again. The limit of
    // ten entries then ends the walk, and the comparison fails with a readable path instead of the
    // test hanging.
    std::vector<int> NextUntil(int page) {
        std::vector<int> path{wizard.CurrentStep()};
        while (wizard.CurrentStep() != page && path.size() < 10) {
            wizard.cmdNavNext.Click();
            path.push_back(wizard.CurrentStep());
        }
        return path;
    }
};

TEST_F(frmCodeWizardADOHostedTest, FunctionChosenOnTheHostedChooserDecidesThePath) {
    struct Case {
        const char* tab;
        const char* array;
        int index;
        int code;
        Path next;
    };
    // The code depends on the tab and the option index together: index 0 of the Loop tab is code
    // 13, which passes over page 4, while index 1 is code 14, which stops there. Page 6 is missing
    // from these paths because the table has no parameters.
    const Case cases[] = {
        {"Add", "optAdd", 0, 1, {3, 4, 5, 7, 8}},     {"Find", "optFind", 3, 12, {3, 5, 7, 8}},
        {"Loop", "optLoop", 0, 13, {3, 5, 7, 8}},     {"Loop", "optLoop", 1, 14, {3, 4, 5, 7, 8}},
        {"Recordset", "optRecordset", 2, 23, {3, 5, 7, 8}}, {"UDT", "optUDT", 0, 27, {3, 4, 8}},
        {"Class", "optProperties", 0, 31, {3, 4, 8}},
    };
    ToFunctionPageWithColumns();
    EXPECT_TRUE(wizard.ctlCodeFunction1.Visible());
    for (const Case& c : cases) {
        Choose(c.tab, c.array, c.index);
        // The code is asserted before the walk, since a wrong code would make the path that
        // follows meaningless.
        ASSERT_EQ(wizard.ctlCodeFunction1.FunctionSub(), c.code) << c.tab;
        EXPECT_EQ(NextUntil(8), c.next) << "code " << c.code << " " << StatusText();
        while (wizard.CurrentStep() != 3) wizard.cmdNavBack.Click();
        // Back to page 3 shows the chooser as it was left.
        EXPECT_EQ(wizard.ctlCodeFunction1.FunctionMain(), c.tab);
    }
    EXPECT_TRUE(reports.empty()) << ReportsText();
}

TEST_F(frmCodeWizardADOHostedTest, FieldPageNeedsAFieldOfTheHostedGrid) {
    ToFunctionPageWithColumns();
    Choose("Loop", "optLoop", 1);
    wizard.cmdNavNext.Click();
    ASSERT_EQ(wizard.CurrentStep(), 4);
    EXPECT_TRUE(wizard.ctlADOField1.Visible());
    ASSERT_EQ(Rows().RowCount(), 2);
    // Both rows are selected on arrival, and rows count from 1. The refusal below can therefore
    // only be reached by deselecting them one by one.
    EXPECT_EQ(Rows().SelectedRows(), (std::vector<long>{1, 2}));
    EXPECT_EQ(Rows().CellText(2, "FieldName"), "Note");

    Rows().SelectRow(1, false);
    Rows().SelectRow(2, false);
    wizard.cmdNavNext.Click();
    EXPECT_EQ(wizard.CurrentStep(), 4);
    EXPECT_EQ(StatusText(), "Please select at least one field.");
    // One selected row is enough to leave the page. Row 1 stays deselected, which is why
    // Fields(true) gives one field afterwards although the grid shows two.
    Rows().SelectRow(2);
    wizard.cmdNavNext.Click();
    EXPECT_EQ(wizard.CurrentStep(), 5);
    EXPECT_EQ(wizard.ctlADOField1.Fields(true)->Count(), 1);
}

// A function without the field page still leaves every field selected for the code.
TEST_F(frmCodeWizardADOHostedTest, SkippedFieldPageStillSelectsEveryField) {
    ToFunctionPageWithColumns();
    Choose("Loop", "optLoop", 0);
    wizard.cmdNavNext.Click();
    ASSERT_EQ(wizard.CurrentStep(), 5);
    // Passing true asks for the selected fields only, so a count of 2 shows that both columns were
    // selected although page 4 was never shown.
    EXPECT_EQ(wizard.ctlADOField1.Fields(true)->Count(), 2);
    EXPECT_FALSE(wizard.ctlOptionFields.Enabled());
}

TEST_F(frmCodeWizardADOHostedTest, ClassDeclarationReachesTheGridAndTheFields) {
    ToFunctionPageWithColumns();
    // Index 1 of this option has to arrive in three places: the grid's PropertyDeclaration, the
    // same property of each field in the record, and the text of the Property column, which takes
    // the place of the Variable column.
    Choose("Class", "optProperties", 1);
    wizard.cmdNavNext.Click();
    ASSERT_EQ(wizard.CurrentStep(), 4);
    EXPECT_TRUE(Rows().Column("Property").Visible());
    EXPECT_FALSE(Rows().Column("Variable").Visible());
    EXPECT_EQ(wizard.ctlADOField1.PropertyDeclaration, 1);
    for (const auto& field : wizard.ctlADORecordset1.Recordset()->Fields) EXPECT_EQ(field->PropertyDeclaration(), 1);
    EXPECT_EQ(Rows().CellText(1, "Property"), "Friend (Let, Get, Set)");
}

// The stored loop type is shown on the hosted chooser; closing on a tab without a loop keeps it,
// closing on the Loop tab stores the one chosen there.
TEST_F(frmCodeWizardADOHostedTest, LoopTypeStoredThroughTheHostedChooser) {
    // The value must be stored before the dialog opens, because the chooser is set from it on
    // loading. One number covers two controls: 4 comes back as option 1 of optLoopMethod together
    // with the combo text "Loop While <expr>".
    UserSettings::Write("Settings", "LoopType", "4");
    ToFunctionPageWithColumns();
    auto& chooser = wizard.ctlCodeFunction1;
    EXPECT_TRUE(chooser.Option("optLoopMethod", 1).Value());
    EXPECT_EQ(chooser.cmbDoLoop.Text(), "Loop While <expr>");
    // The Add tab has no loop to store, so cancelling from here must leave the 4 untouched.
    Choose("Add", "optAdd", 0);
    wizard.cmdCancel.Click();
    // The "?" is the fallback for a missing entry, so it would show up in the failure message if
    // the setting had been lost instead of kept.
    EXPECT_EQ(UserSettings::Read("Settings", "LoopType", "?"), "4");

    // A second dialog is needed because the first one is closed. It starts from the same stored
    // settings, and closing it on the Loop tab replaces 4 with 1.
    frmCodeWizardADO again;
    again.VBInstance = &vbe;
    again.ShowMe();
    again.ctlCodeFunction1.tabFunction.Tabs().Item("Loop").SetSelected(true);
    again.ctlCodeFunction1.Option("optLoopMethod", 0).Click();
    again.Unload();
    EXPECT_EQ(UserSettings::Read("Settings", "LoopType", "?"), "1");
    EXPECT_TRUE(reports.empty()) << ReportsText();
}

TEST_F(frmCodeWizardADOTest, PathThroughThePagesByFunctionCode) {
    struct Case {
        int code;
        bool parameters;
        Path next;
        Path back;
    };
    // Page 6 needs both a parameter step and a function that uses it: code 1 with parameters goes
    // 3, 4, 5, 6, 7, 8, but codes 26 and 27 leave page 6 out even with parameters set. Code 24
    // stops at page 6 and then passes over page 7. Each way back is the exact reverse of the way
    // there.
    const Case cases[] = {
        {1, false, {3, 4, 5, 7, 8}, {8, 7, 5, 4, 3}},
        {1, true, {3, 4, 5, 6, 7, 8}, {8, 7, 6, 5, 4, 3}},
        {14, false, {3, 4, 5, 7, 8}, {8, 7, 5, 4, 3}},
        {12, false, {3, 5, 7, 8}, {8, 7, 5, 3}},
        {13, true, {3, 5, 6, 7, 8}, {8, 7, 6, 5, 3}},
        {20, false, {3, 5, 7, 8}, {8, 7, 5, 3}},
        {23, false, {3, 5, 7, 8}, {8, 7, 5, 3}},
        {24, true, {3, 5, 6, 8}, {8, 6, 5, 3}},
        {25, false, {3, 5, 8}, {8, 5, 3}},
        {26, true, {3, 5, 8}, {8, 5, 3}},
        {27, true, {3, 4, 8}, {8, 4, 3}},
        {31, false, {3, 4, 8}, {8, 4, 3}},
    };
    ToFunctionPage(SqliteString());
    chooser.findMethod = "Find:Qty";
    for (const Case& c : cases) {
        // The flag is set while page 3 is showing, before the walk, so that both directions of one
        // case see the same value.
        wizard.SetParametersStep(c.parameters);
        EXPECT_EQ(NextPath(c.code), c.next) << "code " << c.code << " parameters " << c.parameters;
        // Walking back is a check and also the preparation for the next case, which has to start
        // on page 3 again.
        EXPECT_EQ(BackPath(), c.back) << "code " << c.code << " parameters " << c.parameters;
    }
    EXPECT_TRUE(reports.empty()) << ReportsText();
}

// The sample project's Data Environment: its connection (Sample.db beside the project, found from
// the project's folder as the IDE's current folder) and its commands.
TEST_F(frmCodeWizardADOTest, DataEnvironmentCommandSkipsTheConnectionOptions) {
    // The database has to exist before the connection is chosen, because the project's connection
    // refers to it by a path relative to the project folder.
    adotest::CreateSampleSqlite(folder.File("Sample/Sample.db"));
    qvtest::ScopedCurrentPath inProject(folder.File("Sample"));

    wizard.ShowMe();
    wizard.cmdNavNext.Click();
    auto& picker = wizard.ctlADOConnection1;
    picker.tabMain.SetSelectedItem(&picker.tabMain.Tabs().Item(2));
    // The double click both chooses the connection and moves the wizard on, so page 2 is reached
    // without another click on Next.
    for (const auto& item : picker.lvwDataEnv.ListItems())
        if (item->Text() == "DataEnvironment1.Connection1") picker.lvwDataEnv.DoubleClickItem(*item);
    ASSERT_EQ(wizard.CurrentStep(), 2);
    auto& objects = wizard.ctlADORecordset1;
    // The tab is looked up by its caption and not by a fixed position. The Tabs collection counts
    // from 1, so the loop includes Count.
    for (int i = 1; i <= objects.tabRecordset.Tabs().Count(); ++i)
        if (objects.tabRecordset.Tabs().Item(i).Caption() == "Commands")
            objects.tabRecordset.SetSelectedItem(&objects.tabRecordset.Tabs().Item(i));
    ASSERT_GT(objects.lvwCommand.ListItems().Count(), 0);
    objects.lvwCommand.ClickItem(objects.lvwCommand.ListItems().Item(1));
    wizard.cmdNavNext.Click();
    ASSERT_EQ(wizard.CurrentStep(), 3);
    ASSERT_EQ(objects.Recordset()->iType(), 3);
    // For a command, codes 24 to 26 go straight from page 3 to 8, whereas code 25 on a table still
    // stops at page 5. Code 21 keeps the longer path, yet its connection options are disabled
    // there too.
    for (const auto& [code, next] : {std::pair{24, Path{3, 8}}, std::pair{25, Path{3, 8}}, std::pair{26, Path{3, 8}},
                                     std::pair{21, Path{3, 4, 5, 7, 8}}}) {
        wizard.SetParametersStep(false);
        EXPECT_EQ(NextPath(code), next) << code;
        // A Data Environment connection is opened by the designer's code, not by a method.
        EXPECT_FALSE(wizard.ctlOptionConnection.Enabled()) << code;
        BackPath();
    }
    EXPECT_TRUE(reports.empty()) << ReportsText();
}

TEST_F(frmCodeWizardADOTest, LeavingChecksKeepThePageWithTheirMessage) {
    wizard.ShowMe();
    EXPECT_EQ(wizard.CurrentStep(), frmCodeWizardADO::IntroductionStep);
    wizard.cmdNavNext.Click();
    EXPECT_EQ(StatusText(), "Start by creating a connection...");
    // Entering page 1 shows a hint, and only an attempt to leave it without a connection replaces
    // the hint with the refusal. The two texts tell the two situations apart while the page number
    // stays 1.
    wizard.cmdNavNext.Click();
    EXPECT_EQ(wizard.CurrentStep(), 1);
    EXPECT_EQ(StatusText(), "Please select a connection.");

    // An empty database lists nothing to choose.
    const std::string empty = folder.File("Empty.db");
    std::ofstream{empty};  // SQLite takes an empty file for an empty database
    prompts.ExpectDataLink("Provider=Quorvanta.SQLite;Data Source=" + empty);
    wizard.ctlADOConnection1.ctlButton1.Click();
    // A connection that opens is enough to reach page 2, even when it lists no objects. The
    // missing choice is noticed only by the next click.
    ASSERT_EQ(wizard.CurrentStep(), 2);
    wizard.cmdNavNext.Click();
    EXPECT_EQ(wizard.CurrentStep(), 2);
    EXPECT_EQ(StatusText(), "Please select a table or query.");
}

TEST_F(frmCodeWizardADOTest, FunctionAndFieldChecks) {
    ToFunctionPage(SqliteString());
    chooser.valid = false;
    wizard.cmdNavNext.Click();
    EXPECT_EQ(wizard.CurrentStep(), 3);
    EXPECT_EQ(StatusText(), "Please select a valid function.");

    chooser.valid = true;
    // Code 14 is used because its path includes page 4, where the field check takes place.
    chooser.sub = 14;
    wizard.cmdNavNext.Click();
    ASSERT_EQ(wizard.CurrentStep(), 4);
    grid.selected = 0;
    wizard.cmdNavNext.Click();
    EXPECT_EQ(wizard.CurrentStep(), 4);
    EXPECT_EQ(StatusText(), "Please select at least one field.");
    // The step number alone would not show a half-finished move, so the panel of the page that was
    // refused must be hidden as well.
    EXPECT_FALSE(wizard.picStep(5).Visible());
    grid.selected = 2;
    wizard.cmdNavNext.Click();
    EXPECT_EQ(wizard.CurrentStep(), 5);
}

// A Find finds its record by a field: Delete, which passes over the field page, is refused on the
// function page while the grid holds no field (an object whose fields could not be read); the
// other functions that pass over it need none.
TEST_F(frmCodeWizardADOTest, AFindThatPassesOverTheFieldPageNeedsAFieldToFindBy) {
    ToFunctionPage(SqliteString());
    struct Case {
        int code;
        long fields;
        int next;
        const char* status;
    };
    // Only code 12 is stopped by a count of 0, and its last row shows that the same code passes
    // once the grid holds two fields. The other codes have no field page either, but reach page 5
    // with none.
    const Case cases[] = {
        {12, 0, 3, "Please select at least one field."},
        {13, 0, 5, ""},
        {20, 0, 5, ""},
        {23, 0, 5, ""},
        {25, 0, 5, ""},
        {12, 2, 5, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        grid.selected = c.fields;
        chooser.sub = c.code;
        // The message of the previous case is cleared first. Otherwise the refusal from the first
        // row could still be showing when the second row expects an empty status.
        wizard.ctlErrorShow1.ShowError("", 0, 0);
        wizard.cmdNavNext.Click();
        EXPECT_EQ(wizard.CurrentStep(), c.next);
        EXPECT_EQ(StatusText(), c.status);
        BackPath();
    }
}

TEST_F(frmCodeWizardADOTest, SkippedFieldPageStillFillsTheGrid) {
    ToFunctionPage(SqliteString());
    // The counter is reset because reaching page 3 may already have refreshed the grid. What
    // counts is a refresh caused by the click below.
    grid.refreshes = 0;
    chooser.sub = 13;
    wizard.cmdNavNext.Click();
    EXPECT_EQ(wizard.CurrentStep(), 5);
    EXPECT_GE(grid.refreshes, 1);
    EXPECT_FALSE(wizard.ctlOptionFields.Enabled());
}

TEST_F(frmCodeWizardADOTest, DoubleClicksActAsNextOnce) {
    wizard.ShowMe();
    wizard.cmdNavNext.Click();
    prompts.ExpectDataLink(SqliteString());
    wizard.ctlADOConnection1.ctlButton1.Click();
    ASSERT_EQ(wizard.CurrentStep(), 2);
    // A second click on Next arrives while the first one is entering page 3.
    chooser.onRefresh = [this] { wizard.cmdNavNext.Click(); };
    auto& list = wizard.ctlADORecordset1.lvwRecordset;
    list.DoubleClickItem(list.ListItems().Item(1));
    EXPECT_EQ(wizard.CurrentStep(), 3);
    // The nested click made during the refresh must be swallowed. Had it been acted on, the wizard
    // would have moved past page 3 or refreshed the chooser again.
    EXPECT_EQ(chooser.refreshes, 1);
    EXPECT_TRUE(wizard.picStep(3).Visible());
}

TEST_F(frmCodeWizardADOTest, ProcedureNameProposedByNextKeptByBack) {
    ToFunctionPage(SqliteString());
    // The walk ends on page 8, so one Back shows page 7 with the name that was proposed when Next
    // entered it.
    NextPath(1);
    wizard.cmdNavBack.Click();
    ASSERT_EQ(wizard.CurrentStep(), 7);
    EXPECT_EQ(wizard.txtName.Text(), "AddOrderLines");
    EXPECT_TRUE(wizard.ctlOptionProcedure.Enabled());
    // A name typed by the user survives going on to page 8 and back, because Back enters page 7
    // without a new proposal. Going back to page 5 and on again enters it by Next, and the
    // proposal overwrites "Mine".
    wizard.txtName.SetText("Mine");
    wizard.cmdNavNext.Click();
    wizard.cmdNavBack.Click();
    EXPECT_EQ(wizard.txtName.Text(), "Mine");
    wizard.cmdNavBack.Click();
    wizard.cmdNavNext.Click();
    EXPECT_EQ(wizard.txtName.Text(), "AddOrderLines");
    // No proposal: no procedure to wrap the code in.
    chooser.proposedPrefix.clear();
    wizard.cmdNavBack.Click();
    wizard.cmdNavNext.Click();
    EXPECT_FALSE(wizard.ctlOptionProcedure.Enabled());
}

TEST_F(frmCodeWizardADOTest, ParametersRefreshOfferedExceptForTheTwoJetNames) {
    ToFunctionPage(JetString());
    wizard.SetParametersStep(true);
    chooser.sub = 13;
    wizard.cmdNavNext.Click();
    // Another option is chosen beforehand, so that finding option 0 selected on page 6 proves that
    // entering the page moved the choice, and not merely that option 0 was the default.
    wizard.optParameters(2).SetValue(true);
    wizard.cmdNavNext.Click();
    ASSERT_EQ(wizard.CurrentStep(), 6);
    EXPECT_FALSE(wizard.optParameters(1).Enabled());
    EXPECT_TRUE(wizard.optParameters(0).Value());
}

TEST_F(frmCodeWizardADOTest, ParametersRefreshOfferedForOtherProviders) {
    ToFunctionPage(SqliteString());
    wizard.SetParametersStep(true);
    chooser.sub = 13;
    // Without the field page, code 13 takes two clicks to reach the parameters: page 3 to 5, then
    // 5 to 6.
    wizard.cmdNavNext.Click();
    wizard.cmdNavNext.Click();
    ASSERT_EQ(wizard.CurrentStep(), 6);
    EXPECT_TRUE(wizard.optParameters(1).Enabled());
}

TEST_F(frmCodeWizardADOTest, BackFromFinishOffersNextAgain) {
    ToFunctionPage(SqliteString());
    // The path of code 31 ends on page 8, the last page before the finish panel, so a single
    // further Next opens that panel.
    NextPath(31);
    wizard.cmdNavNext.Click();
    ASSERT_EQ(wizard.CurrentStep(), frmCodeWizardADO::FinishStep);
    EXPECT_EQ(wizard.cmdNavNext.Caption(), "Finish");
    wizard.cmdNavNext.SetEnabled(false);  // what the finish panel's name check does
    wizard.cmdNavBack.Click();
    EXPECT_EQ(wizard.CurrentStep(), 8);
    // Back has to undo both changes made for the finish panel. With only the caption restored, the
    // button would stay disabled and page 8 could not be left forwards.
    EXPECT_TRUE(wizard.cmdNavNext.Enabled());
    EXPECT_EQ(wizard.cmdNavNext.Caption(), "&Next >");
}

TEST_F(frmCodeWizardADOTest, CancelledReportKeepsTheShownPanelCurrent) {
    ToFunctionPage(SqliteString());
    wizard.cmdNavBack.Click();
    ASSERT_EQ(wizard.CurrentStep(), 2);
    // The error is raised while page 3 is being entered, and so only after the test has stepped
    // back to page 2. It travels up to the click procedure, which is the name the report carries.
    chooser.onRefresh = [] { throw vb::Error(5); };
    reportAnswer = false;
    wizard.cmdNavNext.Click();
    ASSERT_EQ(reports.size(), 1u) << ReportsText();
    EXPECT_EQ(reports[0].procedure, "cmdNavNext_Click");
    EXPECT_EQ(wizard.CurrentStep(), 2);
    EXPECT_TRUE(wizard.picStep(2).Visible());
    // A further Back leads to page 1, which shows that the step counter still matches the visible
    // panel. A counter already moved to 3 would have led to page 2 again.
    wizard.cmdNavBack.Click();
    EXPECT_EQ(wizard.CurrentStep(), 1);
}

TEST_F(frmCodeWizardADOTest, PageSevenChoicesApplyOnlyWhereThePageDoes) {
    ToFunctionPage(SqliteString());
    NextPath(1);
    wizard.cmdNavBack.Click();
    wizard.ctlOptionProcedure.SetValue(1);
    // Three clicks lead from page 7 through 5 and 4 to 3. The choice made on page 7 still counts
    // there, because the function is still code 1.
    wizard.cmdNavBack.Click();
    wizard.cmdNavBack.Click();
    wizard.cmdNavBack.Click();
    ASSERT_EQ(wizard.CurrentStep(), 3);
    EXPECT_TRUE(wizard.ProcedureWanted());
    // Code 27 goes 3, 4, 8 and never shows page 7. The option keeps its value in the control, but
    // the wizard must answer as if it had not been chosen.
    NextPath(27);
    EXPECT_FALSE(wizard.CodeOptionsStep());
    EXPECT_FALSE(wizard.ProcedureWanted());
    EXPECT_FALSE(wizard.StatusWanted());
}

TEST_F(frmCodeWizardADOTest, SqlTextOnlyWhileTheQueryGroupApplies) {
    ToFunctionPage(SqliteString(), "Big Lines");
    // Walking there and back leaves code 13 as the chosen function, so the following Next stops at
    // page 5, where the query options are.
    NextPath(13);
    BackPath();
    wizard.cmdNavNext.Click();
    ASSERT_EQ(wizard.CurrentStep(), 5);
    ASSERT_TRUE(wizard.ctlOptionQuery.Enabled());
    // Opening by SQL text rules out the recordset options, so choosing it must disable that group
    // at once, without leaving the page.
    wizard.optQuery(1).SetValue(true);
    EXPECT_TRUE(wizard.OpensSqlText());
    EXPECT_FALSE(wizard.ctlOptionRecordsetOption.Enabled());
    // A table then: the choice left over from the view no longer counts.
    wizard.cmdNavBack.Click();
    wizard.cmdNavBack.Click();
    ChooseObject("Order Lines");
    wizard.cmdNavNext.Click();
    wizard.cmdNavNext.Click();
    // optQuery(1) is never reset by the test, so OpensSqlText has to take into account whether the
    // group is enabled and not just the option's value.
    EXPECT_FALSE(wizard.ctlOptionQuery.Enabled());
    EXPECT_FALSE(wizard.OpensSqlText());
}

// The close sequence saves the choices however the dialog closes.
TEST_F(frmCodeWizardADOTest, SettingsDefaultsAndRoundTrip) {
    wizard.ShowMe();
    EXPECT_TRUE(wizard.optConnection(1).Value());
    EXPECT_EQ(wizard.cmbConnection.Text(), "gsConnection$");
    EXPECT_TRUE(wizard.cmbConnection.Visible());
    EXPECT_FALSE(wizard.cmbConnectionObject.Visible());
    EXPECT_TRUE(wizard.optFields(0).Value());
    EXPECT_EQ(chooser.loopTypeSet, 1);
    EXPECT_EQ(wizard.chkIntroduction.Value(), ui::checkvalue::Unchecked);

    wizard.optConnection(2).SetValue(true);
    wizard.cmbConnectionObject.SetText("moConn");
    wizard.optFields(3).SetValue(true);
    // The check box works the opposite way round to its setting: checked is stored as "No" for
    // ShowIntroduction, and unchecked as "Yes".
    wizard.chkIntroduction.SetValue(ui::checkvalue::Checked);
    chooser.loopType = 4;
    wizard.cmdCancel.Click();
    EXPECT_FALSE(wizard.Loaded());
    EXPECT_EQ(UserSettings::Read("Settings", "Connection", "?"), "2");
    EXPECT_EQ(UserSettings::Read("Settings", "ConnectionObj", "?"), "moConn");
    EXPECT_EQ(UserSettings::Read("Settings", "FieldMethod", "?"), "3");
    EXPECT_EQ(UserSettings::Read("Settings", "LoopType", "?"), "4");
    EXPECT_EQ(UserSettings::Read("frmCodeWizardADO", "ShowIntroduction", "?"), "No");

    // The second dialog gets a chooser of its own, so the 4 seen in loopTypeSet can only have come
    // from the settings. It is attached before ShowMe, because loading hands the loop type over.
    qvtest::ChooserStandIn chooser2;
    frmCodeWizardADO again;
    again.SetCodeFunction(chooser2);
    again.VBInstance = &vbe;
    again.ShowMe();
    EXPECT_EQ(again.CurrentStep(), 1);
    EXPECT_EQ(again.chkIntroduction.Value(), ui::checkvalue::Checked);
    EXPECT_TRUE(again.optConnection(2).Value());
    EXPECT_TRUE(again.cmbConnectionObject.Visible());
    EXPECT_EQ(again.cmbConnectionObject.Text(), "moConn");
    EXPECT_TRUE(again.optFields(3).Value());
    EXPECT_EQ(chooser2.loopTypeSet, 4);
    // Back on page 1 still shows the introduction.
    again.cmdNavBack.Click();
    EXPECT_EQ(again.CurrentStep(), frmCodeWizardADO::IntroductionStep);
    EXPECT_TRUE(again.picIntroduction.Visible());
    EXPECT_FALSE(again.cmdNavBack.Enabled());
    // The close box saves as well; a loop type of 0 (no loop chosen) keeps the stored one.
    again.chkIntroduction.SetValue(ui::checkvalue::Unchecked);
    chooser2.loopType = 0;
    again.CloseBox();
    EXPECT_EQ(UserSettings::Read("frmCodeWizardADO", "ShowIntroduction", "?"), "Yes");
    EXPECT_EQ(UserSettings::Read("Settings", "LoopType", "?"), "4");
    EXPECT_TRUE(reports.empty()) << ReportsText();
}

TEST_F(frmCodeWizardADOTest, ShowIntroductionOnlyForExactlyYes) {
    for (const char* stored : {"No", "yes", "", "Yes "}) {
        // Closing a dialog saves its choices, so each round writes its value anew before the next
        // dialog loads. Anything but the exact text counts as a no, including different case or a
        // trailing blank.
        UserSettings::Write("frmCodeWizardADO", "ShowIntroduction", stored);
        frmCodeWizardADO dialog;
        dialog.VBInstance = &vbe;
        dialog.ShowMe();
        EXPECT_EQ(dialog.CurrentStep(), 1) << '"' << stored << '"';
        EXPECT_EQ(dialog.chkIntroduction.Value(), ui::checkvalue::Checked) << stored;
        EXPECT_TRUE(dialog.picStep(1).Visible()) << stored;
        dialog.Unload();
    }
}

TEST_F(frmCodeWizardADOTest, StoredChoicesThatNameNoOptionAreIgnored) {
    struct Case {
        const char* connection;
        const char* fieldMethod;
        int connectionSelected;
        int fieldSelected;
    };
    // Numbers without a matching option fall back to the defaults, 1 for the connection and 0 for
    // the fields. Text is read by its leading digits: "2xyz" selects option 2, and "abc" counts as
    // 0, which is an existing connection option and therefore wins over the default 1.
    for (const Case& c : {Case{"7", "9", 1, 0}, Case{"-1", "-3", 1, 0}, Case{"abc", "x", 0, 0}, Case{"2xyz", "4", 2, 4}}) {
        UserSettings::Write("Settings", "Connection", c.connection);
        UserSettings::Write("Settings", "FieldMethod", c.fieldMethod);
        frmCodeWizardADO dialog;
        dialog.VBInstance = &vbe;
        dialog.ShowMe();
        EXPECT_TRUE(dialog.optConnection(c.connectionSelected).Value()) << c.connection;
        EXPECT_TRUE(dialog.optFields(c.fieldSelected).Value()) << c.fieldMethod;
        dialog.Unload();
    }
    EXPECT_TRUE(reports.empty()) << ReportsText();
}

TEST_F(frmCodeWizardADOTest, ConnectionNameListsFollowTheConvention) {
    wizard.ShowMe();
    ASSERT_EQ(wizard.cmbConnection.ListCount(), 6);
    ASSERT_EQ(wizard.cmbConnectionObject.ListCount(), 3);
    // List counts from 0, so this compares the first and third names. They must differ, and the
    // third has to contain "Connect".
    EXPECT_NE(wizard.cmbConnection.List(2), wizard.cmbConnection.List(0));
    EXPECT_NE(wizard.cmbConnection.List(2).find("Connect"), std::string::npos);
    EXPECT_NE(wizard.cmbConnectionObject.List(0).find("Connection"), std::string::npos);
}

}  // namespace
}  // namespace qv
