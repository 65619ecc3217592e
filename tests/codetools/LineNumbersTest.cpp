// The "Line numbers" page: numbers added to the procedure at the caret and removed again, each
// case checked for the numbered text and for the saved file coming back byte for byte.
#include "codetools/ProceduresFixture.h"

namespace procedurestest {
namespace {

// Opens a module with the caret on a chosen line, presses a button of the page and compares the
// text, the caret and the messages. Two tables drive the parameterized tests: one holds texts that
// are numbered and then restored, the other the situations in which a button refuses. Caret lines
// are those of the code module, so the Attribute line with the name, which is part of the file, is
// not counted. A successful press leaves the caret on its line in column 1; a refused one leaves
// it where it was.
struct NumberingCase {
    const char* name;
    const char* before;    // the module's text after its name line; "\n" stands for its line break
    long caretLine;
    const char* numbered;  // the module's lines after "Add line numbers", joined by "\n"
    // Line break of the saved file; the two texts above are written with "\n" whichever this is.
    const char* eol = "\r\n";
};

// A number is four digits and a blank put in front of the line, whose own indent stays: "    x =
// 1" becomes "0002     x = 1". The numbers count the statements that get one, not the lines, so a
// comment, a blank line, a label, a directive or a continuation line uses none up. The
// declaration, the first Case of a Select Case and the End line get none either.
const NumberingCase kNumberingCases[] = {
    {"CommentsAndBlanksStayUnnumbered",
     "Option Explicit\n\nPublic Sub Basic()\n    Dim x As Long\n\n    ' set x\n    x = 1\nEnd Sub\n", 5,
     "Option Explicit\n\nPublic Sub Basic()\n0001     Dim x As Long\n\n    ' set x\n0002     x = 1\nEnd Sub"},
    {"ContinuationsAfterTheDeclarationAndDigitLed",
     "Private Function Pick(a As Long, _\n                      b As Long) As Long\n    Pick = Choose(a, _\n    1, 2, 3)\n"
     "End Function\n",
     1,
     "Private Function Pick(a As Long, _\n                      b As Long) As Long\n0001     Pick = Choose(a, _\n    1, 2, 3)\n"
     "End Function"},
    {"SelectCaseKeepsItsFirstCaseAndCommentsBeforeIt",
     "Sub Pick2(n As Long)\n    Select Case n\n        ' small\n        Case 1\n            n = 2\n        Case Else\n"
     "            n = 3\n    End Select\nEnd Sub\n",
     3,
     "Sub Pick2(n As Long)\n0001     Select Case n\n        ' small\n        Case 1\n0002             n = 2\n"
     "0003         Case Else\n0004             n = 3\n0005     End Select\nEnd Sub"},
    {"SelectCaseWithoutCaseLeavesTheRestUnnumbered",
     "Sub Open1(n As Long)\n    n = 1\n    select case n\n    End Select\n    n = 2\nEnd Sub\n", 2,
     "Sub Open1(n As Long)\n0001     n = 1\n0002     select case n\n    End Select\n    n = 2\nEnd Sub"},
    // The line after a first Case that goes on is a part of it, though it starts with a digit.
    {"SelectCaseWhoseFirstCaseGoesOn",
     "Sub Pick3(n As Long)\n    Select Case n\n        Case 1, _\n            2\n            n = 3\n    End Select\nEnd Sub\n",
     3,
     "Sub Pick3(n As Long)\n0001     Select Case n\n        Case 1, _\n            2\n0002             n = 3\n"
     "0003     End Select\nEnd Sub"},
    {"LabelsAndDirectivesStayUnnumbered",
     "Sub Guard()\n    On Error GoTo ErrHandler\n#If DEBUG_ON Then\n    Debug.Print 1\n#Else\n    Beep\n#End If\n"
     "ExitProc: Exit Sub\nErrHandler:\n    Resume ExitProc\nEnd Sub\n",
     2,
     "Sub Guard()\n0001     On Error GoTo ErrHandler\n#If DEBUG_ON Then\n0002     Debug.Print 1\n#Else\n0003     Beep\n"
     "#End If\nExitProc: Exit Sub\nErrHandler:\n0004     Resume ExitProc\nEnd Sub"},
    {"RemAboveTheDeclaration",
     "Option Explicit\n\nRem The one procedure.\nrem with two lines\nPublic Sub Noted()\n    Beep\nEnd Sub\n", 6,
     "Option Explicit\n\nRem The one procedure.\nrem with two lines\nPublic Sub Noted()\n0001     Beep\nEnd Sub"},
    {"AttributeLineAfterTheDeclaration",
     "Public Property Get Item() As Long\nAttribute Item.VB_UserMemId = 0\n    Item = 1\nEnd Property\n", 2,
     "Public Property Get Item() As Long\n0001     Item = 1\nEnd Property"},
    {"LastProcedureWithTrailingBlankLines",
     "Sub First()\n    Beep\nEnd Sub\n\nSub Last()\n    Beep\n    Beep\nEnd Sub\n\n\n", 7,
     "Sub First()\n    Beep\nEnd Sub\n\nSub Last()\n0001     Beep\n0002     Beep\nEnd Sub\n\n"},
    // Members named like keywords end no declarations section: the Type stays unnumbered.
    {"TypeMembersNamedLikeKeywordsAboveTheProcedure",
     "Private Type Bounds\n    sLB As Long\n    sUB As Long\nEnd Type\nPublic Sub DoIt()\n    MsgBox \"hi\"\nEnd Sub\n", 6,
     "Private Type Bounds\n    sLB As Long\n    sUB As Long\nEnd Type\nPublic Sub DoIt()\n0001     MsgBox \"hi\"\nEnd Sub"},
    {"LineFeedFile", "Sub Plain()\n    Beep\nEnd Sub\n", 2, "Sub Plain()\n0001     Beep\nEnd Sub", "\n"},
    // A procedure on one line is the whole procedure: the one after it is numbered alone.
    {"ProcedureAfterAOneLineProcedure",
     "Public Function Half(ByVal n As Long) As Long: Half = n \\ 2: End Function\nPublic Sub Reset()\n    Beep\n"
     "End Sub\n",
     3,
     "Public Function Half(ByVal n As Long) As Long: Half = n \\ 2: End Function\nPublic Sub Reset()\n0001     Beep\n"
     "End Sub"},
};

class LineNumbersTest : public ProceduresTest {
protected:
    // Swaps each "\n" for the wanted break, so the text passed in must not hold "\r\n" already, or
    // its "\r" would be doubled.
    static std::string WithEol(const std::string& text, const std::string& eol) {
        std::string out;
        for (char c : text) out += c == '\n' ? eol : std::string(1, c);
        return out;
    }
    // Brings the module's lines to the "\n" form of the table. No break follows the last line, so
    // a text ending in "End Sub\n\n\n" is read back as "End Sub\n\n".
    std::string Lines(const std::string& component) {
        auto module = Module(component);
        return vb::Replace(module->Lines(1, module->CountOfLines()), "\r\n", "\n");
    }
};

class NumberingTest : public LineNumbersTest, public ::testing::WithParamInterface<NumberingCase> {};

TEST_P(NumberingTest, AddThenRemoveGivesBackTheSavedFile) {
    const NumberingCase& c = GetParam();
    const std::string original = WithEol(std::string("Attribute VB_Name = \"modNumbers\"\n") + c.before, c.eol);
    Project({{"modNumbers.bas", original}});
    // Starting in column 7 lets the caret check below tell a reset to column 1 from a caret that
    // did not move.
    vbide::HostActions(vbe).OpenCodePane("modNumbers", c.caretLine, 7);

    Press("Add line numbers");
    EXPECT_EQ(Lines("modNumbers"), c.numbered);
    EXPECT_EQ(Caret("modNumbers"), std::make_pair(c.caretLine, 1L));
    Press("Remove line numbers");
    // The comparison below reads the file, so it needs this Save. It also covers line breaks and
    // Attribute lines, which the module's own lines do not show.
    vbProject->Save();
    EXPECT_EQ(project.Read("modNumbers.bas"), original);
    EXPECT_TRUE(messages.errors.empty());
    EXPECT_TRUE(reports.empty());
}

INSTANTIATE_TEST_SUITE_P(Procedures, NumberingTest, ::testing::ValuesIn(kNumberingCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LineNumbersTest, TenThousandAndMoreLinesComeBackToo) {
    std::string body;
    for (int i = 0; i < 10050; ++i) body += "    n = n + 1\r\n";
    const std::string original = "Attribute VB_Name = \"modNumbers\"\r\nSub Long1()\r\n" + body + "End Sub\r\n";
    Project({{"modNumbers.bas", original}});
    vbide::HostActions(vbe).OpenCodePane("modNumbers", 2, 1);
    Press("Add line numbers");
    EXPECT_EQ(Module("modNumbers")->Lines(10000, 1), "9999     n = n + 1");
    EXPECT_EQ(Module("modNumbers")->Lines(10001, 1), "10000     n = n + 1");
    Press("Remove line numbers");
    vbProject->Save();
    EXPECT_EQ(project.Read("modNumbers.bas"), original);
}

// Numbers that the add button did not write are removed too, with another result for the indent:
// "10 x = 1" and "20      y = 2" both end up with three blanks, while the unnumbered z = 3 keeps
// its four. The number before End Sub goes as well, though the table above has none in that place.
TEST_F(LineNumbersTest, TheUsersOwnNumbersBecomeBlanksAlsoOnTheEndLine) {
    Project({{"modNumbers.bas",
              "Attribute VB_Name = \"modNumbers\"\r\nSub Own()\r\n10 x = 1\r\n20      y = 2\r\n    z = 3\r\n30 End Sub\r\n"}});
    vbide::HostActions(vbe).OpenCodePane("modNumbers", 3, 4);
    Press("Remove line numbers");
    EXPECT_EQ(Lines("modNumbers"), "Sub Own()\n   x = 1\n   y = 2\n    z = 3\n   End Sub");
    EXPECT_EQ(Caret("modNumbers"), std::make_pair(3L, 1L));
}

// A member named like a keyword is a member of its Type, in no procedure.
TEST_F(LineNumbersTest, ACaretOnATypeMemberNamedLikeAKeywordIsInNoProcedure) {
    const std::string original = "Attribute VB_Name = \"modNumbers\"\r\nPrivate Type Bounds\r\n    sLB As Long\r\n"
                                 "    sUB As Long\r\nEnd Type\r\nPublic Sub DoIt()\r\n    MsgBox \"hi\"\r\nEnd Sub\r\n";
    Project({{"modNumbers.bas", original}});
    for (long line : {3L, 4L}) {
        vbide::HostActions(vbe).OpenCodePane("modNumbers", line, 1);
        Press("Add line numbers");
    }
    EXPECT_EQ(messages.errors, (std::vector<std::string>{"No procedure selected", "No procedure selected"}));
    EXPECT_FALSE(Module("modNumbers")->Changed());
}

struct RefusalCase {
    const char* name;
    const char* button;
    long caretLine;  // 0: no code pane active
    const char* message;
};

const RefusalCase kRefusals[] = {
    {"AddWithoutPane", "Add line numbers", 0, "No codepane active"},
    {"RemoveWithoutPane", "Remove line numbers", 0, "No codepane active"},
    {"AddInTheDeclarations", "Add line numbers", 1, "No procedure selected"},
    {"AddWhereNumbersAre", "Add line numbers", 5, "Line numbers already used in this procedure."},
    {"RemoveWhereNoneAre", "Remove line numbers", 9, "Line numbers not used in this procedure"},
};

class RefusalTest : public LineNumbersTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(RefusalTest, ShowsWhyAndChangesNothing) {
    const RefusalCase& c = GetParam();
    const std::string original =
        "Attribute VB_Name = \"modNumbers\"\r\nOption Explicit\r\n\r\nSub Numbered()\r\n0001     Beep\r\n"
        "    Beep\r\nEnd Sub\r\n\r\nSub Plain()\r\n    Beep\r\nEnd Sub\r\n";
    Project({{"modNumbers.bas", original}});
    if (c.caretLine > 0) vbide::HostActions(vbe).OpenCodePane("modNumbers", c.caretLine, 3);
    Press(c.button);
    EXPECT_EQ(messages.errors, std::vector<std::string>{c.message});
    EXPECT_FALSE(Module("modNumbers")->Changed());
    // Without a pane opened there is no caret position to compare.
    if (c.caretLine > 0) {
        EXPECT_EQ(Caret("modNumbers"), std::make_pair(c.caretLine, 3L));
    }
    EXPECT_TRUE(reports.empty());
}

INSTANTIATE_TEST_SUITE_P(Procedures, RefusalTest, ::testing::ValuesIn(kRefusals),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace procedurestest
