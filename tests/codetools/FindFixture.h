#pragma once
// The Find tab in a test: projects of our own written to a temporary folder and opened by the
// IDE stand-in, the tab on a shown form, handed the IDE and an add-in object whose tool window
// records what it is told (texts, log lines, progress), and the error reports recorded (each
// answered with Continue).
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "codetools/ctlFind.h"
#include "host/Connect.h"
#include "host/ConnectFixture.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/Form.h"
#include "platform/ui/Grid.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/YieldHook.h"
#include "platform/vb/ErrorTrap.h"
#include "platform/vbide/VBComponent.h"
#include "platform/vbide/VBE.h"
#include "platform/vbide/VBProject.h"
#include "platform/vbide/VBProjects.h"
#include "support/TempFolder.h"
#include "platform/ui/UiTestFixture.h"

namespace findtest {

// A form file: the form `name` with the given control blocks (indented by three blanks, as the
// IDE writes them) and code after its attribute lines; CR LF endings.
inline std::string FormFile(const std::string& name, const std::string& controls, const std::string& code = "",
                            const std::string& kind = "VB.Form") {
    return "VERSION 5.00\r\nBegin " + kind + " " + name + " \r\n   Caption         =   \"" + name +
           "\"\r\n   ClientHeight    =   3000\r\n   ClientWidth     =   4000\r\n" + controls +
           "End\r\nAttribute VB_Name = \"" + name + "\"\r\nAttribute VB_GlobalNameSpace = False\r\n"
           "Attribute VB_Creatable = False\r\nAttribute VB_PredeclaredId = True\r\nAttribute VB_Exposed = False\r\n" +
           code;
}

// A control block at the form's level: "Begin PROGID NAME", its property lines, "End".
inline std::string Block(const std::string& progId, const std::string& name, const std::string& properties = "",
                         const std::string& indent = "   ") {
    return indent + "Begin " + progId + " " + name + " \r\n" + properties + indent + "End\r\n";
}

inline std::string Module(const std::string& name, const std::string& code) {
    return "Attribute VB_Name = \"" + name + "\"\r\n" + code;
}

class FindTest : public uitest::UiTest {
protected:
    FindTest() {
        connect.Messages = &messages;
        tab.VBInstance = &vbe;
        tab.Connect = &connect;
        window.Show();
    }
    ~FindTest() override { ui::SetYieldHook(nullptr); }

    // Writes a project named `name` into `folder` ("" the temporary folder itself): each file
    // with its content, listed in the .vbp by its kind (.bas, .cls, .frm, .ctl); `extraVbp` lines
    // are added. Opens it and makes it the active project.
    std::shared_ptr<vbide::VBProject> Project(const std::vector<std::pair<std::string, std::string>>& files,
                                              const std::string& name = "Project1", const std::string& extraVbp = "") {
        std::string vbp = "Type=Exe\r\n";
        for (const auto& [file, content] : files) {
            std::string base = file.substr(0, file.find('.'));
            if (file.ends_with(".bas")) vbp += "Module=" + base + "; " + file + "\r\n";
            if (file.ends_with(".cls")) vbp += "Class=" + base + "; " + file + "\r\n";
            if (file.ends_with(".frm")) vbp += "Form=" + file + "\r\n";
            if (file.ends_with(".ctl")) vbp += "UserControl=" + file + "\r\n";
            folder.Write(file, content);
        }
        vbp += extraVbp + "Name=\"" + name + "\"\r\n";
        folder.Write(name + ".vbp", vbp);
        project = vbe.VBProjects().AddFromFile(folder.File(name + ".vbp"));
        vbe.SetActiveVBProject(project);
        return project;
    }

    void FindCode(const std::string& text, bool matchCase = false) {
        tab.txtFind.SetText(text);
        tab.chkMatchCase.SetValue(matchCase ? 1 : 0);
        tab.cmdFind.Click();
    }
    void FindControl(const std::string& type, int index = 0) {
        ui::ComboBox& list = index == 2 ? tab.cmbUserControl : tab.cmbIntrinsic;
        ShowPage("Control");
        list.SetText(type);
        tab.cmdFindControl(index).Click();
    }
    void ShowPage(const std::string& caption) {
        for (int i = 1; i <= tab.tabMain.Tabs().Count(); ++i)
            if (tab.tabMain.Tabs().Item(i).Caption() == "&" + caption) return tab.tabMain.ClickTab(tab.tabMain.Tabs().Item(i));
        ADD_FAILURE() << "no page " << caption;
    }

    // The grid's rows as the user sees them: "component | text | line" (the line only while
    // its column shows).
    std::vector<std::string> Rows() const {
        std::vector<std::string> rows;
        for (long row = 1; row <= tab.grdResults.RowCount(); ++row) {
            std::string text = tab.grdResults.CellText(row, "Component") + " | " + tab.grdResults.CellText(row, "Code");
            if (tab.grdResults.Column("Line").Visible()) text += " | " + tab.grdResults.CellText(row, "Line");
            rows.push_back(text);
        }
        return rows;
    }
    // The hits in the order found: "component line start-end text".
    std::vector<std::string> Hits() const {
        std::vector<std::string> hits;
        for (long i = 0; i < tab.grdResults.RowCount(); ++i) {
            const qv::FindResult& hit = tab.Results()[static_cast<size_t>(i)];
            hits.push_back(hit.Component->Name() + " " + std::to_string(hit.Line) + " " + std::to_string(hit.StartColumn) +
                           "-" + std::to_string(hit.EndColumn) + " " + hit.Text);
        }
        return hits;
    }
    // Opens row `row` of the results with a double click.
    void Open(long row) {
        tab.grdResults.PickRow(row);
        tab.grdResults.DblClick();
    }
    // Runs `action` at every yield of a running search.
    void AtEachYield(std::function<void()> action) { ui::SetYieldHook(std::move(action)); }

    qvtest::TempFolder folder;
    vbide::VBE vbe;
    std::shared_ptr<vbide::VBProject> project;
    hosttest::RecordingMessages messages;
    qv::Connect connect;
    std::vector<std::string> reports;
    vb::ScopedErrorReporter recordReports{[this](const vb::ErrorReport& report) {
        reports.push_back(report.procedure + ": " + std::to_string(report.number) + " " + report.description);
        return true;
    }};
    ui::Form window{"frmTool"};
    qv::ctlFind& tab = window.Add<qv::ctlFind>("ctlFind1");
};

}  // namespace findtest
