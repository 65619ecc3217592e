/*
 * Builds a small project as text, opens it and puts the Controls tab on a shown form, ready for a
 * test to act as the user. The free functions produce pieces of form-file text that OrdersForm
 * joins into one form; the fixture writes the files to its folder and loads them. Tests then
 * select controls with SelectOnly, add rows with SnippetRow and click with Press, and read the
 * outcome through Buttons, PageCaption and ShownCode. Selecting comes before pressing, since the
 * tab chooses its buttons by the selected control.
 */
#pragma once
// The Controls tab in a test: a project of our own (a form with a label, pictures, tab strips
// with containers, a control-array member, user controls of this and another project) opened by
// the IDE stand-in, the tab on a shown form handed the IDE and the add-in object, the settings
// database and the default naming convention of the data-source fixture, the error reports and
// the tab's error messages recorded.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "codetools/FindFixture.h"
#include "codetools/SnippetStore.h"
#include "codetools/SnippetTables.h"
#include "codetools/ctlControlCode.h"
#include "datasource/DataSourceFixture.h"
#include "host/Connect.h"
#include "host/basMain.h"
#include "host/ctlGridLight.h"
#include "platform/ui/Form.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Keys.h"
#include "platform/ui/Tab.h"
#include "platform/ui/TabStrip.h"
#include "platform/vbide/SelectedVBControls.h"
#include "platform/vbide/VBComponent.h"
#include "platform/vbide/VBComponents.h"
#include "platform/vbide/VBControl.h"
#include "platform/vbide/VBE.h"
#include "platform/vbide/VBForm.h"
#include "platform/vbide/VBProject.h"
#include "platform/vbide/VBProjects.h"
#include "projecttools/controls/ctlProperties.h"
#include "projecttools/controls/ctlTabManager.h"

namespace controlstest {

// Wraps the given lines in a tab strip's Tabs group. An empty string gives a strip with no tabs
// described, as for tabArr.
inline std::string TabGroup(const std::string& members) {
    return "      _Version        =   393216\r\n"
           "      BeginProperty Tabs {1EFB6598-857C-11D1-B16A-00C0F0283628} \r\n" + members +
           "      EndProperty\r\n";
}

// Leaves out the Key and Tag lines when they are empty, so TabItem(2, "Two", "", "") holds a
// caption alone.
inline std::string TabItem(int n, const std::string& caption, const std::string& key, const std::string& tag) {
    std::string item = "         BeginProperty Tab" + std::to_string(n) + " {1EFB659A-857C-11D1-B16A-00C0F0283628} \r\n"
                       "            Caption         =   \"" + caption + "\"\r\n";
    if (!key.empty()) item += "            Key             =   \"" + key + "\"\r\n";
    if (!tag.empty()) item += "            Object.Tag             =   \"" + tag + "\"\r\n";
    return item + "         EndProperty\r\n";
}

// The extra text goes between Left and Top and must bring its own indentation and line ends.
inline std::string Placed(int left, int top, int width, int height, const std::string& more = "") {
    return "      Height          =   " + std::to_string(height) + "\r\n      Left            =   " + std::to_string(left) +
           "\r\n" + more + "      Top             =   " + std::to_string(top) + "\r\n      Width           =   " +
           std::to_string(width) + "\r\n";
}

inline std::string OrdersForm() {
    using findtest::Block;
    // The text must open with exactly "VERSION 5.00" and a line end: the return below cuts off
    // those 14 characters and puts the same line back with the library line after it. The first
    // and third tabs carry the names of picTab(0) and fraTab, both placed on this form, as their
    // tags; the second has none.
    const std::string text = findtest::FormFile(
               "frmMain",
               Block("MSComctlLib.TabStrip", "tabMain",
                     Placed(120, 120, 3000, 2000) +
                         TabGroup("         NumTabs         =   3\r\n" + TabItem(1, "One", "one", "picTab(0)") +
                                  TabItem(2, "Two", "", "") + TabItem(3, "Three", "three", "fraTab"))) +
                   Block("MSComctlLib.TabStrip", "tabArr",
                         "      Index           =   0\r\n" + Placed(120, 2200, 3000, 600) + TabGroup("")) +
                   Block("VB.PictureBox", "picTab", "      Index           =   0\r\n" + Placed(300, 500, 1000, 800)) +
                   Block("VB.Frame", "fraTab", Placed(1500, 500, 1000, 800)) +
                   Block("VB.Label", "lblName", "      Caption         =   \"Name:\"\r\n" + Placed(60, 60, 900, 255)) +
                   Block("VB.label", "lblLower", Placed(60, 400, 900, 255)) +
                   Block("VB.PictureBox", "picLogo", Placed(3300, 60, 600, 600)) +
                   Block("VB.Image", "imgLogo", Placed(3300, 700, 600, 600)) +
                   Block("VB.TextBox", "txtName", "      Index           =   3\r\n" + Placed(1000, 60, 1500, 285)) +
                   Block("Project1.ucGauge", "ucGauge1", Placed(3300, 1400, 600, 600)) +
                   Block("Other.ucDial", "ucDial1", Placed(3300, 2100, 600, 600)) +
                   Block("VB.CommandButton", "cmdOK", Placed(3300, 2800, 600, 375)));
    // The common controls' library line follows the version line.
    return "VERSION 5.00\r\nObject = \"{831FDD16-0C5C-11D2-A9FC-0000F8754DA1}#2.0#0\"; \"MSCOMCTL.OCX\"\r\n" +
           text.substr(std::string("VERSION 5.00\r\n").size());
}

class ControlsTabTest : public qvtest::NamingFixture {
protected:
    ControlsTabTest() {
        // All three files are written before the project is opened, because the project file
        // refers to the other two by name. Nothing here defines Other.ucDial, which stands for a
        // user control from elsewhere.
        folder.Write("frmMain.frm", OrdersForm());
        folder.Write("ucGauge.ctl", findtest::FormFile("ucGauge", "", "", "VB.UserControl"));
        folder.Write("Project1.vbp", "Type=Exe\r\nObject={831FDD16-0C5C-11D2-A9FC-0000F8754DA1}#2.0#0; MSCOMCTL.OCX\r\n"
                                     "Form=frmMain.frm\r\nUserControl=ucGauge.ctl\r\nName=\"Project1\"\r\n");
        project = vbe.VBProjects().AddFromFile(folder.File("Project1.vbp"));
        vbe.SetActiveVBProject(project);
        component = project->VBComponents().Item("frmMain");
        // The cast gives null if the designer is not a form; the helpers below use the result
        // unchecked.
        form = std::dynamic_pointer_cast<vbide::VBForm>(component->Designer());
        vbe.SelectComponent(component);
        connect.Messages = &messages;
        // The tab gets the IDE, the add-in object and the error handler, then a shown window and a
        // size, before Setup runs last.
        tab.VBInstance = &vbe;
        tab.Connect = &connect;
        tab.OnErrorMessage.Connect([this](const std::string& text) { errors.push_back(text); });
        window.Show();
        tab.Move(0, 0, 4800, 3600);
        tab.Setup();
    }

