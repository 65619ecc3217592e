// The Find tab's code search: hits and their columns, letter case, fresh code on every search,
// the active project only, components without code, Stop, a second search while one runs, the
// results grid's look and order, and opening a hit in its code pane.
#include <algorithm>

#include "codetools/FindFixture.h"
#include "platform/ui/Keys.h"
#include "platform/vb/CodePage.h"
#include "platform/vbide/CodeModule.h"
#include "platform/vbide/CodePane.h"
#include "platform/vbide/TextSearch.h"
#include "platform/vbide/VBComponent.h"
#include "platform/vbide/VBComponents.h"

namespace findtest {
namespace {

// Columns count from 1, and the search goes on behind the end of a hit: in "aaaaa" the hits at 1
// and 3 use up four letters and the fifth is too short for another.
TEST(FindInLineTest, HitsNeverOverlapAndLettersCompareByTheCodePage) {
    struct Case {
        const char* line;
        const char* find;
        bool matchCase;
        std::vector<long> columns;
    };
    // The literals are split after a hex escape because a following "a" or "A" is itself a hex
    // digit and would be read as part of the escape. In the Windows-1252 rows the quote is column
    // 5, so the two words start at 6 and 9; neither is spelled exactly like the text sought, so
    // Match Case finds none.
    const Case cases[] = {
        {"abab", "ab", true, {1, 3}},
        {"aaaa", "aa", true, {1, 3}},
        {"aaaaa", "aa", false, {1, 3}},
        {"Dim a: DIM b: dim c", "dim", false, {1, 8, 15}},
        {"Dim a: DIM b: dim c", "dim", true, {15}},
        // x = "Ça çA" in Windows-1252: one byte a character, so the columns are the text's own.
        {"x = \"\xC7" "a \xE7" "A\"", "\xE7" "a", false, {6, 9}},
        {"x = \"\xC7" "a \xE7" "A\"", "\xE7" "a", true, {}},
        {"", "a", false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.line) + " / " + c.find);
        vbide::TextSearch search(c.find, false, c.matchCase, false);
        EXPECT_EQ(qv::ctlFind::FindInLine(c.line, search), c.columns);
    }
}

// Without Match Case the Find tab folds letters as the machine's code page pairs them. A Greek
// and a Cyrillic module of the same bytes; the hits are counted against a count of the listed
// spellings made byte by byte, and the module's bytes stay as they were.
const char* const kGreek =
    "Option Explicit\r\n"
    "' \xD7\xF1\xFC\xED\xEF\xF2 \xE5\xEA\xF4\xDD\xEB\xE5\xF3\xE7\xF2\r\n"      // ' Χρόνος εκτέλεσης
    "Private Const \xD7\xD1\xBC\xCD\xCF\xD3 As Long = 5\r\n"                    // ΧΡΌΝΟΣ
    "Sub \xC5\xEA\xF4\xDD\xEB\xE5\xF3\xE7()\r\n"                                 // Εκτέλεση
    "    MsgBox \"\xF7\xF1\xFC\xED\xEF\xF2: \xF7\xF1\xDC\xED\xEF\xF2\"\r\n"      // χρόνος: χράνος
    "End Sub\r\n";
// The word время stands here in three letter cases, plus врёмя with another letter. Page 1251
// therefore gives 3 hits, and page 1252 gives 2, because the capitals end in a byte it does not
// pair.
const char* const kCyrillic =
    "Option Explicit\r\n"
    "' \xC2\xF0\xE5\xEC\xFF \xF0\xE0\xE1\xEE\xF2\xFB\r\n"                       // ' Время работы
    "Private Const \xC2\xD0\xC5\xCC\xDF As Long = 5\r\n"                        // ВРЕМЯ
    "Sub \xD0\xE0\xE1\xEE\xF2\xE0()\r\n"                                         // Работа
    "    MsgBox \"\xE2\xF0\xE5\xEC\xFF: \xE2\xF0\xB8\xEC\xFF\"\r\n"              // время: врёмя
    "End Sub\r\n";

size_t ByteCount(const std::string& text, const std::vector<std::string>& spellings) {
    size_t count = 0;
    // Each spelling is counted on its own and without overlap. The spellings must be non-empty, or
    // the position would never advance, and none may contain another, or the same place would
    // count twice.
    for (const std::string& spelling : spellings)
        for (size_t at = text.find(spelling); at != std::string::npos; at = text.find(spelling, at + spelling.size()))
            ++count;
    return count;
}

TEST_F(FindTest, WithoutMatchCaseLettersFoldInTheMachinesCodePage) {
    struct Case {
        int page;
        const char* module;
        std::string find;
        std::vector<std::string> spellings;  // what the search finds in this page
    };
    const Case cases[] = {
        // χρόνος in Greek finds Χρόνος, ΧΡΌΝΟΣ and χρόνος, not χράνος.
        {1253, kGreek, "\xF7\xF1\xFC\xED\xEF\xF2",
         {"\xD7\xF1\xFC\xED\xEF\xF2", "\xD7\xD1\xBC\xCD\xCF\xD3", "\xF7\xF1\xFC\xED\xEF\xF2"}},
        // The same bytes in 1252 ("÷ñüíïò") pair ü with Ü (Greek ά) and ÷ with nothing.
        {1252, kGreek, "\xF7\xF1\xFC\xED\xEF\xF2", {"\xF7\xF1\xFC\xED\xEF\xF2", "\xF7\xF1\xDC\xED\xEF\xF2"}},
        {1253, kGreek, "\xE5\xEA\xF4\xDD\xEB\xE5\xF3\xE7", {"\xE5\xEA\xF4\xDD\xEB\xE5\xF3\xE7", "\xC5\xEA\xF4\xDD\xEB\xE5\xF3\xE7"}},
        // время in Cyrillic finds Время, ВРЕМЯ and время, not врёмя.
        {1251, kCyrillic, "\xE2\xF0\xE5\xEC\xFF",
         {"\xC2\xF0\xE5\xEC\xFF", "\xC2\xD0\xC5\xCC\xDF", "\xE2\xF0\xE5\xEC\xFF"}},
        // In 1252 ("âðåìÿ") Â pairs with â, but ß (Cyrillic Я) is no capital of ÿ.
        {1252, kCyrillic, "\xE2\xF0\xE5\xEC\xFF", {"\xC2\xF0\xE5\xEC\xFF", "\xE2\xF0\xE5\xEC\xFF"}},
        {1251, kCyrillic, "\xF0\xE0\xE1\xEE\xF2", {"\xF0\xE0\xE1\xEE\xF2", "\xD0\xE0\xE1\xEE\xF2"}},
    };
    int run = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.page) + " " + c.find);
        // Set before the module is opened and searched, and in force until the end of this pass of
        // the loop.
        vb::ScopedMachineCodePage page(c.page);
        const std::string file = Module("modText", c.module);
        // Projects of earlier passes stay open in the same IDE, so each gets its own name;
        // modText.bas is simply overwritten. Only the newest project is active, so only its module
        // is searched.
        Project({{"modText.bas", file}}, "Text" + std::to_string(++run));
        FindCode(c.find);
        EXPECT_EQ(Hits().size(), ByteCount(c.module, c.spellings));
        FindCode(c.find, true);
        // With Match Case just the exact bytes count, whatever the page: for χρόνος that is the
        // single one in the MsgBox line.
        EXPECT_EQ(Hits().size(), ByteCount(c.module, {c.find}));
        EXPECT_EQ(folder.Read("modText.bas"), file);
    }
    EXPECT_EQ(reports, std::vector<std::string>{});
}

