/*
 * Checks how CodeModule divides source text into declarations, procedures and members, and how
 * edits and searches act on its lines. The parameterized tests read a small module and compare
 * procedure extents, line owners or the positions Find reports; the others go through member
 * lists, line breaks, edits, added code and errors. Lines and columns count from 1. A procedure
 * has a start line, which takes in the comments and blanks above it, and a body line, where its
 * declaration stands, and many expectations rest on that difference. Each test builds its own
 * modules, so nothing carries over from one to another.
 */
#include "platform/vbide/CodeModule.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/vb/Error.h"
#include "platform/vbide/ErrorOf.h"

using vbide::CodeModule;
using vbide::MemberType;
using vbide::ProcKind;

using vbide::test::ErrorOf;

namespace {

// Ends every line, the last one too, so that an empty string at the end of the list counts as a
// line: {"a", ""} becomes "a\r\n\r\n", which is two lines.
std::string Crlf(const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& line : lines) text += line + "\r\n";
    return text;
}

struct Extent {
    std::string name;
    ProcKind kind;
    long start, body, count;
};

// Whom a line belongs to. An empty name stands for the declarations, and the kind expected with it
// is Proc.
struct LineOwner {
    long line;
    std::string name;
    ProcKind kind;
};

// One module and what is expected of it. The title also becomes part of the test's name, so it
// must be unique and hold only letters, digits and underscores.
struct ModuleCase {
    std::string title;
    std::vector<std::string> lines;
    // Comments and blanks directly above the first procedure are not counted, as they belong to
    // it. A module without procedures counts all its lines, a blank last one included.
    long declarationLines;
    std::vector<Extent> procedures;
    // Only chosen lines are listed, mostly those at the edge between two owners, where a wrong
    // extent shows first.
    std::vector<LineOwner> owners;
};

// GoogleTest finds this by the argument's namespace, so it must stay in the same one as
// ModuleCase; without it a failing row would be printed as raw bytes.
void PrintTo(const ModuleCase& c, std::ostream* os) { *os << c.title; }

class ProcedureRules : public testing::TestWithParam<ModuleCase> {};

// Runs once for each row of kModules.
TEST_P(ProcedureRules, ExtentsDeclarationsAndLineOwners) {
    const ModuleCase& c = GetParam();
    auto module = CodeModule::FromText(Crlf(c.lines));
    // Checks first that the text is read back line for line, since the row's numbers are places in
    // its list of lines.
    EXPECT_EQ(module->CountOfLines(), static_cast<long>(c.lines.size()));
    EXPECT_EQ(module->CountOfDeclarationLines(), c.declarationLines);
    for (const Extent& p : c.procedures) {
        SCOPED_TRACE(p.name);
        // Names are looked up without regard to case: one row asks for "value" and "OWNER", while
        // ProcOfLine must give the spelling of the declaration. The kind is part of the key, so
        // Get and Let of one property have extents of their own.
        EXPECT_EQ(module->ProcStartLine(p.name, p.kind), p.start);
        EXPECT_EQ(module->ProcBodyLine(p.name, p.kind), p.body);
        EXPECT_EQ(module->ProcCountLines(p.name, p.kind), p.count);
    }
    for (const LineOwner& owner : c.owners) {
        SCOPED_TRACE("line " + std::to_string(owner.line));
        // Begins as Let so that a call that leaves kind untouched fails in the rows that expect
        // another kind, above all the Proc expected for declaration lines.
        ProcKind kind = ProcKind::Let;
        EXPECT_EQ(module->ProcOfLine(owner.line, kind), owner.name);
        EXPECT_EQ(kind, owner.kind);
    }
}

