// Hidden member attributes (`Attribute Con.VB_VarHelpID = -1`, a class's default member and
// descriptions) stay right after their member's declaration whatever the edits around it, and go
// only with the declaration. Each edit goes through the code window or the module as a user's
// tool would, and is checked on the bytes the save writes.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/ui/EventLoop.h"
#include "platform/ui/Keys.h"
#include "platform/vbide/CodeModule.h"
#include "platform/vbide/HostActions.h"
#include "platform/vbide/ProjectFolder.h"
#include "platform/vbide/VBComponent.h"
#include "platform/vbide/VBComponents.h"
#include "platform/vbide/VBE.h"
#include "platform/vbide/VBProject.h"
#include "platform/vbide/VBProjects.h"

using namespace vbide;
using vbide::test::ProjectFolder;

namespace {

// One row of the table: an edit, the component it works on and the change expected in that
// component's file. The name becomes part of a test name, so it must be unique and hold only
// letters, digits and underscores.
struct AttributeEdit {
    const char* name;
    const char* component;  // and its file below
    const char* file;
    // Receives both the host and the module, so a row can edit by keys in the pane or by calls on
    // the module.
    std::function<void(HostActions&, CodeModule&)> edit;
    // Must occur in the file, and its first occurrence is the one replaced, so it has to be long
    // enough to pick out the right place.
    std::string before;  // a part of the file as read ...
    std::string after;   // ... and what the save writes in its place
};

// Opens the pane on every call, so the caret is placed and the pane has the focus before the key
// arrives.
void Press(HostActions& host, const char* component, long line, long column, long key) {
    host.OpenCodePane(component, line, column);
    host.PressKey(key);
}

const std::string kCon = "Private WithEvents Con As ADODB.Connection\r\nAttribute Con.VB_VarHelpID = -1\r\n";
const std::string kGet =
    "Public Property Get Value() As Variant\r\nAttribute Value.VB_Description = \"The value held\"\r\n"
    "Attribute Value.VB_UserMemId = 0\r\n";
const std::string kDescribe =
    "Public Function Describe(ByVal prefix As String, _\r\n        ByVal suffix As String) As String\r\n"
    "Attribute Describe.VB_Description = \"Text for the value\"\r\n";

// Has to stay below the strings above, since objects in one source file are initialized in order
// and the rows copy their text. Lines and columns are those of the code window. For example,
// "Public Property Get Value(" is 26 characters long, so Enter at column 27 splits just after the
// parenthesis, and the attributes stay with the first half, which holds the name.
const AttributeEdit kAttributeEdits[] = {
    {"EnterAtColumnOneOfTheDeclaration", "frmData", "frmData.frm",
     [](HostActions& host, CodeModule&) { Press(host, "frmData", 3, 1, ui::key::Return); },
     "\r\n\r\n" + kCon, "\r\n\r\n\r\n" + kCon},
    {"BackspaceAtColumnOneJoinsTheDeclarationToTheBlankAbove", "frmData", "frmData.frm",
     [](HostActions& host, CodeModule&) { Press(host, "frmData", 3, 1, ui::key::Back); },
     "Option Explicit\r\n\r\n" + kCon, "Option Explicit\r\n" + kCon},
    {"DeleteAtTheEndOfTheLineAboveJoinsToo", "frmData", "frmData.frm",
     [](HostActions& host, CodeModule&) { Press(host, "frmData", 2, 1, ui::key::Delete); },
     "Option Explicit\r\n\r\n" + kCon, "Option Explicit\r\n" + kCon},
    {"ReplaceLineKeepingTheDeclaration", "frmData", "frmData.frm",
     [](HostActions&, CodeModule& m) { m.ReplaceLine(3, "Private WithEvents Con As ADODB.Connection ' link"); },
     kCon, "Private WithEvents Con As ADODB.Connection ' link\r\nAttribute Con.VB_VarHelpID = -1\r\n"},
    {"DeleteLinesAboveTheDeclaration", "frmData", "frmData.frm",
     [](HostActions&, CodeModule& m) { m.DeleteLines(1, 2); },
     "Option Explicit\r\n\r\n" + kCon, kCon},
    {"InsertAboveTheDeclaration", "frmData", "frmData.frm",
     [](HostActions&, CodeModule& m) { m.InsertLines(3, "' the data link"); },
     kCon, "' the data link\r\n" + kCon},
    {"DeleteTheDeclarationTakesItsAttribute", "frmData", "frmData.frm",
     [](HostActions&, CodeModule& m) { m.DeleteLines(3); },
     kCon, ""},
    {"ReplaceTheDeclarationByAnotherTakesItsAttribute", "frmData", "frmData.frm",
     [](HostActions&, CodeModule& m) { m.ReplaceLine(3, "Private Other As Long"); },
     kCon, "Private Other As Long\r\n"},
    {"TwoMembersOnJoinedLinesKeepTheirOwn", "frmData", "frmData.frm",
     [](HostActions&, CodeModule& m) { m.ReplaceLines(3, 2, {"Private WithEvents Rs As ADODB.Recordset", "Private WithEvents Con As ADODB.Connection"}); },
     kCon + "Private WithEvents Rs As ADODB.Recordset\r\nAttribute Rs.VB_VarHelpID = -1\r\n",
     "Private WithEvents Rs As ADODB.Recordset\r\nAttribute Rs.VB_VarHelpID = -1\r\n" + kCon},
    {"EnterAtColumnOneOfTheDefaultMember", "clsValue", "clsValue.cls",
     [](HostActions& host, CodeModule&) { Press(host, "clsValue", 5, 1, ui::key::Return); },
     "\r\n" + kGet, "\r\n\r\n" + kGet},
    {"EnterInTheMiddleOfTheDefaultMembersDeclaration", "clsValue", "clsValue.cls",
     [](HostActions& host, CodeModule&) { Press(host, "clsValue", 5, 27, ui::key::Return); },
     kGet,
     "Public Property Get Value(\r\nAttribute Value.VB_Description = \"The value held\"\r\n"
     "Attribute Value.VB_UserMemId = 0\r\n) As Variant\r\n"},
    {"BackspaceJoinsTheDefaultMemberToTheBlankAbove", "clsValue", "clsValue.cls",
     [](HostActions& host, CodeModule&) { Press(host, "clsValue", 5, 1, ui::key::Back); },
     "As Variant\r\n\r\n" + kGet, "As Variant\r\n" + kGet},
    {"AContinuationLineAddedMovesTheAttributeBelowIt", "clsValue", "clsValue.cls",
     [](HostActions&, CodeModule& m) {
         m.ReplaceLines(14, 1, {"        ByVal suffix As String, _", "        Optional ByVal n As Long) As String"});
     },
     kDescribe,
     "Public Function Describe(ByVal prefix As String, _\r\n        ByVal suffix As String, _\r\n"
     "        Optional ByVal n As Long) As String\r\nAttribute Describe.VB_Description = \"Text for the value\"\r\n"},
    {"AContinuationLineDeletedKeepsTheAttribute", "clsValue", "clsValue.cls",
     [](HostActions&, CodeModule& m) {
         // The first line is completed before the second is deleted. In the other order its
         // trailing "_" would briefly continue into the function's body.
         m.ReplaceLine(13, "Public Function Describe(ByVal prefix As String) As String");
         m.DeleteLines(14);
     },
     kDescribe,
     "Public Function Describe(ByVal prefix As String) As String\r\n"
     "Attribute Describe.VB_Description = \"Text for the value\"\r\n"},
    {"DeleteTheFunctionTakesItsAttribute", "clsValue", "clsValue.cls",
     [](HostActions&, CodeModule& m) { m.DeleteLines(12, 5); },
     "End Property\r\n\r\n" + kDescribe + "    Describe = prefix & mValue & suffix\r\nEnd Function\r\n",
     "End Property\r\n"},
    // The property lives on in its Let procedure, and so do its attributes.
    {"DeleteTheGetOfTheDefaultPropertyMovesItsAttributesToTheLet", "clsValue", "clsValue.cls",
     [](HostActions&, CodeModule& m) { m.DeleteLines(5, 4); },
     kGet + "    Value = mValue\r\nEnd Property\r\n\r\nPublic Property Let Value(ByVal v As Variant)\r\n",
     "Public Property Let Value(ByVal v As Variant)\r\nAttribute Value.VB_Description = \"The value held\"\r\n"
     "Attribute Value.VB_UserMemId = 0\r\n"},
};

// Holds no state of its own: the row supplies everything, and each row runs as a separate test
// with its own folder and IDE.
class MemberAttributesEdit : public testing::TestWithParam<AttributeEdit> {};

// Builds the expected file by swapping one part of the original, then compares whole files, so a
// change anywhere else also fails the row.
TEST_P(MemberAttributesEdit, StayBehindTheirDeclarationOnDisk) {
    const AttributeEdit& c = GetParam();
    ui::EventLoop::Instance().DropPending();
    ProjectFolder folder("attributes");
    // Read before the project is opened, so the expected text comes from the untouched copy.
    const std::string read = ProjectFolder::Read(folder / c.file);
    const size_t at = read.find(c.before);
    // Stops the row here, because replacing at npos would throw instead of telling which text was
    // not found.
    ASSERT_NE(at, std::string::npos) << "the fixture lacks: " << c.before;
    std::string expected = read;
    expected.replace(at, c.before.size(), c.after);

    VBE vbe;
    HostActions host(vbe);
    auto project = vbe.VBProjects().AddFromFile((folder / "Attributes.vbp").string());
    c.edit(host, *project->VBComponents().Item(c.component)->CodeModule());
    // The edits live in memory until the save, so the file can be compared only after it.
    project->Save();
    EXPECT_EQ(ProjectFolder::Read(folder / c.file), expected);
}

// Names each test after its row, so a failure shows which edit broke rather than an index.
INSTANTIATE_TEST_SUITE_P(CodeModule, MemberAttributesEdit, testing::ValuesIn(kAttributeEdits),
                         [](const auto& info) { return std::string(info.param.name); });

// Enter and Backspace at either end of a declaration, undone: the file as read.
TEST(MemberAttributes, SplitAndJoinGiveBackTheFile) {
    ui::EventLoop::Instance().DropPending();
    ProjectFolder folder("attributes");
    const std::string read = ProjectFolder::Read(folder / "frmData.frm");
    VBE vbe;
    HostActions host(vbe);
    auto project = vbe.VBProjects().AddFromFile((folder / "Attributes.vbp").string());
    host.OpenCodePane("frmData", 3, 43);
    host.PressKey(ui::key::Return);
    host.PressKey(ui::key::Back);
    host.OpenCodePane("frmData", 3, 1);
    host.PressKey(ui::key::Return);
    host.PressKey(ui::key::Back);
    project->Save();
    // Compared with the original bytes, so an attribute lost, doubled or moved by one of the four
    // keys would show.
    EXPECT_EQ(ProjectFolder::Read(folder / "frmData.frm"), read);
}

}  // namespace
