// The naming-convention editor and its add dialog, on a settings database of the test's own:
// the user's actions go through the real dialogs, and the tables are read back.
#include "naming/frmNamingConvention.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "host/ConnectFixture.h"
#include "host/basMain.h"
#include "naming/NamingDefaults.h"
#include "naming/NamingTables.h"
#include "naming/basNaming.h"
#include "platform/dao/Constants.h"
#include "platform/dao/Database.h"
#include "platform/ui/Tab.h"
#include "platform/ui/UiTestFixture.h"
#include "platform/vb/ErrorTrap.h"
#include "support/DaoRows.h"
#include "support/TempFolder.h"

namespace {

using qv::frmNamingConvention;
using qv::frmNamingConventionAdd;

// The expected row counts come from the same template that fills a new convention, so a change to
// the template needs no new numbers in the tests. They are long to match the result of Count.
const long TemplateRules = static_cast<long>(qv::NamingDefaults::Rules().size());
const long TemplateFields = static_cast<long>(qv::NamingDefaults::FieldMap().size());

// Gives each test a settings database in its own folder, a dialog connected to recording messages,
// and a list of the errors the dialog code reports. The database path and the current naming are
// global state: they are replaced in the constructor and put back in the destructor. The helpers
// either act as the user would on the dialog or open the database separately, so what they read is
// what was stored, not what the dialog still holds.
class frmNamingConventionTest : public uitest::UiTest {
protected:
    frmNamingConventionTest() {
        // The path goes first, since everything after it opens the database found there. The
        // folder starts out empty, so the opening on the next line is what brings the database
        // file into being.
        qv::basMain::DatabasePath = folder.File("Quorvanta.mdb");
        qv::NamingTables::OpenSettingsDatabase()->Close();
        qv::basNaming::NamingLoadDefault();
        connect.Messages = &messages;
        dialog.Connect = &connect;
    }
    ~frmNamingConventionTest() override {
        // Unloading can still write a row that is in edit, so it must happen while the path points
        // to the test's database and the messages are connected. The global naming and path are
        // put back after that.
        dialog.Unload();
        connect.Messages = nullptr;
        qv::basNaming::NamingUse(std::move(previousNaming_));
        qv::basMain::DatabasePath = previousPath_;
    }

    static void Execute(const std::string& sql) {
        auto db = qv::NamingTables::OpenSettingsDatabase();
        db->Execute(sql);
        db->Close();
    }
    // The rows of `sql`, each row's columns joined by "|".
    static std::vector<std::string> Rows(const std::string& sql) {
        auto db = qv::NamingTables::OpenSettingsDatabase();
        std::vector<std::string> rows = qvtest::DaoRows(*db, sql);
        db->Close();
        return rows;
    }
    // Takes the statement from FROM onwards. A count returns one row even when nothing matches, so
    // at(0) finds it.
    static long Count(const std::string& sql) {
        return std::stol(Rows("SELECT Count(*) " + sql).at(0));
    }
    // The titles of the conventions marked Default.
    static std::vector<std::string> Defaults() {
        // Default is a reserved word in the database's SQL and needs the brackets.
        return Rows("SELECT Title FROM tblNamingConvention WHERE [Default] = True");
    }
    static long IdOf(const std::string& title) {
        // Titles may repeat, in which case the first row returned is used; at(0) throws when the
        // title is not stored.
        return std::stol(Rows("SELECT NamingConventionID FROM tblNamingConvention WHERE Title = '" + title + "'").at(0));
    }

