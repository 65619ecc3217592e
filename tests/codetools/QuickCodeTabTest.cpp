// The Quick code tab on our fixture project and a real settings database: its buttons, the code
// it writes for the designer's selected controls, its messages and its drag-out code box.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "codetools/ControlsProjectFixture.h"
#include "codetools/SnippetTables.h"
#include "codetools/ctlQuickCode.h"
#include "codetools/frmQuickCode.h"
#include "host/basMain.h"
#include "host/ctlGridLight.h"
#include "platform/dao/Database.h"
#include "platform/ui/Keys.h"
#include "platform/ui/OleDrag.h"
#include "platform/ui/TextBox.h"
#include "platform/vbide/VBControls.h"
#include "support/VbChecker.h"

namespace codetoolstest {
namespace {

class QuickCodeTabTest : public ControlsProjectTest {
protected:
    QuickCodeTabTest() {
        Execute("DELETE FROM tblControlQuickCode");
        tab.VBInstance = &vbe;
        tab.Connect = &connect;
        tab.Move(0, 0, 4000, 3000);
    }
    void Execute(const std::string& sql) {
        auto db = qv::SnippetTables::OpenSettingsDatabase(qv::basMain::DatabasePath);
        db->Execute(sql);
        db->Close();
    }
    // A quick-code row; texts are SQL literals of our own here.
    void Snippet(const std::string& title, const std::string& start, const std::string& control, const std::string& end,
                 bool declare) {
        Execute("INSERT INTO tblControlQuickCode (Title, CodeStart, CodeControl, CodeEnd, DeclareVariables) VALUES ('" +
                title + "', '" + start + "', '" + control + "', '" + end + "', " + (declare ? "-1" : "0") + ")");
    }
    void Press(const std::string& caption) {
        auto point = tab.ctlGridLight1.ButtonPoint(caption);
        ASSERT_TRUE(point.has_value()) << caption;
        tab.ctlGridLight1.MouseDown(ui::mouse::Left, 0, point->x, point->y);
        tab.ctlGridLight1.MouseUp(ui::mouse::Left, 0, point->x, point->y);
    }
    // The code box's text when it shows, else "<hidden>".
    std::string Shown() const { return tab.txtCode.Visible() ? tab.txtCode.Text() : "<hidden>"; }