const char* const kCases =
    "Option Explicit\r\n"
    "  Dim x As Long  \r\n"
    "Sub Go()\r\n"
    "    DIM y: dim z\r\n"
    "End Sub\r\n";

TEST_F(FindTest, WithoutMatchCaseEveryCaseIsFoundAndTheLineKeepsItsOwn) {
    Project({{"modA.bas", Module("modA", kCases)}});
    FindCode("dim");
    EXPECT_EQ(Hits(), (std::vector<std::string>{"modA 2 3-6 Dim x As Long", "modA 4 5-8 DIM y: dim z",
                                                "modA 4 12-15 DIM y: dim z"}));
    EXPECT_EQ(messages.infos.back(), "Found 3 instances, see results. (5s)");
    EXPECT_EQ(messages.items, std::vector<std::string>{"00.00 : to search for code."});

    FindCode("dim", true);
    EXPECT_EQ(Hits(), std::vector<std::string>{"modA 4 12-15 DIM y: dim z"});
    EXPECT_EQ(Rows(), std::vector<std::string>{"modA | DIM y: dim z | 4"});
    FindCode("nowhere");
    // A search that finds nothing still empties the grid of the previous hits.
    EXPECT_EQ(tab.grdResults.RowCount(), 0);
    EXPECT_EQ(messages.infos.back(), "Not found. (5s)");
    EXPECT_EQ(reports, std::vector<std::string>{});
}

TEST_F(FindTest, EnterInTheFindTextSearchesAndNeverReachesTheBox) {
    Project({{"modA.bas", Module("modA", kCases)}});
    tab.txtFind.SetText("Sub");
    tab.txtFind.SetFocus();
    // The key goes through the window as a user's would, with no click on the Find button. The
    // unchanged text shows that the box did not take it as input.
    window.SendKey(ui::key::Return);
    EXPECT_EQ(tab.txtFind.Text(), "Sub");
    EXPECT_EQ(Hits(), (std::vector<std::string>{"modA 3 1-4 Sub Go()", "modA 5 5-8 End Sub"}));
}

