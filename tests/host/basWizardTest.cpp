/*
 * Checks the path, text and source file helpers of basWizard, with small Visual Basic files
 * written to a temporary folder for the ones that read from disk. The two name readers and the
 * procedure reader treat a missing file differently: the former answer with a text, the latter
 * raises an error. A caller therefore has to look for "Not Found" in one case and trap errors in
 * the other.
 */
#include "host/basWizard.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/NoErrorReport.h"
#include "support/TempFolder.h"
#include "support/VbErrors.h"
#include "platform/vb/Error.h"
#include "platform/vb/ErrorTrap.h"

namespace wz = qv::basWizard;

namespace {

// Each procedure covers a different case: plain, indented, a property, and one whose End Sub is
// the last line and has no line break. The attribute stands first because the reader skips the
// first line.
const char* const Module =
    "Attribute VB_Name = \"basSales\"\r\n"
    "Option Explicit\r\n"
    "\r\n"
    "Public Sub Total()\r\n"
    "    Dim x As Long\r\n"
    "    x = 1\r\n"
    "End Sub\r\n"
    "\r\n"
    "  Public Function Tax() As Double\r\n"
    "    Tax = 0.2\r\n"
    "  End Function\r\n"
    "Public Property Get Rate() As Double\r\n"
    "    Rate = 1\r\n"
    "End Property\r\n"
    "Public Sub Last()\r\n"
    "End Sub";

}  // namespace

// The separator goes too, so C:\Sales.vbp gives C: without a backslash and a file in the root
// gives an empty text.
TEST(basWizard, PathParentDropsTheLastSeparator) {
    struct Case { const char* path; const char* expected; };
    for (const Case& c : std::vector<Case>{
             {"C:\\Projects\\Sales.vbp", "C:\\Projects"}, {"C:\\Sales.vbp", "C:"},
             {"C:\\Projects\\", "C:\\Projects"}, {"\\Sales.vbp", ""}, {"C:\\", "C:"},
             {"/home/ann/Sales.vbp", "/home/ann"}, {"/Sales.vbp", ""},
             {"/home/ann\\Sales.vbp", "/home/ann"}}) {
        EXPECT_EQ(wz::PathParent(c.path), c.expected) << c.path;
    }
    // With no separator there is nothing to cut at, and the call raises instead of returning an
    // empty text, which already stands for the root.
    EXPECT_EQ(qvtest::ErrorNumberOf([] { wz::PathParent("Sales.vbp"); }), vb::err::InvalidProcedureCall);
    EXPECT_EQ(qvtest::ErrorNumberOf([] { wz::PathParent(""); }), vb::err::InvalidProcedureCall);
}

// The second argument is a set of single characters, not a text to search for: ".-" removes the
// dot and the hyphen wherever they stand, in whatever order.
TEST(basWizard, StringStripChars) {
    struct Case { const char* text; const char* set; const char* expected; };
    for (const Case& c : std::vector<Case>{
             {"a.b-c", ".-", "abc"}, {"a.b-c", "", "a.b-c"}, {"", ".", ""},
             {"...", ".", ""}, {"Order Total!", " !", "OrderTotal"}}) {
        EXPECT_EQ(wz::StringStripChars(c.text, c.set), c.expected) << c.text;
    }
}

// The second argument is searched as a whole and with case, so "abAB" without "a" keeps its
// capital A. Removing "aa" from "aaa" leaves the odd letter.
TEST(basWizard, StringRemoveAll) {
    struct Case { std::string text; const char* search; std::string expected; };
    for (const Case& c : std::vector<Case>{
             {"aaa", "aa", "a"}, {"no match", "x", "no match"}, {"", "x", ""},
             {"SELECT *\nFROM t\n", "\n", "SELECT *FROM t"}, {"abAB", "a", "bAB"},
             {"abc", "", "abc"},  // an empty search text returns the text, it does not loop
             {std::string(50000, 'a') + "\n", "\n", std::string(50000, 'a')}}) {
        EXPECT_EQ(wz::StringRemoveAll(c.text, c.search), c.expected) << c.text.substr(0, 20);
    }
}