const ModuleCase kModules[] = {
    {"CommentsAndBlanksAboveBelongToTheProcedure",
     {"Option Explicit", "", "' comment about A", "Sub A()", "End Sub"},
     1,
     {{"A", ProcKind::Proc, 2, 4, 4}},
     {{1, "", ProcKind::Proc}, {2, "A", ProcKind::Proc}, {5, "A", ProcKind::Proc}}},
    {"LastProcedureRunsToTheEnd",
     {"Option Explicit", "Private x As Long", "Public Function F(a As Long) As Long", "    F = a",
      "End Function", "", "' about G", "Private Sub G()", "End Sub", "", "' tail"},
     2,
     {{"F", ProcKind::Proc, 3, 3, 3}, {"G", ProcKind::Proc, 6, 8, 6}},
     {{2, "", ProcKind::Proc}, {5, "F", ProcKind::Proc}, {6, "G", ProcKind::Proc}, {11, "G", ProcKind::Proc}}},
    {"PropertyKindsAreSeparateProcedures",
     {"Private m As Long", "Public Property Get Value() As Long", "    Value = m", "End Property",
      "Public Property Let Value(ByVal v As Long)", "    m = v", "End Property",
      "Public Property Set Owner(ByVal o As Object)", "End Property"},
     1,
     {{"Value", ProcKind::Get, 2, 2, 3}, {"value", ProcKind::Let, 5, 5, 3}, {"OWNER", ProcKind::Set, 8, 8, 2}},
     {{3, "Value", ProcKind::Get}, {6, "Value", ProcKind::Let}, {9, "Owner", ProcKind::Set}}},
    {"ContinuationsSuffixesStaticFriendRemAndTrailingComments",
     {"Rem header remark", "Public Static Function Total#(ByVal a#, _", "    ByVal b#) ' sum",
      "    Total = a + b", "End Function", "Friend Sub Reset() ' trailing", "End Sub ' done"},
     0,
     {{"Total", ProcKind::Proc, 1, 2, 5}, {"Reset", ProcKind::Proc, 6, 6, 2}},
     {{1, "Total", ProcKind::Proc}, {3, "Total", ProcKind::Proc}, {7, "Reset", ProcKind::Proc}}},
    {"ConditionalLinesAreDeclarationsAboveTheFirstProcedureAndGoWithTheNextBetweenProcedures",
     {"#If Win64 Then", "Private Declare PtrSafe Function GetTickCount Lib \"kernel32\" () As Long", "#Else",
      "Private Declare Function GetTickCount Lib \"kernel32\" () As Long", "#End If", "",
      "#If DEBUG_MODE Then", "Public Sub Trace(ByVal s As String)", "    Debug.Print s", "End Sub",
      "#End If", "' after", "Public Sub Run()", "End Sub"},
     7,
     {{"Trace", ProcKind::Proc, 8, 8, 3}, {"Run", ProcKind::Proc, 11, 13, 4}},
     {{7, "", ProcKind::Proc}, {10, "Trace", ProcKind::Proc}, {11, "Run", ProcKind::Proc}, {12, "Run", ProcKind::Proc}}},
    {"AProcedureEndsAtItsEndLine",
     {"Sub A()", "End Sub", "#Const Q = 1", "Sub C()", "End Sub"},
     0,
     {{"A", ProcKind::Proc, 1, 1, 2}, {"C", ProcKind::Proc, 3, 4, 3}},
     {{2, "A", ProcKind::Proc}, {3, "C", ProcKind::Proc}}},
    {"ProceduresInBothBranchesOfAnIf",
     {"Option Explicit", "#If VBA7 Then", "Sub A()", "End Sub", "#Else", "' old", "Sub A()", "End Sub", "#End If",
      "", "Sub B()", "End Sub"},
     2,
     {{"A", ProcKind::Proc, 3, 3, 2}, {"B", ProcKind::Proc, 9, 11, 4}},
     {{5, "A", ProcKind::Proc}, {6, "A", ProcKind::Proc}, {8, "A", ProcKind::Proc}, {9, "B", ProcKind::Proc}}},
    {"ModuleWithoutProceduresIsAllDeclarations",
     {"Option Explicit", "Public Const A = 1", ""},
     3,
     {},
     {{3, "", ProcKind::Proc}}},
    {"ProcedureWordsInCommentsStringsAndNamesAreNotDeclarations",
     {"' Sub Fake()", "Private s As String: Const t = \"Sub Fake2()\"", "Private Sub_Count As Long", "Sub Real()",
      "End Sub"},
     3,
     {{"Real", ProcKind::Proc, 4, 4, 2}},
     {{1, "", ProcKind::Proc}, {4, "Real", ProcKind::Proc}}},
    {"CommentEndingInAnUnderscoreGoesOnOnTheNextLine",
     {"' a comment that goes on _", "Sub Looks()", "Sub Real()", "End Sub"},
     0,
     {{"Real", ProcKind::Proc, 1, 3, 4}},
     {{2, "Real", ProcKind::Proc}}},
    // VB takes a Type's or Enum's member lines as members whatever their first word.
    {"MembersOfTypesAndEnumsNamedLikeKeywordsAreNoProcedures",
     {"Option Explicit", "Private Type Bounds", "    sLB As Long", "    sUB As Long", "    Function As Long",
      "    Property As Long", "End Type", "Public Enum Kinds", "    Static = 1", "End Enum", "Public Sub DoIt()",
      "    MsgBox \"hi\"", "End Sub"},
     10,
     {{"DoIt", ProcKind::Proc, 11, 11, 3}},
     {{4, "", ProcKind::Proc}, {7, "", ProcKind::Proc}, {11, "DoIt", ProcKind::Proc}, {13, "DoIt", ProcKind::Proc}}},
    {"KeywordNamedMembersInBranchesAndOverContinuations",
     {"Private Type Bounds ' the array's bounds", "#If Win64 Then", "    sUB As LongPtr", "#Else", "    sUB _",
      "        As Long", "#End If", "End Type", "' DoIt's comment", "Sub DoIt()", "End Sub"},
     8,
     {{"DoIt", ProcKind::Proc, 9, 10, 3}},
     {{3, "", ProcKind::Proc}, {6, "", ProcKind::Proc}, {9, "DoIt", ProcKind::Proc}}},
    // Below a procedure nothing is declared: a Type there opens no block that could hide the
    // procedures after it.
    {"TypeLinesBelowAProcedureStayWithIt",
     {"Sub A()", "End Sub", "Private Type Stray", "    x As Long", "Sub B()", "End Sub", "End Type"},
     0,
     {{"A", ProcKind::Proc, 1, 1, 4}, {"B", ProcKind::Proc, 5, 5, 3}},
     {{3, "A", ProcKind::Proc}, {5, "B", ProcKind::Proc}}},
    {"ProcedureWithoutEndRunsToTheEnd",
     {"Sub Open()", "    x = 1", ""},
     0,
     {{"Open", ProcKind::Proc, 1, 1, 3}},
     {{3, "Open", ProcKind::Proc}}},
};