TEST_F(FindTest, AnEditedModuleIsSearchedAsItStandsNow) {
    Project({{"modA.bas", Module("modA", "Option Explicit\r\n' Total\r\nPrivate mTotal As Long\r\nSub X()\r\nEnd Sub\r\n")}});
    FindCode("Total");
    EXPECT_EQ(Hits(), (std::vector<std::string>{"modA 2 3-8 ' Total", "modA 3 10-15 Private mTotal As Long"}));

    auto module = project->VBComponents().Item("modA")->CodeModule();
    module->InsertLines(1, "' Grand total");
    module->DeleteLines(3, 3);  // a shorter module than the one searched before
    FindCode("Total");
    EXPECT_EQ(Hits(), std::vector<std::string>{"modA 1 9-14 ' Grand total"});
    EXPECT_EQ(reports, std::vector<std::string>{});
}

TEST_F(FindTest, OnlyTheActiveProjectOfAGroupIsSearched) {
    for (const char* name : {"First", "Second"}) {
        std::filesystem::create_directories(folder.File(name));
        folder.Write(std::string(name) + "/mod" + name + ".bas",
                     Module(std::string("mod") + name, "' Needle of " + std::string(name) + "\r\n"));
        folder.Write(std::string(name) + "/" + name + ".vbp",
                     "Type=Exe\r\nModule=mod" + std::string(name) + "; mod" + name + ".bas\r\nName=\"" + name + "\"\r\n");
    }
    // A group file loads both projects into one IDE, so the one not being searched is open as well
    // and could wrongly add its hit.
    folder.Write("Both.vbg", "VBGROUP 5.0\r\nStartupProject=First\\First.vbp\r\nProject=Second\\Second.vbp\r\n");
    vbe.VBProjects().AddFromFile(folder.File("Both.vbg"));
    ASSERT_EQ(vbe.VBProjects().Count(), 2);
    for (const char* active : {"First", "Second"}) {
        SCOPED_TRACE(active);
        for (const auto& candidate : vbe.VBProjects())
            if (candidate->Name() == active) vbe.SetActiveVBProject(candidate);
        FindCode("Needle");
        EXPECT_EQ(Hits(), std::vector<std::string>{std::string("mod") + active + " 1 3-9 ' Needle of " + active});
    }
}

TEST_F(FindTest, ComponentsWithoutCodeOrLinesAdvanceTheProgressAndAddNothing) {
    Project({{"modEmpty.bas", Module("modEmpty", "")}, {"modA.bas", Module("modA", "' Needle\r\n")}}, "Project1",
            "ResFile32=\"Project1.RES\"\r\nForm=missing.frm\r\n");
    folder.Write("Project1.RES", "");
    // The four are two modules, the resource file and a form whose file is never written. The
    // count makes sure that the last two are components at all, since otherwise the progress steps
    // below would prove nothing about them.
    ASSERT_EQ(project->VBComponents().Count(), 4);
    FindCode("Needle");
    EXPECT_EQ(Hits(), std::vector<std::string>{"modA 1 3-9 ' Needle"});
    EXPECT_EQ(messages.progress, (std::vector<std::string>{"setup 4", "1", "2", "3", "4", "stop"}));
    EXPECT_EQ(reports, std::vector<std::string>{});
}

// Thirty lines holding "x", in two modules.
std::string Lines(const std::string& name) {
    std::string code;
    // Every line has exactly one "x" and the attribute line has none, so the number of hits equals
    // the number of lines searched.
    for (int i = 1; i <= 30; ++i) code += "x" + std::to_string(i) + " = 0\r\n";
    return Module(name, code);
}

TEST_F(FindTest, StopEndsTheSearchWithWhatItFoundSoFar) {
    Project({{"modA.bas", Lines("modA")}, {"modB.bas", Lines("modB")}});
    int yields = 0;
    AtEachYield([&] {
        if (++yields == 2) tab.cmdStop.Click();  // at line 11 of modA
    });
    FindCode("x");
    EXPECT_EQ(tab.grdResults.RowCount(), 11);
    EXPECT_EQ(messages.infos.back(), "Found 11 instances, see results. (5s)");
    EXPECT_TRUE(tab.cmdFind.Visible());
    EXPECT_FALSE(tab.cmdStop.Visible());
    EXPECT_FALSE(tab.Searching());
    EXPECT_EQ(messages.items, std::vector<std::string>{"00.00 : to search for code."});
    EXPECT_EQ(messages.progress.back(), "stop");
}