    // An index of -1 means a control outside any array; txtName, for one, needs 3.
    std::shared_ptr<vbide::VBControl> Control(const std::string& name, long index = -1) {
        return form->VBControls().Item(name, index);
    }
    // The designer's selection becomes `name` alone, as the tool window passes it on.
    void SelectOnly(const std::string& name, long index = -1) {
        form->SelectedVBControls().Clear();
        auto control = Control(name, index);
        // The designer's selection is already changed when the tab is told, so a tab that counts
        // the selected controls finds one.
        control->SetInSelection(true);
        tab.ControlSelected(control);
    }
    // Opens and closes its own connection for each statement, so the test holds none open while
    // the tab works.
    void ExecuteSettings(const std::string& sql) {
        auto db = qv::SnippetTables::OpenSettingsDatabase(qv::basMain::DatabasePath);
        db->Execute(sql);
        db->Close();
    }
    // A control-code snippet as the setup dialog stores it.
    void SnippetRow(const std::string& title, const std::string& progId, const std::string& code) {
        // Add creates the row under its title; the code below then finds that row again and fills
        // in the class and the text. TitleCriteria builds the search, so titles with an
        // apostrophe, such as "Bob's", can be used.
        qv::SnippetStore(qv::snippetkind::ControlCode, qv::basMain::DatabasePath).Add(title);
        auto db = qv::SnippetTables::OpenSettingsDatabase(qv::basMain::DatabasePath);
        auto rs = db->OpenRecordset("tblControlCode", dao::dbOpenDynaset);
        rs->FindFirst(qv::SnippetStore::TitleCriteria(title));
        // DAO takes field changes only between Edit and Update, and drops them if Update is left
        // out.
        rs->Edit();
        (*rs)["ProgID"] = dao::Value(progId);
        (*rs)["Code"] = dao::Value(code);
        rs->Update();
        rs->Close();
        db->Close();
    }
    // The captions joined by commas in button order, for example "Setup...,Press it".
    std::string Buttons() const { return tab.ctlControlCodeNew1.ctlGridLight1.ButtonList(); }
    std::string PageCaption() const { return tab.tabControl.Tabs().Item(1).Caption(); }
    // Presses a button of the Code page, which the user brings to the front first.
    void Press(const std::string& caption) {
        // Page 2 is the Code page; it is clicked only when it is not already in front.
        if (!tab.tabControl.Tabs().Item(2).Selected()) tab.tabControl.ClickTab(tab.tabControl.Tabs().Item(2));
        auto& buttons = tab.ctlControlCodeNew1.ctlGridLight1;
        auto point = buttons.ButtonPoint(caption);
        // A missing button fails the test but leaves only this function, so the caller's next
        // lines still run.
        ASSERT_TRUE(point.has_value()) << caption;
        // The press and release share one point inside the button, so the grid sees a complete
        // click.
        buttons.MouseDown(ui::mouse::Left, 0, point->x, point->y);
        buttons.MouseUp(ui::mouse::Left, 0, point->x, point->y);
    }
    std::string ShownCode() const {
        // Keeps a hidden box apart from a visible one with no text, which reads as an empty
        // string.
        return tab.ctlControlCodeNew1.txtCode.Visible() ? tab.ctlControlCodeNew1.txtCode.Text() : "(hidden)";
    }

    // Members are destroyed in reverse order, so the window and the tab on it go before the add-in
    // object, the error list and the IDE that the tab points to.
    vbide::VBE vbe;
    std::shared_ptr<vbide::VBProject> project;
    std::shared_ptr<vbide::VBComponent> component;
    std::shared_ptr<vbide::VBForm> form;
    hosttest::RecordingMessages messages;
    qv::Connect connect;
    std::vector<std::string> errors;
    ui::Form window{"frmTool"};
    // A reference to the control made by the window, so the window must be declared first.
    qv::ctlProperties& tab = window.Add<qv::ctlProperties>("ctlProperties1");
};

}  // namespace controlstest