// The title is the last part of the test's name, so a single row can be run with a filter.
INSTANTIATE_TEST_SUITE_P(CodeModule, ProcedureRules, testing::ValuesIn(kModules),
                         [](const auto& info) { return info.param.title; });

TEST(CodeModule, MembersListDeclarationsAndProceduresInLineOrder) {
    auto module = CodeModule::FromText(Crlf({
        "Option Explicit",
        "Public Const A = 1, B As Long = 2",
        "Private x%, y As New Collection, z(1 To 3) As Long",
        "Global g As Object",
        "Public WithEvents w As Timer",
        "Public Event Done(ByVal ok As Boolean)",
        "Private Type T",
        "    Field As Long",
        "    sUB As Long",
        "End Type",
        "Public Enum E",
        "    eOne = 1",
        "End Enum",
        "Private Declare Function Beep Lib \"kernel32\" (ByVal f As Long, ByVal d As Long) As Long",
        "Public Sub S()",
        "End Sub",
        "Public Property Get P() As Long",
        "End Property",
        "Public Property Let P(ByVal v As Long)",
        "End Property",
        "Friend Function F$()",
        "End Function",
    }));
    struct Expected {
        std::string name;
        MemberType type;
        vbide::Scope scope;
        long location;
    };
    const std::vector<Expected> expected = {
        {"A", MemberType::Const, vbide::Scope::Public, 2},      {"B", MemberType::Const, vbide::Scope::Public, 2},
        {"x", MemberType::Variable, vbide::Scope::Private, 3},  {"y", MemberType::Variable, vbide::Scope::Private, 3},
        {"z", MemberType::Variable, vbide::Scope::Private, 3},  {"g", MemberType::Variable, vbide::Scope::Public, 4},
        {"w", MemberType::Variable, vbide::Scope::Public, 5},   {"Done", MemberType::Event, vbide::Scope::Public, 6},
        {"Beep", MemberType::Method, vbide::Scope::Private, 14}, {"S", MemberType::Method, vbide::Scope::Public, 15},
        {"P", MemberType::Property, vbide::Scope::Public, 17},  {"F", MemberType::Method, vbide::Scope::Friend, 21},
    };
    auto members = module->Members();
    // Stops the test on a wrong count, so that the loop does not ask for items the list does not
    // have.
    ASSERT_EQ(members->Count(), static_cast<long>(expected.size()));
    for (size_t i = 0; i < expected.size(); ++i) {
        // Item counts from 1 and the vector from 0.
        const auto& member = members->Item(static_cast<long>(i) + 1);
        SCOPED_TRACE(expected[i].name);
        EXPECT_EQ(member.Name(), expected[i].name);
        EXPECT_EQ(member.Type(), expected[i].type);
        EXPECT_EQ(member.Scope(), expected[i].scope);
        EXPECT_EQ(member.CodeLocation(), expected[i].location);
    }
    // Items can also be fetched by name, again without regard to case.
    EXPECT_EQ(members->Item("done").CodeLocation(), 6);
    // A Type's field is not a member of the module, and neither is the word "As" from a
    // declaration; asking for them raises the same error as an index out of range.
    EXPECT_EQ(ErrorOf([&] { members->Item("Field"); }), vb::err::SubscriptOutOfRange);
    EXPECT_EQ(ErrorOf([&] { members->Item("As"); }), vb::err::SubscriptOutOfRange);
}