    // The user presses Add and, in the modal add dialog, does `step`.
    void AddWith(std::function<void(frmNamingConventionAdd&)> step) {
        // Has to be registered before the click: the modal dialog opens and closes inside Click,
        // and step runs while Click is still waiting. When AddWith returns, the main dialog has
        // already dealt with the result.
        prompts.ExpectModal("frmNamingConventionAdd",
                            [step](ui::Form& form) { step(static_cast<frmNamingConventionAdd&>(form)); });
        dialog.cmdAdd.Click();
    }
    void AddTitled(const std::string& title) {
        // The title is copied into the function, which is stored and called later. The description
        // keeps its placeholder, which the dialog accepts.
        AddWith([title](frmNamingConventionAdd& add) {
            add.txtTitle.SetText(title);
            add.cmdAdd.Click();
        });
    }
    void ChooseTab(const std::string& caption) {
        // Tabs are numbered from 1, the entries of cmbNaming below from 0. A caption that is not
        // found leaves the tab as it was.
        for (int i = 1; i <= dialog.tabMain.Tabs().Count(); ++i)
            if (dialog.tabMain.Tabs().Item(i).Caption() == caption) dialog.tabMain.ClickTab(dialog.tabMain.Tabs().Item(i));
    }
    void ChooseConvention(const std::string& title) {
        for (int i = 0; i < dialog.cmbNaming.ListCount(); ++i)
            if (dialog.cmbNaming.List(i) == title) dialog.cmbNaming.ChooseItem(i);
    }
    // Picks the row of `grid` whose `column` reads `text`.
    static void PickRowWith(ui::Grid& grid, const std::string& column, const std::string& text) {
        for (long row = 1; row <= grid.RowCount(); ++row)
            if (grid.CellText(row, column) == text) return grid.PickRow(row);
        // Marks the test as failed without stopping it; the steps that follow act on the row that
        // was current before.
        ADD_FAILURE() << "no row with " << column << " = " << text;
    }

