// The reading half of the find-code wizard on a project of ours on disk: the file list, the
// declaration lines, the delayed filter and the procedure texts taken into the code box.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/ui/EventLoop.h"
#include "platform/ui/Keys.h"
#include "platform/vb/ErrorTrap.h"
#include "projecttools/findcode/frmCodeFindWizard.h"
#include "platform/ui/UiTestFixture.h"
#include "support/TempFolder.h"

namespace {

// Feeds the wizard a small project on disk and checks what it reads from it. Three source texts
// hold the cases that decide what counts as a declaration, and the fixture writes them out with a
// project file that also names two files that do not exist. ProjectComponentsRefresh has to run
// first: it fills the file list, the paths and the declaration list that filtering and code
// selection then work on. The wizard is not shown; the tests call its methods and controls
// directly, and errors are gathered in reports.
const char* const Module =
    "Attribute VB_Name = \"basTools\"\n"  // LF-only lines
    "Option Explicit\n"
    "Private Declare Function GetTickCount Lib \"kernel32\" () As Long\n"
    "Public Event Changed()\n"
    "Dim m_lCount As Long\n"
    "Private Type Bounds\n"  // members named like keywords: no procedures
    "    sUB As Long\n"
    "    Function As Long\n"
    "    Property As Long\n"
    "End Type\n"
    "' Sub InComment()\n"
    "Private Static Function Counter() As Long\n"
    "    Counter = Counter + 1\n"
    "End Function ' counts\n"
    "Public Sub FormatName(ByVal sName As String)\n"
    "    Exit Sub\n"
    "End Sub\n"
    "    Sub Indented()\n"
    "    End Sub\n"
    "    Public Sub IndentedPublic()\n"
    "    End Sub\n";

const char* const ClassFile =
    "VERSION 1.0 CLASS\r\n"
    "Attribute VB_Name = \"clsItem\"\r\n"
    "Public Property Get Total() As Long\r\n"
    "    Total = 1\r\n"
    "End Property\r\n"
    "Friend Function FormatTotal(ByVal lValue As Long) As String\r\n"
    "End Function\r\n";

const char* const FormFile =
    "VERSION 5.00\r\n"
    "Begin VB.Form frmMain\r\n"
    "End\r\n"
    "Attribute VB_Name = \"frmMain\"\r\n"
    "Private Sub Form_Load()\r\n"
    "End Sub\r\n";

class FindCodeRead : public uitest::UiTest {
protected:
    FindCodeRead() {
        std::filesystem::create_directories(folder.File("Project"));
        std::filesystem::create_directories(folder.File("Shared"));
        folder.Write("Project/Tools.bas", Module);
        folder.Write("Shared/Item.cls", ClassFile);
        folder.Write("Project/Main.frm", FormFile);
        // Six entries name code files. The Reference line and the section at the end name none and
        // have to be passed over.
        folder.Write("Project/Library.vbp",
                     "Type=Exe\r\n"
                     "Form=Main.frm\r\n"
                     "Reference=*\\G{00020430-0000-0000-C000-000000000046}#2.0#0#stdole2.tlb#OLE Automation\r\n"
                     "Module=basTools; Tools.bas\r\n"
                     "Class=clsItem; ..\\Shared\\Item.cls\r\n"
                     "Class=clsAbsolute; " + folder.File("Shared/Item.cls") + "\r\n"
                     "Module=basMissing; Missing.bas\r\n"
                     "UserControl=Gone.ctl\r\n"
                     "[MS Transaction Server]\r\n"
                     "AutoRefresh=1\r\n");
        wizard.m_sProject = folder.File("Project/Library.vbp");
    }

    std::vector<std::string> Items(const ui::ListControl& list) const {
        std::vector<std::string> items;
        for (int i = 0; i < list.ListCount(); ++i) items.push_back(list.List(i));
        return items;
    }

    qvtest::TempFolder folder;
    std::vector<vb::ErrorReport> reports;
    // Declared after reports, which it fills, and before the wizard, so it is in force for the
    // wizard's whole life. Returning true lets reading go on after a missing file.
    vb::ScopedErrorReporter reporter{[this](const vb::ErrorReport& report) {
        reports.push_back(report);
        return true;
    }};
    qv::frmCodeFindWizard wizard;
};

}  // namespace