TEST(CodeModule, TheIndexIsKeptUntilTheModuleChanges) {
    auto module = CodeModule::FromText(Crlf({"Sub A()", "End Sub"}));
    auto first = module->Members();
    // Compares the pointers and not the contents: as long as nothing is edited, the same list is
    // handed out.
    EXPECT_EQ(module->Members(), first);
    // The new comment becomes the first line of A's extent, but CodeLocation gives the line of the
    // declaration, so it moves from 1 to 2.
    module->InsertLines(1, "' comment");
    auto second = module->Members();
    EXPECT_NE(second, first);
    EXPECT_EQ(second->Item("A").CodeLocation(), 2);
    EXPECT_EQ(first->Item("A").CodeLocation(), 1);  // a list already handed out stays as it was
}

TEST(CodeModule, LinesAreJoinedByCrLfWhateverTheFileUses) {
    auto module = CodeModule::FromText("one\ntwo\nthree\n");
    EXPECT_EQ(module->Lines(1, 2), "one\r\ntwo");
    // A count that reaches past the end is cut to the lines there are, and no break follows the
    // last one.
    EXPECT_EQ(module->Lines(2, 10), "two\r\nthree");
    // A count of 0 is allowed and gives an empty text; only a negative one is an error.
    EXPECT_EQ(module->Lines(3, 0), "");
}

