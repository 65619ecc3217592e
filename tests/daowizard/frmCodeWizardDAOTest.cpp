// The DAO code wizard's dialog on a database made by the test: opening, the pages, Next and Back
// for each family of functions, the refusals, the option pages and the saved choices in a
// registry hive of the test's own. The chooser and the field grid of steps 3 and 4 are the hosted
// ones, or stand-ins that answer as the user's choice would where a test sets any answer.
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>

#include "DaoWizardFixture.h"
#include "daowizard/IndexFields.h"
#include "platform/dao/DaoTestSupport.h"
#include "platform/dao/JetPasswordHeader.h"

namespace qv {
namespace {

TEST_F(frmCodeWizardDAOTest, TheIntroductionIsShownOnlyForExactlyYes) {
    struct Case {
        const char* stored;  // nullptr: no setting
        int page;
        bool backEnabled;
        int introductionBox;
    };
    for (const Case& c : {Case{nullptr, -1, false, 0}, Case{"Yes", -1, false, 0}, Case{"No", 1, true, 1},
                          Case{"yes", 1, true, 1}, Case{"", 1, true, 1}}) {
        SCOPED_TRACE(c.stored ? c.stored : "(none)");
        Close();
        if (c.stored) Setting("frmCodeWizardDAO", "ShowIntroduction", c.stored);
        Open();
        EXPECT_EQ(wizard->CurrentStep(), c.page);
        EXPECT_EQ(ShownPages(), std::vector<int>{c.page});
        EXPECT_EQ(wizard->cmdNavBack.Enabled(), c.backEnabled);
        EXPECT_EQ(wizard->chkIntroduction.Value(), c.introductionBox);
        EXPECT_TRUE(wizard->Visible());
    }
    EXPECT_TRUE(reports.empty());
}

TEST_F(frmCodeWizardDAOTest, OpeningLogsItsTimeAndFillsTheCodeOptionsAndVariableLists) {
    clock.Set(vb::Clock::TimePoint{} + std::chrono::seconds(100));
    basWizard::StartTime = vb::Timer() - 1.25;
    Open();
    EXPECT_EQ(messages.items, (Strings{"LoadTime: 1.25"}));
    EXPECT_EQ(wizard->cmbType.Text(), "Sub");
    EXPECT_EQ(wizard->cmbFunction.Text(), "Boolean");
    EXPECT_EQ(wizard->cmbScope.Text(), "Public");
    EXPECT_EQ(wizard->cmbStatus.Text(), "each record");
    EXPECT_FALSE(wizard->cmbFunction.Enabled());
    ASSERT_EQ(wizard->cmbDatabase.ListCount(), 3);
    ASSERT_EQ(wizard->cmbDatabaseObject.ListCount(), 3);
    EXPECT_NE(wizard->cmbDatabase.List(0), wizard->cmbDatabase.List(2));
    EXPECT_EQ(wizard->txtCode.TabStops(), (std::vector<long>{10, 20, 30, 40, 50}));
}

TEST_F(frmCodeWizardDAOTest, WithNoDatabasesStepOneInvitesAndBlinks) {
    OpenOnStep1();
    EXPECT_EQ(Status(), "Start by selecting a database...");
    EXPECT_TRUE(wizard->ctlFlasher1.tmrFlashDuration.Enabled());
    EXPECT_EQ(wizard->ctlFlasher1.tmrFlashTime.Interval(), 300);
    EXPECT_EQ(wizard->ctlFlasher1.tmrFlashDuration.Interval(), 10000);
    EXPECT_EQ(wizard->ctlErrorShow1.tmrError.Interval(), 10000);
}

TEST_F(frmCodeWizardDAOTest, ExactlyOnePageIsShownWithItsTitles) {
    OpenOnStep3();
    for (int step = 1; step <= frmCodeWizardDAO::StepCount; ++step) {
        wizard->cmdNavBack_Click();  // to the previous page and back, through WizardShowStep
    }
    EXPECT_EQ(wizard->CurrentStep(), -1);
    wizard->cmdNavNext_Click();
    EXPECT_EQ(ShownPages(), std::vector<int>{1});
    EXPECT_FALSE(wizard->picHeader.Left() != 0 || !wizard->picHeader.Visible());
    for (int i = 1; i <= frmCodeWizardDAO::StepCount; ++i) {
        EXPECT_EQ(wizard->lblTitle(i).Left(), i == 1 ? 22 : frmCodeWizardDAO::HiddenLeft);
        EXPECT_EQ(wizard->lblSubTitle(i).Left(), i == 1 ? 41 : frmCodeWizardDAO::HiddenLeft);
    }
    wizard->cmdNavBack_Click();
    EXPECT_EQ(ShownPages(), std::vector<int>{-1});
    EXPECT_FALSE(wizard->picHeader.Visible());
    EXPECT_EQ(wizard->picWatermark0.Container(), &wizard->picIntroduction);
}

TEST_F(frmCodeWizardDAOTest, TheFirstFocusableControlOfThePageGetsTheFocus) {
    OpenOnStep3();
    wizard->cmdNavBack_Click();
    EXPECT_EQ(wizard->ActiveControl(), &wizard->ctlDAORecordset1);
    Choose("UDT", 27);
    wizard->cmdNavNext_Click();
    wizard->cmdNavNext_Click();
    wizard->cmdNavNext_Click();
    ASSERT_EQ(wizard->CurrentStep(), 7);
    EXPECT_EQ(wizard->ActiveControl(), &wizard->txtCode);
    EXPECT_TRUE(reports.empty());
}

TEST_F(frmCodeWizardDAOTest, TheThreeRefusalsLeaveThePageAsItWas) {
    OpenOnStep1();
    wizard->cmdNavNext_Click();
    EXPECT_EQ(wizard->CurrentStep(), 1);
    EXPECT_EQ(Status(), "Please select a database.");
    EXPECT_EQ(wizard->ctlErrorShow1.tmrError.Interval(), 5000);

    std::string empty = folder.File("Empty.mdb");
    dao::DBEngine().CreateDatabase(empty)->Close();
    OpenOnStep1();
    prompts.ExpectFileDialog("Open database", ui::FileDialogAnswer{empty, 2});
    wizard->ctlDatabaseSelect1.cmdSelect.Click();
    ASSERT_EQ(wizard->CurrentStep(), 2);
    wizard->cmdNavNext_Click();
    EXPECT_EQ(wizard->CurrentStep(), 2);
    EXPECT_EQ(Status(), "Please select a table or query.");

    OpenOnStep3();
    chooser.valid = false;
    wizard->optRecordset(0).SetValue(true);
    wizard->cmdNavNext_Click();
    EXPECT_EQ(wizard->CurrentStep(), 3);
    EXPECT_EQ(Status(), "Please select a valid function.");
    EXPECT_TRUE(wizard->optRecordset(0).Value()) << "the choices are left as they were";
    EXPECT_TRUE(reports.empty());
}

TEST_F(frmCodeWizardDAOTest, NextAndBackPassOverThePagesTheFunctionDoesNotUse) {
    struct Case {
        const char* main;
        int code;
        std::vector<int> forward;
        std::vector<int> back;
    };
    const Case cases[] = {
        {"Add", 1, {3, 4, 5, 6, 7, -2}, {-2, 7, 6, 5, 4, 3}},
        {"Find", 12, {3, 5, 6, 7, -2}, {-2, 7, 6, 5, 3}},
        {"Loop", 13, {3, 5, 6, 7, -2}, {-2, 7, 6, 5, 3}},
        {"Loop", 20, {3, 5, 6, 7, -2}, {-2, 7, 6, 5, 3}},
        {"Recordset", 23, {3, 5, 6, 7, -2}, {-2, 7, 6, 5, 3}},
        {"Query", 24, {3, 5, 7, -2}, {-2, 7, 5, 3}},
        {"Query", 26, {3, 5, 7, -2}, {-2, 7, 5, 3}},
        {"UDT", 27, {3, 4, 7, -2}, {-2, 7, 4, 3}},
        {"Class", 31, {3, 4, 7, -2}, {-2, 7, 4, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        OpenOnStep3();
        Choose(c.main, c.code);
        EXPECT_EQ(WalkForward(), c.forward);
        EXPECT_EQ(wizard->cmdNavNext.Caption(), "Finish");
        EXPECT_EQ(WalkBack(3), c.back);
        EXPECT_EQ(wizard->cmdNavNext.Caption(), "&Next >");
    }
    EXPECT_TRUE(reports.empty());
}

TEST_F(frmCodeWizardDAOTest, TheFieldGridIsPreparedForTheFunction) {
    struct Case {
        const char* main;
        int code;
        Strings calls;  // when step 3 is left
    };
    const Case cases[] = {
        {"Add", 1, {"Columns"}},  // then refreshed; repainted on entering step 4
        {"Class", 31, {"Columns class", "Declaration 2"}},
        {"Find", 12, {"Refresh"}},  // no field step: all fields read for the generators
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        OpenOnStep3();
        Choose(c.main, c.code);
        grid.calls.clear();
        wizard->cmdNavNext_Click();
        Strings expected = c.calls;
        if (c.code != 12) expected.insert(expected.end(), {"Refresh", "Repaint", "Repaint"});
        EXPECT_EQ(grid.calls, expected);
    }
}

TEST_F(frmCodeWizardDAOTest, TheDatabaseOptionsFollowTheFunction) {
    struct Case {
        const char* main;
        int code;
        const char* findMethod;
        std::vector<bool> typesEnabled;  // Table, Dynaset, Snapshot, ForwardOnly
        int typeChosen;
        bool typeGroup, queryGroup, fieldsGroup;
    };
    const Case cases[] = {
        {"Add", 1, "", {true, true, false, false}, 1, true, false, true},
        {"Find", 9, "Seek:PrimaryKey", {true, false, false, false}, 0, true, false, true},
        {"Find", 9, "FindFirst:Name", {false, true, true, false}, 1, true, false, true},
        {"Find", 10, "FindFirst:Name", {false, true, false, false}, 1, true, false, true},
        {"Loop", 13, "", {true, true, true, true}, 1, true, false, false},
        {"Loop", 14, "", {true, true, true, true}, 1, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.code) + " " + c.findMethod);
        OpenOnStep3();
        Choose(c.main, c.code);
        chooser.findMethod = c.findMethod;
        wizard->cmdNavNext_Click();
        std::vector<bool> enabled;
        for (int i = 0; i < 4; ++i) enabled.push_back(wizard->optRecordset(i).Enabled());
        EXPECT_EQ(enabled, c.typesEnabled);
        EXPECT_TRUE(wizard->optRecordset(c.typeChosen).Value());
        EXPECT_EQ(wizard->ctlOptionRecordset.Enabled(), c.typeGroup);
        EXPECT_EQ(wizard->ctlOptionQuery.Enabled(), c.queryGroup);
        EXPECT_EQ(wizard->ctlOptionFields.Enabled(), c.fieldsGroup);
        EXPECT_TRUE(wizard->ctlOptionDatabase.Enabled());
        EXPECT_TRUE(wizard->optQuery(0).Value());
    }
}

TEST_F(frmCodeWizardDAOTest, ForwardOnlyIsRefusedWhereTheCodeMovesBack) {
    OpenOnStep3();
    Choose("Loop", 14, "Load");
    chooser.variableType = "Array";
    wizard->cmdNavNext_Click();
    EXPECT_FALSE(wizard->optRecordset(3).Enabled());

    // Chosen by the user, ForwardOnly takes away the status code, which counts records first.
    OpenOnStep3();
    Choose("Loop", 13, "Loop");
    wizard->cmdNavNext_Click();
    ASSERT_EQ(wizard->CurrentStep(), 5);
    wizard->ctlOptionStatus.SetValue(1);
    wizard->optRecordset(3).SetValue(true);
    wizard->cmdNavNext_Click();
    ASSERT_EQ(wizard->CurrentStep(), 6);
    EXPECT_EQ(wizard->ctlOptionStatus.Value(), 0);
    EXPECT_FALSE(wizard->ctlOptionStatus.Enabled());
    wizard->cmdNavBack_Click();
    wizard->optRecordset(1).SetValue(true);
    wizard->cmdNavNext_Click();
    EXPECT_TRUE(wizard->ctlOptionStatus.Enabled());
}

TEST_F(frmCodeWizardDAOTest, TheOptionPagesReactToTheirControls) {
    OpenOnStep3();
    Choose("Loop", 13, "Loop");
    wizard->cmdNavNext_Click();
    struct Case {
        int option;
        bool pathList, objectList;
    };
    for (const Case& c : {Case{2, true, false}, Case{3, false, true}, Case{0, false, false}, Case{1, false, false}}) {
        wizard->optDatabase(c.option).SetValue(true);
        EXPECT_EQ(wizard->cmbDatabase.Visible(), c.pathList) << c.option;
        EXPECT_EQ(wizard->cmbDatabaseObject.Visible(), c.objectList) << c.option;
    }
    wizard->cmdNavNext_Click();
    ASSERT_EQ(wizard->CurrentStep(), 6);
    EXPECT_EQ(wizard->txtName.Text(), "CustomersLoop");
    EXPECT_TRUE(wizard->ctlOptionProcedure.Enabled());
    EXPECT_FALSE(wizard->cmbFunction.Enabled());
    wizard->ctlOptionProcedure.chk.SetValue(1);
    wizard->cmbType.SetListIndex(1);  // Function
    EXPECT_TRUE(wizard->cmbFunction.Enabled());
    EXPECT_TRUE(wizard->lblReturns.Enabled());
    wizard->ctlOptionProcedure.chk.SetValue(0);  // unticked: the type of a Function stays choosable
    EXPECT_TRUE(wizard->cmbFunction.Enabled());
    // A loop's interval can be chosen even while the status code is off; chkTime follows the box.
    wizard->ctlOptionStatus.chk.SetValue(1);
    wizard->ctlOptionStatus.chk.SetValue(0);
    EXPECT_TRUE(wizard->cmbStatus.Enabled());
    EXPECT_TRUE(wizard->lblStatus.Enabled());
    EXPECT_FALSE(wizard->chkTime.Enabled());

    // A function the chooser names no procedure for cannot be wrapped.
    OpenOnStep3();
    Choose("Recordset", 21, "");
    wizard->cmdNavNext_Click();
    wizard->cmdNavNext_Click();
    wizard->cmdNavNext_Click();
    ASSERT_EQ(wizard->CurrentStep(), 6);
    EXPECT_FALSE(wizard->ctlOptionProcedure.Enabled());
    EXPECT_FALSE(wizard->cmbStatus.Enabled()) << "not a loop";
}

TEST_F(frmCodeWizardDAOTest, FirstRunChoosesTheDesignDefaults) {
    Open();
    EXPECT_TRUE(wizard->optDatabase(1).Value());
    EXPECT_TRUE(wizard->optFields(0).Value());
    EXPECT_EQ(wizard->cmbDatabase.Text(), "gsDatabase$");
    EXPECT_EQ(wizard->cmbDatabaseObject.Text(), "goDatabase");
    EXPECT_EQ(chooser.loopTypesSet, std::vector<long>{1});
    EXPECT_EQ(wizard->CurrentStep(), -1);
}

TEST_F(frmCodeWizardDAOTest, ChoicesAreSavedOnCloseAndReadAtTheNextOpening) {
    Open();
    wizard->optDatabase(2).SetValue(true);
    wizard->cmbDatabase.SetText("msPath$");
    wizard->cmbDatabaseObject.SetText("moDb");
    wizard->optFields(4).SetValue(true);
    wizard->chkIntroduction.SetValue(1);
    chooser.loopType = 4;
    Close();
    EXPECT_EQ(Saved("Settings", "Database"), "2");
    EXPECT_EQ(Saved("Settings", "DatabaseVar"), "msPath$");
    EXPECT_EQ(Saved("Settings", "DatabaseObj"), "moDb");
    EXPECT_EQ(Saved("Settings", "FieldMethod"), "4");
    EXPECT_EQ(Saved("Settings", "LoopType"), "4");
    EXPECT_EQ(Saved("frmCodeWizardDAO", "ShowIntroduction"), "No");

    Open();
    EXPECT_TRUE(wizard->optDatabase(2).Value());
    EXPECT_TRUE(wizard->cmbDatabase.Visible());
    EXPECT_EQ(wizard->cmbDatabase.Text(), "msPath$");
    EXPECT_EQ(wizard->cmbDatabaseObject.Text(), "moDb");
    EXPECT_TRUE(wizard->optFields(4).Value());
    EXPECT_EQ(chooser.loopTypesSet.back(), 4);
    EXPECT_EQ(wizard->CurrentStep(), 1);
}

TEST_F(frmCodeWizardDAOTest, TheCloseBoxSavesExactlyAsCancel) {
    std::vector<std::vector<std::string>> saved;
    for (bool closeBox : {false, true}) {
        Close();
        for (const char* key : {"Database", "FieldMethod"}) Setting("Settings", key, "0");
        Setting("Settings", "DatabaseVar", "x");
        Setting("Settings", "DatabaseObj", "y");
        Setting("Settings", "LoopType", "2");
        Setting("frmCodeWizardDAO", "ShowIntroduction", "Yes");
        Open();
        wizard->optDatabase(3).SetValue(true);
        wizard->optFields(2).SetValue(true);
        if (closeBox) wizard->CloseBox();
        else wizard->cmdCancel_Click();
        EXPECT_FALSE(wizard->Visible());
        wizard.reset();
        saved.push_back({Saved("Settings", "Database"), Saved("Settings", "DatabaseVar"),
                         Saved("Settings", "DatabaseObj"), Saved("Settings", "FieldMethod"),
                         Saved("Settings", "LoopType"), Saved("frmCodeWizardDAO", "ShowIntroduction")});
    }
    EXPECT_EQ(saved[0], saved[1]);
    EXPECT_EQ(saved[0], (std::vector<std::string>{"3", "x", "y", "2", "1", "Yes"}));
}

TEST_F(frmCodeWizardDAOTest, BadStoredChoicesAreIgnoredWithoutADialog) {
    struct Case {
        const char* database;
        const char* fieldMethod;
        int databaseChosen, fieldsChosen;
    };
    for (const Case& c : {Case{"4", "5", 1, 0}, Case{"-1", "-3", 1, 0}, Case{"99999", "1.5", 1, 0},
                          Case{"x", "abc", 0, 0}, Case{"3 ", "4x", 3, 4}}) {
        SCOPED_TRACE(std::string(c.database) + "/" + c.fieldMethod);
        Close();
        Setting("Settings", "Database", c.database);
        Setting("Settings", "FieldMethod", c.fieldMethod);
        Open();
        EXPECT_TRUE(wizard->optDatabase(c.databaseChosen).Value());
        EXPECT_TRUE(wizard->optFields(c.fieldsChosen).Value());
    }
    EXPECT_TRUE(reports.empty());
}

TEST_F(frmCodeWizardDAOTest, ALoopTypeOfNoneKeepsTheStoredOne) {
    Setting("Settings", "LoopType", "3");
    Open();
    chooser.loopType = 0;  // the chooser on a tab without a loop
    Close();
    EXPECT_EQ(Saved("Settings", "LoopType"), "3");
}


TEST_F(frmCodeWizardDAOHostedTest, FunctionChosenOnTheHostedChooserDecidesThePath) {
    struct Case {
        const char* tab;
        const char* array;
        int index;
        int code;
        std::vector<int> forward;
    };
    const Case cases[] = {
        {"Add", "optAdd", 0, 1, {3, 4, 5, 6, 7, -2}},     {"Find", "optFind", 3, 12, {3, 5, 6, 7, -2}},
        {"Loop", "optLoop", 0, 13, {3, 5, 6, 7, -2}},     {"Loop", "optLoop", 1, 14, {3, 4, 5, 6, 7, -2}},
        {"UDT", "optUDT", 0, 27, {3, 4, 7, -2}},          {"Class", "optProperties", 0, 31, {3, 4, 7, -2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        OpenOnStep3();
        EXPECT_TRUE(wizard->ctlCodeFunction1.Visible());
        ChooseOn(c.tab, c.array, c.index);
        ASSERT_EQ(wizard->ctlCodeFunction1.FunctionSub(), c.code);
        EXPECT_EQ(WalkForward(), c.forward) << Status();
        WalkBack(3);
        EXPECT_EQ(wizard->ctlCodeFunction1.FunctionMain(), c.tab);
    }
    EXPECT_TRUE(reports.empty());
}

// The chooser is set up for the chosen object when step 2 is left: a table offers no query.
TEST_F(frmCodeWizardDAOHostedTest, ATabTheObjectDoesNotAllowIsRefused) {
    OpenOnStep3();
    wizard->ctlCodeFunction1.tabFunction.Tabs().Item("Query").SetSelected(true);
    wizard->cmdNavNext_Click();
    EXPECT_EQ(wizard->CurrentStep(), 3);
    EXPECT_EQ(Status(), "Please select a valid function.");
}

TEST_F(frmCodeWizardDAOHostedTest, TheFieldPageShowsTheTablesFieldsAndNeedsOne) {
    OpenOnStep3();
    ChooseOn("Loop", "optLoop", 1);
    wizard->cmdNavNext_Click();
    ASSERT_EQ(wizard->CurrentStep(), 4);
    EXPECT_TRUE(wizard->ctlDAOField1.Visible());
    ASSERT_EQ(Rows().RowCount(), 2);
    EXPECT_EQ(Rows().CellText(1, "FieldName"), "CustomerID");
    EXPECT_EQ(Rows().CellText(2, "FieldName"), "Name");
    EXPECT_EQ(Rows().SelectedRows(), (std::vector<long>{1, 2}));

    Rows().ClearSelection();
    wizard->cmdNavNext_Click();
    EXPECT_EQ(wizard->CurrentStep(), 4);
    EXPECT_EQ(Status(), "Please select at least one field.");
    Rows().SelectRow(2);
    wizard->cmdNavNext_Click();
    EXPECT_EQ(wizard->CurrentStep(), 5);
    auto chosen = wizard->ctlDAOField1.Fields(true);
    ASSERT_EQ(chosen->Count(), 1);
    EXPECT_EQ(chosen->Item(1)->sName(), "Name");

    // Another table chosen after going back: the grid reads its fields.
    WalkBack(2);
    auto& items = wizard->ctlDAORecordset1.lvwRecordset.ListItems();
    for (int i = 1; i <= items.Count(); ++i)
        if (items.Item(i).Text() == "Orders") wizard->ctlDAORecordset1.lvwRecordset.DoubleClickItem(items.Item(i));
    ASSERT_EQ(wizard->CurrentStep(), 3);
    ChooseOn("Loop", "optLoop", 1);  // the chooser was set up anew for the table
    wizard->cmdNavNext_Click();
    ASSERT_EQ(wizard->CurrentStep(), 4);
    ASSERT_EQ(Rows().RowCount(), 1);
    EXPECT_EQ(Rows().CellText(1, "FieldName"), "OrderID");
    EXPECT_TRUE(reports.empty());
}

// A Find finds its record by a field. Delete passes over the field page, so on a saved query
// whose fields cannot be read (its table went after it was saved) it is refused on the function
// page as the field page refuses no field, instead of code that opens the query and deletes
// nothing; functions that need no field go on.
TEST_F(frmCodeWizardDAOHostedTest, AFindThatPassesOverTheFieldPageNeedsAFieldToFindBy) {
    {
        auto db = dao::DBEngine().OpenDatabase(database);
        db->Execute("CREATE TABLE Gone (X LONG)");
        db->CreateQueryDef("qLost", "SELECT X FROM Gone");
        db->Execute("DROP TABLE Gone");
        db->Close();
    }
    struct Case {
        const char* tab;
        const char* array;
        int index;
        int next;  // the page Next leads to
        const char* status;
    };
    const Case cases[] = {
        {"Find", "optFind", 3, 3, "Please select at least one field."},
        {"Loop", "optLoop", 4, 5, ""},
        {"Loop", "optLoop", 0, 5, ""},
        {"Recordset", "optRecordset", 2, 5, ""},
    };
    OpenOnStep1();
    prompts.ExpectFileDialog("Open database", ui::FileDialogAnswer{database, 2});
    wizard->ctlDatabaseSelect1.cmdSelect.Click();
    ASSERT_EQ(wizard->CurrentStep(), 2);
    // The Find page's field list reports what it cannot read, and goes on.
    prompts.ExpectMsgBox("Continue ?", ui::msgbox::Yes);
    auto& list = wizard->ctlDAORecordset1;
    list.tabRecordset.SetSelectedItem(&list.tabRecordset.Tabs().Item(1));  // "Both"
    auto& items = list.lvwRecordset.ListItems();
    for (int i = 1; i <= items.Count(); ++i)
        if (items.Item(i).Text() == "qLost") wizard->ctlDAORecordset1.lvwRecordset.DoubleClickItem(items.Item(i));
    ASSERT_EQ(wizard->CurrentStep(), 3);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.tab) + " " + std::to_string(c.index));
        ChooseOn(c.tab, c.array, c.index);
        ASSERT_TRUE(wizard->ctlCodeFunction1.FunctionSelectedValid());
        wizard->ctlErrorShow1.ShowError("", 0, 0);
        wizard->cmdNavNext_Click();
        EXPECT_EQ(wizard->CurrentStep(), c.next);
        EXPECT_EQ(Status(), c.status);
        while (wizard->CurrentStep() > 3) wizard->cmdNavBack_Click();
    }
}

TEST_F(frmCodeWizardDAOHostedTest, AClassGivesEveryRowTheChosenDeclaration) {
    OpenOnStep3();
    ChooseOn("Class", "optProperties", 2);
    wizard->cmdNavNext_Click();
    ASSERT_EQ(wizard->CurrentStep(), 4);
    EXPECT_TRUE(Rows().Column("Property").Visible());
    EXPECT_FALSE(Rows().Column("Variable").Visible());
    for (const auto& field : *wizard->ctlDAOField1.Fields(false)) EXPECT_EQ(field->PropertyDeclaration(), 2);
    EXPECT_EQ(Rows().CellText(1, "Property"), "Public variable");
}

TEST_F(frmCodeWizardDAOHostedTest, TheLoopTypeIsStoredThroughTheHostedChooser) {
    Setting("Settings", "LoopType", "3");
    OpenOnStep3();
    auto& chooser = wizard->ctlCodeFunction1;
    EXPECT_TRUE(chooser.Option("optLoopMethod", 1).Value());
    EXPECT_EQ(chooser.cmbDoLoop.Text(), "Do Until <expr>");
    ChooseOn("Add", "optAdd", 0);
    Close();
    EXPECT_EQ(Saved("Settings", "LoopType"), "3");

    Open();
    ChooseOn("Loop", "optLoopMethod", 0);
    Close();
    EXPECT_EQ(Saved("Settings", "LoopType"), "1");
}

// The finish page, the project saved and read back from disk where the code was placed.
class frmCodeWizardDAOFinishTest : public frmCodeWizardDAOHostedTest {
protected:
    vbide::CodeModule& Work() { return *project->VBComponents().Item("modWork")->CodeModule(); }
    void PaneOpen(long caretLine) {
        auto pane = Work().CodePane();
        pane->Show();
        pane->SetSelection(caretLine, 1, caretLine, 1);
        vbe.SetActiveCodePane(pane);
    }
    // To the finish page with the function chosen, wrapped in a procedure named `procedure` when
    // there is one; `code` stands for the generated code.
    void ToFinishPage(const char* tab, const char* array, int index, const std::string& procedure = "") {
        OpenOnStep3();
        ChooseOn(tab, array, index);
        while (wizard->CurrentStep() != 7) {
            if (wizard->CurrentStep() == 6 && !procedure.empty()) {
                wizard->ctlOptionProcedure.chk.SetValue(1);
                wizard->txtName.SetText(procedure);
            }
            wizard->cmdNavNext_Click();
        }
        wizard->txtCode.SetText(code = procedure.empty() ? "Debug.Print \"Loose\"\r\n"
                                                         : "Public Sub " + procedure + "()\r\nEnd Sub\r\n");
        wizard->cmdNavNext_Click();
        ASSERT_EQ(wizard->CurrentStep(), frmCodeWizardDAO::FinishPage);
    }
    std::vector<bool> ModesEnabled() const {
        std::vector<bool> enabled;
        for (int mode = 0; mode < frmCodeWizardDAO::FinishModes; ++mode)
            enabled.push_back(wizard->optCodeComplete(mode).Enabled());
        return enabled;
    }
    void Finish() { wizard->cmdNavNext_Click(); }
    // The project saved and opened again from its files: the text of one of its components.
    std::string SavedCode(const std::string& component) {
        project->Save();
        vbide::VBE again;
        auto reread = again.VBProjects().AddFromFile(folder.File("Work/Work.vbp"));
        auto& module = *reread->VBComponents().Item(component)->CodeModule();
        return module.Lines(1, module.CountOfLines());
    }