TEST_F(FindCodeRead, ProjectFileListsTheCodeFilesAndReadsThemAll) {
    wizard.ProjectComponentsRefresh();

    // Sorted without regard to case, with the leading space putting " ALL" on top. The missing
    // module still shows the name its entry gives; the missing user control has no name in its
    // entry and becomes "Not Found".
    EXPECT_EQ(Items(wizard.cmbFile),
              (std::vector<std::string>{" ALL", "basMissing", "basTools", "clsAbsolute", "clsItem", "frmMain", "Not Found"}));
    EXPECT_EQ(wizard.cmbFile.List(wizard.cmbFile.ListIndex()), " ALL");
    EXPECT_EQ(wizard.m_asFilePath.size(), 6u);
    // Paths follow the project file, counted from 0, and not the sorted list: clsItem is the third
    // entry and so 2, though the list shows it at 4.
    EXPECT_EQ(wizard.m_asFilePath[2], folder.File("Shared/Item.cls"));  // "..\" resolved
    EXPECT_EQ(wizard.m_asFilePath[3], folder.File("Shared/Item.cls"));  // absolute, as it stands
    // The missing module and user control are reported once each; the others are read once
    // each (the class twice, as two entries name it).
    ASSERT_EQ(reports.size(), 2u);
    for (const vb::ErrorReport& report : reports) {
        EXPECT_EQ(report.procedure, "ReadFile");
        // 53 is Visual Basic's "File not found".
        EXPECT_EQ(report.number, 53);
    }
    // Functions are Counter and FormatTotal twice, procedures are FormatName, Indented and
    // Form_Load, and Total counts twice as a property: 3 + 3 + 2 gives the eight lines listed
    // below.
    EXPECT_EQ(wizard.lblFile.lblError.Caption(), " 3 functions, 3 procedures, 2 properties.");
    EXPECT_EQ(Items(wizard.lstCode),
              (std::vector<std::string>{"Friend Function FormatTotal(ByVal lValue As Long) As String",
                                        "Friend Function FormatTotal(ByVal lValue As Long) As String",
                                        "Private Static Function Counter() As Long",
                                        "Private Sub Form_Load()",
                                        "Public Property Get Total() As Long",
                                        "Public Property Get Total() As Long",
                                        "Public Sub FormatName(ByVal sName As String)",
                                        "Sub Indented()"}));
}

TEST_F(FindCodeRead, DeclarationKeywords) {
    struct Case { const char* line; const char* keyword; };
    // The keyword counts at the start of the line, after leading blanks, or behind scope words and
    // Static. Declare, End and Exit in front rule it out, and so does a blank before a scope word,
    // which is why the last two cases differ.
    for (const Case& c : std::vector<Case>{
             {"Private Static Function F() As Long", "Function"},
             {"Static Sub S()", "Sub"},
             {"Friend Property Let P(v)", "Property"},
             {"Private Declare Function F Lib \"k\" ()", ""},
             {"Public Event E()", ""},
             {"Dim x As Long", ""},
             {"' Sub Commented()", ""},
             {"End Sub", ""},
             {"Exit Function", ""},
             {"    Sub Indented()", "Sub"},
             {"    Public Sub IndentedPublic()", ""},
         })
        EXPECT_EQ(qv::frmCodeFindWizard::DeclarationKeyword(c.line), c.keyword) << c.line;
}

TEST_F(FindCodeRead, AProjectWithoutCodeFilesCountsNothing) {
    folder.Write("Empty.vbp", "Type=Exe\r\nName=\"Empty\"\r\n");
    wizard.m_sProject = folder.File("Empty.vbp");
    wizard.ProjectComponentsRefresh();
    EXPECT_EQ(Items(wizard.cmbFile), (std::vector<std::string>{" ALL"}));
    EXPECT_EQ(wizard.lstCode.ListCount(), 0);
    EXPECT_EQ(wizard.lblFile.lblError.Caption(), " 0 functions, 0 procedures, 0 properties.");
    EXPECT_TRUE(reports.empty());
}