TEST(basWizard, FormAndUserControlNamesFromTheirFiles) {
    qvtest::TempFolder temp;
    qvtest::NoErrorReport noReport;
    temp.Write("frmMain.frm",
        "VERSION 5.00\r\nBegin VB.Form frmMain \r\n   Caption = \"Main\"\r\nEnd\r\n");
    std::string form = temp.File("frmMain.frm");
    temp.Write("mdiMain.frm", "VERSION 5.00\nBEGIN VB.MDIForm mdiMain\nEnd\n");
    std::string mdi = temp.File("mdiMain.frm");
    temp.Write("ctlGrid.ctl",
        "VERSION 5.00\r\nBegin VB.UserControl ctlGrid\r\nEnd\r\n");
    std::string control = temp.File("ctlGrid.ctl");
    temp.Write("basX.bas", "Attribute VB_Name = \"basX\"\r\n");
    std::string noForm = temp.File("basX.bas");
    temp.Write("empty.frm", "");
    std::string empty = temp.File("empty.frm");
    std::string missing = temp.Path() + "/missing.frm";
    // Every file goes through both readers, since each must pass over the other's kind: a form
    // gives an empty control name and the other way round. A missing file gives "Not Found", while
    // one that exists but has no matching Begin line gives an empty text. The keyword matches in
    // capitals too, and an MDI form counts as a form.
    struct Case { std::string path; const char* formName; const char* controlName; };
    for (const Case& c : std::vector<Case>{
             {form, "frmMain", ""}, {mdi, "mdiMain", ""}, {control, "", "ctlGrid"},
             {noForm, "", ""}, {empty, "", ""}, {missing, "Not Found", "Not Found"},
             {temp.Path(), "", ""},  // a folder cannot be read as a file
             {temp.Path() + "\\frmMain.frm", "frmMain", ""}}) {
        EXPECT_EQ(wz::FormFileFormName(c.path), c.formName) << c.path;
        EXPECT_EQ(wz::UserControlFileName(c.path), c.controlName) << c.path;
    }
}

// A line is trimmed before it is compared with the declaration, but copied with its indentation.
// Copying runs through the matching End line, and each copied line gets a carriage return and line
// feed, even the file's last line, which has none. An unknown declaration gives an empty text, not
// an error.
TEST(basWizard, FileProcedureTextCollectsTheDeclaredProcedure) {
    qvtest::TempFolder temp;
    temp.Write("basSales.bas", Module);
    std::string module = temp.File("basSales.bas");
    struct Case { const char* declaration; std::string expected; };
    for (const Case& c : std::vector<Case>{
             {"Public Sub Total()",
              "Public Sub Total()\r\n    Dim x As Long\r\n    x = 1\r\nEnd Sub\r\n"},
             {"Public Function Tax() As Double",  // found trimmed, copied as it stands
              "  Public Function Tax() As Double\r\n    Tax = 0.2\r\n  End Function\r\n"},
             {"Public Property Get Rate() As Double",
              "Public Property Get Rate() As Double\r\n    Rate = 1\r\nEnd Property\r\n"},
             {"Public Sub Last()", "Public Sub Last()\r\nEnd Sub\r\n"},  // the file's last line
             {"public sub total()", ""},  // case counts
             {"Attribute VB_Name = \"basSales\"", ""},  // the first line is skipped
             {"Public Sub Missing()", ""}}) {
        EXPECT_EQ(wz::FileProcedureText(module, c.declaration), c.expected) << c.declaration;
    }
}

// The search goes on after the first End Sub, so both bodies come back joined, without the Sub B
// between them. The file uses bare line feeds, and the result still has both characters at each
// line end.
TEST(basWizard, FileProcedureTextYieldsEveryProcedureWithTheDeclaration) {
    qvtest::TempFolder temp;
    temp.Write("twice.bas",
        "Option Explicit\nSub A()\n  x\nEnd Sub\nSub B()\nEnd Sub\nSub A()\n  y\nEnd Sub\n");
    std::string module = temp.File("twice.bas");
    EXPECT_EQ(wz::FileProcedureText(module, "Sub A()"),
              "Sub A()\r\n  x\r\nEnd Sub\r\nSub A()\r\n  y\r\nEnd Sub\r\n");
}

// The end is recognised although more text follows on the line. If the whole line had to match,
// the copy would run on into Sub B.
TEST(basWizard, FileProcedureTextEndsAtAnEndLineWithAComment) {
    qvtest::TempFolder temp;
    temp.Write("commented.bas", "Option Explicit\r\nSub A()\r\n  x\r\nEnd Sub ' done\r\nSub B()\r\nEnd Sub\r\n");
    EXPECT_EQ(wz::FileProcedureText(temp.File("commented.bas"), "Sub A()"), "Sub A()\r\n  x\r\nEnd Sub ' done\r\n");
}

// A missing file and a missing folder raise different errors, so a caller can tell them apart. An
// empty file raises as well, because it lacks even the first line that is to be skipped.
TEST(basWizard, FileProcedureTextRaisesForAMissingOrEmptyFile) {
    qvtest::TempFolder temp;
    temp.Write("empty.bas", "");
    std::string empty = temp.File("empty.bas");
    EXPECT_EQ(qvtest::ErrorNumberOf([&] { wz::FileProcedureText(temp.Path() + "/none.bas", "Sub A()"); }),
              vb::err::FileNotFound);
    EXPECT_EQ(qvtest::ErrorNumberOf([&] { wz::FileProcedureText(temp.Path() + "/no/none.bas", "Sub A()"); }),
              vb::err::PathNotFound);
    EXPECT_EQ(qvtest::ErrorNumberOf([&] { wz::FileProcedureText(empty, "Sub A()"); }), 62);
}