    std::string code;
};

TEST_F(frmCodeWizardDAOFinishTest, ThePageOffersWhatTheCodeAllows) {
    struct Case {
        const char* tab;
        const char* array;
        int index;
        const char* procedure;
        bool pane;
        std::vector<bool> enabled;
        const char* newCaption;
        const char* name;
        const char* kind;
    };
    const Case cases[] = {
        {"Loop", "optLoop", 1, "", false, {true, false, false, false}, "Create new module:", "basCustomers", "1"},
        {"Loop", "optLoop", 1, "", true, {true, true, false, false}, "Create new module:", "basCustomers", "1"},
        {"Loop", "optLoop", 1, "LoadAll", true, {true, true, true, true}, "Create new module:", "basCustomers", "1"},
        {"UDT", "optUDT", 0, "", false, {true, false, true, true}, "Create new module:", "basCustomers", "1"},
        {"Class", "optProperties", 0, "", false, {true, false, true, true}, "Create new class:", "clsCustomers", "2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.tab) + " " + c.procedure + (c.pane ? " pane" : ""));
        vbe.SetActiveCodePane(nullptr);
        if (c.pane) PaneOpen(1);
        ToFinishPage(c.tab, c.array, c.index, c.procedure);
        EXPECT_EQ(ModesEnabled(), c.enabled);
        EXPECT_EQ(wizard->optCodeComplete(3).Caption(), c.newCaption);
        EXPECT_EQ(wizard->txtComponent.Text(), c.name);
        EXPECT_EQ(wizard->txtComponent.Tag(), c.kind);
        if (c.enabled[2]) {
            EXPECT_EQ(wizard->cmbCodeDrop.Text(), "modWork");
        }
    }
    EXPECT_TRUE(reports.empty());
}

// A choice the page stops offering gives way to the clipboard, so Finish never writes loose
// statements into a component.
TEST_F(frmCodeWizardDAOFinishTest, ADisabledChoiceGivesWayToTheClipboard) {
    ToFinishPage("Loop", "optLoop", 1, "LoadAll");
    wizard->optCodeComplete(2).Click();
    EXPECT_TRUE(wizard->cmbCodeDrop.Enabled());
    for (int step = 0; step < 2; ++step) wizard->cmdNavBack_Click();
    ASSERT_EQ(wizard->CurrentStep(), 6);
    wizard->ctlOptionProcedure.chk.SetValue(0);
    wizard->cmdNavNext_Click();
    wizard->cmdNavNext_Click();
    ASSERT_EQ(wizard->CurrentStep(), frmCodeWizardDAO::FinishPage);
    EXPECT_FALSE(wizard->optCodeComplete(2).Enabled());
    EXPECT_TRUE(wizard->optCodeComplete(0).Value());
    EXPECT_FALSE(wizard->cmbCodeDrop.Enabled());
}

TEST_F(frmCodeWizardDAOFinishTest, TheNewNameMustBeFreeInAnyLetterCase) {
    ToFinishPage("UDT", "optUDT", 0);
    wizard->optCodeComplete(3).Click();
    EXPECT_TRUE(wizard->cmdNavNext.Enabled());
    wizard->txtComponent.SetText("MODWORK");
    EXPECT_EQ(Status(), "Already exists");
    EXPECT_FALSE(wizard->cmdNavNext.Enabled());
    wizard->txtComponent.SetText("basShop");
    EXPECT_TRUE(wizard->cmdNavNext.Enabled());
    EXPECT_FALSE(wizard->ctlErrorShow1.lblError.Visible());
    // Another choice enables Finish again whatever the name.
    wizard->txtComponent.SetText("modWork");
    wizard->optCodeComplete(0).Click();
    EXPECT_TRUE(wizard->cmdNavNext.Enabled());
    // An empty name is free, and refused by Finish.
    wizard->optCodeComplete(3).Click();
    wizard->txtComponent.SetText("");
    EXPECT_TRUE(wizard->cmdNavNext.Enabled());
    Finish();
    EXPECT_EQ(Status(), "Please enter a name");
    EXPECT_EQ(wizard->CurrentStep(), frmCodeWizardDAO::FinishPage);
    EXPECT_TRUE(wizard->Visible());
}

// The suggested name of a component the project has preselects it for "Insert into:".
TEST_F(frmCodeWizardDAOFinishTest, AnExistingSuggestedNameIsPreselected) {
    project->VBComponents().Add(vbide::ComponentType::StdModule)->SetName("basCustomers");
    ToFinishPage("UDT", "optUDT", 0);
    EXPECT_EQ(wizard->cmbCodeDrop.Text(), "basCustomers");
}

TEST_F(frmCodeWizardDAOFinishTest, AWrappedProcedureNamedLikeAMemberIsRefused) {
    PaneOpen(1);
    ToFinishPage("Loop", "optLoop", 1, "customersload");
    wizard->optCodeComplete(1).Click();
    EXPECT_EQ(Status(), "Already exists");
    EXPECT_FALSE(wizard->cmdNavNext.Enabled());
    wizard->optCodeComplete(2).Click();  // modWork again
    EXPECT_FALSE(wizard->cmdNavNext.Enabled());
    wizard->optCodeComplete(0).Click();
    EXPECT_TRUE(wizard->cmdNavNext.Enabled());
}

TEST_F(frmCodeWizardDAOFinishTest, TheFourWaysPlaceTheCode) {
    ToFinishPage("Loop", "optLoop", 1);
    Finish();
    EXPECT_EQ(ui::Clipboard::GetText(), code);
    EXPECT_FALSE(wizard->Visible());

    // Loose code at the caret's line of the active pane.
    PaneOpen(3);
    ToFinishPage("Loop", "optLoop", 1);
    wizard->optCodeComplete(1).Click();
    Finish();
    EXPECT_EQ(SavedCode("modWork"), "Option Explicit\r\n\r\nDebug.Print \"Loose\"\r\nPublic Sub CustomersLoad()\r\nEnd Sub");

    // A procedure in the active pane's module, the caret on its first line.
    ToFinishPage("Loop", "optLoop", 1, "LoadAll");
    wizard->optCodeComplete(1).Click();
    Finish();
    long line = 0, column = 0, endLine = 0, endColumn = 0;
    vbe.ActiveCodePane()->GetSelection(line, column, endLine, endColumn);
    EXPECT_EQ(Work().Lines(line, 1), "Public Sub LoadAll()");
    EXPECT_NE(SavedCode("modWork").find("Public Sub LoadAll()\r\nEnd Sub"), std::string::npos);

    // A procedure in a chosen component.
    ToFinishPage("Loop", "optLoop", 1, "LoadMore");
    wizard->optCodeComplete(2).Click();
    Finish();
    EXPECT_NE(SavedCode("modWork").find("Public Sub LoadMore()"), std::string::npos);

    // A new class of its suggested name.
    ToFinishPage("Class", "optProperties", 0);
    wizard->optCodeComplete(3).Click();
    Finish();
    EXPECT_FALSE(wizard->Visible());
    EXPECT_EQ(SavedCode("clsCustomers") + "\r\n", code);
    EXPECT_EQ(project->VBComponents().Item("clsCustomers")->Type(), vbide::ComponentType::ClassModule);
    EXPECT_TRUE(std::filesystem::exists(folder.File("Work/clsCustomers.cls")));
    EXPECT_TRUE(reports.empty());
}

// A name the IDE refuses is reported; no component is left behind and the page stays.
TEST_F(frmCodeWizardDAOFinishTest, ARefusedNewNameLeavesNoComponent) {
    ToFinishPage("UDT", "optUDT", 0);
    wizard->optCodeComplete(3).Click();
    wizard->txtComponent.SetText("bas Shop");
    const long before = project->VBComponents().Count();
    Finish();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].procedure, "WizardFinish");
    EXPECT_EQ(project->VBComponents().Count(), before);
    EXPECT_EQ(wizard->CurrentStep(), frmCodeWizardDAO::FinishPage);
    EXPECT_TRUE(wizard->Visible());
}

TEST_F(frmCodeWizardDAOSchemaTest, AQuerysParametersAreReadInOrderOnce) {
    Choose(stock, "qPriced");
    EXPECT_TRUE(Chosen().HasParameters);
    Strings names;
    for (const auto& parameter : Chosen().Parameters) names.push_back(parameter->sName());
    EXPECT_EQ(names, (Strings{"pMin", "pName"}));
    EXPECT_TRUE(Chosen().Parameters.Exists("pName"));
    ChooseAgain("qPriced");
    EXPECT_EQ(Chosen().Parameters.Count(), 2);
    Choose(stock, "qSelect");
    EXPECT_FALSE(Chosen().HasParameters);
    EXPECT_EQ(Chosen().Parameters.Count(), 0);
    EXPECT_TRUE(reports.empty());
}

TEST_F(frmCodeWizardDAOSchemaTest, TheTimeOfTheReadIsLogged) {
    Choose(stock, "Products");
    ASSERT_FALSE(messages.items.empty());
    EXPECT_EQ(messages.items.back(), "RecordsetSelected: 0.00");
}

TEST_F(frmCodeWizardDAOSchemaTest, UpdatabilityIsLearnedOnceWhileTheQueryIsUnchanged) {
    // Tables and action queries have no rows.
    for (const char* name : {"Products", "qClear"}) Choose(stock, name);
    EXPECT_EQ(CacheRows(), Strings{});

    Choose(stock, "qSelect");
    const std::string id = std::to_string(wizard->ctlDatabaseSelect1.ProjectID());
    EXPECT_TRUE(Chosen().Updatable);
    EXPECT_EQ(CacheRows(), (Strings{id + " qSelect updatable"}));

    // Unchanged: the answer is the cache's.
    CacheUpdatableSet(false);
    ChooseAgain("qSelect");
    EXPECT_FALSE(Chosen().Updatable);

    // Changed: tested again, the same row rewritten.
    clock.Advance(std::chrono::seconds(5));
    {
        auto db = dao::DBEngine().OpenDatabase(stock);
        db->QueryDefs().Item("qSelect").SetSQL("SELECT ProductID, Name FROM Products");
        db->Close();
    }
    ChooseAgain("qSelect");
    EXPECT_TRUE(Chosen().Updatable);
    EXPECT_EQ(CacheRows(), (Strings{id + " qSelect updatable"}));
    EXPECT_TRUE(reports.empty());
}

// The cache's rows of a database are read once and kept, with the answers the wizard writes,
// while no other program writes the settings file; a write there, however soon after, is seen.
TEST_F(frmCodeWizardDAOSchemaTest, CachedAnswersAreKeptUntilAnotherProgramWritesTheSettings) {
    Choose(stock, "qSelect");
    ChooseAgain("Bob's Query");
    const std::string id = std::to_string(wizard->ctlDatabaseSelect1.ProjectID());
    EXPECT_EQ(CacheRows(), (Strings{id + " qSelect updatable", id + " Bob's Query updatable"}));
    ChooseAgain("qSelect");
    EXPECT_TRUE(Chosen().Updatable);
    EXPECT_EQ(CacheRows().size(), 2u);

    CacheUpdatableSet(false);
    ChooseAgain("Bob's Query");
    EXPECT_FALSE(Chosen().Updatable);
    ChooseAgain("qSelect");
    EXPECT_FALSE(Chosen().Updatable);
    EXPECT_EQ(CacheRows().size(), 2u);
    EXPECT_TRUE(reports.empty());
}

TEST_F(frmCodeWizardDAOSchemaTest, OneRowPerDatabaseAndName) {
    const std::string other = StockDatabase("Other.mdb");
    Choose(stock, "Bob's Query");
    const std::string first = std::to_string(wizard->ctlDatabaseSelect1.ProjectID());
    Choose(other, "Bob's Query");
    const std::string second = std::to_string(wizard->ctlDatabaseSelect1.ProjectID());
    ASSERT_NE(first, second);
    EXPECT_EQ(CacheRows(), (Strings{first + " Bob's Query updatable", second + " Bob's Query updatable"}));
    // The name with its apostrophe is found again.
    CacheUpdatableSet(false);
    Choose(stock, "Bob's Query");
    EXPECT_FALSE(Chosen().Updatable);
    EXPECT_EQ(CacheRows().size(), 2u);
    EXPECT_TRUE(reports.empty());
}

TEST_F(frmCodeWizardDAOSchemaTest, SeekIsOfferedForANativeTableWithIndexes) {
    struct Case {
        const char* object;
        bool seek;
        std::vector<std::string> indexes;
    };
    for (const Case& c : {Case{"Products", true, {"ByNameAndPrice", "PrimaryKey"}}, Case{"Order Details", false, {}},
                          Case{"Linked", false, {}}, Case{"qSelect", false, {}}}) {
        SCOPED_TRACE(c.object);
        Choose(stock, c.object);
        auto& chooser = wizard->ctlCodeFunction1;
        EXPECT_EQ(chooser.Option("optFindMethod", 0).Enabled(), c.seek);
        EXPECT_EQ(Listed(chooser.cmbIndex), c.indexes);
        if (c.seek) {
            EXPECT_EQ(chooser.cmbIndex.Text(), "ByNameAndPrice");
        }
    }
    EXPECT_TRUE(reports.empty());
}

TEST_F(frmCodeWizardDAOSchemaTest, FindChoicesListTheObjectsFields) {
    Choose(stock, "qUnion");
    EXPECT_EQ(Listed(wizard->ctlCodeFunction1.cmbField), (std::vector<std::string>{"Name"}));
    Choose(stock, "Products");
    EXPECT_EQ(Listed(wizard->ctlCodeFunction1.cmbField),
              (std::vector<std::string>{"ProductID", "Name", "Price", "Added", "Active", "Notes"}));
    EXPECT_EQ(wizard->ctlCodeFunction1.cmbField.Text(), "ProductID");
}

// Every routine opens the database with the picker's password. A wrong one is reported once: for
// a table by the field list's question (No: no fields), for a query by the reading of the query;
// the routines after it do not open the database again, so no fields and no Seek are offered.
TEST_F(frmCodeWizardDAOSchemaTest, ThePasswordIsPassedOnEveryOpen) {
    const std::string locked = StockDatabase("Locked.mdb");
    {
        auto db = dao::DBEngine().OpenDatabase(locked);
        db->NewPassword("", "pw");
        db->Close();
    }
    OpenOnStep1();
    prompts.ExpectFileDialog("Open database", ui::FileDialogAnswer{locked, 2});
    prompts.ExpectModal("frmLogin", [](ui::Form& form) {
        auto& login = dynamic_cast<frmLogin&>(form);
        login.txtPassword.SetText("pw");
        login.cmdOK.Click();
    });
    wizard->ctlDatabaseSelect1.cmdSelect.Click();
    ASSERT_EQ(wizard->CurrentStep(), 2);
    ChooseAgain("qPriced");
    EXPECT_EQ(Chosen().Parameters.Count(), 2);
    EXPECT_EQ(Listed(wizard->ctlCodeFunction1.cmbField).size(), 6u);
    ChooseAgain("Products");
    EXPECT_EQ(Listed(wizard->ctlCodeFunction1.cmbIndex).size(), 2u);
    EXPECT_TRUE(reports.empty());

    wizard->ctlDatabaseSelect1.DBPassword = "wrong";
    struct Case {
        const char* object;
        bool asked;             // the field list's question
        const char* procedure;  // the report, or nullptr for none
    };
    for (const Case& c : {Case{"Products", true, nullptr}, Case{"qSelect", false, "RecordsetSelected"}}) {
        SCOPED_TRACE(c.object);
        reports.clear();
        if (c.asked) prompts.ExpectMsgBox("Continue ?", ui::msgbox::No);
        ChooseAgain(c.object);
        EXPECT_EQ(Listed(wizard->ctlCodeFunction1.cmbField), std::vector<std::string>{});
        EXPECT_FALSE(wizard->ctlCodeFunction1.Option("optFindMethod", 0).Enabled());
        if (c.procedure) {
            ASSERT_EQ(reports.size(), 1u);
            EXPECT_EQ(reports[0].procedure, c.procedure);
            EXPECT_EQ(reports[0].number, 3031);
        } else {
            EXPECT_TRUE(reports.empty());
        }
    }
}

// Real Access files, which the DAO stand-in opens read-only: a saved query's parameters in their
// order, every query not updatable (and filed so in the cache), the Find fields and the Seek
// indexes of a native table; a Jet 3 and a Jet 4 file of one table. Nothing is reported.
TEST_F(frmCodeWizardDAOSchemaTest, RealAccessFilesAreReadAsTheyAre) {
    const std::string data = std::string(QV_SHARED_DATA) + "/jet/";
    if (!std::filesystem::exists(data + "northwind.mdb")) GTEST_SKIP() << "no Access samples under " << QV_SHARED_DATA;
    Choose(data + "northwind.mdb", "Employee Sales by Country");
    Strings names;
    for (const auto& parameter : Chosen().Parameters) names.push_back(parameter->sName());
    EXPECT_EQ(names, (Strings{"Beginning Date", "Ending Date"}));
    EXPECT_FALSE(Chosen().Updatable);
    const std::string id = std::to_string(wizard->ctlDatabaseSelect1.ProjectID());
    EXPECT_EQ(CacheRows(), (Strings{id + " Employee Sales by Country read-only"}));

    ChooseAgain("Products");
    const Strings fields = Listed(wizard->ctlCodeFunction1.cmbField);
    EXPECT_NE(std::find(fields.begin(), fields.end(), "ProductName"), fields.end());
    EXPECT_TRUE(wizard->ctlCodeFunction1.Option("optFindMethod", 0).Enabled());
    const Strings indexes = Listed(wizard->ctlCodeFunction1.cmbIndex);
    EXPECT_NE(std::find(indexes.begin(), indexes.end(), "PrimaryKey"), indexes.end());

    for (const char* file : {"small-jet3.mdb", "small-jet4.mdb"}) {
        SCOPED_TRACE(file);
        Choose(data + file, "tab1");
        EXPECT_FALSE(Listed(wizard->ctlCodeFunction1.cmbField).empty());
    }
    EXPECT_TRUE(reports.empty());
}

// Real Access files, Jet 3 and Jet 4, protected by a password of control characters: the password
// is asked, and every routine after it opens the file with it (fields listed, nothing reported).
TEST_F(frmCodeWizardDAOSchemaTest, ARealAccessFileWithAPasswordOfControlCharactersIsAskedForAndRead) {
    if (!std::filesystem::exists(daotest::SharedJet("small-jet4.mdb"))) GTEST_SKIP() << "no Access samples under " << QV_SHARED_DATA;
    const std::string password = "\x08\x0D\x1B\x1B\x08\x01\x1F\x09\x0A\x02\x10\x07";
    for (const char* file : {"small-jet3.mdb", "small-jet4.mdb"}) {
        SCOPED_TRACE(file);
        const std::string path = daotest::CopyOfShared(file, folder.File(std::string("Protected-") + file));
        daotest::SetJetAsciiPassword(path, password);
        OpenOnStep1();
        prompts.ExpectFileDialog("Open database", ui::FileDialogAnswer{path, 2});
        prompts.ExpectModal("frmLogin", [&](ui::Form& form) {
            auto& login = dynamic_cast<frmLogin&>(form);
            login.txtPassword.SetText(password);
            login.cmdOK.Click();
        });
        wizard->ctlDatabaseSelect1.cmdSelect.Click();
        ASSERT_EQ(wizard->CurrentStep(), 2);
        ChooseAgain("tab1");
        EXPECT_FALSE(Listed(wizard->ctlCodeFunction1.cmbField).empty());
    }
    EXPECT_TRUE(reports.empty());
}

// An Access file whose index definitions libmdb cannot pair with their columns: Orders' index
// ShipPostalCode is numbered after a gap (its fields are still read and it is offered), Shippers'
// only index is keyed on a column number no column has (no fields: Seek is not offered on it, and a
// key asked of it anyway is the fallback one).
TEST_F(frmCodeWizardDAOSchemaTest, SeekIsNeverOfferedOnAnIndexWithoutFields) {
    if (!std::filesystem::exists(daotest::SharedJet("northwind.mdb"))) GTEST_SKIP() << "no Access samples under " << QV_SHARED_DATA;
    const std::string file = folder.File("Northwind.mdb");
    ASSERT_TRUE(daotest::WriteNorthwindWithRenumberedIndexes(file));
    Choose(file, "Orders");
    auto& chooser = wizard->ctlCodeFunction1;
    EXPECT_TRUE(chooser.Option("optFindMethod", 0).Enabled());
    EXPECT_EQ(Listed(chooser.cmbIndex), (Strings{"CustomerID", "CustomersOrders", "EmployeeID", "EmployeesOrders", "OrderDate",
                                                 "PrimaryKey", "ShippedDate", "ShippersOrders", "ShipPostalCode"}));
    ChooseAgain("Shippers");
    EXPECT_FALSE(chooser.Option("optFindMethod", 0).Enabled());
    EXPECT_EQ(Listed(chooser.cmbIndex), Strings{});
    DaoBlockChoices choices;
    choices.databasePath = file;
    EXPECT_EQ(IndexFields::TableIndexFields(choices, "Shippers", "PrimaryKey", true), "sFind$");
    EXPECT_EQ(IndexFields::TableIndexFields(choices, "Orders", "ShipPostalCode", true), "sShipPostalCode As String");
    EXPECT_TRUE(reports.empty());
}

// The wizard keeps the user's database open for its run, tables and saved queries alike read
// from it; a lock file beside the Jet file (another program's, or one left by a crash) refuses
// nothing, neither then nor when the file changed and is opened anew.
TEST_F(frmCodeWizardDAOSchemaTest, TheDatabaseIsOpenedOnceARunUntilTheFileChanges) {
    const std::filesystem::path sample = std::filesystem::path(QV_SHARED_DATA) / "jet" / "northwind.mdb";
    if (!std::filesystem::exists(sample)) GTEST_SKIP() << "no Access samples under " << QV_SHARED_DATA;
    const std::string file = folder.File("Northwind.mdb");
    std::filesystem::copy_file(sample, file);
    std::ofstream(folder.File("Northwind.ldb")) << "held";
    Choose(file, "Products");
    for (const char* object : {"Invoices", "Employee Sales by Country", "Orders"}) {
        SCOPED_TRACE(object);
        ChooseAgain(object);
        EXPECT_FALSE(Listed(wizard->ctlCodeFunction1.cmbField).empty());
    }
    EXPECT_EQ(Chosen().sName(), "Orders");
    EXPECT_TRUE(reports.empty()) << reports[0].number << " " << reports[0].description;

    std::filesystem::last_write_time(file, std::filesystem::last_write_time(file) + std::chrono::seconds(2));
    ChooseAgain("Invoices");
    EXPECT_FALSE(Listed(wizard->ctlCodeFunction1.cmbField).empty());
    EXPECT_TRUE(reports.empty()) << reports[0].number << " " << reports[0].description;
}

// A SQLite file changed by another connection while the wizard runs is read as it is now.
TEST_F(frmCodeWizardDAOSchemaTest, AFieldAddedSinceIsListed) {
    Choose(stock, "Products");
    EXPECT_EQ(Listed(wizard->ctlCodeFunction1.cmbField).size(), 6u);
    clock.Advance(std::chrono::seconds(2));
    {
        auto db = dao::DBEngine().OpenDatabase(stock);
        db->Execute("ALTER TABLE Products ADD COLUMN Weight DOUBLE");
        db->Close();
    }
    ChooseAgain("Products");
    const Strings fields = Listed(wizard->ctlCodeFunction1.cmbField);
    EXPECT_NE(std::find(fields.begin(), fields.end(), "Weight"), fields.end());
    EXPECT_TRUE(reports.empty());
}

// Saved queries that declare no parameters but read a parameter query, directly or through
// others, are parameter queries too: the wizard lists the inner query's parameters as theirs and
// reads their fields, with nothing reported.
TEST_F(frmCodeWizardDAOSchemaTest, ParametersOfTheQueriesAQueryReadsAreItsOwn) {
    const std::string path = folder.File("Orders.mdb");
    {
        auto db = dao::DBEngine().CreateDatabase(path);
        db->Execute("CREATE TABLE Orders (OrderID LONG, Customer TEXT(50), Qty LONG, Price CURRENCY)");
        db->Execute("INSERT INTO Orders VALUES (1, 'Alfreds', 2, 10)");
        db->Execute("INSERT INTO Orders VALUES (2, 'Bottom', 3, 4.5)");
        db->CreateQueryDef("qOrder", "PARAMETERS pID Long; SELECT OrderID, Customer, [Qty]*[Price] AS Amount "
                                     "FROM Orders WHERE OrderID = [pID]");
        db->CreateQueryDef("qOrderCopy", "SELECT * FROM qOrder");
        db->CreateQueryDef("qOrderLarge", "SELECT Customer, Amount FROM qOrderCopy WHERE Amount > 5");
        db->CreateQueryDef("qOrderUnder", "PARAMETERS pMost Currency; SELECT * FROM qOrderLarge WHERE Amount < pMost");
        db->Close();
    }
    const struct {
        const char* query;
        Strings parameters, fields;
    } cases[] = {
        {"qOrderCopy", {"pID"}, {"OrderID", "Customer", "Amount"}},
        {"qOrderLarge", {"pID"}, {"Customer", "Amount"}},
        {"qOrderUnder", {"pMost", "pID"}, {"Customer", "Amount"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.query);
        Choose(path, c.query);
        EXPECT_TRUE(Chosen().HasParameters);
        Strings names;
        for (const auto& parameter : Chosen().Parameters) names.push_back(parameter->sName());
        EXPECT_EQ(names, c.parameters);
        EXPECT_EQ(Listed(wizard->ctlCodeFunction1.cmbField), c.fields);
        EXPECT_TRUE(reports.empty()) << reports.front().procedure << " " << reports.front().description;
        reports.clear();
    }
}

}  // namespace
}  // namespace qv
