// The control code box and the control details both control-code pages use, on a real settings
// database with its starting rows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "codetools/ControlDetails.h"
#include "codetools/SnippetStore.h"
#include "codetools/SnippetTables.h"
#include "codetools/ctlControlCode.h"
#include "datasource/DataSourceFixture.h"
#include "host/basMain.h"
#include "host/ctlGridLight.h"
#include "platform/ui/Form.h"
#include "platform/ui/Keys.h"
#include "platform/ui/OleDrag.h"

namespace {

// Hosts the control code box on a form next to a plain text box, which serves as the place focus
// moves to and as a drop target. Clicks arrive through the box's event and are collected in order,
// so a test can compare captions with what it pressed.
class ControlCodeBoxTest : public qvtest::NamingFixture {
protected:
    // The starting rows of tblControlCode are removed so that the button lists hold the test's own
    // snippets alone. Other tables keep their starting rows, which the details test relies on.
    ControlCodeBoxTest() {
        Execute("DELETE FROM tblControlCode");
        form.Show();
        box.Move(0, 0, 3000, 2000);
        box.OnButtonClick.Connect([this](const std::string& text) { clicked.push_back(text); });
    }
    void Execute(const std::string& sql) {
        auto db = qv::SnippetTables::OpenSettingsDatabase(qv::basMain::DatabasePath);
        db->Execute(sql);
        db->Close();
    }
    // The store adds the title, then the row is found again to tie it to a control class.
    // TitleCriteria builds the search text, which has to cope with the apostrophe in Bob's.
    void Row(const std::string& title, const std::string& progId) {
        qv::SnippetStore store(qv::snippetkind::ControlCode, qv::basMain::DatabasePath);
        store.Add(title);
        auto db = qv::SnippetTables::OpenSettingsDatabase(qv::basMain::DatabasePath);
        auto rs = db->OpenRecordset("tblControlCode", dao::dbOpenDynaset);
        rs->FindFirst(qv::SnippetStore::TitleCriteria(title));
        rs->Edit();
        (*rs)["ProgID"] = dao::Value(progId);
        rs->Update();
        rs->Close();
        db->Close();
    }
    // Presses and releases at a point inside the button. If the caption is missing the helper
    // returns early and the test fails.
    void Press(const std::string& caption) {
        auto point = box.ctlGridLight1.ButtonPoint(caption);
        ASSERT_TRUE(point.has_value()) << caption;
        box.ctlGridLight1.MouseDown(ui::mouse::Left, 0, point->x, point->y);
        box.ctlGridLight1.MouseUp(ui::mouse::Left, 0, point->x, point->y);
    }