    qv::ctlQuickCode& tab = window.Add<qv::ctlQuickCode>("ctlQuickCode1");
};

TEST_F(QuickCodeTabTest, TheButtonsAreSetupAndTheTitlesInTableOrder) {
    tab.Setup();
    EXPECT_EQ(tab.ctlGridLight1.ButtonList(), "Setup...");
    Snippet("Read", "", "x", "", false);
    Snippet("Clear", "", "y", "", false);
    tab.Setup();
    EXPECT_EQ(tab.ctlGridLight1.ButtonList(), "Setup...,Read,Clear");
    Press("Setup...");
    ASSERT_EQ(connect.OpenForms.size(), 1u);
    EXPECT_NE(dynamic_cast<qv::frmQuickCode*>(connect.OpenForms.back().get()), nullptr);
}

TEST_F(QuickCodeTabTest, ArrayMembersShareOneDeclarationAndEachGetsItsIndex) {
    Snippet("Read", "'' start", "$VARIABLE$ = $CONTROL$.$PROPERTY$ '' $PROGID$", "'' end", true);
    tab.Setup();
    SelectControls({"lstItem(0)", "lstItem(1)", "txtName"});
    Press("Read");
    EXPECT_EQ(Shown(),
              "'Declare variables\r\nDim sItem As String\r\nDim sName As String\r\n\r\n"
              "' start\r\n"
              "sItem = lstItem(0).Text ' VB.ListBox\r\n"
              "sItem = lstItem(1).Text ' VB.ListBox\r\n"
              "sName = txtName.Text ' VB.TextBox\r\n"
              "' end\r\n");
    EXPECT_TRUE(tab.txtCode.HasFocus());
    EXPECT_EQ(tab.txtCode.SelText(), tab.txtCode.Text());
    EXPECT_TRUE(messages.errors.empty());
}

TEST_F(QuickCodeTabTest, WhatGoesIntoTheText) {
    Snippet("NoDeclare", "", "$VARIABLE$ = $CONTROL$", "", false);
    Snippet("NoVariable", "", "$CONTROL$.Refresh", "", true);
    Snippet("Frame", "With Me", "", "End With", true);
    Snippet("Tokens", "", "$CONTROL$: String[Total]", "", false);
    tab.Setup();
    struct Case {
        const char* title;
        std::vector<std::string> controls;
        const char* code;
    };
    for (const Case& c : {
             Case{"NoDeclare", {"txtName"}, "sName = txtName\r\n"},
             Case{"NoVariable", {"txtName"}, "txtName.Refresh\r\n"},
             // Controls selected, no per-control code: start and end alone, no declarations.
             Case{"Frame", {"txtName", "cmdOK"}, "With Me\r\nEnd With\r\n"},
             // A user control of the project has no defaults row: a Variant, "Value", declared.
             Case{"Read the user control", {"ctlBadge1"},
                  "'Declare variables\r\nDim vBadge1 As Variant\r\n\r\nvBadge1 = ctlBadge1.Value\r\n"},
             // Variable tokens are expanded over the whole text; a name with a capital stays whole.
             Case{"Tokens", {"txtLine(1)"}, "txtLine(1): sTotal\r\n"},
         }) {
        SCOPED_TRACE(c.title);
        if (std::string(c.title) == "Read the user control") {
            Snippet(c.title, "", "$VARIABLE$ = $CONTROL$.$PROPERTY$", "", true);
            tab.Setup();
        }
        SelectControls(c.controls);
        Press(c.title);
        EXPECT_EQ(Shown(), c.code);
        tab.txtCode.SetVisible(false);
    }
    EXPECT_TRUE(messages.errors.empty());
}

TEST_F(QuickCodeTabTest, EachMessageEndsTheRunWithTheCodeBoxHidden) {
    Snippet("PerControl", "", "$CONTROL$.Refresh", "", false);
    Snippet("StartOnly", "Refresh", "", "", false);
    Snippet("Gone", "", "x", "", false);
    tab.Setup();
    Execute("DELETE FROM tblControlQuickCode WHERE Title = 'Gone'");
    struct Case {
        const char* component;
        std::vector<std::string> controls;
        const char* title;
        const char* message;
    };
    for (const Case& c : {Case{"frmControls", {}, "PerControl", "No controls selected."},
                          Case{"modPlain", {}, "PerControl", "Not relevent for this component."},
                          Case{"modPlain", {}, "StartOnly", "No controls selected."},
                          Case{"frmControls", {"txtName"}, "Gone", "Not found !"}}) {
        SCOPED_TRACE(std::string(c.component) + " " + c.title);
        messages.errors.clear();
        if (std::string(c.component) == "frmControls")
            SelectControls(c.controls);
        else
            Select(c.component);
        Press(c.title);
        EXPECT_EQ(messages.errors, std::vector<std::string>{c.message});
        EXPECT_EQ(Shown(), "<hidden>");
    }
    // The deleted title opened the setup dialog.
    ASSERT_EQ(connect.OpenForms.size(), 1u);
    EXPECT_NE(dynamic_cast<qv::frmQuickCode*>(connect.OpenForms.back().get()), nullptr);
    EXPECT_TRUE(reports.empty());
}

TEST_F(QuickCodeTabTest, TheCodeBoxIsReadOnlyDraggedAsACopyAndHidesWhenTheDragEnds) {
    Snippet("Read", "", "$CONTROL$.Refresh", "", false);
    tab.Setup();
    SelectControls({"txtName"});
    Press("Read");
    ASSERT_EQ(Shown(), "txtName.Refresh\r\n");
    window.TypeText("x");
    EXPECT_EQ(Shown(), "txtName.Refresh\r\n");
    EXPECT_EQ(tab.txtCode.Width(), tab.ScaleWidth());
    ui::OleDrag drag(tab.txtCode);
    EXPECT_EQ(drag.AllowedEffects(), ui::dropeffect::Copy);
    drag.Cancel();
    EXPECT_EQ(Shown(), "<hidden>");
    EXPECT_EQ(tab.txtCode.Text(), "txtName.Refresh\r\n");
    Press("Read");
    window.SendKey(ui::key::Escape);
    EXPECT_EQ(Shown(), "<hidden>");
}

}  // namespace
}  // namespace codetoolstest

namespace codetoolstest {
namespace {

// The starting row "Read the controls" on pictures, a control of a class without a row and two
// controls whose names give one base name: pictures read without Set, every variable declared,
// each control its own variable, no blank lines; the code passes the checker under Option
// Explicit with the controls taken from the form.
TEST_F(QuickCodeTabTest, TheStartingRowWritesCodeThatCompiles) {
    // The starting row's text; the class rows are the starting ones.
    Snippet("Read the controls", "", "$VARIABLE$ = $CONTROL$.$PROPERTY$\r\n", "", true);
    vbide::VBForm& form = Designer();
    for (const auto& [progId, name] : {std::pair{"VB.PictureBox", "picLogo"}, std::pair{"VB.Image", "imgLogo"},
                                       std::pair{"VB.ComboBox", "cboName"},
                                       std::pair{"VB.Shape", "shpBorder"}})  // the last, a class without a row
        form.VBControls().Add(progId)->SetValue("Name", std::string(name));
    tab.Setup();
    SelectControls({"picLogo", "imgLogo", "txtName", "cboName", "shpBorder"});
    Press("Read the controls");
    const std::string code = Shown();
    EXPECT_EQ(code,
              "'Declare variables\r\nDim lLogo As Long\r\nDim lLogo2 As Long\r\nDim sName As String\r\n"
              "Dim sName2 As String\r\nDim vBorder As Variant\r\n\r\n"
              "lLogo = picLogo.Picture\r\nlLogo2 = imgLogo.Picture\r\nsName = txtName.Text\r\n"
              "sName2 = cboName.Text\r\nvBorder = shpBorder.Value\r\n");
    EXPECT_EQ(qvtest::CheckVb(code, {true, {"picLogo", "imgLogo", "txtName", "cboName", "shpBorder"}}),
              std::vector<std::string>{});
    EXPECT_TRUE(messages.errors.empty());
}

}  // namespace
}  // namespace codetoolstest