    // Declared first and so destroyed last, after the dialog that works on the database in it.
    qvtest::TempFolder folder;
    std::vector<vb::ErrorReport> reports;
    // Receives the errors that the dialogs' procedures catch themselves. Such errors do not reach
    // the test as exceptions, which is why tests expecting none check that reports is empty.
    vb::ScopedErrorReporter reporter{[this](const vb::ErrorReport& r) {
        reports.push_back(r);
        return true;
    }};
    hosttest::RecordingMessages messages;
    qv::Connect connect;
    frmNamingConvention dialog;

private:
    // Member initialisers run before the constructor body, so these two pick up the path and the
    // naming in force before the body replaces them.
    std::string previousPath_ = qv::basMain::DatabasePath;
    std::unique_ptr<qv::clsNaming> previousNaming_ = qv::basNaming::NamingRelease();
};

TEST_F(frmNamingConventionTest, OpeningSelectsTheDefaultTheFirstOrTheLastOfSeveralMarked) {
    struct Case {
        const char* marks;  // Default of Standard, B and C
        const char* selected;
    };
    // One mark selects its convention, none selects the first, and with several the last one wins:
    // TFT marks Standard and C, and C is shown.
    for (const Case& c : std::vector<Case>{{"FTF", "B"}, {"FFF", "Standard"}, {"TFT", "C"}}) {
        SCOPED_TRACE(c.marks);
        // Standard stays from pass to pass, while B and C are deleted and inserted again, which
        // keeps the order Standard, B, C.
        Execute("DELETE FROM tblNamingConvention WHERE Title <> 'Standard'");
        Execute("INSERT INTO tblNamingConvention (Title, Description) VALUES ('B', 'second')");
        Execute("INSERT INTO tblNamingConvention (Title) VALUES ('C')");
        const char* titles[] = {"Standard", "B", "C"};
        for (int i = 0; i < 3; ++i)
            Execute(std::string("UPDATE tblNamingConvention SET [Default] = ") + (c.marks[i] == 'T' ? "True" : "False") +
                    " WHERE Title = '" + titles[i] + "'");
        dialog.ShowMe();
        EXPECT_EQ(dialog.cmbNaming.ListCount(), 3);
        EXPECT_EQ(dialog.cmbNaming.Text(), c.selected);
        EXPECT_EQ(dialog.txtTitle.Text(), c.selected);  // the General tab shows it
        EXPECT_TRUE(dialog.cmdRemove.Enabled());
        // Closes the dialog, so that the next pass loads the list from the changed table.
        dialog.cmdCancel.Click();
    }
    EXPECT_TRUE(reports.empty());
}

TEST_F(frmNamingConventionTest, RemoveIsEnabledOnlyWhileTwoOrMoreAreListed) {
    dialog.ShowMe();
    EXPECT_FALSE(dialog.cmdRemove.Enabled());
    AddTitled("Second");
    EXPECT_TRUE(dialog.cmdRemove.Enabled());
    EXPECT_EQ(dialog.cmbNaming.Text(), "Second");
    prompts.ExpectPopupMenu("", "&Remove");
    dialog.cmdRemove.Click();
    EXPECT_FALSE(dialog.cmdRemove.Enabled());
    EXPECT_EQ(Rows("SELECT Title FROM tblNamingConvention"), std::vector<std::string>{"Standard"});
    // The Default went with it: none is marked, and the first one is selected.
    EXPECT_TRUE(Defaults().empty());
    EXPECT_EQ(dialog.cmbNaming.Text(), "Standard");
    EXPECT_TRUE(reports.empty());
}

TEST_F(frmNamingConventionTest, RemoveDeletesOnlyTheConventionsRowAndOnlyWhenConfirmed) {
    dialog.ShowMe();
    AddTitled("Second");
    long second = IdOf("Second");
    // Choosing Cancel and leaving the menu without a choice, the empty optional, must both keep
    // the convention.
    for (std::optional<std::string> answer : {std::optional<std::string>("&Cancel"), std::optional<std::string>()}) {
        prompts.ExpectPopupMenu("", answer);
        dialog.cmdRemove.Click();
        EXPECT_EQ(Count("FROM tblNamingConvention"), 2);
    }
    EXPECT_EQ(prompts.LastPopupMenu().captions, (std::vector<std::string>{"&Remove", "&Cancel"}));
    prompts.ExpectPopupMenu("", "&Remove");
    dialog.cmdRemove.Click();
    EXPECT_EQ(Count("FROM tblNamingConvention"), 1);
    // The rules of the removed convention stay in their table under its old number; the row in
    // tblNamingConvention is the one that goes.
    EXPECT_EQ(Count("FROM tblNamingObject WHERE NamingConventionID = " + std::to_string(second)), TemplateRules);
    // With one left, Remove is refused in the status strip without asking.
    dialog.cmdRemove.SetEnabled(true);
    dialog.cmdRemove.Click();
    EXPECT_EQ(messages.infos, std::vector<std::string>{"Must have at least one !!! (5s)"});
    EXPECT_EQ(Count("FROM tblNamingConvention"), 1);
}

TEST_F(frmNamingConventionTest, TheFallbackRulesCannotBeDeletedNorRetyped) {
    dialog.ShowMe();
    for (const char* tab : {"Variables", "Objects"}) {
        SCOPED_TRACE(tab);
        ChooseTab(tab);
        EXPECT_EQ(dialog.grdNaming.Column("Type").Caption(), std::string(tab) == "Variables" ? "Variable type" : "Object type");
        long before = Count(std::string("FROM tblNamingObject WHERE ObjectGroup = '") + tab + "'");
        PickRowWith(dialog.grdNaming, "Type", "[All others]");
        dialog.grdNaming.DeleteRow();
        // The type of this row is locked because the engine finds the fallback rule by that text.
        // The prefix in the next step is open to change.
        EXPECT_THROW(dialog.grdNaming.EditCell("Type", "Anything"), vb::Error);
        dialog.grdNaming.EditCell("Prefix", "z");  // its prefix is the user's to choose
        // Leaving the row is what writes the edit. Row 2 is picked when the fallback stands in row
        // 1 and row 1 otherwise, so the move does take place.
        dialog.grdNaming.PickRow(dialog.grdNaming.Row() == 1 ? 2 : 1);
        EXPECT_EQ(Count(std::string("FROM tblNamingObject WHERE ObjectGroup = '") + tab + "'"), before);
        EXPECT_EQ(Rows(std::string("SELECT Prefix FROM tblNamingObject WHERE ObjectType = '[All others]' AND ObjectGroup = '") + tab + "'"),
                  std::vector<std::string>{"z"});
        // Another row deletes.
        std::string other = dialog.grdNaming.Value("Type").Text();
        dialog.grdNaming.DeleteRow();
        EXPECT_EQ(Count(std::string("FROM tblNamingObject WHERE ObjectGroup = '") + tab + "' AND ObjectType = '" + other + "'"), 0);
    }
    // One refusal for each of the two tabs. The message comes from DeleteRow; the refused edit of
    // the type raised an exception instead.
    EXPECT_EQ(messages.errors, (std::vector<std::string>{"Cannot delete this record !", "Cannot delete this record !"}));
    EXPECT_TRUE(reports.empty());
}

TEST_F(frmNamingConventionTest, NewRowsTakeTheSelectedConventionAndTheTabsGroup) {
    dialog.ShowMe();
    AddTitled("Second");
    long second = IdOf("Second");
    ChooseTab("Objects");
    // The convention number and the group are not typed in. They are filled from the selection in
    // cmbNaming and from the tab, as the rows read back below show.
    dialog.grdNaming.AddNewRow();
    dialog.grdNaming.EditCell("Type", "ADODB.Stream");
    dialog.grdNaming.EditCell("Prefix", "stm");
    // Moving to another row stores the new one; the exclusion further down is stored by Update
    // without a move.
    dialog.grdNaming.PickRow(1);
    ChooseTab("Exclusions");
    EXPECT_EQ(dialog.grdExclusion.RowCount(), 0);
    dialog.grdExclusion.AddNewRow();
    dialog.grdExclusion.EditCell("ObjectType", "ADODB.Connection");
    dialog.grdExclusion.EditCell("NameAs", "cnMain");
    dialog.grdExclusion.Update();
    EXPECT_EQ(Rows("SELECT NamingConventionID, ObjectGroup, Prefix FROM tblNamingObject WHERE ObjectType = 'ADODB.Stream'"),
              std::vector<std::string>{std::to_string(second) + "|Objects|stm"});
    EXPECT_EQ(Rows("SELECT NamingConventionID, ObjectType, NameAs FROM tblNamingExclusion"),
              std::vector<std::string>{std::to_string(second) + "|ADODB.Connection|cnMain"});
    // A row still in edit when the grid moves on keeps the convention and group it was typed
    // into: here the Standard convention's Variables, while the Objects tab and then a new
    // convention are chosen.
    ChooseConvention("Standard");
    ChooseTab("Variables");
    dialog.grdNaming.AddNewRow();
    dialog.grdNaming.EditCell("Type", "Decimal");
    // Both tabs use the same grid, so this reloads it while Decimal is still in edit. That row
    // must be written as Variables before the group changes to Objects.
    ChooseTab("Objects");
    dialog.grdNaming.AddNewRow();
    dialog.grdNaming.EditCell("Type", "Excel.Range");
    // Adding selects the new convention while Excel.Range is still in edit; the row must go to
    // Standard, not to Third.
    AddTitled("Third");
    // The descending order puts Excel.Range before Decimal, so the Objects row is expected first.
    EXPECT_EQ(Rows("SELECT NamingConventionID, ObjectGroup FROM tblNamingObject WHERE ObjectType IN ('Decimal', 'Excel.Range') ORDER BY ObjectType DESC"),
              (std::vector<std::string>{std::to_string(IdOf("Standard")) + "|Objects",
                                        std::to_string(IdOf("Standard")) + "|Variables"}));
    ChooseTab("Exclusions");
    // A new row left untouched is not written.
    dialog.grdExclusion.AddNewRow();
    dialog.grdExclusion.PickRow(1);
    EXPECT_EQ(dialog.grdExclusion.RowCount(), 1);
    EXPECT_EQ(Count("FROM tblNamingExclusion"), 1);
    EXPECT_TRUE(reports.empty());
}

TEST_F(frmNamingConventionTest, TheFieldMapOffersTheElevenTypesAndKeepsItsRows) {
    dialog.ShowMe();
    ChooseTab("Field map");
    ui::Grid& grid = dialog.grdFieldMap;
    EXPECT_EQ(grid.RowCount(), TemplateFields);
    // These are the type names a new clsNaming lists, without Collection.
    EXPECT_EQ(grid.Column("VariableType").ValueList(),
              (std::vector<std::string>{"Boolean", "Byte", "Currency", "Date", "Double", "Integer", "Long", "Single",
                                        "String", "Variant", "Object"}));
    EXPECT_EQ(grid.Describe(), "[Field of type: | Maps to variable type:]");
    // Grouped by library, then ordered by field type.
    for (long row = 2; row <= grid.RowCount(); ++row) {
        std::string a = grid.CellText(row - 1, "Library") + "." + grid.CellText(row - 1, "FieldType");
        std::string b = grid.CellText(row, "Library") + "." + grid.CellText(row, "FieldType");
        EXPECT_LE(vb::StrComp(a, b, vb::CompareMethod::Text), 0) << a << " before " << b;
    }
    // The map has a fixed set of rows: adding, deleting and changing the field type are refused,
    // and so is a variable type outside the list, such as Decimal.
    EXPECT_THROW(grid.AddNewRow(), vb::Error);
    EXPECT_THROW(grid.DeleteRow(), vb::Error);
    EXPECT_THROW(grid.EditCell("FieldType", "dbText"), vb::Error);
    EXPECT_THROW(grid.EditCell("VariableType", "Decimal"), vb::Error);
    // The key of the row is read now because the grid has closed by the time the table is checked.
    std::string fieldType = grid.CellText(1, "FieldType");
    std::string library = grid.CellText(1, "Library");
    grid.EditCell("VariableType", "Variant");
    dialog.cmdCancel.Click();  // the row in edit is written as the dialog unloads
    EXPECT_EQ(Count("FROM tblNamingField"), TemplateFields);
    EXPECT_EQ(Rows("SELECT VariableType FROM tblNamingField WHERE FieldType = '" + fieldType + "' AND Library = '" + library + "'"),
              std::vector<std::string>{"Variant"});
}

TEST_F(frmNamingConventionTest, SwitchingConventionOnTheExclusionsTabShowsTheNewOnesNames) {
    dialog.ShowMe();
    AddTitled("Second");
    // Closed while the rows are inserted, so that the next ShowMe reads them. It comes back with
    // Second selected, because adding a convention marks it as Default.
    dialog.cmdCancel.Click();
    long first = IdOf("Standard");
    long second = IdOf("Second");
    Execute("INSERT INTO tblNamingExclusion (NamingConventionID, ObjectType, NameAs) VALUES (" + std::to_string(first) + ", 'DAO.Database', 'dbFirst')");
    Execute("INSERT INTO tblNamingExclusion (NamingConventionID, ObjectType, NameAs) VALUES (" + std::to_string(second) + ", 'DAO.Database', 'dbSecond')");
    dialog.ShowMe();
    ChooseTab("Exclusions");
    EXPECT_EQ(dialog.grdExclusion.CellText(1, "NameAs"), "dbSecond");
    ChooseConvention("Standard");
    // Stops the test here if the grid was not filled again, since the next check reads row 1.
    ASSERT_EQ(dialog.grdExclusion.RowCount(), 1);
    EXPECT_EQ(dialog.grdExclusion.CellText(1, "NameAs"), "dbFirst");
    // Panels are numbered from 0, so 3 belongs to the fourth tab, Exclusions. Changing the
    // convention must not send the user back to General.
    EXPECT_TRUE(dialog.picTab(3).Visible());
    EXPECT_FALSE(dialog.picTab(0).Visible());
}

TEST_F(frmNamingConventionTest, GeneralFieldsAndTheWordOrderAreWrittenThroughTheirBindings) {
    dialog.ShowMe();
    EXPECT_EQ(dialog.txtPrefixGlobal.Text(), "g");
    EXPECT_TRUE(dialog.optObjectVerb(1).Value());  // the first convention names verb first
    ChooseTab("Procedures");
    // The first option stands for ObjectVerb being true. It works through the check box
    // chkObjectVerb, whose state is what reaches the table.
    dialog.optObjectVerb(0).Click();
    EXPECT_EQ(dialog.chkObjectVerb.Value(), ui::checkvalue::Checked);
    dialog.txtPrefixGlobal.SetText("gl");
    // This button stores the edits, makes the convention the current one and closes the dialog, so
    // the table and CurrentNaming are both checked after it.
    dialog.cmdDefault.Click();
    EXPECT_FALSE(dialog.Loaded());
    EXPECT_EQ(Rows("SELECT ObjectVerb, PrefixGlobal FROM tblNamingConvention"), std::vector<std::string>{"True|gl"});
    EXPECT_TRUE(qv::basNaming::CurrentNaming().ObjectVerb);
    EXPECT_EQ(qv::basNaming::CurrentNaming().PrefixGlobal, "gl");
    // Opened again, the dialog shows what was stored.
    dialog.ShowMe();
    EXPECT_TRUE(dialog.optObjectVerb(0).Value());
    EXPECT_EQ(dialog.txtPrefixGlobal.Text(), "gl");
    EXPECT_TRUE(reports.empty());
}

TEST_F(frmNamingConventionTest, AddAcceptsPlaceholdersRefusesEmptyTextsAndAllowsEqualTitles) {
    dialog.ShowMe();
    // Placeholders as they stand.
    AddWith([](frmNamingConventionAdd& add) {
        EXPECT_EQ(add.Caption(), "Add naming convention");
        EXPECT_EQ(add.txtTitle.Text(), "[Title for convention]");
        EXPECT_TRUE(add.txtTitle.HasFocus());
        EXPECT_EQ(add.txtTitle.SelText(), "[Title for convention]");
        EXPECT_EQ(add.txtDescription.Text(), "[Description of convention]\r\n");
        add.cmdAdd.Click();
    });
    EXPECT_EQ(dialog.cmbNaming.Text(), "[Title for convention]");
    // Empty texts move the focus and write nothing; a blank title is a title.
    AddWith([](frmNamingConventionAdd& add) {
        // The title is tested before the description, so with both empty the focus goes to the
        // title. A single blank passes, as the text is not trimmed, and the focus then moves to
        // the empty description. The dialog stays open until the last click, which finds both
        // filled.
        add.txtTitle.SetText("");
        add.txtDescription.SetText("");
        add.cmdAdd.Click();
        EXPECT_TRUE(add.txtTitle.HasFocus());
        add.txtTitle.SetText(" ");
        add.cmdAdd.Click();
        EXPECT_TRUE(add.txtDescription.HasFocus());
        EXPECT_TRUE(add.Visible());
        add.txtDescription.SetText("Twice");
        add.cmdAdd.Click();
    });
    AddWith([](frmNamingConventionAdd& add) {
        add.txtTitle.SetText(" ");
        add.cmdAdd.Click();
    });
    auto blanks = Rows("SELECT NamingConventionID, Description FROM tblNamingConvention WHERE Title = ' '");
    ASSERT_EQ(blanks.size(), 2u);
    // Compares the part before the bar, the convention number: two conventions with equal titles
    // are still separate rows.
    EXPECT_NE(blanks[0].substr(0, blanks[0].find('|')), blanks[1].substr(0, blanks[1].find('|')));
    // Standard, the one with the placeholder title and the two with a blank title; the refused
    // attempts added nothing.
    EXPECT_EQ(Count("FROM tblNamingConvention"), 4);
    // Every new convention has the template's rules and field map and no fixed names.
    for (const std::string& id : Rows("SELECT NamingConventionID FROM tblNamingConvention")) {
        EXPECT_EQ(Count("FROM tblNamingObject WHERE NamingConventionID = " + id), TemplateRules);
        EXPECT_EQ(Count("FROM tblNamingField WHERE NamingConventionID = " + id), TemplateFields);
    }
    EXPECT_EQ(Count("FROM tblNamingExclusion"), 0);
    // A rule under number 0 would belong to no convention.
    EXPECT_EQ(Count("FROM tblNamingObject WHERE NamingConventionID = 0"), 0);
    // Three were added and each took over the mark, so exactly one still has it.
    EXPECT_EQ(Defaults().size(), 1u);
    EXPECT_TRUE(reports.empty());
}

TEST_F(frmNamingConventionTest, CancelOrTheCloseBoxReturnsNothingEvenAfterAnEarlierAdd) {
    // The dialog object is reused for the later calls, so a result left over from one call could
    // show up in the next.
    frmNamingConventionAdd& add = dialog.AddDialog();
    prompts.ExpectModal("frmNamingConventionAdd", [](ui::Form& form) {
        static_cast<frmNamingConventionAdd&>(form).cmdAdd.Click();
    });
    long first = add.NamingConventionAdd();
    EXPECT_GT(first, 0);
    EXPECT_FALSE(add.Loaded());
    prompts.ExpectModal("frmNamingConventionAdd", [](ui::Form& form) {
        static_cast<frmNamingConventionAdd&>(form).cmdCancel.Click();
    });
    // The number of the first add must be cleared before the dialog opens again, or cancelling
    // would return it and the caller would select that convention as if it were new.
    EXPECT_EQ(add.NamingConventionAdd(), 0);
    dialog.ShowMe();
    std::string shown = dialog.cmbNaming.Text();
    for (bool closeBox : {false, true}) {
        prompts.ExpectModal("frmNamingConventionAdd", [closeBox](ui::Form& form) {
            auto& adding = static_cast<frmNamingConventionAdd&>(form);
            adding.txtTitle.SetText("Never");
            // CloseBox returns a value and Click does not; the cast gives both branches the type
            // void, as the conditional operator needs.
            closeBox ? (void)adding.CloseBox() : adding.cmdCancel.Click();
        });
        dialog.cmdAdd.Click();
        EXPECT_EQ(dialog.cmbNaming.ListCount(), 2);
        EXPECT_EQ(dialog.cmbNaming.Text(), shown);
    }
    EXPECT_EQ(Count("FROM tblNamingConvention"), 2);
    EXPECT_EQ(Count("FROM tblNamingConvention WHERE Title = 'Never'"), 0);
}

TEST_F(frmNamingConventionTest, AnAddThatFailsAfterItsRowLeavesNothingAndReturnsNothing) {
    // The field-map template no longer has the columns the copy reads.
    Execute("DROP TABLE tblNamingFieldDefault");
    Execute("CREATE TABLE tblNamingFieldDefault (Other TEXT(50))");
    dialog.ShowMe();
    AddTitled("Broken");
    // The convention row is written before the template is copied, so the failure arrives with the
    // add half done. The checks below expect that row to be gone again, the template tables of
    // Standard to be intact and Standard to have its Default mark back.
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].object, "frmNamingConventionAdd");
    EXPECT_EQ(reports[0].procedure, "NamingConventionAddDefaults");
    EXPECT_EQ(Count("FROM tblNamingConvention"), 1);
    EXPECT_EQ(Count("FROM tblNamingObject"), TemplateRules);
    EXPECT_EQ(Count("FROM tblNamingField"), TemplateFields);
    EXPECT_EQ(Defaults(), std::vector<std::string>{"Standard"});
    EXPECT_EQ(dialog.cmbNaming.ListCount(), 1);
    EXPECT_FALSE(dialog.cmdRemove.Enabled());
}

