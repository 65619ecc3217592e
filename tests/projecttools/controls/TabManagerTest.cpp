// The tab manager on the Controls tab: the tab records read from a designer tab strip, the
// container choices and the container-switching code.
#include <algorithm>

#include "platform/vbide/TabStripObject.h"
#include "projecttools/controls/ControlsTabFixture.h"

namespace controlstest {
namespace {

// Compares three views of the same tabs: the grid rows, the manager's records and the tab strip
// object on the designer's form.
class TabManagerTest : public ControlsTabTest {
protected:
    qv::ctlTabManager& manager = tab.ctlTabManager1;

    // Index -1 means a control outside any array. The strip returned is the live one on the form,
    // so a change made through it is seen the next time the manager reads the strip.
    vbide::TabStripObject& Strip(const std::string& name, long index = -1) {
        return dynamic_cast<vbide::TabStripObject&>(*Control(name, index)->ControlObject());
    }
    // One text for each grid row, in the form position|caption|key|container; grid rows count from
    // 1.
    std::vector<std::string> Rows() const {
        std::vector<std::string> rows;
        for (long row = 1; row <= manager.grdTabs.RowCount(); ++row)
            rows.push_back(manager.grdTabs.CellText(row, "Position") + "|" + manager.grdTabs.CellText(row, "Caption") +
                           "|" + manager.grdTabs.CellText(row, "Key") + "|" + manager.grdTabs.CellText(row, "Control"));
        return rows;
    }
    // Selecting tabMain again makes the manager reread the strip, so tags set just before the call
    // show up in the generated code.
    std::string Code() {
        std::string code;
        SelectOnly("tabMain");
        Press("tab_Click");
        return ShownCode();
    }
};

TEST_F(TabManagerTest, TheRowsMirrorTheTabsAndTheChoicesAreTheFormsOwnControls) {
    SelectOnly("tabMain");
    EXPECT_EQ(Rows(), (std::vector<std::string>{"1|One|one|picTab(0)", "2|Two||", "3|Three|three|fraTab"}));
    // Three tabs give four records: element 0 is a blank placeholder, so that a record's index
    // equals its tab's position.
    ASSERT_EQ(manager.Tabs().size(), 4u);
    EXPECT_EQ(manager.Tabs()[0].Caption, "");
    // After the form's own controls come the special choices: a dash takes the container away from
    // a tab, and the last two create a new container. The strip itself is not offered.
    EXPECT_EQ(manager.grdTabs.Column("Control").ValueList(),
              (std::vector<std::string>{"picTab(0)", "fraTab", "lblName", "lblLower", "picLogo", "imgLogo", "txtName(3)",
                                        "ucGauge1", "ucDial1", "cmdOK", "-", "New PictureBox", "New Frame"}));
    EXPECT_TRUE(errors.empty());
}

TEST_F(TabManagerTest, TheSwitchingCodeNamesEachTabsContainer) {
    // Tab 2 has no container, so it gets no Case line and no Visible line; the Case numbers stay
    // the tab positions, 1 and 3.
    EXPECT_EQ(Code(),
              "\r\n'** Code to manage the tab container controls\r\n"
              "\tDim ctlTab As Control\r\n"
              "\tSelect Case tabMain.SelectedItem.Index\r\n"
              "\t\tCase 1: Set ctlTab = picTab(0)\r\n"
              "\t\tCase 3: Set ctlTab = fraTab\r\n"
              "\tEnd Select\r\n"
              "\tWith ctlTab\r\n"
              "\t\t.Left = tabMain.ClientLeft\r\n"
              "\t\t.Top = tabMain.ClientTop\r\n"
              "\t\t.Width = tabMain.ClientWidth\r\n"
              "\t\t.Height = tabMain.ClientHeight\r\n"
              "\t\t.Visible = True\r\n"
              "\t\t.ZOrder\r\n"
              "\tEnd With\r\n"
              "picTab(0).Visible = ctlTab Is picTab(0)\r\n"
              "fraTab.Visible = ctlTab Is fraTab\r\n"
              "\r\n");
}

TEST_F(TabManagerTest, TabStrip1InAContainerNameIsReplacedInItsOwnCaseOnly) {
    Strip("tabMain").Item(1).SetTag("picTabStrip1");
    Strip("tabMain").Item(3).SetTag("fratabstrip1");
    const std::string code = Code();
    // The replacement of TabStrip1 by the strip's name reaches into container names as well: pic +
    // TabStrip1 becomes pic + tabMain. The lower-case fratabstrip1 does not match and stays as it
    // is.
    EXPECT_NE(code.find("\t\tCase 1: Set ctlTab = pictabMain\r\n"), std::string::npos) << code;
    EXPECT_NE(code.find("fratabstrip1.Visible = ctlTab Is fratabstrip1\r\n"), std::string::npos) << code;
}

TEST_F(TabManagerTest, AnEmptyArrayStripGivesTheFrameOfTheCodeUnderItsBareName) {
    // An array member with no tabs: the Select Case stays empty, and the code says tabArr without
    // the index 0.
    SelectOnly("tabArr", 0);
    EXPECT_TRUE(Rows().empty());
    Press("tab_Click");
    EXPECT_EQ(ShownCode(),
              "\r\n'** Code to manage the tab container controls\r\n\tDim ctlTab As Control\r\n"
              "\tSelect Case tabArr.SelectedItem.Index\r\n\tEnd Select\r\n\tWith ctlTab\r\n"
              "\t\t.Left = tabArr.ClientLeft\r\n\t\t.Top = tabArr.ClientTop\r\n\t\t.Width = tabArr.ClientWidth\r\n"
              "\t\t.Height = tabArr.ClientHeight\r\n\t\t.Visible = True\r\n\t\t.ZOrder\r\n\tEnd With\r\n\r\n");
}

TEST_F(TabManagerTest, TheLiveStripWritesItsTabsBackToTheForm) {
    vbide::TabStripObject& strip = Strip("tabMain");
    strip.Item(2).SetTag("picTab(0)");
    strip.Add("four", "Four").SetTag("fraTab");
    try {
        // Tab 1 already has the key one, so keys are compared without regard to case. The refused
        // call leaves the old key in place: the saved form still shows four.
        strip.Item(4).SetKey("ONE");
        ADD_FAILURE() << "a duplicate key was taken";
    } catch (const vb::Error& error) {
        EXPECT_EQ(error.Number(), vbide::TabStripObject::KeyNotUnique);
        EXPECT_EQ(error.Description(), "Key is not unique in collection");
    }
    // Removing the first of four tabs leaves three and moves the others up, so Two is saved as
    // Tab1. It has no key, which is why its Caption line is followed directly by its tag.
    strip.Remove(1);
    component->SaveAs(folder.File("frmSaved.frm"));
    const std::string saved = qvtest::TempFolder::ReadFile(folder.File("frmSaved.frm"));
    EXPECT_NE(saved.find("         NumTabs         =   3\r\n"
                         "         BeginProperty Tab1 {1EFB659A-857C-11D1-B16A-00C0F0283628} \r\n"
                         "            Caption         =   \"Two\"\r\n"
                         "            Object.Tag      =   \"picTab(0)\"\r\n"),
              std::string::npos)
        << saved;
    EXPECT_NE(saved.find("            Caption         =   \"Four\"\r\n            Key             =   \"four\"\r\n"
                         "            Object.Tag      =   \"fraTab\"\r\n"),
              std::string::npos)
        << saved;
}

}  // namespace
}  // namespace controlstest

