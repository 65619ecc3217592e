// The "Insert code" page: the button list from tblCodeInsert and a snippet pressed into the code
// module of the selected component, checked in the module and in the saved file.
#include "codetools/ProceduresFixture.h"
#include "codetools/SnippetStore.h"
#include "codetools/SnippetTables.h"
#include "codetools/SnippetTokens.h"
#include "host/basMain.h"
#include "host/basWizard.h"
#include "platform/dao/Constants.h"
#include "platform/dao/Recordset.h"
#include "platform/vb/Strings.h"
#include "support/VbChecker.h"

namespace procedurestest {
namespace {

// The module every case starts from (its code lines numbered on the right).
const char* const kInsertModule =
    "Attribute VB_Name = \"modInsert\"\r\n"
    "Option Explicit\r\n"                         // 1
    "Private mCount As Long\r\n"                  // 2
    "\r\n"                                        // 3
    "' Adds one.\r\n"                             // 4
    "Public Sub Tick()\r\n"                       // 5
    "    mCount = mCount + 1\r\n"                 // 6
    "    If mCount > 10 Then\r\n"                 // 7
    "        mCount = 0\r\n"                      // 8
    "    End If\r\n"                              // 9
    "End Sub\r\n"                                 // 10
    "\r\n"                                        // 11
    "Private Static Function Last() As Long\r\n"  // 12
    "    Last = mCount\r\n"                       // 13
    "End Function\r\n"                            // 14
    "\r\n"                                        // 15
    "\r\n";                                       // 16

// Column values for one snippet. A field left empty is not written by Snippet, so that column
// keeps whatever the store's Add gave it; this is how a case gets a position that was never
// chosen. The defaults let a test name just the columns it needs.
struct Row {
    std::string declarations = {};
    std::string codeStart = {};
    std::string codeEnd = {};
    std::string positionDeclarations = {};
    std::string positionStart = {};
    std::string positionEnd = {};
};

// Each case gets a project of two modules and an emptied tblCodeInsert. A test adds rows with
// Snippet, which also rebuilds the buttons, then places the caret with Select and clicks with
// PressSnippet. The component selected in the project and the active code pane are set separately,
// because the insertion depends on both.
class CodeInsertTest : public ProceduresTest {
protected:
    // The old user name is copied in the initializer list, before the body overwrites the shared
    // setting. The table is emptied so that the rows a test adds are the only ones behind buttons,
    // and modInsert is left as the selected component.
    CodeInsertTest() : previousUser_(qv::basWizard::SettingUser) {
        qv::basWizard::SettingUser = "Ann";
        Project({{"modInsert.bas", kInsertModule}, {"modOther.bas", "Attribute VB_Name = \"modOther\"\r\nOption Explicit\r\n"}});
        Execute("DELETE FROM tblCodeInsert");
        vbide::HostActions(vbe).SelectComponent("modInsert");
    }
    // SettingUser outlives the fixture, so it is put back for the tests that follow.
    ~CodeInsertTest() override { qv::basWizard::SettingUser = previousUser_; }
    // Opens and closes its own connection for each statement, so none is held open while the page
    // under test works on the same database.
    void Execute(const std::string& sql) {
        auto db = qv::SnippetTables::OpenSettingsDatabase(qv::basMain::DatabasePath);
        db->Execute(sql);
        db->Close();
    }
    // Adds the row by title through the store, then finds it again and fills its columns. The
    // lookup stops at the first match, so a title should be in the table once. The closing Setup
    // call rebuilds the button list; without it PressSnippet would find no button for the new
    // title.
    void Snippet(const std::string& title, const Row& row) {
        qv::SnippetStore(qv::snippetkind::CodeInsert, qv::basMain::DatabasePath).Add(title);
        auto db = qv::SnippetTables::OpenSettingsDatabase(qv::basMain::DatabasePath);
        auto rs = db->OpenRecordset("tblCodeInsert", dao::dbOpenDynaset);
        // Apostrophes are doubled because the title sits inside a quoted SQL literal: Bob's
        // becomes 'Bob''s'.
        rs->FindFirst("[Title] = '" + vb::Replace(title, "'", "''") + "'");
        rs->Edit();
        const std::pair<const char*, const std::string*> columns[] = {
            {"Declarations", &row.declarations},   {"CodeStart", &row.codeStart},         {"CodeEnd", &row.codeEnd},
            {"PositionDeclarations", &row.positionDeclarations}, {"PositionStart", &row.positionStart},
            {"PositionEnd", &row.positionEnd}};
        for (const auto& [column, value] : columns)
            if (!value->empty()) (*rs)[column] = dao::Value(*value);
        // DAO drops the changes made since Edit if the recordset closes before Update.
        rs->Update();
        rs->Close();
        db->Close();
        tab.Setup();
    }
    // Clicks by position, as a mouse would: the grid gives a point on the button, then gets a
    // press and a release there. A missing caption fails the test and prints the list, but the
    // assertion leaves just this helper, so the test's later lines still run.
    void PressSnippet(const std::string& caption) {
        auto point = tab.ctlGridLight1.ButtonPoint(caption);
        ASSERT_TRUE(point.has_value()) << caption << " in " << tab.ctlGridLight1.ButtonList();
        tab.ctlGridLight1.MouseDown(ui::mouse::Left, 0, point->x, point->y);
        tab.ctlGridLight1.MouseUp(ui::mouse::Left, 0, point->x, point->y);
    }
    // Lines and columns count from 1, and the end column is the one after the last selected
    // character. Equal start and end make a bare caret. Opening the pane first also makes
    // modInsert the active one.
    void Select(long startLine, long startColumn, long endLine, long endColumn) {
        vbide::HostActions(vbe).OpenCodePane("modInsert", startLine, startColumn);
        Module("modInsert")->CodePane()->SetSelection(startLine, startColumn, endLine, endColumn);
    }
    std::string Lines(const std::string& component) {
        auto module = Module(component);
        return vb::Replace(module->Lines(1, module->CountOfLines()), "\r\n", "\n");
    }

private:
    // Holds the setting from construction to destruction of the fixture.
    std::string previousUser_;
};

// Zeta is added before Alpha to tell table order from alphabetical order. The list is joined by
// commas, so the title with a comma turns into two buttons, "Alpha" and " then more". A snippet
// titled like the setup button is listed a second time at the end.
TEST_F(CodeInsertTest, TheButtonsAreTheTitlesInTableOrderAfterSetup) {
    tab.Setup();
    EXPECT_EQ(tab.ctlGridLight1.ButtonList(), "Setup...");
    Snippet("Zeta", {});
    Snippet("Alpha, then more", {});
    Snippet("Setup...", {.codeStart = "' never"});
    EXPECT_EQ(tab.ctlGridLight1.ButtonList(), "Setup...,Zeta,Alpha, then more,Setup...");
    Select(6, 1, 6, 1);
    PressSnippet(" then more");  // a piece of a title: no row, nothing inserted
    EXPECT_FALSE(Module("modInsert")->Changed());
}

// The four selection numbers are start line, start column, end line and end column, in the order
// Select takes them. An empty position leaves its column unwritten.
struct PositionCase {
    const char* name;
    long selection[4];
    const char* positionStart;
    const char* positionEnd;
    const char* expected;  // the module's lines 3 to 12 afterwards, joined by "\n"
};

const PositionCase kPositions[] = {
    {"CaretPutsStartThenEndAheadOfItsLine", {6, 5, 6, 5}, "Before current selection", "After current selection",
     "\n' Adds one.\nPublic Sub Tick()\n'S\n'E\n    mCount = mCount + 1\n    If mCount > 10 Then\n        mCount = 0\n"
     "    End If\nEnd Sub"},
    {"WholeLinesSelectedAreWrapped", {6, 1, 9, 1}, "", "",
     "\n' Adds one.\nPublic Sub Tick()\n'S\n    mCount = mCount + 1\n    If mCount > 10 Then\n        mCount = 0\n'E\n"
     "    End If\nEnd Sub"},
    {"AroundTheCommentHeaderAndBeforeItsOwnEnd", {7, 3, 7, 3}, "Before start of current procedure",
     "Before end of current procedure",
     "'S\n\n' Adds one.\nPublic Sub Tick()\n    mCount = mCount + 1\n    If mCount > 10 Then\n        mCount = 0\n"
     "    End If\n'E\nEnd Sub"},  // the blank line above the comment belongs to the procedure too
    {"AfterTheDeclarationAndAfterTheProcedure", {7, 3, 7, 3}, "After start of current procedure",
     "After end of current procedure",
     "\n' Adds one.\nPublic Sub Tick()\n'S\n    mCount = mCount + 1\n    If mCount > 10 Then\n        mCount = 0\n"
     "    End If\nEnd Sub\n'E"},  // the blank line after End Sub belongs to the next procedure
};

// Joins the page fixture with the case value; googletest builds a new fixture for each case, so no
// case sees the lines another one inserted.
class PositionTest : public CodeInsertTest, public ::testing::WithParamInterface<PositionCase> {};

// Both parts come from one snippet, so a case also checks that inserting one part does not shift
// the place of the other.
TEST_P(PositionTest, EachPartGoesWhereItsPositionSays) {
    const PositionCase& c = GetParam();
    // Each part ends in its own line break and so becomes a line of its own, not a prefix to the
    // line it is put above.
    Snippet("Wrap", {.codeStart = "'S\r\n", .codeEnd = "'E\r\n", .positionStart = c.positionStart, .positionEnd = c.positionEnd});
    Select(c.selection[0], c.selection[1], c.selection[2], c.selection[3]);
    PressSnippet("Wrap");
    auto module = Module("modInsert");
    EXPECT_EQ(vb::Replace(module->Lines(3, 10), "\r\n", "\n"), c.expected);
    // 16 lines plus 2: nothing outside the compared range was lost or doubled.
    EXPECT_EQ(module->CountOfLines(), 18);
    EXPECT_TRUE(messages.errors.empty());
    EXPECT_TRUE(reports.empty());
}

// Test names may hold just letters, digits and underscores, which is why the case names are
// written as one word.
INSTANTIATE_TEST_SUITE_P(Procedures, PositionTest, ::testing::ValuesIn(kPositions),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CodeInsertTest, BeforeTheEndOfTheLastProcedureSkipsItsTrailingBlankLines) {
    Snippet("End", {.codeEnd = "    ' done\r\n", .positionEnd = "Before end of current procedure"});
    Select(13, 1, 13, 1);
    PressSnippet("End");
    EXPECT_EQ(Module("modInsert")->Lines(14, 2), "    ' done\r\nEnd Function");
    vbProject->Save();
    EXPECT_NE(project.Read("modInsert.bas").find("    Last = mCount\r\n    ' done\r\nEnd Function\r\n\r\n\r\n"), std::string::npos);
}

TEST_F(CodeInsertTest, TokensOfTheCodeInsertKind) {
    Snippet("Tokens", {.declarations = "' $MODULE$ by $USER$ on $DATE$\r\n",
                       .codeStart = "' $PROC$ is a $PROCTYPE$; $proc$ and $CONTROL$ stay; String[Msg] Long[x\r\n",
                       .positionDeclarations = "End of declarations"});
    Select(13, 1, 13, 1);
    PressSnippet("Tokens");
    // The date is taken from the same function the tokens use, so the check does not depend on a
    // date format.
    EXPECT_EQ(Module("modInsert")->Lines(3, 1), "' modInsert by Ann on " + qv::SnippetTokens::Today());
    EXPECT_EQ(Module("modInsert")->Lines(14, 1), "' Last is a Function; $proc$ and $CONTROL$ stay; sMsg Long[x");
}

// A declaration line and the text $PROCTYPE$ must give for it.
struct KindTextCase {
    const char* declaration;
    const char* kindText;
};

// Friend wins over the Sub that follows it, whereas Public, Private and Static are passed over.
// GoPublic has a scope word inside its name, which must not be taken for one.
TEST_F(CodeInsertTest, TheProcedureKindText) {
    const KindTextCase cases[] = {{"Private Static Sub Go()", "Sub"},
                                  {"Public Function Go() As Long", "Function"},
                                  {"Friend Sub Go()", "Friend"},
                                  {"Public Property Get Go() As Long", "Property"},
                                  {"Static Sub GoPublic()", "Sub"}};
    Snippet("Kind", {.codeStart = "' $PROCTYPE$\r\n", .positionStart = "After start of current procedure"});
    for (const KindTextCase& c : cases) {
        auto module = Module("modOther");
        // The module is emptied and refilled with a two-line procedure each round, which also
        // removes the line inserted in the round before.
        module->DeleteLines(1, module->CountOfLines());
        const std::string kind = c.kindText;
        // The end line has to fit the declaration for the procedure to be found. "Friend" has no
        // end line of its own and falls through to End Sub, which is right for the Friend Sub
        // case.
        const char* end = kind == "Property" ? "End Property" : kind == "Function" ? "End Function" : "End Sub";
        module->InsertLines(1, std::string(c.declaration) + "\r\n" + end + "\r\n");
        // Selected component and active pane must be the same module, or the press is refused as
        // in RefusalsInsertNothing.
        vbide::HostActions(vbe).SelectComponent("modOther");
        vbide::HostActions(vbe).OpenCodePane("modOther", 1, 1);
        PressSnippet("Kind");
        EXPECT_EQ(module->Lines(2, 1), std::string("' ") + c.kindText) << c.declaration;
    }
}

// All positions have to be resolved before the first line is written. If the parts went in one by
// one, the declaration would already be in the module when the start code is refused.
TEST_F(CodeInsertTest, RefusalsInsertNothing) {
    Snippet("Needs", {.declarations = "Private mOther As Long\r\n", .codeStart = "'S\r\n", .codeEnd = "'E\r\n",
                      .positionStart = "Before start of current procedure", .positionEnd = "After current selection"});
    Select(2, 1, 2, 1);  // the declarations: no procedure
    PressSnippet("Needs");
    // The end code's position needs no procedure, the start code's does: nothing goes in.
    EXPECT_EQ(messages.errors, std::vector<std::string>{"No procedure selected"});
    EXPECT_FALSE(Module("modInsert")->Changed());

    // Emptied so that the comparison below sees the second refusal's message alone.
    messages.errors.clear();
    vbide::HostActions(vbe).OpenCodePane("modOther", 1, 1);  // the pane of another component
    // The order matters: the pane of modOther stays active while modInsert is the selected
    // component, and that mismatch is what gets refused.
    vbide::HostActions(vbe).SelectComponent("modInsert");
    PressSnippet("Needs");
    EXPECT_EQ(messages.errors, std::vector<std::string>{"The codepane for this object must be open..."});
    EXPECT_FALSE(Module("modInsert")->Changed());
    // Neither module may change, neither the selected one nor the one whose pane is active.
    EXPECT_FALSE(Module("modOther")->Changed());
}

TEST_F(CodeInsertTest, DeclarationsAloneGoInWithoutAPaneOfTheComponent) {
    Snippet("Declare", {.declarations = "Private m$PROC$ As Long\r\n"});  // a position never chosen
    vbide::HostActions(vbe).OpenCodePane("modOther", 1, 1);
    vbide::HostActions(vbe).SelectComponent("modInsert");
    PressSnippet("Declare");
    EXPECT_EQ(Module("modInsert")->Lines(1, 2), "Private m As Long\r\nOption Explicit");
    EXPECT_FALSE(Module("modOther")->Changed());
    EXPECT_TRUE(reports.empty());
}

// The module text starts with its Attribute line, which the test cuts off, so expectedLine counts
// from the line after it.
struct DeclarationsEndCase {
    const char* name;
    const char* module;
    long expectedLine;  // where the snippet's line lands
};

const DeclarationsEndCase kDeclarationsEnds[] = {
    {"ClassWithEventsAndADeclare",
     "Attribute VB_Name = \"modOther\"\r\nOption Explicit\r\nPublic Event Changed()\r\n"
     "Private Declare Function GetTickCount Lib \"kernel32\" () As Long\r\nPublic Event Closed()\r\n\r\n"
     "Public Property Get Count() As Long\r\nEnd Property\r\n\r\nPublic Sub Go()\r\nEnd Sub\r\n",
     5},
    {"MethodsBeforeProperties",
     "Attribute VB_Name = \"modOther\"\r\nOption Explicit\r\n\r\nPublic Sub Go()\r\nEnd Sub\r\n\r\n"
     "Public Property Let Count(ByVal l As Long)\r\nEnd Property\r\n",
     2},
    {"NoProcedures", "Attribute VB_Name = \"modOther\"\r\nOption Explicit\r\nPrivate mCount As Long\r\n", 3},
    {"BelowATypeWithMembersNamedLikeKeywords",
     "Attribute VB_Name = \"modOther\"\r\nPrivate Type Bounds\r\n    sLB As Long\r\n    sUB As Long\r\nEnd Type\r\n"
     "Public Sub DoIt()\r\n    MsgBox \"hi\"\r\nEnd Sub\r\n",
     5},
};

// Runs on modOther, whose text each case replaces.
class DeclarationsEndTest : public CodeInsertTest, public ::testing::WithParamInterface<DeclarationsEndCase> {};

// No pane is opened, as a snippet of declarations alone does without one.
TEST_P(DeclarationsEndTest, EndOfDeclarationsIsAboveTheFirstProcedure) {
    auto module = Module("modOther");
    module->DeleteLines(1, module->CountOfLines());
    std::string text = GetParam().module;
    // Skips past the first line break, dropping the Attribute line: it belongs to the file and is
    // not among the lines a code module counts.
    module->InsertLines(1, text.substr(text.find("\r\n") + 2));
    Snippet("Declare", {.declarations = "Private mAdded As Long\r\n", .positionDeclarations = "End of declarations"});
    vbide::HostActions(vbe).SelectComponent("modOther");
    PressSnippet("Declare");
    EXPECT_EQ(module->Lines(GetParam().expectedLine, 1), "Private mAdded As Long");
}

INSTANTIATE_TEST_SUITE_P(Procedures, DeclarationsEndTest, ::testing::ValuesIn(kDeclarationsEnds),
                         [](const auto& info) { return std::string(info.param.name); });

// The snippet is added first, since Snippet needs the database and builds the button. The button
// outlives the changed path, so the failure comes when the press goes to read the row.
TEST_F(CodeInsertTest, AMissingDatabaseIsReportedAndNothingIsInserted) {
    Snippet("Wrap", {.codeStart = "'S\r\n"});
    qv::basMain::DatabasePath = folder.File("gone/Quorvanta.mdb");
    Select(6, 1, 6, 1);
    PressSnippet("Wrap");
    // Stops here if the count is wrong, because the next line reads the first element.
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].procedure, "QuickCodeInsert");
    EXPECT_FALSE(Module("modInsert")->Changed());
}

}  // namespace
}  // namespace procedurestest

