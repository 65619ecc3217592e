// Enter in a code window: the closing statement of the block just typed, the Tab on the new
// line, the keystrokes saved; nothing for a block already closed.
#include "codetools/CompleterFixture.h"
#include "platform/vb/CodePage.h"

namespace completertest {
namespace {

using Lines = std::vector<std::string>;

// One run of the parameterized test: the module before typing, what is typed, and the module,
// caret and saving expected after Enter. The tables below hold nothing but data, so a new
// situation needs a row and no code.
struct EnterCase {
    // Becomes the last part of the test's name, so it must be unique within its table and consist
    // of letters, digits and underscores, as GoogleTest demands.
    const char* name;
    Lines code;          // the module; the caret goes to the end of `line`
    // Counts from 1, so 2 is the second string of `code`.
    long line;
    const char* typed;   // typed there before Enter
    // The whole module, not just the lines near the caret, so an edit in a wrong place fails the
    // case too.
    Lines expected;
    // Line and column, both counted from 1: {3, 5} stands behind four blanks on the third line.
    std::pair<long, long> caret;
    // Counts the inserted closer with its indentation plus one for the line: "    end if" is 10 +
    // 1 = 11. Select Case counts three pieces, "case " 5 + 1, "\tcase else" 10 + 1 and "end
    // select" 10 + 1, which gives 28; an indentation of four adds 4 to each of the last two and
    // gives 36. The Tab on the new line is not counted. Zero means that nothing was inserted.
    long saved;          // "Keystrokes saved"
};

// Keep these two modules above the tables: the tables copy them while the program starts, and
// objects of one file are initialized in the order they are defined.
const Lines kProc = {"Sub Work()", "", "End Sub"};
// The four blanks on the second line make the typed statement indented, which shows that the
// closer takes over the opener's indentation and the new line goes four columns deeper.
const Lines kProc4 = {"Sub Work()", "    ", "End Sub"};

// Where a closer is due, the new line is four columns deeper than the opener; where none is, it
// just keeps the opener's blanks, so {3, 9} turns into {3, 5}. The letter case of the closers is
// part of the expectation: "end if", "wend", "loop" and "end select" are inserted in lower case,
// the others with capitals. One "Next j, i" closes two loops, but a bare Next closes one, so the
// inner loop of two gets its own "Next j". A leading tab does not count as indentation: the closer
// then starts in column 1.
const EnterCase kEnterCases[] = {
    {"If0", kProc, 2, "If x Then", {"Sub Work()", "If x Then", "    ", "end if", "End Sub"}, {3, 5}, 7},
    {"If4", kProc4, 2, "If x Then",
     {"Sub Work()", "    If x Then", "        ", "    end if", "End Sub"}, {3, 9}, 11},
    {"While0", kProc, 2, "While x", {"Sub Work()", "While x", "    ", "wend", "End Sub"}, {3, 5}, 5},
    {"While4", kProc4, 2, "While x",
     {"Sub Work()", "    While x", "        ", "    wend", "End Sub"}, {3, 9}, 9},
    {"Do0", kProc, 2, "Do Until x", {"Sub Work()", "Do Until x", "    ", "loop", "End Sub"}, {3, 5}, 5},
    {"Do4", kProc4, 2, "Do", {"Sub Work()", "    Do", "        ", "    loop", "End Sub"}, {3, 9}, 9},
    {"Select0", kProc, 2, "Select Case x",
     {"Sub Work()", "Select Case x", "    case ", "\tcase else", "end select", "End Sub"}, {3, 10}, 28},
    {"Select4", kProc4, 2, "Select Case x",
     {"Sub Work()", "    Select Case x", "        case ", "    \tcase else", "    end select", "End Sub"},
     {3, 14}, 36},
    {"With0", kProc, 2, "With obj", {"Sub Work()", "With obj", "    ", "End With", "End Sub"}, {3, 5}, 9},
    {"With4", kProc4, 2, "With obj",
     {"Sub Work()", "    With obj", "        ", "    End With", "End Sub"}, {3, 9}, 13},
    {"For0", kProc, 2, "For i = 1 To 3", {"Sub Work()", "For i = 1 To 3", "    ", "Next i", "End Sub"},
     {3, 5}, 7},
    {"For4", kProc4, 2, "For i = 1 To 3",
     {"Sub Work()", "    For i = 1 To 3", "        ", "    Next i", "End Sub"}, {3, 9}, 11},
    {"ForEach4", kProc4, 2, "For Each item In items",
     {"Sub Work()", "    For Each item In items", "        ", "    Next item", "End Sub"}, {3, 9}, 14},
    {"ForWithoutBlanks", kProc4, 2, "For i=1 To 3",
     {"Sub Work()", "    For i=1 To 3", "        ", "    Next i", "End Sub"}, {3, 9}, 11},
    {"Enum0", {"Option Explicit", ""}, 2, "Enum eColour",
     {"Option Explicit", "Enum eColour", "    ", "End Enum"}, {3, 5}, 9},
    {"Type4", {"Option Explicit", "    "}, 2, "Type tPoint",
     {"Option Explicit", "    Type tPoint", "        ", "    End Type"}, {3, 9}, 13},
    {"TypeAboveProcedure", {"Option Explicit", "", "Sub Work()", "End Sub"}, 2, "Type tPoint",
     {"Option Explicit", "Type tPoint", "    ", "End Type", "Sub Work()", "End Sub"}, {3, 5}, 9},
    {"EnumAlreadyClosed", {"Option Explicit", "", "End Enum"}, 2, "Enum eColour",
     {"Option Explicit", "Enum eColour", "", "End Enum"}, {3, 1}, 0},
    {"PrivateType", {"Option Explicit", ""}, 2, "Private Type tPoint",
     {"Option Explicit", "Private Type tPoint", "    ", "End Type"}, {3, 5}, 9},
    {"PublicEnum", {"Option Explicit", ""}, 2, "Public Enum eColour",
     {"Option Explicit", "Public Enum eColour", "    ", "End Enum"}, {3, 5}, 9},
    {"TypeAfterAClosedPrivateType", {"Option Explicit", "Private Type tA", "    x As Long", "End Type", ""}, 5,
     "Type tB", {"Option Explicit", "Private Type tA", "    x As Long", "End Type", "Type tB", "    ", "End Type"},
     {6, 5}, 9},
    {"ForWithNextBelow", {"Sub Work()", "    ", "        x = 1", "    Next i", "End Sub"}, 2,
     "For i = 1 To 3",
     {"Sub Work()", "    For i = 1 To 3", "    ", "        x = 1", "    Next i", "End Sub"}, {3, 5}, 0},
    {"ForEachWithNextBelow", {"Sub Work()", "    ", "    Next item ' done", "End Sub"}, 2,
     "For Each item In items",
     {"Sub Work()", "    For Each item In items", "    ", "    Next item ' done", "End Sub"}, {3, 5}, 0},
    {"BareNextBelowCloses", {"Sub Work()", "    ", "    Next", "End Sub"}, 2, "For i = 1 To 3",
     {"Sub Work()", "    For i = 1 To 3", "    ", "    Next", "End Sub"}, {3, 5}, 0},
    {"NextOfTwoClosesTwo", {"Sub Work()", "    For i = 1 To 3", "        ", "    Next j, i", "End Sub"}, 3,
     "For j = 1 To 3",
     {"Sub Work()", "    For i = 1 To 3", "        For j = 1 To 3", "        ", "    Next j, i", "End Sub"},
     {4, 9}, 0},
    {"NestedForsWithOneBareNext", {"Sub Work()", "    For i = 1 To 3", "        ", "    Next", "End Sub"}, 3,
     "For j = 1 To 3",
     {"Sub Work()", "    For i = 1 To 3", "        For j = 1 To 3", "            ", "        Next j", "    Next",
      "End Sub"},
     {4, 13}, 15},
    {"ForClosedOnItsLine", kProc4, 2, "For i = 1 To 3: x = x + i: Next i",
     {"Sub Work()", "    For i = 1 To 3: x = x + i: Next i", "    ", "End Sub"}, {3, 5}, 0},
    {"NextOfAnotherProcedure", {"Sub Work()", "    ", "End Sub", "Sub Other()", "    Next i", "End Sub"},
     2, "For i = 1 To 3",
     {"Sub Work()", "    For i = 1 To 3", "        ", "    Next i", "End Sub", "Sub Other()",
      "    Next i", "End Sub"},
     {3, 9}, 11},
    {"SingleLineIf", kProc4, 2, "If x Then y = 1",
     {"Sub Work()", "    If x Then y = 1", "    ", "End Sub"}, {3, 5}, 0},
    {"SingleLineIfWithThenInsideAWord", kProc4, 2, "If x Then Call Strengthen",
     {"Sub Work()", "    If x Then Call Strengthen", "    ", "End Sub"}, {3, 5}, 0},
    {"IfSplitBeforeThen", {"Sub Work()", "    If a = 1 And _", "        ", "End Sub"}, 3, "b = 2 Then",
     {"Sub Work()", "    If a = 1 And _", "        b = 2 Then", "            ", "    end if", "End Sub"}, {4, 13}, 11},
    {"IfAfterASplitIf",
     {"Sub Work()", "    If a = 1 And _", "        b = 2 Then", "    End If", "    ", "End Sub"}, 5, "If c Then",
     {"Sub Work()", "    If a = 1 And _", "        b = 2 Then", "    End If", "    If c Then", "        ",
      "    end if", "End Sub"},
     {6, 9}, 11},
    {"EndIfInOneWordCloses", {"Sub Work()", "    ", "    EndIf", "End Sub"}, 2, "If b Then",
     {"Sub Work()", "    If b Then", "    ", "    EndIf", "End Sub"}, {3, 5}, 0},
    {"IfWithoutThen", kProc4, 2, "If x", {"Sub Work()", "    If x", "    ", "End Sub"}, {3, 5}, 0},
    {"IfWithCommentAfterThen", kProc4, 2, "If x Then ' check",
     {"Sub Work()", "    If x Then ' check", "        ", "    end if", "End Sub"}, {3, 9}, 11},
    {"IfWithRemAfterThen", kProc4, 2, "If x Then: Rem check",
     {"Sub Work()", "    If x Then: Rem check", "        ", "    end if", "End Sub"}, {3, 9}, 11},
    {"ThenInsideString", kProc4, 2, "If x = \"Then\" Then",
     {"Sub Work()", "    If x = \"Then\" Then", "        ", "    end if", "End Sub"}, {3, 9}, 11},
    {"LowerCaseOpener", kProc4, 2, "if x then",
     {"Sub Work()", "    if x then", "        ", "    end if", "End Sub"}, {3, 9}, 11},
    {"Nested", {"Sub Work()", "    If a Then", "        ", "    End If", "End Sub"}, 3, "If b Then",
     {"Sub Work()", "    If a Then", "        If b Then", "            ", "        end if", "    End If",
      "End Sub"},
     {4, 13}, 15},
    {"AlreadyClosed", {"Sub Work()", "    ", "    End If", "End Sub"}, 2, "If b Then",
     {"Sub Work()", "    If b Then", "    ", "    End If", "End Sub"}, {3, 5}, 0},
    {"ClosedWithComment", {"Sub Work()", "    ", "    End If ' done", "End Sub"}, 2, "If b Then",
     {"Sub Work()", "    If b Then", "    ", "    End If ' done", "End Sub"}, {3, 5}, 0},
    {"ClosedInLowerCase", {"Sub Work()", "    ", "    end if", "End Sub"}, 2, "If b Then",
     {"Sub Work()", "    If b Then", "    ", "    end if", "End Sub"}, {3, 5}, 0},
    {"WendWithComment", {"Sub Work()", "    ", "    Wend ' loop", "End Sub"}, 2, "While x",
     {"Sub Work()", "    While x", "    ", "    Wend ' loop", "End Sub"}, {3, 5}, 0},
    {"LoopWhileCloses", {"Sub Work()", "    ", "    Loop While x", "End Sub"}, 2, "Do",
     {"Sub Work()", "    Do", "    ", "    Loop While x", "End Sub"}, {3, 5}, 0},
    {"ClosedSelectInString", {"Sub Work()", "    ", "    s = \"End Select\"", "End Sub"}, 2, "Select Case s",
     {"Sub Work()", "    Select Case s", "        case ", "    \tcase else", "    end select",
      "    s = \"End Select\"", "End Sub"},
     {3, 14}, 36},
    {"NotAnOpener", kProc4, 2, "x = 1", {"Sub Work()", "    x = 1", "    ", "End Sub"}, {3, 5}, 0},
    {"TabIndentGivesNoIndent", {"Sub Work()", "\t", "End Sub"}, 2, "With obj",
     {"Sub Work()", "\tWith obj", "    ", "End With", "End Sub"}, {3, 5}, 9},
};

// Keywords standing as names, and #If branches counted as alternatives: the module is unchanged
// but for the one closer inserted where it is due.
const Lines kRectType = {"Option Explicit", "", "    Left As Long", "    Type As Long", "End Type",
                         "Private Type POINTAPI", "    x As Long", "    Type As Integer", "End Type"};
// sUB is the keyword Sub in other letter case. Read as the start of a procedure, it would end the
// declarations before End Type, and the type typed on the blank second line would get a second
// closer.
const Lines kBoundsMembers = {"Option Explicit", "", "    sLB As Long", "    sUB As Long", "End Type",
                              "Public Sub DoIt()", "    MsgBox \"hi\"", "End Sub"};
const Lines kBoundsType = {"Option Explicit", "Private Type Bounds", "    sLB As Long", "    sUB As Long", "End Type", "",
                           "Public Sub DoIt()", "    MsgBox \"hi\"", "End Sub"};
const Lines kTwoIfHeaders = {"Sub Work()", "#If Win64 Then", "    If a > 0 Then", "#Else", "    If a <> 0 Then",
                             "#End If", "        x = 1", "    End If", "    ", "End Sub"};
const Lines kTwoForHeaders = {"Sub Work()", "#If DEBUG_BUILD Then", "    For i = 1 To 10", "#ElseIf SMALL Then",
                              "    For i = 1 To 2", "#Else", "    For i = 1 To 5", "#End If", "        x = i",
                              "    Next i", "    ", "End Sub"};
const Lines kTwoEndIfs = {"Sub Work()", "    If a Then", "#If Win64 Then", "    End If", "#Else", "    End If",
                          "#End If", "    ", "End Sub"};

// A row that saves 0 here has its closer already, apart from "If x.Then", where Then is a member's
// name and no block starts. In the last row the Loop below the group serves the Do of either
// branch, so typing the missing Do completes nothing. Behind a line number such as "10    " the
// new line starts in column 1, because the line begins with a digit and not with blanks.
const EnterCase kNameAndBranchCases[] = {
    {"TypeWithFieldNamedType", kRectType, 2, "Private Type RECT",
     {"Option Explicit", "Private Type RECT", "", "    Left As Long", "    Type As Long", "End Type",
      "Private Type POINTAPI", "    x As Long", "    Type As Integer", "End Type"},
     {3, 1}, 0},
    {"NewTypeAfterFieldsNamedType", {"Option Explicit", "Private Type RECT", "    Type As Long", "End Type", ""}, 5,
     "Type tSize",
     {"Option Explicit", "Private Type RECT", "    Type As Long", "End Type", "Type tSize", "    ", "End Type"},
     {6, 5}, 9},
    // Members named like procedure keywords are members: the declarations run to the End Type.
    {"ClosedTypeWithMembersNamedLikeKeywords", kBoundsMembers, 2, "Private Type Bounds",
     {"Option Explicit", "Private Type Bounds", "", "    sLB As Long", "    sUB As Long", "End Type",
      "Public Sub DoIt()", "    MsgBox \"hi\"", "End Sub"},
     {3, 1}, 0},
    {"NewTypeBelowMembersNamedLikeKeywords", kBoundsType, 6, "Private Type Size",
     {"Option Explicit", "Private Type Bounds", "    sLB As Long", "    sUB As Long", "End Type",
      "Private Type Size", "    ", "End Type", "Public Sub DoIt()", "    MsgBox \"hi\"", "End Sub"},
     {7, 5}, 9},
    {"MemberAfterADotIsNoThen", kProc4, 2, "If x.Then",
     {"Sub Work()", "    If x.Then", "    ", "End Sub"}, {3, 5}, 0},
    {"OpenerAfterALabel", kProc4, 2, "Retry: If x Then",
     {"Sub Work()", "    Retry: If x Then", "        ", "    end if", "End Sub"}, {3, 9}, 11},
    {"CloserAfterALabel", {"Sub Work()", "    ", "Done: End If", "End Sub"}, 2, "If b Then",
     {"Sub Work()", "    If b Then", "    ", "Done: End If", "End Sub"}, {3, 5}, 0},
    {"CloserAfterALineNumber", {"Sub Work()", "10    ", "20    End If", "End Sub"}, 2, "If b Then",
     {"Sub Work()", "10    If b Then", "", "20    End If", "End Sub"}, {3, 1}, 0},
    {"IfBranchesShareOneEndIf", kTwoIfHeaders, 9, "If b Then",
     {"Sub Work()", "#If Win64 Then", "    If a > 0 Then", "#Else", "    If a <> 0 Then", "#End If",
      "        x = 1", "    End If", "    If b Then", "        ", "    end if", "End Sub"},
     {10, 9}, 11},
    {"ForBranchesShareOneNext", kTwoForHeaders, 11, "For j = 1 To 3",
     {"Sub Work()", "#If DEBUG_BUILD Then", "    For i = 1 To 10", "#ElseIf SMALL Then", "    For i = 1 To 2",
      "#Else", "    For i = 1 To 5", "#End If", "        x = i", "    Next i", "    For j = 1 To 3", "        ",
      "    Next j", "End Sub"},
     {12, 9}, 11},
    {"EndIfInEachBranchClosesOnce", kTwoEndIfs, 8, "If b Then",
     {"Sub Work()", "    If a Then", "#If Win64 Then", "    End If", "#Else", "    End If", "#End If",
      "    If b Then", "        ", "    end if", "End Sub"},
     {9, 9}, 11},
    {"OpenerTypedInTheElseBranch", {"Sub Work()", "#If Win64 Then", "    x = 1", "#Else", "    ", "#End If", "End Sub"},
     5, "With obj",
     {"Sub Work()", "#If Win64 Then", "    x = 1", "#Else", "    With obj", "        ", "    End With", "#End If",
      "End Sub"},
     {6, 9}, 13},
    {"OpenerInOneBranchClosedAfterTheGroup",
     {"Sub Work()", "#If Win64 Then", "    ", "#Else", "    Do While x", "#End If", "    Loop", "End Sub"}, 3,
     "Do While y",
     {"Sub Work()", "#If Win64 Then", "    Do While y", "    ", "#Else", "    Do While x", "#End If", "    Loop",
      "End Sub"},
     {4, 5}, 0},
};

// Blocks opened and closed on one line, as real code writes them, next to real blocks: each kind
// counted statement by statement, a single-line If's statements too, colons inside strings, date
// literals and comments separating nothing.
const Lines kSearchLoop = {"Public Function IndexOf(ByVal x As Long) As Long",
                           "    Dim i As Long",
                           "    Do While a < b",
                           "        Do While Keys(i) < x: i = i + 1: Loop",
                           "        While Busy: DoEvents: Wend",
                           "        With Grid: .Row = i: End With",
                           "        Select Case i: Case 0: lo = 1: Case Else: lo = i: End Select",
                           "        If i > 0 Then For j = 1 To i: s = s + j: Next: Do: n = n - 1: Loop Until n < 0",
                           "    Loop",
                           "    IndexOf = i",
                           "End Function"};
const Lines kBranchLoops = {"Private Sub Advance()",   "#If Win64 Then",   "    Do While p < n: p = p + 8: Loop",
                            "#Else",                   "    Do While p < n: p = p + 4: Loop", "#End If",
                            "    ",                    "End Sub"};

Lines Replaced(Lines lines, size_t index, const std::string& line) {
    lines[index] = line;
    return lines;
}

Lines Inserted(Lines lines, size_t index, std::initializer_list<std::string> added) {
    // Iterator arithmetic takes a signed offset, hence the cast from size_t.
    lines.insert(lines.begin() + static_cast<long>(index), added);
    return lines;
}

// A block closed on its own line leaves nothing to insert, so Enter only repeats the indentation.
// "If Err Then: Exit Sub" is a single-line If because a statement follows the colon, unlike "If x
// Then: Rem check" in the first table, where only a comment follows and the block is open. A Loop
// inside a string or an End With inside a comment closes nothing, so those rows do get a closer.
// In the split loop, the Loop on the continuation line closes the Do of the line above.
const EnterCase kOneLineBlockCases[] = {
    {"DoWhileOnOneLine", kProc4, 2, "Do While Keys(i) < x: i = i + 1: Loop",
     {"Sub Work()", "    Do While Keys(i) < x: i = i + 1: Loop", "    ", "End Sub"}, {3, 5}, 0},
    {"WhileWendOnOneLine", kProc4, 2, "While Not rs.EOF: rs.MoveNext: Wend",
     {"Sub Work()", "    While Not rs.EOF: rs.MoveNext: Wend", "    ", "End Sub"}, {3, 5}, 0},
    {"WithOnOneLine", kProc4, 2, "With x: .z = 1: End With",
     {"Sub Work()", "    With x: .z = 1: End With", "    ", "End Sub"}, {3, 5}, 0},
    {"SelectOnOneLine", kProc4, 2, "Select Case x: Case 1: y = 2: End Select",
     {"Sub Work()", "    Select Case x: Case 1: y = 2: End Select", "    ", "End Sub"}, {3, 5}, 0},
    {"BareDoOnOneLineAfterALabel", kProc4, 2, "Again: Do: DoEvents: Loop Until Done",
     {"Sub Work()", "    Again: Do: DoEvents: Loop Until Done", "    ", "End Sub"}, {3, 5}, 0},
    {"LoopInASingleLineIf", kProc4, 2, "If n > 0 Then For i = 1 To n: s = s + i: Next Else s = 0",
     {"Sub Work()", "    If n > 0 Then For i = 1 To n: s = s + i: Next Else s = 0", "    ", "End Sub"}, {3, 5},
     0},
    {"SingleLineIfAfterAColonThen", kProc4, 2, "If Err Then: Exit Sub",
     {"Sub Work()", "    If Err Then: Exit Sub", "    ", "End Sub"}, {3, 5}, 0},
    {"ColonAndCloserInsideAString", kProc4, 2, "Do While s <> \"x: Loop\"",
     {"Sub Work()", "    Do While s <> \"x: Loop\"", "        ", "    loop", "End Sub"}, {3, 9}, 9},
    {"ColonsInsideADateLiteral", kProc4, 2, "Do While Now < #12:30:00 PM#: Loop",
     {"Sub Work()", "    Do While Now < #12:30:00 PM#: Loop", "    ", "End Sub"}, {3, 5}, 0},
    {"CloserInsideAComment", kProc4, 2, "With Grid ' .Row = 1: End With",
     {"Sub Work()", "    With Grid ' .Row = 1: End With", "        ", "    End With", "End Sub"}, {3, 9}, 13},
    {"OneLineLoopSplitOverTwoLines", {"Sub Work()", "    Do While Keys(i) < x _", "        ", "End Sub"}, 3,
     "And i < n: i = i + 1: Loop",
     {"Sub Work()", "    Do While Keys(i) < x _", "        And i < n: i = i + 1: Loop", "        ", "End Sub"},
     {4, 9}, 0},
    {"ClosedBlockHoldingOneLineBlocks", Replaced(kSearchLoop, 2, "    "), 3, "Do While a < b",
     Inserted(kSearchLoop, 3, {"    "}), {4, 5}, 0},
    {"OpenBlockAfterOneLineBlocks", {"Sub Work()", "    With Grid: .Row = 1: End With", "    ", "End Sub"}, 3,
     "With Grid",
     {"Sub Work()", "    With Grid: .Row = 1: End With", "    With Grid", "        ", "    End With", "End Sub"},
     {4, 9}, 13},
    {"OneLineLoopsInIfBranches", kBranchLoops, 7, "Do While q < n",
     Inserted(Replaced(kBranchLoops, 6, "    Do While q < n"), 7, {"        ", "    loop"}), {8, 9}, 9},
    {"ClosedBlockInABranchHoldingAOneLineLoop",
     {"Private Sub Advance()", "#If Win64 Then", "    ", "        Do While Keys(p) < x: p = p + 8: Loop",
      "    Loop", "#Else", "    Do While p < n: p = p + 4: Loop", "#End If", "End Sub"},
     3, "Do While p < n",
     {"Private Sub Advance()", "#If Win64 Then", "    Do While p < n", "    ",
      "        Do While Keys(p) < x: p = p + 8: Loop", "    Loop", "#Else", "    Do While p < n: p = p + 4: Loop",
      "#End If", "End Sub"},
     {4, 5}, 0},
};

// Joins the completer's fixture with the row under test, so that one test body serves all three
// tables.
class EnterTest : public CompleterTest, public ::testing::WithParamInterface<EnterCase> {};

TEST_P(EnterTest, TypedLineThenEnter) {
    const EnterCase& c = GetParam();
    // Loads the module and sets the caret before typing, since Type writes at the caret and Enter
    // then acts on the line just typed.
    Code(c.code, c.line);
    user.Type(c.typed);
    user.Enter();
    EXPECT_EQ(ModuleLines(), c.expected);
    EXPECT_EQ(user.Caret(), c.caret);
    EXPECT_EQ(messages.keystrokesSaved, c.saved);
    // Errors end up in `reports` instead of stopping the test, so a row that reaches the right
    // text in spite of one still fails here.
    EXPECT_TRUE(reports.empty());
}

// The first argument goes in front of the test's name, as in
// Completer/EnterTest.TypedLineThenEnter/If0. It must differ between the three instantiations,
// which also lets two tables use the same row name.
INSTANTIATE_TEST_SUITE_P(Completer, EnterTest, ::testing::ValuesIn(kEnterCases),
                         [](const auto& info) { return std::string(info.param.name); });
INSTANTIATE_TEST_SUITE_P(NamesAndBranches, EnterTest, ::testing::ValuesIn(kNameAndBranchCases),
                         [](const auto& info) { return std::string(info.param.name); });
INSTANTIATE_TEST_SUITE_P(OneLineBlocks, EnterTest, ::testing::ValuesIn(kOneLineBlockCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The words of a line are read with the letters of the machine's code page: a label in Cyrillic
// or Greek letters is a label only where those bytes are letters, and keywords match in any case.
TEST_F(CompleterTest, LabelsAndKeywordsAreReadInTheMachinesCodePage) {
    struct Case {
        int page;
        std::string typed;
        bool closed;  // the closer is inserted
    };
    // A hex escape runs on for as long as hex digits follow. The colon ends the last one here; a
    // letter from A to F in its place would be taken into the escape.
    const std::string cyrillicLabel = "\xA8\xEC\xEA\xEE\xF1\xF2\xFC: If x Then";  // Ёмкость:
    const std::string greekLabel = "\xB8\xEB\xE5\xE3\xF7\xEF\xF2: If x Then";     // Έλεγχος:
    // The same bytes are tried under several code pages. Where they all count as letters, the word
    // before the colon is a label and the If behind it opens a block; otherwise the line starts no
    // block and Enter adds no closer. The last three rows hold ASCII only and must complete under
    // each page.
    const Case cases[] = {
        {1251, cyrillicLabel, true}, {1252, cyrillicLabel, false}, {1253, cyrillicLabel, false},
        {1253, greekLabel, true},    {1252, greekLabel, false},    {1251, greekLabel, true},
        {1252, "IF x THEN", true},   {1253, "iF x tHEN", true},    {1251, "If x Then", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.page) + " " + c.typed);
        // Has to be in force before the line is typed and read, and lives for one pass of the
        // loop, so each case runs under its own page.
        vb::ScopedMachineCodePage page(c.page);
        Code(kProc4, 2);
        user.Type(c.typed);
        user.Enter();
        // The new line shows the outcome as well: eight blanks below an opened block, four where
        // the line was not recognized as an opener.
        Lines expected = {"Sub Work()", "    " + c.typed, c.closed ? "        " : "    "};
        if (c.closed) expected.push_back("    end if");
        expected.push_back("End Sub");
        EXPECT_EQ(ModuleLines(), expected);
    }
    EXPECT_TRUE(reports.empty());
}

TEST_F(CompleterTest, SecondEnterAfterACompletionAddsNothing) {
    Code(kProc4, 2);
    user.Type("If x Then");
    user.Enter();
    // "    If x Then" has 13 characters, so column 14 is its end, and the second Enter examines
    // the same If again. This time its "end if" is already there.
    user.Place(2, 14);
    user.Enter();
    EXPECT_EQ(ModuleLines(), (Lines{"Sub Work()", "    If x Then", "    ", "        ", "    end if", "End Sub"}));
    // Still the 11 of the first Enter: the second one added nothing to the sum.
    EXPECT_EQ(messages.keystrokesSaved, 11);
    // The balance is logged as openers, a colon, then closers. Equal numbers mean that no closer
    // is due.
    EXPECT_EQ(messages.items.back(), "1:1");
}

TEST_F(CompleterTest, CaretOnLineOneExaminesLineOne) {
    Code({"If x Then", "", "End Sub"}, 1);
    user.Place(1, 1);
    // Passes on the key code of Enter without breaking the line, which is why the expected module
    // gains the closer but no new blank line. The four blanks of the Tab land at the caret, in
    // front of the If.
    user.Report(13);
    EXPECT_EQ(ModuleLines(), (Lines{"    If x Then", "", "end if", "End Sub"}));
    // "end if" without indentation is 6 + 1 = 7. The blanks put in front of the If come later and
    // do not count as its indentation.
    EXPECT_EQ(messages.keystrokesSaved, 7);
}

TEST_F(CompleterTest, BalanceAndKeysAreLogged) {
    Code({"Sub Work()", "    If a Then", "    ", "    End If", "End Sub"}, 3);
    user.Type("If b Then");
    user.Enter();
    // The full list in its order: the thread note, the window class with the key code, then the
    // balance. Two Ifs stand against one End If, so 2:1 calls for a closer. Typing the text logs
    // nothing of its own.
    EXPECT_EQ(messages.items, (Lines{"Thread param used", "VbaWindow:13", "2:1"}));
    // The closer "        end if" would be 15, but the If is typed behind four blanks here, so it
    // is 10 + 1 = 11.
    EXPECT_EQ(messages.increments, (Lines{"Keystrokes saved+11"}));
}

TEST_F(CompleterTest, EnterOutsideTheActiveCodePaneOnlyLogs) {
    Code(kProc4, 2);
    user.Type("If x Then");
    // Focus moves after the typing and before Enter, so the key reaches another window: the module
    // gets neither a line break nor a closer.
    vbe.MainWindow().SetFocus();
    user.Enter();
    EXPECT_EQ(ModuleLines(), (Lines{"Sub Work()", "    If x Then", "End Sub"}));
    // The window and key entry is the last one. No balance follows it, so the block count was not
    // reached.
    EXPECT_EQ(messages.items.back(), vbe.MainWindow().ClassName() + ":13");
}

TEST_F(CompleterTest, AnotherPanesCodeWindowDoesNotComplete) {
    Code(kProc4, 2);
    user.Type("If x Then");
    // A second module brings a code window of the same class, "VbaWindow". The class alone must
    // therefore not be enough to complete; the window with the focus has to belong to the active
    // pane.
    auto other = vbe.ActiveVBProject()->VBComponents().Add(vbide::ComponentType::StdModule);
    other->CodeModule()->CodePane()->Window().SetFocus();
    user.Enter();
    EXPECT_EQ(ModuleLines(), (Lines{"Sub Work()", "    If x Then", "End Sub"}));
    // The entry looks just like that of an Enter that completes. What tells them apart is that no
    // balance comes after it.
    EXPECT_EQ(messages.items.back(), "VbaWindow:13");
}

TEST_F(CompleterTest, OtherKeysAreLogged) {
    Code(kProc4, 2);
    long key = 65;
    // Calls the hook's handler directly instead of going through the simulated user. The key is
    // logged twice, once with the window's class and once by itself, and no balance is counted.
    hook->whkCodepaneEvents_KeyPressed(key);
    EXPECT_EQ(messages.items, (Lines{"Thread param used", "VbaWindow:65", "KeyPressed: 65"}));
}

// No module is loaded here, so there is no code pane to work on. The handler must report the error
// under its own name and return instead of letting it escape.
TEST_F(CompleterTest, NoCodePaneIsReported) {
    hook->CodeWindowKey_Return();
    // Stops the test when there is no report, because reading reports[0] from an empty list would
    // be undefined.
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].object, "frmSubclass");
    EXPECT_EQ(reports[0].procedure, "CodeWindowKey_Return");
    // 91 is VB's run-time error for an object variable that is not set.
    EXPECT_EQ(reports[0].number, 91);
    // Asked without a pane, CodeClosed answers false and adds a report of its own, so the last
    // entry is checked instead of the first.
    EXPECT_FALSE(hook->CodeClosed("FOR"));
    EXPECT_EQ(reports.back().procedure, "CodeClosed");
}

}  // namespace
}  // namespace completertest