TEST_F(FindTest, ASecondSearchWhileOneRunsIsIgnored) {
    Project({{"modA.bas", Lines("modA")}, {"frmA.frm", FormFile("frmA", Block("VB.TextBox", "txtA"))}});
    int yields = 0;
    AtEachYield([&] {
        // The hook runs at each yield, so the attempts are made at the first one only. They come
        // from both sides: Enter in the find text and the Find button of the Control page.
        if (++yields != 1) return;
        EXPECT_TRUE(tab.cmdStop.Visible());
        tab.txtFind.SetFocus();
        window.SendKey(ui::key::Return);
        ShowPage("Control");
        tab.cmbIntrinsic.SetText("VB.TextBox");
        tab.cmdFindControl(0).Click();
        ShowPage("Code");
    });
    FindCode("x");
    // The 30 rows are the lines of modA. The text box of frmA adds nothing, neither as a found
    // control nor through the "x" in its designer block, which is not code.
    EXPECT_EQ(tab.grdResults.RowCount(), 30);
    EXPECT_TRUE(tab.grdResults.Column("Line").Visible());
    EXPECT_EQ(messages.items, std::vector<std::string>{"00.00 : to search for code."});
    EXPECT_EQ(messages.progress.front(), "setup 2");
    // A second search over the same two components would have set up the progress again.
    EXPECT_EQ(std::count(messages.progress.begin(), messages.progress.end(), "setup 2"), 1);
}

// A colour as VB numbers it, from its red, green and blue.
constexpr long Rgb(long red, long green, long blue) { return red + green * 0x100 + blue * 0x10000; }

TEST_F(FindTest, TheGridHasNoHeadersShowsRowSelectorsAndColoursOddAndEvenRows) {
    EXPECT_FALSE(tab.grdResults.ColumnHeaders());
    EXPECT_TRUE(tab.grdResults.RowSelectors());
    // Red is the lowest byte, so the odd colour is 255 + 255 * 256 + 191 * 65536 = &HBFFFFF and
    // the even one is &HC1D7B0.
    EXPECT_EQ(tab.grdResults.OddRowBackColor(), Rgb(255, 255, 191));
    EXPECT_EQ(tab.grdResults.EvenRowBackColor(), Rgb(176, 215, 193));
}

TEST_F(FindTest, TheGridSortsByComponentThenLineAndOpensTheHitOfTheRowShown) {
    std::string code;
    for (int i = 1; i <= 12; ++i) code += i == 2 || i == 10 ? "    Call Target\r\n" : "' filler\r\n";
    Project({{"modB.bas", Module("modB", code)}, {"modA.bas", Module("modA", "' filler\r\nTarget = 1\r\n")}});
    FindCode("Target");
    // modB comes first in the project and so is searched first; modA at the top of the grid is
    // therefore the work of the sort, not of the search order.
    ASSERT_EQ(project->VBComponents().Item(1)->Name(), "modB");
    EXPECT_EQ(Rows(), (std::vector<std::string>{"modA | Target = 1 | 2", "modB | Call Target | 2",
                                                "modB | Call Target | 10"}));
    EXPECT_GT(tab.grdResults.Column("Component").Width(), 0);

    // Row 3 shows the hit found second, as modA's was found last. Taking the row number as a place
    // in the result list would open modA instead.
    Open(3);
    auto pane = vbe.ActiveCodePane();
    ASSERT_NE(pane, nullptr);
    EXPECT_EQ(pane->CodeModule()->Name(), "modB");
    long startLine = 0, startColumn = 0, endLine = 0, endColumn = 0;
    pane->GetSelection(startLine, startColumn, endLine, endColumn);
    // Four blanks, "Call" and a blank fill columns 1 to 9, so Target is selected from 10 up to 16,
    // the column after its last letter.
    EXPECT_EQ(std::vector<long>({startLine, startColumn, endLine, endColumn}), std::vector<long>({10, 10, 10, 16}));
    EXPECT_TRUE(pane->Window().Visible());

    // The grid's page is brought to the front again before the grid takes the focus, and Enter
    // then opens the picked row as a double click does.
    ShowPage("Results");
    tab.grdResults.PickRow(1);
    tab.grdResults.SetFocus();
    window.SendKey(ui::key::Return);
    EXPECT_EQ(vbe.ActiveCodePane()->CodeModule()->Name(), "modA");
}

TEST_F(FindTest, AnEmptyFindTextIsRefusedAndLeavesTheGridAsItWas) {
    Project({{"modA.bas", Module("modA", kCases)}});
    FindCode("Sub");
    const std::vector<std::string> before = Rows();
    FindCode("");
    EXPECT_EQ(messages.errors, std::vector<std::string>{"Nothing to find ?"});
    EXPECT_TRUE(tab.txtFind.HasFocus());
    EXPECT_EQ(Rows(), before);
    // Still the one log line of the first search: the empty text is refused before a search is
    // logged.
    EXPECT_EQ(messages.items.size(), 1u);
}

}  // namespace
}  // namespace findtest