namespace procedurestest {
namespace {

// "After start of current procedure" goes after the declaration's last continuation line; the
// module still passes the checker.
TEST_F(CodeInsertTest, AfterTheStartOfAContinuedDeclaration) {
    auto module = Module("modInsert");
    module->InsertLines(17, "Public Function Find(ByVal sText As String, _\r\n"
                            "                     Optional ByVal bMatchCase As Boolean = False, _\r\n"
                            "                     Optional ByVal lStart As Long = 1) As Long\r\n"
                            "    Find = InStr(lStart, sText, \"x\")\r\n"
                            "End Function");
    Snippet("Trace", {.codeStart = "    Debug.Print \"$PROC$\"\r\n", .positionStart = "After start of current procedure"});
    Select(19, 5, 19, 5);
    PressSnippet("Trace");
    EXPECT_EQ(module->Lines(17, 6),
              "Public Function Find(ByVal sText As String, _\r\n"
              "                     Optional ByVal bMatchCase As Boolean = False, _\r\n"
              "                     Optional ByVal lStart As Long = 1) As Long\r\n"
              "    Debug.Print \"Find\"\r\n    Find = InStr(lStart, sText, \"x\")\r\nEnd Function");
    // An empty list means the checker found nothing to complain about in the whole module.
    EXPECT_EQ(qvtest::CheckVb(module->Lines(1, module->CountOfLines())), std::vector<std::string>{});
    EXPECT_TRUE(messages.errors.empty());
    EXPECT_TRUE(reports.empty());
}

// Procedures written on one line, as real class libraries have them, the first one right below the
// declarations: a part that would go into one is refused with a message naming it, and nothing of
// the snippet goes in; above its start and below its end take code as before.
TEST_F(CodeInsertTest, APartIntoAProcedureWrittenOnOneLineIsRefused) {
    // modOther holds just Option Explicit, so the inserted lines are numbered 2 to 9.
    auto module = Module("modOther");
    module->InsertLines(2, "Private mSides As Long\r\n"                                                    // 2
                           "Public Function F(ByVal x As Long) As Long: F = x: End Function\r\n"         // 3
                           "Public Property Get Sides() As Long: Sides = mSides: End Property\r\n"       // 4
                           "Public Function Area(ByVal w As Double, _\r\n"                               // 5
                           "                     ByVal h As Double) As Double: Area = w * h: End Function\r\n"  // 6
                           "Public Sub Grow()\r\n"                                                      // 7
                           "    mSides = mSides + 1\r\n"                                                // 8
                           "End Sub");                                                                  // 9
    // The nine starting lines, used both to reset the module for each round and to prove that a
    // refusal changed nothing.
    const std::string before = module->Lines(1, module->CountOfLines());
    struct Case {
        long caret;
        const char* positionStart;
        const char* positionEnd;
        const char* refusedFor;  // nullptr: the snippet goes in
    };
    // One refused part is enough, even if the other would fit: the second case could go above F
    // but not before its end. With the caret in Sides, the selection positions count as inside it
    // too. Area covers two lines but is one statement through its continuation, so it is refused
    // as well.
    for (const Case& c : std::vector<Case>{
             {3, "After start of current procedure", "Before end of current procedure", "F"},
             {3, "Before start of current procedure", "Before end of current procedure", "F"},
             {4, "Before current selection", "After current selection", "Sides"},
             {4, "Before start of current procedure", "After current selection", "Sides"},
             {6, "After start of current procedure", "After end of current procedure", "Area"},
             {3, "Before start of current procedure", "After end of current procedure", nullptr},
             {8, "After start of current procedure", "Before end of current procedure", nullptr},
         }) {
        SCOPED_TRACE(std::to_string(c.caret) + " " + c.positionStart + " / " + c.positionEnd);
        module->DeleteLines(1, module->CountOfLines());
        module->InsertLines(1, before);
        messages.errors.clear();
        // Each round adds the title Trace anew, and the lookup in Snippet takes the first match,
        // so the old row has to go first.
        Execute("DELETE FROM tblCodeInsert");
        Snippet("Trace", {.declarations = "Private mTrace As Long\r\n", .codeStart = "    Debug.Print \"in\"\r\n",
                          .codeEnd = "    Debug.Print \"out\"\r\n", .positionStart = c.positionStart,
                          .positionEnd = c.positionEnd});
        vbide::HostActions(vbe).OpenCodePane("modOther", c.caret, 5);
        vbide::HostActions(vbe).SelectComponent("modOther");
        PressSnippet("Trace");
        if (c.refusedFor) {
            EXPECT_EQ(messages.errors, std::vector<std::string>{"The procedure " + std::string(c.refusedFor) +
                                                                " is written on one line: nothing can be inserted into it"});
            // Comparing the full text also covers the declaration, which could have gone in but
            // must be held back with the rest.
            EXPECT_EQ(module->Lines(1, module->CountOfLines()), before);
        } else {
            EXPECT_TRUE(messages.errors.empty());
            // 9 lines plus one each for the declaration, the start code and the end code.
            EXPECT_EQ(module->CountOfLines(), 12);
        }
    }
    // A refusal is a message to the user, not a runtime error, so the error reporter stays unused
    // in all rounds.
    EXPECT_TRUE(reports.empty());
}

}  // namespace
}  // namespace procedurestest
