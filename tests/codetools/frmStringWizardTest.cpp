// The string-to-code wizard's pages, options, list-view preview, column editor and finish, driven
// through the dialog as the user drives it.
#include "codetools/frmStringWizard.h"

#include <gtest/gtest.h>

#include "codetools/StringWizardFixture.h"
#include "host/ctlErrorShow.h"
#include "platform/ui/Color.h"
#include "platform/ui/Label.h"
#include "platform/vb/Error.h"

namespace stringwizardtest {
namespace {

using Strings = std::vector<std::string>;

// Reads back what closing the wizard wrote. The default "(none)" is neither "Yes" nor "No", so a
// setting that was not written cannot pass for one that was.
std::string Stored() {
    return registry::GetSetting(qv::Connect::AddinTitle, qv::frmStringWizard::FormName, "ShowIntroduction", "(none)");
}

// Which of the pages is shown, as its step number.
int ShownPage(const qv::frmStringWizard& wizard) {
    // The introduction and the finish have picture boxes of their own outside the numbered
    // picWizard pages, so they are asked first and answer with their step constants, which the
    // tests below expect as -1 and -2.
    if (wizard.picIntroduction.Visible()) return qv::frmStringWizard::IntroductionPage;
    if (wizard.picFinish.Visible()) return qv::frmStringWizard::FinishPage;
    for (int page = 1; page <= qv::frmStringWizard::PageCount; ++page)
        if (wizard.picWizard(page).Visible()) return page;
    // Zero is no step that these tests expect, so a wizard with no page visible fails the
    // comparison with CurrentStep.
    return 0;
}

// The tick box works against the setting: ticked on closing writes "No", unticked writes "Yes".
// With "No" stored the wizard opens on page 1 with the box ticked; with "Yes" or an empty value it
// opens on the introduction with the box clear.
TEST_F(StringWizardTest, OpensOnTheIntroductionOrTheTextByTheSettingAndClosingWritesIt) {
    struct Case {
        const char* stored;
        int firstStep;
        int tickAfterBack;  // the box's value set on the introduction before closing
        const char* written;
    };
    const Case cases[] = {
        {"", -1, 0, "Yes"},
        {"Yes", -1, 1, "No"},
        {"No", 1, 0, "Yes"},  // Back from page 1 still leads to the introduction
        {"No", 1, 1, "No"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.stored) + " " + std::to_string(c.tickAfterBack));
        try {
            // Each case ends by writing the setting, so it is removed before the next case opens.
            // Deleting raises a vb::Error when there is nothing to delete, which is no failure
            // here.
            registry::DeleteSetting(qv::Connect::AddinTitle, qv::frmStringWizard::FormName);
        } catch (const vb::Error&) {  // nothing stored yet
        }
        Open("text", c.stored);
        EXPECT_EQ(wizard->CurrentStep(), c.firstStep);
        EXPECT_EQ(ShownPage(*wizard), c.firstStep);
        EXPECT_EQ(wizard->chkIntroduction.Value(), c.firstStep == 1 ? 1 : 0);
        EXPECT_EQ(wizard->txtString.Text(), "text");
        // Both ways of opening must meet on the introduction, because the box to be set is there.
        // A wizard opened on page 1 needs one step back; one opened on the introduction needs
        // none.
        if (c.firstStep == 1) Back();
        EXPECT_EQ(ShownPage(*wizard), -1);
        EXPECT_FALSE(wizard->cmdNavBack.Enabled());
        wizard->chkIntroduction.SetValue(c.tickAfterBack);
        wizard->CloseBox();
        EXPECT_EQ(Stored(), c.written);
    }
    EXPECT_TRUE(reports.empty());
}

// The entries of moves and steps run in parallel: steps[i] is where the wizard must stand after
// moves[i]. Kinds 0 and 1 go 1, 2, 4, -2 and pass over page 3; kind 3 goes 1, 2, 3, 4, -2. Back
// takes the same road in reverse.
TEST_F(StringWizardTest, NextAndBackFollowTheTableOfStepsForEachKind) {
    struct Case {
        int kind;
        Strings moves;
        std::vector<int> steps;
    };
    const Case cases[] = {
        {0, {"Next", "Next", "Next", "Back", "Back", "Back", "Back"}, {2, 4, -2, 4, 2, 1, -1}},
        {3, {"Next", "Next", "Next", "Next", "Back", "Back", "Back"}, {2, 3, 4, -2, 4, 3, 2}},
        {1, {"Next", "Next", "Back", "Next", "Next"}, {2, 4, 2, 4, -2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        Open("a\tb\r\nc\td\r\n");
        ASSERT_EQ(wizard->CurrentStep(), 1);
        for (std::size_t i = 0; i < c.moves.size(); ++i) {
            if (c.moves[i] == "Next") Next(); else Back();
            // The kind is chosen on each arrival at page 2, also when coming back to it, since it
            // decides where the following Next leads. The checks come after the choice, so they
            // also show that choosing a kind does not itself turn the page.
            if (wizard->CurrentStep() == 2) Kind(c.kind);
            EXPECT_EQ(wizard->CurrentStep(), c.steps[i]) << i;
            EXPECT_EQ(ShownPage(*wizard), c.steps[i]) << i;
        }
    }
    EXPECT_TRUE(reports.empty());
}

// The header belongs to the numbered pages and is hidden on the introduction and on the finish. No
// kind is chosen here, so three moves from page 1 reach the finish through 2 and 4.
TEST_F(StringWizardTest, HeaderAndCaptionsFollowThePage) {
    Open("x", "Yes");
    EXPECT_FALSE(wizard->picHeader.Visible());
    Next();
    EXPECT_TRUE(wizard->picHeader.Visible());
    EXPECT_TRUE(wizard->lblTitle(1).Visible());
    EXPECT_FALSE(wizard->lblTitle(2).Visible());
    EXPECT_EQ(wizard->lblTitle(1).Caption(), "String to be converted");
    Next();
    Next();
    Next();
    EXPECT_EQ(wizard->cmdNavNext.Caption(), "Finish");
    EXPECT_FALSE(wizard->picHeader.Visible());
    Back();
    // The Next button is renamed on the finish page, so leaving that page by Back has to restore
    // its usual caption.
    EXPECT_EQ(wizard->cmdNavNext.Caption(), "&Next >");
}

// Only a text of length zero is refused. Three blanks count as a text, so the test for emptiness
// must not trim.
TEST_F(StringWizardTest, AnEmptyTextKeepsPageOneWithTheMessageAndBlanksAreAccepted) {
    Open("");
    Next();
    EXPECT_EQ(wizard->CurrentStep(), 1);
    EXPECT_EQ(wizard->ctlErrorShow1.lblError.Caption(), "There must be a string to work with");
    wizard->txtString.SetText("   ");
    Next();
    EXPECT_EQ(wizard->CurrentStep(), 2);
    EXPECT_TRUE(reports.empty());
}

TEST_F(StringWizardTest, EachKindEnablesItsOwnOptions) {
    struct Case {
        int kind;
        // nameLists covers the type and variable lists, append the list of line endings, and
        // titles the box that takes the first row as column titles.
        bool nameLists, append, titles;
    };
    const Case cases[] = {{0, true, true, false}, {1, false, true, false}, {2, false, true, false}, {3, false, false, true}};
    Open("x");
    Next();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        Kind(c.kind);
        for (ui::ComboBox* list : {&wizard->cmbType, &wizard->cmbVariable}) {
            EXPECT_EQ(list->Enabled(), c.nameLists);
            // A list that is switched off must also look it: its background changes from the
            // window colour to the button face, and back again when it is enabled.
            EXPECT_EQ(list->BackColor(), c.nameLists ? ui::color::WindowBackground : ui::color::ButtonFace);
        }
        EXPECT_EQ(wizard->cmbAppend.Enabled(), c.append);
        EXPECT_EQ(wizard->chkFirstRowFields.Enabled(), c.titles);
    }
    // The append list is enabled for kind 0 and for kind 1, yet a change of kind puts it back to
    // "vbCrLf", so a "vbTab" chosen under the earlier kind is not carried over.
    Kind(0);
    wizard->cmbAppend.SetText("vbTab");
    Kind(1);
    EXPECT_EQ(wizard->cmbAppend.Text(), "vbCrLf");
}

// The widest row sets the number of columns. "d" in a text three fields wide is filled up to "d |
// | ", and a title row of two fields over a data row of three leaves the third title empty. A line
// break ends a row and does not begin another, so "p", break, break gives two rows, "p" and an
// empty one.
TEST_F(StringWizardTest, ThePreviewTakesRowsAndColumnsFromTheText) {
    struct Case {
        const char* name;
        std::string text;
        bool titles;
        Strings columns;
        Strings items;
    };
    const Case cases[] = {
        {"ragged rows", "a\tb\tc\r\nd\r\ne\tf\t\r\n", false, {"Col 1", "Col 2", "Col 3"}, {"a | b | c", "d |  | ", "e | f | "}},
        {"short title row", "Name\tQty\r\n1\t2\t3\r\n", true, {"Name", "Qty", ""}, {"1 | 2 | 3"}},
        {"last row without break", "Name\tQty\r\nnut\t5\r\nbolt\t7", true, {"Name", "Qty"}, {"nut | 5", "bolt | 7"}},
        {"no break at all", "x\ty", false, {"Col 1", "Col 2"}, {"x | y"}},
        {"no break, titles", "x\ty", true, {"x", "y"}, {}},
        {"empty last line is no row", "p\r\n\r\n", false, {"Col 1"}, {"p", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Open(c.text);
        Next();
        Kind(3);
        // The box has to be set on page 2, before Next, because entering page 3 is what fills the
        // list view.
        wizard->chkFirstRowFields.SetValue(c.titles ? 1 : 0);
        Next();
        ASSERT_EQ(wizard->CurrentStep(), 3);
        Strings columns, keyList, items;
        for (int i = 1; i <= wizard->lvw.ColumnHeaders().Count(); ++i) {
            columns.push_back(wizard->lvw.ColumnHeaders().Item(i).Text());
            // The key is made from the column's position even where the text comes from a title
            // row, so empty titles still leave the keys distinct.
            EXPECT_EQ(wizard->lvw.ColumnHeaders().Item(i).Key(), "Col " + std::to_string(i));
        }
        // The key list counts from 0, while column headers and list items count from 1.
        for (int i = 0; i < wizard->cmbKeyColumn.ListCount(); ++i) keyList.push_back(wizard->cmbKeyColumn.List(i));
        for (int i = 1; i <= wizard->lvw.ListItems().Count(); ++i) {
            const ui::ListItem& item = wizard->lvw.ListItems().Item(i);
            std::string row = item.Text();
            // The first field is the item's own text and the others are its subitems, so
            // SubItems(1) belongs to the second column.
            for (int j = 1; j < static_cast<int>(columns.size()); ++j) row += " | " + item.SubItems(j);
            items.push_back(row);
        }
        EXPECT_EQ(columns, c.columns);
        EXPECT_EQ(keyList, c.columns);
        EXPECT_EQ(wizard->cmbKeyColumn.ListIndex(), 0);
        EXPECT_EQ(items, c.items);
        EXPECT_EQ(wizard->udIndex.Min(), 1);
        EXPECT_EQ(wizard->udIndex.Max(), static_cast<long>(c.columns.size()));
        EXPECT_EQ(wizard->txtIndex.Text(), "1");
        // The editor starts on column 1, for which the alignment cannot be chosen. The header
        // click test below shows the list enabled for column 3.
        EXPECT_FALSE(wizard->cmbAlignment.Enabled());
        EXPECT_TRUE(wizard->lvw.Visible());
    }
    EXPECT_TRUE(reports.empty());
}

TEST_F(StringWizardTest, ThePreviewIsBuiltOnceAndKeepsItsEdits) {
    Open("a\tb\r\n1\t2\r\n");
    Next();
    Kind(3);
    Next();
    EXPECT_EQ(wizard->txtText.Text(), "a");
    // The editor stands on column 1, so typing here renames that header at once.
    wizard->txtText.SetText("First");
    Back();
    Back();
    // The new text would give a single column. Still finding two, the first one named "First",
    // shows that returning to page 3 does not build the preview again.
    wizard->txtString.SetText("other\r\n");
    Next();
    Next();
    EXPECT_EQ(wizard->lvw.ColumnHeaders().Item(1).Text(), "First");
    EXPECT_EQ(wizard->lvw.ColumnHeaders().Count(), 2);
}

class ColumnEditorTest : public StringWizardTest {
protected:
    // The preview of three columns with titles and one row, on the Columns tab.
    void OpenEditor() {
        // The title box is left as it stands, and with it the first line becomes the headings A, B
        // and C and leaves 1, 2, 3 as the only row.
        Open("A\tB\tC\r\n1\t2\t3\r\n");
        Next();
        Kind(3);
        Next();
        wizard->tabListView1.ClickTab(wizard->tabListView1.Tabs().Item(2));
    }
    Strings Columns() const {
        Strings texts;
        for (int i = 1; i <= wizard->lvw.ColumnHeaders().Count(); ++i) texts.push_back(wizard->lvw.ColumnHeaders().Item(i).Text());
        return texts;
    }
    Strings KeyList() const {
        Strings texts;
        for (int i = 0; i < wizard->cmbKeyColumn.ListCount(); ++i) texts.push_back(wizard->cmbKeyColumn.List(i));
        return texts;
    }
    // Reads as many fields as there are headers now, so after an insert or a removal it shows
    // whether the data moved along with the columns. It needs at least one row in the list.
    Strings Row() const {
        const ui::ListItem& item = wizard->lvw.ListItems().Item(1);
        Strings fields{item.Text()};
        for (int j = 1; j < wizard->lvw.ColumnHeaders().Count(); ++j) fields.push_back(item.SubItems(j));
        return fields;
    }
    // Goes through the text box as typing would, and so loads the column with this number, counted
    // from 1, into the editor.
    void Index(int index) { wizard->txtIndex.SetText(std::to_string(index)); }
};

// The key choice follows its column, not its position. With C chosen at 2, inserting after B moves
// the choice to 3, and removing B moves it to 1. If the key column itself is removed, the choice
// falls back to 0. The index keeps its number unless that is now past the end: removing column 3
// of 3 leaves 2.
TEST_F(ColumnEditorTest, InsertAndRemoveKeepTheIndexTheSpinnerTheKeyListAndTheData) {
    struct Case {
        const char* name;
        int index;        // the column edited first
        int keyChoice;    // the key column chosen first
        const char* action;
        Strings columns;
        Strings row;
        const char* indexAfter;
        int keyAfter;
    };
    const Case cases[] = {
        {"insert after 2", 2, 2, "Insert", {"A", "B", "New", "C"}, {"1", "2", "", "3"}, "2", 3},
        {"remove middle", 2, 2, "Remove", {"A", "C"}, {"1", "3"}, "2", 1},
        {"remove last", 3, 1, "Remove", {"A", "B"}, {"1", "2"}, "2", 1},
        {"remove the key column", 2, 1, "Remove", {"A", "C"}, {"1", "3"}, "2", 0},
        {"remove first", 1, 0, "Remove", {"B", "C"}, {"2", "3"}, "1", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OpenEditor();
        Index(c.index);
        wizard->cmbKeyColumn.SetListIndex(c.keyChoice);
        (std::string(c.action) == "Insert" ? wizard->cmdInsertColumn : wizard->cmdRemoveColumn).Click();
        EXPECT_EQ(Columns(), c.columns);
        EXPECT_EQ(KeyList(), c.columns);
        EXPECT_EQ(Row(), c.row);
        EXPECT_EQ(wizard->txtIndex.Text(), c.indexAfter);
        // The index box counts from 1 and the vector from 0. The text box must show the column
        // that now stands at the index, not the one just removed.
        EXPECT_EQ(wizard->txtText.Text(), c.columns[std::stoi(c.indexAfter) - 1]);
        EXPECT_EQ(wizard->udIndex.Max(), static_cast<long>(c.columns.size()));
        EXPECT_EQ(wizard->cmbKeyColumn.ListIndex(), c.keyAfter);
    }
    EXPECT_TRUE(reports.empty());
}

TEST_F(ColumnEditorTest, RemovingEveryColumnEndsAtIndexZeroWhereEditsDoNothing) {
    OpenEditor();
    // Starting from the last column, each removal lowers the index by one: 3, 2, 1, 0.
    Index(3);
    for (int i = 0; i < 3; ++i) wizard->cmdRemoveColumn.Click();
    EXPECT_EQ(wizard->lvw.ColumnHeaders().Count(), 0);
    EXPECT_EQ(wizard->txtIndex.Text(), "0");
    EXPECT_EQ(wizard->udIndex.Max(), 0);
    // With no column left, index 0 points at nothing, so another removal and edits of text, width
    // and alignment must pass without a change and without a report.
    wizard->cmdRemoveColumn.Click();
    wizard->txtText.SetText("nothing");
    wizard->txtWidth.SetText("5");
    wizard->cmbAlignment.SetListIndex(1);
    EXPECT_EQ(wizard->lvw.ColumnHeaders().Count(), 0);
    EXPECT_TRUE(KeyList().empty());
    // Inserting after index 0 puts the new column first, so the editor can be used again after it
    // was emptied.
    wizard->cmdInsertColumn.Click();
    EXPECT_EQ(Columns(), Strings{"New"});
    EXPECT_EQ(wizard->udIndex.Max(), 1);
    EXPECT_TRUE(reports.empty());
}

TEST_F(ColumnEditorTest, AHeaderClickLoadsThatColumnIntoTheEditor) {
    OpenEditor();
    ui::ColumnHeader& third = wizard->lvw.ColumnHeaders().Item(3);
    // Alignment and width are set on the header itself, past the editor, so the values checked
    // after the click can only have been read from the column. The width is shown with two
    // decimals: 100 becomes "100.00".
    third.SetAlignment(2);
    third.SetWidth(100);
    wizard->lvw.ClickColumn(third);
    EXPECT_EQ(wizard->txtIndex.Text(), "3");
    EXPECT_EQ(wizard->txtText.Text(), "C");
    EXPECT_EQ(wizard->cmbAlignment.ListIndex(), 2);
    EXPECT_EQ(wizard->txtWidth.Text(), "100.00");
    EXPECT_TRUE(wizard->cmbAlignment.Enabled());
    wizard->lvw.ClickColumn(third);  // again: still loaded
    EXPECT_EQ(wizard->txtText.Text(), "C");
    // An edit after the second click must still reach column 3, and the key list must take over
    // the new title as well.
    wizard->txtText.SetText("Third");
    EXPECT_EQ(third.Text(), "Third");
    EXPECT_EQ(KeyList(), (Strings{"A", "B", "Third"}));
    EXPECT_TRUE(reports.empty());
}

TEST_F(ColumnEditorTest, TheKeyPanelIsEnabledByItsCheckBox) {
    OpenEditor();
    // The third tab shows picTab(1) in place of picTab(0). Its controls stay disabled until the
    // box for an item key is ticked.
    wizard->tabListView1.ClickTab(wizard->tabListView1.Tabs().Item(3));
    EXPECT_TRUE(wizard->picTab(1).Visible());
    EXPECT_FALSE(wizard->picTab(0).Visible());
    EXPECT_FALSE(wizard->cmbKeyColumn.Enabled());
    EXPECT_FALSE(wizard->txtKeySuffix.Enabled());
    wizard->chkItemKey.SetValue(1);
    EXPECT_TRUE(wizard->cmbKeyColumn.Enabled());
    EXPECT_TRUE(wizard->txtKeySuffix.Enabled());
    EXPECT_TRUE(wizard->lblKeyColumn.Enabled());
}

// The selection on a procedure written on one line: the code cannot go into it, and the wizard
// stays with its message naming the procedure; the module is left as it was.
TEST_F(StringWizardTest, FinishRefusesAProcedureWrittenOnOneLine) {
    auto module = Project();
    module->InsertLines(5, "Public Function Greeting() As String: Greeting = \"Hello\": End Function");
    const std::string before = module->Lines(1, module->CountOfLines());
    module->CodePane()->Show();
    // The selection lies inside the one-line procedure, so there is no line within it above which
    // code could go.
    module->CodePane()->SetSelection(5, 40, 5, 40);
    Code("Hello", 1);
    Next();
    ASSERT_TRUE(wizard->optCodeComplete(1).Value());
    // The first Next led to the finish page; this one carries out the finish, with inserting still
    // chosen.
    Next();
    EXPECT_TRUE(wizard->Loaded());
    EXPECT_EQ(wizard->ctlErrorShow1.lblError.Caption(),
              "The procedure Greeting is written on one line: nothing can be inserted into it");
    EXPECT_EQ(module->Lines(1, module->CountOfLines()), before);
    EXPECT_TRUE(reports.empty());
}

TEST_F(StringWizardTest, FinishInsertsAboveTheSelectionOrCopiesWhenThereIsNoPane) {
    auto module = Project();
    struct Case {
        const char* name;
        bool pane;
        bool closeBeforeFinish;
    };
    const Case cases[] = {{"insert", true, false}, {"no pane", false, false}, {"pane closed", true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts each case without an active pane, since an earlier case may have left one.
        // Showing the module's pane makes it the active one.
        vbe.SetActiveCodePane(nullptr);
        if (c.pane) {
            module->CodePane()->Show();
            module->CodePane()->SetSelection(10, 3, 10, 3);
        }
        // Counted anew in each case, because the module is shared and the insert case has already
        // made it longer.
        const long lines = module->CountOfLines();
        Code("Hello", 1);
        Next();
        ASSERT_EQ(wizard->CurrentStep(), -2);
        EXPECT_EQ(wizard->optCodeComplete(1).Enabled(), c.pane);
        EXPECT_EQ(wizard->optCodeComplete(1).Value(), c.pane);
        // A known text on the clipboard tells copying from inserting: it must survive an insert
        // and be replaced by a copy.
        ui::Clipboard::SetText("before");
        // The pane goes away while the finish page is already open with inserting chosen, so the
        // wizard can only find out when it finishes.
        if (c.closeBeforeFinish) vbe.SetActiveCodePane(nullptr);
        Next();
        if (c.name == std::string("insert")) {
            EXPECT_FALSE(wizard->Loaded());
            EXPECT_EQ(module->Lines(9, 5), "' line 9\r\nWith Response\r\n\t.Write \"Hello\" & vbCrLf\r\nEnd With\r\n' line 10");
            EXPECT_EQ(ui::Clipboard::GetText(), "before");
            vbProject->Save();
            EXPECT_NE(project.Read("modLines.bas").find("' line 9\r\nWith Response\r\n"), std::string::npos);
        } else if (c.closeBeforeFinish) {
            // The first finish inserts and copies nothing: it switches to copying, disables
            // inserting and stays open with a message. The user has to press Finish again to
            // accept the clipboard.
            EXPECT_TRUE(wizard->Loaded());
            EXPECT_EQ(wizard->CurrentStep(), -2);
            EXPECT_TRUE(wizard->optCodeComplete(0).Value());
            EXPECT_FALSE(wizard->optCodeComplete(1).Enabled());
            EXPECT_EQ(wizard->ctlErrorShow1.lblError.Caption(),
                      "The code pane is closed: choose Finish to copy the code to the clipboard");
            EXPECT_EQ(module->CountOfLines(), lines);
            Next();
            EXPECT_FALSE(wizard->Loaded());
            EXPECT_EQ(ui::Clipboard::GetText(), "With Response\r\n\t.Write \"Hello\" & vbCrLf\r\nEnd With");
        } else {
            EXPECT_FALSE(wizard->Loaded());
            EXPECT_EQ(ui::Clipboard::GetText(), "With Response\r\n\t.Write \"Hello\" & vbCrLf\r\nEnd With");
            EXPECT_EQ(module->CountOfLines(), lines);
        }
    }
    EXPECT_TRUE(reports.empty());
}

}  // namespace
}  // namespace stringwizardtest