namespace controlstest {
namespace {

// Edits in the grid are held back until the current row is left. Comparing Records, which the
// manager holds, with Tags, read from the strip on the form, shows whether an edit has reached
// both.
class TabEditTest : public TabManagerTest {
protected:
    TabEditTest() { SelectOnly("tabMain"); }
    double Number(const std::string& control, const char* property, long index = -1) {
        return vbide::PropertyDouble(Control(control, index)->Value(property));
    }
    std::vector<std::string> Tags() {
        std::vector<std::string> tags;
        vbide::TabStripObject& strip = Strip("tabMain");
        for (long i = 1; i <= strip.Count(); ++i) tags.push_back(strip.Item(i).Tag());
        return tags;
    }
    std::vector<std::string> Records() const {
        std::vector<std::string> records;
        // Starts at 1 to skip the blank placeholder record, which makes the result comparable with
        // Tags.
        for (size_t i = 1; i < manager.Tabs().size(); ++i) records.push_back(manager.Tabs()[i].Control);
        return records;
    }
    ui::Grid& grid = manager.grdTabs;
};

TEST_F(TabEditTest, NewContainersLandOnTheFormAndASecondOneMakesAnArray) {
    // With picTab(0) gone and its tag cleared, the name picTab is free, so the first new picture
    // box can take it without an index.
    form->VBControls().Remove(*Control("picTab", 0));
    Strip("tabMain").Item(1).SetTag("");
    SelectOnly("tabMain");
    grid.PickRow(2);
    grid.EditCell("Control", "New PictureBox");
    EXPECT_EQ(grid.Value("Control").Text(), "picTab");
    grid.PickRow(3);  // writes row 2
    grid.EditCell("Control", "New PictureBox");
    // A second control of the same name turns the pair into an array: the existing picTab becomes
    // picTab(0) and the new one gets index 1.
    EXPECT_EQ(grid.Value("Control").Text(), "picTab(1)");
    // The IDE made the first one member 0: the record and the designer's tab follow.
    EXPECT_EQ(Records(), (std::vector<std::string>{"", "picTab(0)", "fraTab"}));
    EXPECT_EQ(Tags(), (std::vector<std::string>{"", "picTab(0)", "fraTab"}));
    grid.PickRow(1);
    grid.EditCell("Control", "New PictureBox");
    EXPECT_EQ(grid.Value("Control").Text(), "picTab(2)");
    // Leaving row 3 has written picTab(1). The new picTab(2) is still missing from the records
    // because row 1 is the current row and has not been left.
    EXPECT_EQ(Records(), (std::vector<std::string>{"", "picTab(0)", "picTab(1)"}));

    grid.EditCell("Control", "New Frame");
    // The form already has a fraTab, so this frame joins it as member 1 and the old one becomes
    // fraTab(0), as the choices below show. picTab(2) stays on the form and in the choices
    // although row 1 no longer names it.
    EXPECT_EQ(grid.Value("Control").Text(), "fraTab(1)");
    auto frame = Control("fraTab", 1);
    // The container is placed directly on the form, and the frame gets no caption and no border.
    EXPECT_EQ(frame->Container(), form->FormControl());
    EXPECT_EQ(vbide::PropertyText(frame->Value("Caption")), "");
    EXPECT_EQ(vbide::PropertyLong(frame->Value("BorderStyle")), 0);
    const std::vector<std::string> list = grid.Column("Control").ValueList();
    for (const char* offered : {"picTab(0)", "picTab(1)", "picTab(2)", "fraTab(0)", "fraTab(1)"})
        EXPECT_NE(std::find(list.begin(), list.end(), offered), list.end()) << offered;
    EXPECT_EQ(std::find(list.begin(), list.end(), "tabMain"), list.end());
    // The streamed text is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(TabEditTest, MovingToARowPlacesItsContainerInFrontAndTheOthersAway) {
    // Containers that are not shown are parked 10000 to the right of the form's width, where they
    // are out of sight.
    const double away = vbide::PropertyDouble(form->Properties().Item("Width").Value()) + 10000;
    // Row 3 brings fraTab into place first, so the move to row 1 has a container to send away.
    grid.PickRow(3);
    grid.PickRow(1);
    EXPECT_TRUE(Strip("tabMain").Item(1).Selected());
    // tabMain at 120, 120, 3000 x 2000: a 2-pixel border and one 20-pixel row of headers.
    EXPECT_EQ(Number("picTab", "Left", 0), 150);
    EXPECT_EQ(Number("picTab", "Top", 0), 450);
    EXPECT_EQ(Number("picTab", "Width", 0), 2940);
    EXPECT_EQ(Number("picTab", "Height", 0), 1640);
    // First among the form's controls means in front of the others.
    EXPECT_EQ(form->FormControl()->ContainedVBControls().Item(1)->Name(), "picTab");
    EXPECT_EQ(Number("fraTab", "Left"), away);

    grid.PickRow(2);  // no container: nothing selected anew, every container away
    EXPECT_TRUE(Strip("tabMain").Item(1).Selected());
    EXPECT_EQ(Number("picTab", "Left", 0), away);
    EXPECT_EQ(Number("fraTab", "Left"), away);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(TabEditTest, AFailedMeasurementLeavesTheContainerAndNoTemporaryStrip) {
    // The client area is measured on a temporary strip named tabTemp; this invalid height makes
    // loading it fail.
    Control("tabMain")->Node()->SetProperty("TabFixedHeight", "-5");
    grid.PickRow(3);  // tab 3's frame cannot be measured: it stays as designed
    EXPECT_EQ(errors, std::vector<std::string>{"TabStripLoad: Invalid property value"});
    EXPECT_EQ(Number("fraTab", "Left"), 1500);
    EXPECT_EQ(Number("fraTab", "Width"), 1000);
    // The temporary strip has to go even when the measurement fails, or its name would be taken at
    // the next attempt.
    for (ui::Control* control : manager.Controls()) EXPECT_NE(control->Name(), "tabTemp");
    Control("tabMain")->Node()->SetProperty("TabFixedHeight", "0");
    errors.clear();
    grid.PickRow(1);
    grid.PickRow(3);  // measures again: no "tabTemp" is in the way
    EXPECT_TRUE(errors.empty()) << errors.front();
    EXPECT_EQ(Number("fraTab", "Width"), 2940);
}

TEST_F(TabEditTest, EditsAddsAndDeletesAreWrittenToTheStrip) {
    grid.PickRow(2);
    grid.EditCell("Caption", "Deux");
    grid.EditCell("Key", "two");
    grid.EditCell("Control", "-");
    // Leaving row 2 is what writes its three edits to the strip; the dash arrives there as an
    // empty tag.
    grid.PickRow(1);
    vbide::TabStripObject& strip = Strip("tabMain");
    EXPECT_EQ(strip.Item(2).Caption(), "Deux");
    EXPECT_EQ(strip.Item(2).Key(), "two");
    EXPECT_EQ(Tags(), (std::vector<std::string>{"picTab(0)", "", "fraTab"}));

    grid.EditCell("Key", "THREE");  // another tab's key: the record keeps it, the tab does not
    grid.PickRow(2);
    // THREE clashes with tab 3's key three, as case is ignored. The error appears when the row is
    // left, and record and strip then differ on purpose.
    EXPECT_EQ(errors, std::vector<std::string>{"TabEdit: Key is not unique in collection"});
    EXPECT_EQ(manager.Tabs()[1].Key, "THREE");
    EXPECT_EQ(strip.Item(1).Key(), "one");

    grid.AddNewRow();
    grid.EditCell("Caption", "Four");
    grid.EditCell("Control", "fraTab");
    // The added row becomes a tab of the strip once another row is picked.
    grid.PickRow(1);
    ASSERT_EQ(strip.Count(), 4);
    EXPECT_EQ(strip.Item(4).Caption(), "Four");
    EXPECT_EQ(strip.Item(4).Tag(), "fraTab");

    grid.PickRow(1);
    grid.DeleteRow();
    // Before the delete the tags were picTab(0), an empty one, fraTab and fraTab; the first is
    // gone and the others have moved up.
    EXPECT_EQ(Tags(), (std::vector<std::string>{"", "fraTab", "fraTab"}));
    EXPECT_EQ(Records(), Tags());
    EXPECT_TRUE(Control("picTab", 0));  // the deleted tab's container stays

    form->VBControls().Remove(*Control("tabMain"));
    grid.PickRow(1);
    // Cleared after the row is picked, so that the list holds just what the delete reports.
    errors.clear();
    grid.DeleteRow();
    EXPECT_EQ(errors, std::vector<std::string>{"grdTabs_UnboundDelete: The TabStrip is no longer on its form"});
    // With the strip gone the delete is refused as a whole: neither the records nor the grid lose
    // a row.
    EXPECT_EQ(Records().size(), 3u);
    EXPECT_EQ(grid.RowCount(), 3);
}

}  // namespace
}  // namespace controlstest