TEST(CodeModule, EditsInsertDeleteAndReplaceLines) {
    // Each step works on what the one before it left, so the order of the edits matters.
    auto module = CodeModule::FromText(Crlf({"x", "y"}));
    // One text can bring several lines: this puts "a" and "b" ahead of the old first line.
    module->InsertLines(1, "a\r\nb");
    EXPECT_EQ(module->Lines(1, 4), "a\r\nb\r\nx\r\ny");
    module->InsertLines(99, "end\r\n");  // past the end appends; a final break adds no line
    EXPECT_EQ(module->CountOfLines(), 5);
    EXPECT_EQ(module->Lines(5, 1), "end");
    module->DeleteLines(2, 2);
    EXPECT_EQ(module->Lines(1, module->CountOfLines()), "a\r\ny\r\nend");
    // One line may be replaced by more than one, which moves the lines below it down.
    module->ReplaceLine(2, "first\r\nsecond");
    EXPECT_EQ(module->Lines(1, module->CountOfLines()), "a\r\nfirst\r\nsecond\r\nend");
    // An empty text still inserts one blank line, although the final break in "end\r\n" above
    // added none.
    module->InsertLines(1, "");
    EXPECT_EQ(module->Lines(1, 2), "\r\na");
}

TEST(CodeModule, AddFromStringGoesAheadOfTheFirstProcedureAndItsComments) {
    auto module = CodeModule::FromText(Crlf({"Option Explicit", "", "' about A", "Sub A()", "End Sub"}));
    module->AddFromString("Private y As Long\r\n");
    EXPECT_EQ(module->Lines(1, 3), "Option Explicit\r\nPrivate y As Long\r\n");
    EXPECT_EQ(module->CountOfDeclarationLines(), 2);
    module->AddFromString("Sub B()\r\nEnd Sub\r\n");
    EXPECT_EQ(module->ProcBodyLine("B", ProcKind::Proc), 3);
    EXPECT_EQ(module->ProcStartLine("A", ProcKind::Proc), 5);

    auto plain = CodeModule::FromText(Crlf({"Option Explicit", "Public Const A = 1", ""}));
    plain->AddFromString("Sub C()\r\nEnd Sub");
    EXPECT_EQ(plain->ProcBodyLine("C", ProcKind::Proc), 4);
}

TEST(CodeModule, ErrorsAreTheIDEs) {
    // Three lines, the last one blank, so 4 is the first line number out of range.
    auto module = CodeModule::FromText(Crlf({"Sub A()", "End Sub", ""}));
    ProcKind kind;
    const std::vector<std::pair<std::function<void()>, long>> cases = {
        {[&] { module->Lines(0, 1); }, vb::err::SubscriptOutOfRange},
        {[&] { module->Lines(1, -1); }, vb::err::InvalidProcedureCall},
        {[&] { module->InsertLines(0, "x"); }, vb::err::SubscriptOutOfRange},
        {[&] { module->DeleteLines(0, 1); }, vb::err::SubscriptOutOfRange},
        {[&] { module->DeleteLines(2, 5); }, vb::err::SubscriptOutOfRange},
        {[&] { module->DeleteLines(1, -2); }, vb::err::InvalidProcedureCall},
        {[&] { module->ReplaceLine(4, "x"); }, vb::err::SubscriptOutOfRange},
        {[&] { module->ProcOfLine(0, kind); }, vb::err::SubscriptOutOfRange},
        {[&] { module->ProcOfLine(4, kind); }, vb::err::SubscriptOutOfRange},
        {[&] { module->ProcStartLine("Missing", ProcKind::Proc); }, vb::err::SubOrFunctionNotDefined},
        {[&] { module->ProcBodyLine("A", ProcKind::Get); }, vb::err::SubOrFunctionNotDefined},
        {[&] { module->ProcCountLines("", ProcKind::Proc); }, vb::err::SubOrFunctionNotDefined},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(ErrorOf(cases[i].first), cases[i].second);
    }
    EXPECT_EQ(module->CountOfLines(), 3);  // nothing changed by a failed call
}

