/*
 * Feeds small pieces of Visual Basic code to CheckVb, DeclaredNames and
 * NamesNotFollowingTheConvention and compares what they return with fixed expectations. A table of
 * broken fragments expects exactly one report for each, while longer well-formed pieces expect
 * none, so both a missed problem and a false alarm fail a test. The tests share no state; Problems
 * turns the list of reports into one text that can be compared and printed.
 */
#include "support/VbChecker.h"

#include <gtest/gtest.h>

namespace qvtest {
namespace {

// Code without problems gives the empty text, so a comparison with "" that fails prints the
// reports themselves.
std::string Problems(const std::string& code, const VbCheckOptions& options = {}) {
    std::string text;
    for (const std::string& p : CheckVb(code, options)) text += p + "\n";
    return text;
}

// Each fragment has to break one rule and no other, because the number of reports is checked as
// well as the wording. A new case therefore needs its blocks closed and its names known, apart
// from the one thing it is about.
TEST(VbChecker, CatchesEachBrokenFragment) {
    struct Case {
        const char* what;
        std::string code;
        const char* problem;  // a part of the one report expected
    };
    for (const Case& c : std::vector<Case>{
             {"Sub never closed", "Sub A()\r\nx = 1", "\"Sub\" is never closed"},
             {"End Function closes a Sub", "Sub A()\r\nEnd Function\r\nEnd Sub",
              "\"End Function\" without \"Function\""},
             {"block If never closed", "If x = 1 Then\r\ny = 2", "\"If\" is never closed"},
             {"End If without If", "x = 1\r\nEnd If", "\"End If\" without \"If\""},
             {"With never closed", "With rs\r\n.Update", "\"With\" is never closed"},
             {"Wend without While", "Wend", "\"Wend\" without \"While\""},
             {"Do with tests at both ends", "Do While x = 1\r\nLoop Until x = 2", "both ends"},
             {"Loop without Do", "Loop", "\"Loop\" without \"Do\""},
             {"For without Next", "For x = 1 To 2\r\ny = x", "\"For\" is never closed"},
             {"Case outside Select", "Case 1", "outside Select Case"},
             {"Select never closed", "Select Case x\r\nCase 1", "\"Select Case\" is never closed"},
             {"Type never closed", "Type tA\r\nB As Long", "\"Type\" is never closed"},
             {"missing GoTo label", "Sub A()\r\nOn Error Goto AError\r\nEnd Sub", "no label AERROR"},
             {"missing Resume label", "Resume AExit", "no label AEXIT"},
             {"placeholder left", "$CONSTANTS$\r\nx = 1", "placeholder"},
             {"statement ending in =", " FindOrders = ", "ends in \"=\""},
             {"line too long", "x = \"" + std::string(1030, 'a') + "\"", "1023"},
             {"too many continuations", "x = 1 _\r\n" + [] {
                  // The opening line and the 24 lines added here each end in " _", which makes 25
                  // continuations, one over the limit of 24. The closing " + 1" completes the
                  // statement.
                  std::string s;
                  for (int i = 0; i < 24; ++i) s += " + 1 _\r\n";
                  return s;
              }() + " + 1",
              "24 line continuations"},
             {"String * 0", "Type tA\r\nB As String * 0\r\nEnd Type", "String * 0"},
             {"String * 65401", "Dim s As String * 65401", "String * 65401"},
             {"declared twice", "Dim sMsg As String\r\nDim SMSG$ As String", "SMSG declared twice"},
             {"undeclared under Option Explicit", "sMsgTxt = \"x\"", "sMsgTxt is not declared"},
             {"value between quotes unescaped",
              "sSQL = \"WHERE [a] = '\" & sName & \"'\"", "quotes doubled"},
             {"Replace without doubling", "sSQL = \"[a] = '\" & Replace(sName, \"'\", \"'\") & \"'\"",
              "quotes doubled"},
         }) {
        VbCheckOptions options;
        // The fragments use these names without declaring them, and optionExplicit is on by
        // default, so a name missing here would add a second report and break the count of one.
        // sMsgTxt is left out on purpose: its case expects the report that it is not declared.
        options.surroundings = {"x", "y", "rs", "sName", "sSQL", "s", "FindOrders"};
        const std::vector<std::string> problems = CheckVb(c.code, options);
        // ASSERT rather than EXPECT, since the next line reads problems[0], which does not exist
        // when nothing was reported. It also ends the whole test, so the cases after a failing one
        // are not run.
        ASSERT_EQ(problems.size(), 1u) << c.what << ":\n" << Problems(c.code, options);
        EXPECT_NE(problems[0].find(c.problem), std::string::npos) << c.what << ": " << problems[0];
    }
}

TEST(VbChecker, AcceptsGoodCode) {
    const std::string code =
        "Private Type tOrders\r\n"
        "\tsName As String * 40\r\n"
        "\tlID As Long\r\n"
        "End Type\r\n"
        "Public Function FindOrders(ByVal lID As Long, Optional sName$ = \"\") As Boolean\r\n"
        "On Error Goto FindOrdersError\r\n"
        "\r\n"
        "Dim rsOrders As ADODB.Recordset\r\n"
        "Dim sSQL As String\r\n"
        "Dim aoField(2) as ADODB.Field\r\n"
        "Dim oOrders As tOrders\r\n"
        "Const ORDERS_ID = 0, FLD_ID = 0\r\n"
        "Rem a comment with If and With in it\r\n"
        "sSQL = \"SELECT * FROM [Orders] WHERE [Name] = '\" & Replace(\"\" & sName, \"'\", \"''\") & \"'\"\r\n"
        "sSQL = sSQL & \" AND [ID] = \" & Trim$(Str$(lID)) _\r\n"
        "    & \"\" ' it's done\r\n"
        "Set rsOrders = New ADODB.Recordset\r\n"
        "rsOrders.Open sSQL, cnMain, adOpenStatic, adLockReadOnly, adCmdText\r\n"
        "Set aoField(FLD_ID) = rsOrders(ORDERS_ID)\r\n"
        "Do While rsOrders.EOF = False\r\n"
        "\tWith oOrders\r\n"
        "\t\t.lID = rsOrders!ID\r\n"
        "\t\t.sName = \"\" & rsOrders![Name]\r\n"
        "\tEnd With\r\n"
        "\tIf rsOrders.Fields(\"ID\").Value = 1 Then\r\n"
        "\t\tFindOrders = True\r\n"
        "\tElseIf lID = 2 Then\r\n"
        "\tElse\r\n"
        "\tEndIf\r\n"
        "\tSelect Case lID\r\n"
        "\tCase 1, 2\r\n"
        "\tCase Else\r\n"
        "\tEnd Select\r\n"
        "\trsOrders.MoveNext\r\n"
        "Loop\r\n"
        "Do\r\n"
        "Loop Until rsOrders.EOF = True\r\n"
        "While False\r\n"
        "Wend\r\n"
        "For lID = 1 To 3 Step 1\r\n"
        "Next\r\n"
        "ReDim asNames(lID) As String\r\n"
        "MsgBox Format$(Now, \"\\#mm\\/dd\\/yyyy\\#\") & vbCrLf, vbOKOnly\r\n"
        "FindOrdersExit:\r\n"
        "Exit Function\r\n"
        "\r\n"
        "FindOrdersError:\r\n"
        "If MsgBox(\"x\", vbYesNo, \"FindOrders\") = vbYes Then Resume Next\r\n"
        "Resume FindOrdersExit\r\n"
        "End Function";
    // The braces fill optionExplicit and then surroundings in the order the struct declares them,
    // so a field added before or between them changes what this call means.
    EXPECT_EQ(Problems(code, {true, {"cnMain"}}), "");
    // Without the surroundings the connection is undeclared.
    EXPECT_EQ(Problems(code), "line 18: cnMain is not declared\n");
    // c$ is expected without its type character. ReDim d(4) adds nothing because Dim has already
    // declared d, while ReDim e(2) counts as the declaration of e.
    EXPECT_EQ(DeclaredNames("Sub A(b As Long)\r\nDim c$, d(3) As Long\r\nReDim d(4)\r\nReDim e(2)\r\nEnd Sub"),
              (std::vector<std::string>{"b", "c", "d", "e"}));
}

// Module declarations of a form: library procedures and hexadecimal constants.
TEST(VbChecker, AcceptsDeclaresAndHexadecimalLiterals) {
    // The literals put "&" to uses other than joining text: as the prefix of &H100 and &O17, and
    // as both prefix and type character in &HFFFF&. The parameter names of the two Declare lines
    // must not be reported either.
    const std::string code =
        "Private Const RC_PALETTE As Long = &H100\r\n"
        "Private Const COLOR_MASK = &HFFFF& Or &O17\r\n"
        "Private Declare Function GetDC Lib \"user32\" (ByVal hwnd As Long) As Long\r\n"
        "Private Declare Sub Sleep Lib \"kernel32\" Alias \"Sleep\" (ByVal dwMilliseconds As Long)\r\n"
        "Private Sub Form_Load()\r\n"
        "Dim l As Long\r\n"
        "l = GetDC(0) And RC_PALETTE And COLOR_MASK\r\n"
        "Sleep 1\r\n"
        "If TypeOf Controls(0) Is Label Then SavePicture LoadPicture(), GetSetting(App.Title, \"a\", \"b\")\r\n"
        "End Sub";
    EXPECT_EQ(Problems(code), "");
    // Here hwnd is no parameter of a Declare, so the name that passed above is reported.
    EXPECT_EQ(Problems("Dim x\r\nx = hwnd"), "line 2: hwnd is not declared\n");
    // A value put into a script's single-quoted string is escaped with a backslash there.
    EXPECT_EQ(Problems("Dim s, t\r\ns = \"f('\" & Replace(t, \"'\", \"\\'\") & \"')\""), "");
}

TEST(VbChecker, NamesThatDoNotFollowTheConvention) {
    // Between the two texts only sName changes, to strName; the other three names stay as they
    // are.
    const std::string first = "Dim sName As String\r\nDim aoField(1) as ADODB.Field\r\nConst FLD_NAME = 0\r\nDim lCount As Long";
    const std::string second = "Dim strName$ As String\r\nDim aoField(1) as ADODB.Field\r\nConst FLD_NAME = 0\r\nDim lCount As Long";
    // sName is not returned because the second text has no such name. aoField is excused by its
    // exact name and FLD_NAME by the prefix "FLD_", which leaves lCount as the one name that
    // should have changed.
    EXPECT_EQ(NamesNotFollowingTheConvention(first, second, {"aoField", "FLD_"}),
              std::vector<std::string>{"lCount"});
}

}  // namespace
}  // namespace qvtest