TEST_F(FindCodeRead, FilterRunsOnce500msAfterTheLastKeystroke) {
    wizard.ProjectComponentsRefresh();
    auto& loop = ui::EventLoop::Instance();
    // A keystroke restarts the delay. The last text comes at 900 ms and is 300 ms old when the
    // loop ends at 1200 ms; without the restart the filter would have run at 500 ms.
    for (const char* text : {"l", "lo", "lon", "LONG"}) {
        wizard.txtFind.SetText(text);
        loop.Advance(std::chrono::milliseconds(300));
        EXPECT_EQ(wizard.lstCode.ListCount(), 8) << "filtered before the delay ended";
    }
    loop.Advance(std::chrono::milliseconds(200));
    // LONG matches Long, so case does not count, and the whole declaration is searched: Form_Load,
    // FormatName and Indented do not contain the word and drop out.
    EXPECT_EQ(Items(wizard.lstCode),
              (std::vector<std::string>{"Friend Function FormatTotal(ByVal lValue As Long) As String",
                                        "Friend Function FormatTotal(ByVal lValue As Long) As String",
                                        "Private Static Function Counter() As Long",
                                        "Public Property Get Total() As Long",
                                        "Public Property Get Total() As Long"}));
    EXPECT_FALSE(wizard.tmr.Enabled());
}

TEST_F(FindCodeRead, CodeGetTakesTheSelectedProcedures) {
    wizard.ProjectComponentsRefresh();
    auto itemOf = [&](const std::string& text) {
        for (int i = 0; i < wizard.lstCode.ListCount(); ++i)
            if (wizard.lstCode.List(i) == text) return i;
        return -1;
    };
    const int counter = itemOf("Private Static Function Counter() As Long");
    const int format = itemOf("Public Sub FormatName(ByVal sName As String)");
    // The file has bare LF line ends, but the text arrives with CR LF. In the second text, Exit
    // Sub must not be taken for the end of FormatName.
    const std::string counterText =
        "Private Static Function Counter() As Long\r\n    Counter = Counter + 1\r\nEnd Function ' counts\r\n";
    const std::string formatText = "Public Sub FormatName(ByVal sName As String)\r\n    Exit Sub\r\nEnd Sub\r\n";

    wizard.lstCode.ClickItem(counter);  // one: its text alone, ending at the commented end line
    EXPECT_EQ(wizard.txtCode.Text(), counterText);
    wizard.lstCode.ClickItem(format, ui::shift::Ctrl);  // two: each framed by CR LF
    EXPECT_EQ(wizard.txtCode.Text(), "\r\n" + counterText + "\r\n" + "\r\n" + formatText + "\r\n");
    wizard.lstCode.ClickItem(counter, ui::shift::Ctrl);  // deselected: the one still selected
    EXPECT_EQ(wizard.txtCode.Text(), formatText);
    wizard.optAdd.SetValue(ui::checkvalue::Checked);  // "Add": appended again
    wizard.lstCode.ClickItem(format, ui::shift::Ctrl);  // none selected: kept
    EXPECT_EQ(wizard.txtCode.Text(), formatText);
    // A plain click selects just this entry, and with Add on its text goes behind the one already
    // there, unframed.
    wizard.lstCode.ClickItem(format);
    EXPECT_EQ(wizard.txtCode.Text(), formatText + formatText);
    EXPECT_EQ(reports.size(), 2u);  // the missing files of the first read only

    // A declaration its file no longer holds yields no text.
    folder.Write("Project/Tools.bas", "Attribute VB_Name = \"basTools\"\n");
    // With Add off, an empty result clears the box; left on, the old text would stay. The click
    // reads the file again, so the rewritten module takes effect without a refresh.
    wizard.optAdd.SetValue(ui::checkvalue::Unchecked);
    wizard.lstCode.ClickItem(format);
    EXPECT_EQ(wizard.txtCode.Text(), "");
}