// One search over the fixed three-line module in the test below. When found is false, the expected
// positions are not read and stay 0.
struct FindCase {
    std::string title;
    std::string target;
    // An end line or end column of -1 sets no bound, and a start column of -1 searches from the
    // beginning of the line.
    long startLine, startColumn, endLine, endColumn;
    bool wholeWord, matchCase, pattern;
    bool found;
    // The match runs from its first column to the one after its last: "total" in "Dim total As
    // Long" fills columns 5 to 9 and is given as 5 and 10.
    long line, from, to;
};

void PrintTo(const FindCase& c, std::ostream* os) { *os << c.title; }

class Find : public testing::TestWithParam<FindCase> {};

TEST_P(Find, ReportsTheMatchThroughThePositions) {
    auto module = CodeModule::FromText(Crlf({"Dim total As Long", "total = Total + subtotal", "' TOTAL here"}));
    const FindCase& c = GetParam();
    // Find takes the four positions by reference, as bounds on the way in and as the match on the
    // way out. The copies leave the row's own values to compare with.
    long sl = c.startLine, sc = c.startColumn, el = c.endLine, ec = c.endColumn;
    EXPECT_EQ(module->Find(c.target, sl, sc, el, ec, c.wholeWord, c.matchCase, c.pattern), c.found);
    // Both line positions must name the same line on a hit, as each match here lies within one
    // line.
    if (c.found) {
        EXPECT_EQ(sl, c.line);
        EXPECT_EQ(sc, c.from);
        EXPECT_EQ(el, c.line);
        EXPECT_EQ(ec, c.to);
    } else {
        // A search that finds nothing must leave the caller's bounds as they were.
        EXPECT_EQ(sl, c.startLine);
        EXPECT_EQ(sc, c.startColumn);
        EXPECT_EQ(el, c.endLine);
        EXPECT_EQ(ec, c.endColumn);
    }
}

// The columns come from the second line, "total = Total + subtotal", in many rows. Starting at
// column 2 passes over the word at 1 and finds the one at 9 to 14, and "sub" is found at 17 only
// when whole words are not asked for. In a pattern, ? stands for one character, * for a run of
// them and [A-C] for one from the list, so "s*l" covers "subtotal", 17 to 25. An end column of 8
// refuses the "total" at 5, because the whole match has to fit.
const FindCase kFinds[] = {
    {"WholeModule", "total", 1, -1, -1, -1, false, false, false, true, 1, 5, 10},
    {"FromASecondLine", "total", 2, 1, -1, -1, true, true, false, true, 2, 1, 6},
    {"FromAColumnIgnoringCaseWholeWord", "total", 2, 2, -1, -1, true, false, false, true, 2, 9, 14},
    {"MatchCase", "TOTAL", 1, 1, -1, -1, false, true, false, true, 3, 3, 8},
    {"WholeWordSkipsPartOfAWord", "sub", 1, 1, -1, -1, true, false, false, false, 0, 0, 0},
    {"PartOfAWord", "sub", 1, 1, -1, -1, false, false, false, true, 2, 17, 20},
    {"PatternAnyCharacter", "T?tal", 1, 1, -1, -1, false, true, true, true, 2, 9, 14},
    {"PatternList", "[A-C]s", 1, 1, -1, -1, false, true, true, true, 1, 11, 13},
    {"PatternRun", "s*l", 2, 1, 2, -1, false, true, true, true, 2, 17, 25},
    {"EndColumnBoundsTheMatch", "total", 1, 1, 1, 8, false, false, false, false, 0, 0, 0},
    {"NotThere", "missing", 1, 1, -1, -1, false, false, false, false, 0, 0, 0},
};

INSTANTIATE_TEST_SUITE_P(CodeModule, Find, testing::ValuesIn(kFinds),
                         [](const auto& info) { return info.param.title; });

}  // namespace
