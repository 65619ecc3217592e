#pragma once
// The "&Controls" tab: an editor for the one control selected in the form designer, on the
// first page of its own tab strip, chosen by the control's class (compared exactly):
//
//   "Label"                  the caption editor; each keystroke sets the label's Caption   "Caption"
//   "PictureBox", "Image"    "&Browse..." loads the Picture, "&Save..." writes it          "Picture"
//   "TabStrip"               the tab manager                                               "Tabs"
//   a class whose ProgID begins with the active project's name and "."  "&Edit..." shows
//                            that user control's designer                                  "UserControl"
//   any other                the empty default panel                                       "Properties"
//
// The second page, "Code", is the control code box: "Setup...", "tab_Click" for a tab strip,
// and the control-code snippets of the control's ProgID; a pressed snippet is written for the
// control (its name, its default property, a variable named by the naming convention in force,
// its ProgID) and shown in the drag-out code box. With no control, or several, selected, the
// first page shows the default panel and the Code page "Setup..." alone.
//
// The previews rebuild from the IDE's selected component's saved files a designer toolbar's
// buttons (their list items read the button's key, "---" for a separator, "--+" for a
// placeholder) with the pictures of its image list, or a designer image list's pictures with
// their keys, into the tab's hidden image list imlLoad, toolbar tbrToolbar and list views
// lvwToolbar and lvwImageList; nothing in the add-in calls them or shows those controls. A host
// reaches them, and the saved-file tools, by name (Members). On the image-list page, a right
// click on a key opens a menu whose "&Remove" removes that picture from the image list selected
// on the designer ("&Add" does nothing).
//
// The tool window calls Setup when it is shown, ComponentActivated when the active component
// changed, ControlSelected and ControlUnselected as the designer's selection changes, Refresh
// on re-layout. Errors of the tab manager come out as ErrorMessage; the panels' buttons, the
// caption editor and the Code page report theirs under "ctlProperties".
#include <memory>
#include <string>

#include "host/PropertiesTab.h"
#include "platform/vb/LateBound.h"
#include "projecttools/controls/FormFiles.h"

namespace ui {
class CommandButton;
class CommonDialog;
class ImageList;
class ListView;
class Menu;
class PictureBox;
class TabStrip;
class TextBox;
class Toolbar;
}  // namespace ui

namespace vb {
class ErrorTrap;
}

namespace vbide {
class VBControl;
class VBForm;
}  // namespace vbide

namespace qv {

class ctlControlCode;
class ctlTabManager;

class ctlProperties : public PropertiesTab, public vb::LateBound {
public:
    // The object name its error reports give.
    static constexpr const char* ObjectName = "ctlProperties";

    static constexpr const char* TabCodeCaption = "tab_Click";

    ctlProperties();
    // Makes this the page of the tool window's "&Controls" tab.
    static void Register();

    void Setup() override;
    void ComponentActivated(std::shared_ptr<vbide::VBComponent> oVBComponent) override;
    void ControlSelected(std::shared_ptr<vbide::VBControl> ctlVBControl) override;
    void ControlUnselected(std::shared_ptr<vbide::VBControl> ctlVBControl) override;
    void Refresh() override;

    // The panel shown on the first page.
    ui::Control& CurrentPanel() const;

    // The saved-file tools (FormFiles), each reporting its failure under its own name.
    void FRXFileRead(const std::string& sFRXFile);
    void FRXFileSave(const std::string& sFRXFile);
    std::string FormControlProperties(const std::string& sFRMFile, const std::string& sProgID,
                                      const std::string& sCTLName, int iIndex);
    std::string FRXFileListImageSave(const std::string& sOffset);
    std::string PictureLoadFromFile(const std::string& sPath);
    // The previews; ImageListShowNew lists the keys of the image list selected on the designer.
    void ToolBarShow(const std::shared_ptr<vbide::VBControl>& ctl);
    void ImageListShow(const std::shared_ptr<vbide::VBControl>& ctl);
    void ImageListShowNew();

    // The public members by name. A designer control is passed as the object, or as the name of
    // a control on the designer of the IDE's selected component.
    const vb::MemberTable& Members() const override { return members_; }

    ui::TabStrip& tabControl;
    ui::PictureBox& picSelect;
    ui::TextBox& txtCaptionEdit;
    ui::PictureBox& picPicture;
    ui::CommandButton& cmdBrowse;
    ui::CommandButton& cmdPicSave;
    ctlTabManager& ctlTabManager1;
    ui::PictureBox& picUserControl;
    ui::CommandButton& cmdUserControl;
    ctlControlCode& ctlControlCodeNew1;
    ui::CommonDialog& dlgPicture;
    ui::ListView& lvwImageList;
    ui::Menu& mnuImageListParent;
    ui::ImageList& imlLoad;
    ui::Toolbar& tbrToolbar;
    ui::ListView& lvwToolbar;

protected:
    void Resize() override;

private:
    void EditorDefaultShow();
    void EditorShow();
    // The class and ProgID the panel is chosen by, taken from the selected control.
    void ClassOfSelectedTake(const vbide::VBControl& control);
    int SelectedControlCount(const vbide::VBControl& ctlVBControl) const;
    void PagePlace();
    void ShowPanel(ui::Control& panel, const char* caption);
    // Item 0 of the selection of the IDE's selected component's designer; raises when none.
    std::shared_ptr<vbide::VBControl> FirstSelected() const;
    void PictureDialog(const char* title, const char* filter);

    void tabControl_Click();
    void txtCaptionEdit_Change();
    void cmdBrowse_Click();
    void cmdPicSave_Click();
    void cmdUserControl_Click();

    // The previews.
    void PreviewStart(vb::ErrorTrap& trap, std::string& source, std::string& stash);
    ui::Menu& mnuImageList(int index) const;
    void lvwImageList_MouseDown(int button);
    void mnuImageList_Click(int index);
    vb::MemberTable DeclareMembers();
    std::shared_ptr<vbide::VBControl> DesignerControl(const vb::Value& ctl) const;

    // The Code page.
    void ctlControlCodeNew1_Click(const std::string& sText);
    std::string ControlCodeCreate(const std::string& sTitle);
    bool ControlGetDetails(const std::string& sProgID, const std::string& sName, std::string& sVariable,
                           std::string& sProperty, std::string& sDeclaration);

    ui::Control* m_oPanel = nullptr;
    std::string m_sClassName;
    std::string m_sProgID;
    std::shared_ptr<vbide::VBComponent> m_oComponent;
    FormFiles files_{FormFiles::Failure::Report, "ctlProperties"};
    vb::MemberTable members_;
};

}  // namespace qv