TEST_F(frmNamingConventionTest, TheConventionInUseChangesOnlyOnUse) {
    dialog.ShowMe();
    AddTitled("Second");
    EXPECT_EQ(Defaults(), std::vector<std::string>{"Second"});
    // The global prefix tells the two conventions apart: it is g in Standard and empty in an added
    // one. Adding moves the Default mark in the table at once, but the loaded convention stays the
    // old one.
    EXPECT_EQ(qv::basNaming::CurrentNaming().PrefixGlobal, "g");
    // Close changes neither the Default nor the convention in use.
    ChooseConvention("Standard");
    dialog.cmdCancel.Click();
    EXPECT_EQ(Defaults(), std::vector<std::string>{"Second"});
    EXPECT_EQ(qv::basNaming::CurrentNaming().PrefixGlobal, "g");
    // Use on the new one loads it and marks it alone.
    dialog.ShowMe();
    // Closing with Standard selected stored no choice, so the dialog opens on the marked
    // convention again.
    EXPECT_EQ(dialog.cmbNaming.Text(), "Second");
    dialog.cmdDefault.Click();
    EXPECT_FALSE(dialog.Loaded());
    EXPECT_EQ(qv::basNaming::CurrentNaming().PrefixGlobal, "");
    EXPECT_EQ(Defaults(), std::vector<std::string>{"Second"});
    // And Use on the first one moves both back.
    dialog.ShowMe();
    ChooseConvention("Standard");
    dialog.cmdDefault.Click();
    EXPECT_EQ(qv::basNaming::CurrentNaming().PrefixGlobal, "g");
    EXPECT_EQ(Defaults(), std::vector<std::string>{"Standard"});
    EXPECT_TRUE(reports.empty());
}

TEST_F(frmNamingConventionTest, ASettingsDatabaseThatWillNotOpenIsReportedByTheProcedureThatOpensIt) {
    dialog.ShowMe();
    folder.Write("Broken.mdb", "this is no database at all, just text that fills the first page");
    // The path changes while the dialog is open, so the failure comes with the next opening of the
    // database, inside the add dialog.
    qv::basMain::DatabasePath = folder.File("Broken.mdb");
    AddTitled("Lost");
    ASSERT_FALSE(reports.empty());
    EXPECT_EQ(reports[0].object, "frmNamingConventionAdd");
    EXPECT_EQ(reports[0].procedure, "NamingConventionAddDB");
    // Cleared so that the first report below belongs to the reload. The dialog is unloaded before
    // ShowMe to make it read the list of conventions again.
    reports.clear();
    dialog.Unload();
    dialog.ShowMe();
    ASSERT_FALSE(reports.empty());
    EXPECT_EQ(reports[0].object, "frmNamingConvention");
    EXPECT_EQ(reports[0].procedure, "ConventionsLoad");
    EXPECT_EQ(dialog.cmbNaming.ListCount(), 0);
}

}  // namespace
