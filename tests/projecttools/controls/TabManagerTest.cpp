// The tab manager on the Controls tab: the tab records read from a designer tab strip, the
// container choices and the container-switching code.
#include "platform/vbide/TabStripObject.h"
#include "projecttools/controls/ControlsTabFixture.h"

namespace controlstest {
namespace {

class TabManagerTest : public ControlsTabTest {
protected:
    qv::ctlTabManager& manager = tab.ctlTabManager1;

    vbide::TabStripObject& Strip(const std::string& name, long index = -1) {
        return dynamic_cast<vbide::TabStripObject&>(*Control(name, index)->ControlObject());
    }
    std::vector<std::string> Rows() const {
        std::vector<std::string> rows;
        for (long row = 1; row <= manager.grdTabs.RowCount(); ++row)
            rows.push_back(manager.grdTabs.CellText(row, "Position") + "|" + manager.grdTabs.CellText(row, "Caption") +
                           "|" + manager.grdTabs.CellText(row, "Key") + "|" + manager.grdTabs.CellText(row, "Control"));
        return rows;
    }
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
    ASSERT_EQ(manager.Tabs().size(), 4u);
    EXPECT_EQ(manager.Tabs()[0].Caption, "");
    EXPECT_EQ(manager.grdTabs.Column("Control").ValueList(),
              (std::vector<std::string>{"picTab(0)", "fraTab", "lblName", "lblLower", "picLogo", "imgLogo", "txtName(3)",
                                        "ucGauge1", "ucDial1", "cmdOK", "-", "New PictureBox", "New Frame"}));
    EXPECT_TRUE(errors.empty());
}

TEST_F(TabManagerTest, TheSwitchingCodeNamesEachTabsContainer) {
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
    EXPECT_NE(code.find("\t\tCase 1: Set ctlTab = pictabMain\r\n"), std::string::npos) << code;
    EXPECT_NE(code.find("fratabstrip1.Visible = ctlTab Is fratabstrip1\r\n"), std::string::npos) << code;
}

TEST_F(TabManagerTest, AnEmptyArrayStripGivesTheFrameOfTheCodeUnderItsBareName) {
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
        strip.Item(4).SetKey("ONE");
        ADD_FAILURE() << "a duplicate key was taken";
    } catch (const vb::Error& error) {
        EXPECT_EQ(error.Number(), vbide::TabStripObject::KeyNotUnique);
        EXPECT_EQ(error.Description(), "Key is not unique in collection");
    }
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