    // Declared before the two references below, as members are initialized in this order and both
    // controls are created by the form.
    ui::Form form{"frmHost"};
    qv::ctlControlCode& box = form.Add<qv::ctlControlCode>("ctlControlCodeNew1");
    ui::TextBox& other = form.Add<ui::TextBox>("txtOther");
    std::vector<std::string> clicked;
};

// The snippet for VB.CommandButton is in the table but in none of the expected lists, which shows
// the filter by class. VB.O'Neil checks that an apostrophe in the class name does not break the
// query.
TEST_F(ControlCodeBoxTest, TheButtonsAreSetupTheExtraCaptionAndTheClassSnippets) {
    Row("Select all", "VB.TextBox");
    Row("Clear, then focus", "VB.TextBox");
    Row("Bob's", "VB.O'Neil");
    Row("Press", "VB.CommandButton");
    struct Case {
        const char* progId;
        const char* extra;
        const char* buttons;
    };
    for (const Case& c : {Case{"VB.Label", "", "Setup..."}, Case{"MSComctlLib.TabStrip", "tab_Click", "Setup...,tab_Click"},
                          Case{"VB.TextBox", "", "Setup...,Select all,Clear, then focus"},
                          Case{"VB.O'Neil", "", "Setup...,Bob's"}}) {
        SCOPED_TRACE(c.progId);
        box.ControlCodeShow(c.progId, c.extra);
        EXPECT_EQ(box.ctlGridLight1.ButtonList(), c.buttons);
    }
    box.ControlCodeShow("VB.TextBox", "");
    // The title with a comma is split into two buttons, and the event passes on the piece that was
    // pressed, not the full title.
    Press("Clear");
    Press(" then focus");
    Press("Setup...");
    EXPECT_EQ(clicked, (std::vector<std::string>{"Clear", " then focus", "Setup..."}));
    box.ControlCodeClear();
    EXPECT_EQ(box.ctlGridLight1.ButtonList(), "Setup...");
}

// The cases share one box, so each ShowCode also proves that the box can come back after the
// ending before it.
TEST_F(ControlCodeBoxTest, TheCodeBoxShowsSelectedAndHidesOnEscapeFocusLossAndDragEnd) {
    struct Case {
        const char* what;
        std::function<void()> act;
    };
    // Five ways to close the box. Rebuilding the buttons is among them, since the shown code
    // belongs to the class chosen before.
    for (const Case& c : {Case{"Escape", [&] { form.SendKey(ui::key::Escape); }},
                          Case{"focus lost", [&] { other.SetFocus(); }},
                          Case{"dropped", [&] { ui::OleDrag(box.txtCode).DropOn(other, 0, 0); }},
                          Case{"drag given up", [&] { ui::OleDrag(box.txtCode).Cancel(); }},
                          Case{"buttons rebuilt", [&] { box.ControlCodeShow("VB.Label", ""); }}}) {
        SCOPED_TRACE(c.what);
        box.ShowCode("txtName.SelStart = 0\r\n");
        // Must hold before the action runs, or the check for hiding would pass without the box
        // ever having been shown.
        ASSERT_TRUE(box.txtCode.Visible());
        EXPECT_TRUE(box.txtCode.HasFocus());
        EXPECT_EQ(box.txtCode.SelText(), "txtName.SelStart = 0\r\n");
        EXPECT_EQ(box.txtCode.Width(), box.ScaleWidth());
        c.act();
        EXPECT_FALSE(box.txtCode.Visible());
        EXPECT_EQ(box.txtCode.Text(), "txtName.SelStart = 0\r\n");  // a drag copies only
    }
}

// Leading lower-case letters are dropped up to the first other character: lstItem gives Item,
// text1 gives 1 and cmd_OK keeps its underscore. Text1 starts with a capital and stays whole, and
// a name of lower-case letters alone is kept, as nothing would be left of it.
TEST(ControlDetailsTest, TheBaseNameDropsALowerCasePrefix) {
    struct Case {
        const char* name;
        const char* base;
    };
    for (const Case& c : {Case{"lstItem", "Item"}, Case{"Text1", "Text1"}, Case{"text", "text"}, Case{"text1", "1"},
                          Case{"cmd_OK", "_OK"}, Case{"", ""}})
        EXPECT_EQ(qv::ControlDetails::BaseName(c.name), c.base) << c.name;
    EXPECT_EQ(qv::ControlDetails::ControlText("lstItem", 1), "lstItem(1)");
    // An index of -1 means the control is no array element, so no brackets are added.
    EXPECT_EQ(qv::ControlDetails::ControlText("txtName", -1), "txtName");
}

// The variable name follows the naming settings, so the expected texts are built from the returned
// name instead of a fixed one.
TEST_F(ControlCodeBoxTest, DetailsComeFromTheClassRowOrTheirDefaults) {
    qv::ControlDetails text = qv::ControlDetails::Of(qv::basMain::DatabasePath, "VB.TextBox", "txtName", 2);
    EXPECT_TRUE(text.found);
    EXPECT_EQ(text.property, "Text");
    EXPECT_EQ(text.controlText, "txtName(2)");
    EXPECT_EQ(text.ControlCodeExpand("$VARIABLE$ = $CONTROL$.$PROPERTY$"),
              text.variableName + " = txtName(2).Text");
    EXPECT_EQ(text.declaration, "Dim " + text.variableName + " As String\r\n");

    // A class with no row still gives usable details: property Value and type Variant take the
    // place of the row's entries.
    qv::ControlDetails unknown = qv::ControlDetails::Of(qv::basMain::DatabasePath, "Acme.Dial", "dialSpeed", -1);
    EXPECT_FALSE(unknown.found);
    EXPECT_EQ(unknown.property, "Value");
    EXPECT_EQ(unknown.declaration, "Dim " + unknown.variableName + " As Variant\r\n");
}

}  // namespace
