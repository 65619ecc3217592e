// The Controls tab on a form of our own: the panel chosen for the selected control's class, the
// selection counts, the caption editor, the picture buttons and the user control's "&Edit...".
#include <filesystem>

#include "platform/ui/CommandButton.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/TextBox.h"
#include "platform/vbide/Window.h"
#include "projecttools/controls/ControlsTabFixture.h"
#include "support/TempFolder.h"

namespace controlstest {
namespace {

TEST_F(ControlsTabTest, EachClassGetsItsPanelCaptionAndCodeButtons) {
    struct Case {
        const char* name;
        long index;
        ui::Control* panel;
        const char* caption;
        const char* buttons;
    };
    const Case cases[] = {
        {"lblName", -1, &tab.txtCaptionEdit, "Caption", "Setup..."},
        {"lblLower", -1, &tab.picSelect, "Properties", "Setup..."},  // "label": classes compare exactly
        {"picLogo", -1, &tab.picPicture, "Picture", "Setup..."},
        {"imgLogo", -1, &tab.picPicture, "Picture", "Setup..."},
        {"tabMain", -1, &tab.ctlTabManager1, "Tabs", "Setup...,tab_Click"},
        {"ucGauge1", -1, &tab.picUserControl, "UserControl", "Setup..."},
        {"ucDial1", -1, &tab.picSelect, "Properties", "Setup..."},
        {"cmdOK", -1, &tab.picSelect, "Properties", "Setup..."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SelectOnly(c.name, c.index);
        EXPECT_EQ(&tab.CurrentPanel(), c.panel);
        EXPECT_TRUE(c.panel->Visible());
        EXPECT_EQ(PageCaption(), c.caption);
        EXPECT_EQ(Buttons(), c.buttons);
    }
}

TEST_F(ControlsTabTest, ACodeSnippetOfTheClassGetsItsButtonAndAnOtherClassKeepsTheDefaultPanel) {
    ExecuteSettings("DELETE FROM tblControlCode");
    SnippetRow("Press it", "VB.CommandButton", "$CONTROL$.Value = True");
    SelectOnly("cmdOK");
    EXPECT_EQ(&tab.CurrentPanel(), &tab.picSelect);
    EXPECT_EQ(Buttons(), "Setup...,Press it");
}

TEST_F(ControlsTabTest, SeveralSelectedUnselectedOrANewComponentShowTheDefaultPanel) {
    SelectOnly("lblName");
    ASSERT_EQ(&tab.CurrentPanel(), &tab.txtCaptionEdit);
    auto picture = Control("picLogo");
    picture->SetInSelection(true);
    tab.ControlSelected(picture);  // two selected
    EXPECT_EQ(&tab.CurrentPanel(), &tab.picSelect);
    EXPECT_EQ(PageCaption(), "Properties");
    EXPECT_EQ(Buttons(), "Setup...");

    picture->SetInSelection(false);
    tab.ControlUnselected(picture);  // one left, plus one for the control that left
    EXPECT_EQ(&tab.CurrentPanel(), &tab.picSelect);

    SelectOnly("lblName");
    auto label = Control("lblName");
    label->SetInSelection(false);
    tab.ControlUnselected(label);  // none left
    EXPECT_EQ(&tab.CurrentPanel(), &tab.picSelect);
    EXPECT_EQ(Buttons(), "Setup...");

    SelectOnly("tabMain");
    tab.ComponentActivated(component);
    EXPECT_EQ(&tab.CurrentPanel(), &tab.picSelect);
    EXPECT_EQ(PageCaption(), "Properties");
    EXPECT_EQ(Buttons(), "Setup...");
}

// The selection moving from a tab strip to a label reaches the tab as an unselection of the label
// (the one control the tool window recorded) before its selection: the panel follows the label
// left selected, not the tab strip's class, and no tab-manager error is shown.
TEST_F(ControlsTabTest, AnUnselectionLeavingAnotherClassSelectedShowsThatClassPanel) {
    SelectOnly("tabMain");
    ASSERT_EQ(&tab.CurrentPanel(), &tab.ctlTabManager1);
    form->SelectedVBControls().Clear();
    auto label = Control("lblName");
    label->SetInSelection(true);
    tab.ControlUnselected(label);
    EXPECT_EQ(&tab.CurrentPanel(), &tab.txtCaptionEdit);
    EXPECT_EQ(Buttons(), "Setup...");
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(ControlsTabTest, TheCodePageStaysInFrontUntilTheFirstPageIsClicked) {
    tab.tabControl.ClickTab(tab.tabControl.Tabs().Item(2));
    SelectOnly("lblName");
    EXPECT_TRUE(tab.ctlControlCodeNew1.Visible());
    EXPECT_FALSE(tab.txtCaptionEdit.Visible());
    tab.tabControl.ClickTab(tab.tabControl.Tabs().Item(1));
    EXPECT_TRUE(tab.txtCaptionEdit.Visible());
    EXPECT_FALSE(tab.ctlControlCodeNew1.Visible());
    EXPECT_EQ(tab.txtCaptionEdit.Left(), tab.tabControl.ClientLeft() - 24);
    EXPECT_EQ(tab.txtCaptionEdit.Height(), tab.tabControl.ClientHeight() + 92);
}

TEST_F(ControlsTabTest, TheCaptionFollowsEachKeystrokeWhileALabelIsSelected) {
    SelectOnly("lblName");
    EXPECT_EQ(tab.txtCaptionEdit.Text(), "Name:");
    tab.txtCaptionEdit.SetFocus();
    tab.txtCaptionEdit.SetSelStart(5);
    tab.txtCaptionEdit.TypeCharacter('X');
    EXPECT_EQ(vbide::PropertyText(Control("lblName")->Value("Caption")), "Name:X");

    // The selection moved on to another class while the editor still shows: typing changes nothing.
    form->SelectedVBControls().Clear();
    Control("cmdOK")->SetInSelection(true);
    tab.txtCaptionEdit.TypeCharacter('Y');
    EXPECT_EQ(vbide::PropertyText(Control("lblName")->Value("Caption")), "Name:X");
    EXPECT_EQ(vbide::PropertyText(Control("cmdOK")->Value("Caption")), "");
    EXPECT_TRUE(reports.empty());
}

TEST_F(ControlsTabTest, BrowseLoadsAndSaveWritesThePictureAndCancelOrAVanishedFileDoesNothing) {
    const std::string bitmap = "BM" + std::string(60, 'x');
    folder.Write("logo.bmp", bitmap);
    SelectOnly("picLogo");
    prompts.ExpectFileDialog("Load Picture", ui::FileDialogAnswer{folder.File("logo.bmp")});
    tab.cmdBrowse.Click();
    EXPECT_EQ(Control("picLogo")->Picture("Picture"), bitmap);

    prompts.ExpectFileDialog("Save Picture", ui::FileDialogAnswer{folder.File("copy.bmp")});
    tab.cmdPicSave.Click();
    EXPECT_EQ(qvtest::TempFolder::ReadFile(folder.File("copy.bmp")), bitmap);

    prompts.ExpectFileDialog("Load Picture", std::nullopt);
    prompts.ExpectFileDialog("Save Picture", std::nullopt);
    prompts.ExpectFileDialog("Load Picture", ui::FileDialogAnswer{folder.File("gone.bmp")});
    tab.cmdBrowse.Click();
    tab.cmdPicSave.Click();
    tab.cmdBrowse.Click();
    EXPECT_EQ(Control("picLogo")->Picture("Picture"), bitmap);
    EXPECT_FALSE(std::filesystem::exists(folder.File("gone.bmp")));
    EXPECT_TRUE(reports.empty());

    SelectOnly("imgLogo");  // no picture to save: reported under the save button
    prompts.ExpectFileDialog("Save Picture", ui::FileDialogAnswer{folder.File("none.bmp")});
    tab.cmdPicSave.Click();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].procedure, "cmdPicSave_Click");
}

TEST_F(ControlsTabTest, SaveNamesANewFileAndAsksBeforeReplacingOne) {
    const std::string bitmap = "BM" + std::string(60, 'x');
    folder.Write("logo.bmp", bitmap);
    folder.Write("kept.bmp", "BM kept");
    SelectOnly("picLogo");
    prompts.ExpectFileDialog("Load Picture", ui::FileDialogAnswer{folder.File("logo.bmp")});
    tab.cmdBrowse.Click();

    // A file that is not there yet is named without a question.
    prompts.ExpectFileDialog("Save Picture", ui::FileDialogAnswer{folder.File("new.bmp")});
    tab.cmdPicSave.Click();
    EXPECT_EQ(prompts.LastFileDialog().flags & ui::fileflags::FileMustExist, 0);
    EXPECT_EQ(qvtest::TempFolder::ReadFile(folder.File("new.bmp")), bitmap);

    // An existing one: No keeps it and asks for another name; Yes replaces it.
    prompts.ExpectFileDialog("Save Picture", ui::FileDialogAnswer{folder.File("kept.bmp")})
        .ExpectMsgBox("kept.bmp already exists.", ui::msgbox::No)
        .ExpectFileDialog("Save Picture", ui::FileDialogAnswer{folder.File("new.bmp")})
        .ExpectMsgBox("new.bmp already exists.", ui::msgbox::Yes);
    folder.Write("new.bmp", "old");
    tab.cmdPicSave.Click();
    EXPECT_EQ(qvtest::TempFolder::ReadFile(folder.File("kept.bmp")), "BM kept");
    EXPECT_EQ(qvtest::TempFolder::ReadFile(folder.File("new.bmp")), bitmap);
    EXPECT_TRUE(reports.empty());
}

TEST_F(ControlsTabTest, EditShowsTheUserControlsDesigner) {
    SelectOnly("ucGauge1");
    auto userControl = project->VBComponents().Item("ucGauge");
    ASSERT_FALSE(userControl->DesignerWindow().Visible());
    tab.cmdUserControl.Click();
    EXPECT_TRUE(userControl->DesignerWindow().Visible());
}

}  // namespace
}  // namespace controlstest
