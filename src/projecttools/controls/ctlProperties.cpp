// The Controls tab: its pages, the panel for the selected control's class and the panels' actions.
#include "projecttools/controls/ctlProperties.h"

#include "codetools/ctlControlCode.h"
#include "host/TabFactory.h"
#include "host/basMain.h"
#include "host/basStringFunctions.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/CommonDialog.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/ListView.h"
#include "platform/ui/Menu.h"
#include "platform/ui/Picture.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/Prompts.h"
#include "platform/ui/Tab.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/Toolbar.h"
#include "platform/vb/Error.h"
#include "platform/vb/ErrorTrap.h"
#include "platform/vbide/SelectedVBControls.h"
#include "platform/vbide/VBComponent.h"
#include "platform/vbide/VBComponents.h"
#include "platform/vbide/VBControl.h"
#include "platform/vbide/VBE.h"
#include "platform/vbide/VBForm.h"
#include "platform/vbide/VBProject.h"
#include "platform/vbide/Window.h"
#include "projecttools/controls/ctlTabManager.h"

namespace qv {

namespace {

// Keeps the tab in step with the designer's selection: a selection event stores the control's
// class and ProgID, EditorShow turns them into a panel, and PagePlace lays out whichever page the
// tab strip has in front. These methods share m_oPanel, the panel of the first page; ShowPanel
// records it, while PagePlace decides whether it is seen. The panels' actions do not hold on to a
// control but ask FirstSelected for it on each event. Work is cut into small ErrorTrap steps, so
// where Ignore is used a failing step does not stop the next.
constexpr const char* DefaultCaption = "Properties";
constexpr long HideReadOnlyFileMustExist = 4100;
// Saving names a new file or, after the dialog asked, replaces one.
constexpr long HideReadOnlyOverwritePrompt = ui::fileflags::HideReadOnly | ui::fileflags::OverwritePrompt;
constexpr int BothScrollBars = 3;
// Each entry is a shown text and its patterns, split by "|", with ";" between patterns. The two
// must stay paired, or the entries after a gap would swap texts and patterns.
const char* const LoadFilter =
    "All Picture Files|*.bmp;*.dib;*.gif;*.jpg;*.wmf;*.emf;*.ico;*.cur|Bitmaps|*.bmp;*.dib|GIF Images|*.gif|"
    "JPEG Images|*.jpg|Metafiles|*.wmf;*.emf|Icons|*.ico;*.cur|All Files|*.*";
const char* const SaveFilter = "Bitmaps|*.bmp;*.dib|Metafiles|*.wmf;*.emf|Icons|*.ico;*.cur|All Files|*.*";

// Runs inside the constructor's initialiser list and returns the button so that the reference
// member can be bound in the same expression. The panel must be bound already; the class therefore
// declares picPicture and picUserControl before their buttons. With tops 120 and 600 and a height
// of 375, the two picture buttons end at 495 and 975, leaving a gap of 105.
ui::CommandButton& ButtonIn(ui::PictureBox& panel, ui::CommandButton& button, const char* caption, double top) {
    button.SetCaption(caption);
    button.SetContainer(&panel);
    button.Move(120, top, 1200, 375);
    return button;
}

// The designer selection of a component; raises 91 for a component without a form designer.
vbide::SelectedVBControls& SelectionOf(vbide::VBComponent* component) {
    // A null component and a designer of another kind both give a null form here, so callers meet
    // the same error for either.
    auto* form = component ? dynamic_cast<vbide::VBForm*>(component->Designer().get()) : nullptr;
    if (!form) vb::Raise(vb::err::ObjectVariableNotSet);
    return form->SelectedVBControls();
}

}  // namespace

void ctlProperties::Register() { RegisterTab<PropertiesTab, ctlProperties>(); }

ctlProperties::ctlProperties()
    : PropertiesTab("ctlProperties"),
      tabControl(Add<ui::TabStrip>("tabControl")),
      picSelect(Add<ui::PictureBox>("picSelect")),
      txtCaptionEdit(Add<ui::TextBox>("txtCaptionEdit")),
      picPicture(Add<ui::PictureBox>("picPicture")),
      cmdBrowse(ButtonIn(picPicture, Add<ui::CommandButton>("cmdBrowse"), "&Browse...", 120)),
      cmdPicSave(ButtonIn(picPicture, Add<ui::CommandButton>("cmdPicSave"), "&Save...", 600)),
      ctlTabManager1(Add<ctlTabManager>("ctlTabManager1")),
      picUserControl(Add<ui::PictureBox>("picUserControl")),
      cmdUserControl(ButtonIn(picUserControl, Add<ui::CommandButton>("cmdUserControl"), "&Edit...", 120)),
      ctlControlCodeNew1(Add<ctlControlCode>("ctlControlCodeNew1")),
      dlgPicture(Add<ui::CommonDialog>("dlgPicture")),
      lvwImageList(Add<ui::ListView>("lvwImageList")),
      mnuImageListParent(Add<ui::Menu>("mnuImageListParent")),
      imlLoad(Add<ui::ImageList>("imlLoad")),
      tbrToolbar(Add<ui::Toolbar>("tbrToolbar")),
      lvwToolbar(Add<ui::ListView>("lvwToolbar")),
      members_(DeclareMembers()) {
    SetDefaultSize(4800, 3600);
    // The order fixes the indexes used elsewhere: "Properties" is tab 1, whose caption ShowPanel
    // rewrites, and "Code" is tab 2, which PagePlace tests for.
    tabControl.Tabs().Add(0, "", std::string(DefaultCaption));
    tabControl.Tabs().Add(0, "", std::string("Code"));
    txtCaptionEdit.SetMultiLine(true);
    txtCaptionEdit.SetScrollBars(BothScrollBars);
    // picSelect is left out because it is the default panel, the one CurrentPanel falls back on
    // before the first ShowPanel.
    for (ui::Control* panel : std::initializer_list<ui::Control*>{&txtCaptionEdit, &picPicture, &ctlTabManager1,
                                                                  &picUserControl, &ctlControlCodeNew1, &lvwImageList,
                                                                  &mnuImageListParent, &tbrToolbar, &lvwToolbar})
        panel->SetVisible(false);
    mnuImageListParent.SetCaption("mnuImageListParent");
    for (int index : {0, 1}) {
        AddElement<ui::Menu>("mnuImageList", index).SetParentMenu(&mnuImageListParent);
        // index is captured by value, since the loop variable is gone by the time of a click. Both
        // entries share one handler, which tells them apart by it.
        mnuImageList(index).OnClick.Connect([this, index] { mnuImageList_Click(index); });
    }
    mnuImageList(0).SetCaption("&Add");
    mnuImageList(1).SetCaption("&Remove");

    // Connected after the tabs, text box and panels are set up, so that none of that work can set
    // off these handlers.
    tabControl.OnClick.Connect([this] { tabControl_Click(); });
    txtCaptionEdit.OnChange.Connect([this] { txtCaptionEdit_Change(); });
    cmdBrowse.OnClick.Connect([this] { cmdBrowse_Click(); });
    cmdPicSave.OnClick.Connect([this] { cmdPicSave_Click(); });
    cmdUserControl.OnClick.Connect([this] { cmdUserControl_Click(); });
    ctlControlCodeNew1.OnButtonClick.Connect([this](const std::string& sText) { ctlControlCodeNew1_Click(sText); });
    lvwImageList.OnMouseDown.Connect([this](int button, int, double, double) { lvwImageList_MouseDown(button); });
    ctlTabManager1.OnErrorMessage.Connect([this](const std::string& sError) { OnErrorMessage(sError); });
}

ui::Control& ctlProperties::CurrentPanel() const { return m_oPanel ? *m_oPanel : picSelect; }

// Makes the panel current and names the first tab after it, but does not show it: that is left to
// PagePlace, because the Code page may be in front. Choosing the current panel again leaves its
// visibility alone.
void ctlProperties::ShowPanel(ui::Control& panel, const char* caption) {
    if (m_oPanel && m_oPanel != &panel) m_oPanel->SetVisible(false);
    m_oPanel = &panel;
    tabControl.Tabs().Item(1).SetCaption(caption);
}

void ctlProperties::Setup() {
    vb::ErrorTrap trap(ObjectName, "Setup");
    trap([&] { ShowPanel(picSelect, DefaultCaption); });
    trap([&] { picSelect.SetVisible(true); });
    trap([&] { ctlTabManager1.VBInstance = VBInstance; });
    trap([&] { EditorDefaultShow(); });
}

// Returns the tab to its state without an editor. PagePlace must follow ShowPanel, since it lays
// out whatever m_oPanel names, and it hides picSelect again when the Code tab is in front. The
// stored class and ProgID are left as they are.
void ctlProperties::EditorDefaultShow() {
    vb::ErrorTrap trap(ObjectName, "EditorDefaultShow");
    trap.Ignore([&] { CurrentPanel().SetVisible(false); });
    trap.Ignore([&] { ShowPanel(picSelect, DefaultCaption); });
    trap.Ignore([&] { picSelect.SetVisible(true); });
    trap.Ignore([&] { PagePlace(); });
    trap.Ignore([&] { ctlControlCodeNew1.ControlCodeClear(); });
}

// Resets to the default panel first and builds an editor only for a selection of exactly one; with
// 2 controls selected the reset is all that happens. A count that cannot be read stays 0 and ends
// the same way.
void ctlProperties::ControlSelected(std::shared_ptr<vbide::VBControl> ctlVBControl) {
    vb::ErrorTrap trap(ObjectName, "ControlSelected");
    long count = 0;
    trap.Ignore([&] {
        // Asked for only while no component is held. After that ComponentActivated replaces it,
        // and the count below is taken from the held one.
        if (!m_oComponent && VBInstance) m_oComponent = VBInstance->SelectedVBComponent();
    });
    trap.Ignore([&] { count = SelectionOf(m_oComponent.get()).Count(); });
    trap.Ignore([&] { ClassOfSelectedTake(*ctlVBControl); });
    trap.Ignore([&] { EditorDefaultShow(); });
    if (count == 1) trap.Ignore([&] { EditorShow(); });
}

void ctlProperties::ControlUnselected(std::shared_ptr<vbide::VBControl> ctlVBControl) {
    vb::ErrorTrap trap(ObjectName, "ControlUnselected");
    int count = 0;
    trap.Ignore([&] { count = SelectedControlCount(*ctlVBControl); });
    if (count == 1) {
        // The panel is for the one control still selected, whose class need not be the one last
        // selected: the selection may have moved to a control of another form meanwhile.
        trap.Ignore([&] { ClassOfSelectedTake(*FirstSelected()); });
        trap.Ignore([&] { EditorShow(); });
    } else
        trap.Ignore([&] { EditorDefaultShow(); });
}

void ctlProperties::ClassOfSelectedTake(const vbide::VBControl& control) {
    m_sClassName = control.ClassName();
    m_sProgID = control.ProgId();
}

// Gives 0 when the component has no form designer or nothing is selected. The addition at the end
// is skipped for 0, so ControlUnselected then goes back to the default panel.
int ctlProperties::SelectedControlCount(const vbide::VBControl& ctlVBControl) const {
    int count = 0;
    bool among = false;
    vb::ErrorTrap trap(ObjectName, "SelectedControlCount");
    trap.Ignore([&] {
        for (const auto& control : SelectionOf(m_oComponent.get()).Items()) {
            ++count;
            among = among || control.get() == &ctlVBControl;
        }
    });
    // The control being unselected may still be counted by the designer or not; one more when it
    // was not among them keeps the count of a selection it just left above one.
    if (!among && count > 0) ++count;
    return count;
}

// Asks the IDE for its selected component on each call instead of using m_oComponent, so a panel's
// action follows the designer as it is at that moment.
std::shared_ptr<vbide::VBControl> ctlProperties::FirstSelected() const {
    if (!VBInstance) vb::Raise(vb::err::ObjectVariableNotSet);
    return SelectionOf(VBInstance->SelectedVBComponent().get()).Item(0);
}

// Needs m_sClassName and m_sProgID set beforehand by ClassOfSelectedTake. A branch chooses the
// panel and fills it where it has content; the shared steps at the end fill the Code page, size
// the strip and place the page. Only a class without a panel of its own leaves early.
void ctlProperties::EditorShow() {
    vb::ErrorTrap trap(ObjectName, "EditorShow");
    std::string afterSetup;
    trap.Ignore([&] { ctlControlCodeNew1.SetVisible(false); });
    if (m_sClassName == "Label") {
        trap.Ignore([&] { ShowPanel(txtCaptionEdit, "Caption"); });
        trap.Ignore([&] { txtCaptionEdit.SetText(vbide::PropertyText(FirstSelected()->Properties().Item("Caption").Value())); });
    } else if (m_sClassName == "PictureBox" || m_sClassName == "Image") {
        trap.Ignore([&] { ShowPanel(picPicture, "Picture"); });
    } else if (m_sClassName == "TabStrip") {
        afterSetup = TabCodeCaption;
        trap.Ignore([&] { ShowPanel(ctlTabManager1, "Tabs"); });
        // Handed over again before ControlSelected, so the tab manager works with the present
        // instance even if it changed after Setup.
        trap.Ignore([&] { ctlTabManager1.VBInstance = VBInstance; });
        trap.Ignore([&] { ctlTabManager1.ControlSelected(FirstSelected()); });
    } else {
        bool ownUserControl = false;
        trap.Ignore([&] {
            // In a project named Project1, "Project1.Gauge" gives "Project1" and matches, while
            // "VB.CommandButton" gives "VB" and does not. If a name cannot be read, the flag stays
            // false and the control is treated as any other class.
            ownUserControl = basStringFunctions::TextBefore(m_sProgID, ".") == VBInstance->ActiveVBProject()->Name();
        });
        if (!ownUserControl) {
            // The default comes first because EditorDefaultShow ends by clearing the code box; in
            // the other order it would wipe the snippets just shown.
            trap.Ignore([&] { EditorDefaultShow(); });
            trap.Ignore([&] { ctlControlCodeNew1.ControlCodeShow(m_sProgID, ""); });
            return;
        }
        trap.Ignore([&] { ShowPanel(picUserControl, "UserControl"); });
    }
    trap.Ignore([&] { ctlControlCodeNew1.ControlCodeShow(m_sProgID, afterSetup); });
    // The strip is sized before PagePlace reads its client area; otherwise the page would be
    // fitted to the old measures.
    trap.Ignore([&] { tabControl.Move(0, 0, ScaleWidth(), ScaleHeight()); });
    trap.Ignore([&] { tabControl.SetVisible(true); });
    trap.Ignore([&] { PagePlace(); });
}

void ctlProperties::tabControl_Click() { PagePlace(); }

// Serves tab clicks, resizing and panel changes alike, so its errors are reported under the click
// handler's name whichever caller it had.
void ctlProperties::PagePlace() {
    vb::ErrorTrap trap(ObjectName, "tabControl_Click");
    if (!m_oPanel) m_oPanel = &picSelect;
    ui::Control* page = m_oPanel;
    trap([&] {
        if (tabControl.SelectedItem() && tabControl.SelectedItem()->Index() == 2) page = &ctlControlCodeNew1;
    });
    trap([&] {
        // The page overlaps the client area by 24 on the left, right and top and by 68 at the
        // bottom. With a client left of 60 and width of 4680, it runs from 36 to 4764, against a
        // client edge at 4740.
        page->Move(tabControl.ClientLeft() - 24, tabControl.ClientTop() - 24, tabControl.ClientWidth() + 48,
                   tabControl.ClientHeight() + 92);
    });
    trap([&] { page->SetVisible(true); });
    trap([&] { page->ZOrder(0); });
    // On the first tab m_oPanel equals page and stays visible; on the Code tab it differs and is
    // hidden. The next step does the reverse for the code box, so the two do not cover each other.
    trap([&] { m_oPanel->SetVisible(m_oPanel == page); });
    trap([&] { ctlControlCodeNew1.SetVisible(page == &ctlControlCodeNew1); });
}

void ctlProperties::Resize() {
    vb::ErrorTrap trap(ObjectName, "UserControl_Resize");
    trap.Ignore([&] { tabControl.Move(0, 0, ScaleWidth(), ScaleHeight()); });
    trap.Ignore([&] { PagePlace(); });
}

void ctlProperties::Refresh() { Resize(); }

// The panel is reset so that no editor stays open for a control of the former component. After a
// null component, the next ControlSelected asks the IDE for one.
void ctlProperties::ComponentActivated(std::shared_ptr<vbide::VBComponent> oVBComponent) {
    EditorDefaultShow();
    m_oComponent = std::move(oVBComponent);
}

void ctlProperties::txtCaptionEdit_Change() {
    vb::ErrorTrap trap(ObjectName, "txtCaptionEdit_Change");
    trap([&] {
        std::shared_ptr<vbide::VBControl> control = FirstSelected();
        // The class is checked again because the selection may have moved since the text was
        // loaded; typing must not reach a control of another class.
        if (control->ClassName() == "Label") control->Properties().Item("Caption").SetValue(txtCaptionEdit.Text());
    });
}

// Browse and Save share one dialog, so its settings are given anew for each use. Cancelling raises
// no error, which is why the callers look at the file name afterwards.
void ctlProperties::PictureDialog(const char* title, const char* filter) {
    dlgPicture.SetCancelError(false);
    dlgPicture.SetDialogTitle(title);
    dlgPicture.SetFileName("");
    dlgPicture.SetFilter(filter);
    dlgPicture.SetFilterIndex(0);
    dlgPicture.SetFlags(HideReadOnlyFileMustExist);
}

void ctlProperties::cmdBrowse_Click() {
    vb::ErrorTrap trap(ObjectName, "cmdBrowse_Click");
    trap([&] { PictureDialog("Load Picture", LoadFilter); });
    trap([&] { dlgPicture.ShowOpen(); });
    trap([&] {
        if (!basMain::FileExists(dlgPicture.FileName())) return;
        // The file is loaded before the control is looked up, so an error in loading leaves the
        // Picture property as it was.
        const ui::Picture picture = ui::LoadPicture(dlgPicture.FileName());
        FirstSelected()->Properties().Item("Picture").SetPicture(picture.Bytes());
    });
}

void ctlProperties::cmdPicSave_Click() {
    vb::ErrorTrap trap(ObjectName, "cmdPicSave_Click");
    trap([&] {
        PictureDialog("Save Picture", SaveFilter);
        // Must come after PictureDialog, which has just set the flags for opening an existing
        // file.
        dlgPicture.SetFlags(HideReadOnlyOverwritePrompt);
    });
    trap([&] { dlgPicture.ShowSave(); });
    trap([&] {
        if (dlgPicture.FileName().empty()) return;
        ui::SavePicture(ui::Picture(FirstSelected()->Properties().Item("Picture").Picture()), dlgPicture.FileName());
    });
}

void ctlProperties::cmdUserControl_Click() {
    vb::ErrorTrap trap(ObjectName, "cmdUserControl_Click");
    trap.Ignore([&] {
        // "Project1.Gauge" gives "Gauge", which is looked up among the active project's
        // components. This fits because EditorShow chooses this panel only for a ProgID that
        // begins with that project's name. A failed lookup is passed over silently.
        const std::string component = basStringFunctions::TextAfterLast(FirstSelected()->ProgId(), ".");
        VBInstance->ActiveVBProject()->VBComponents().Item(component)->DesignerWindow().SetVisible(true);
    });
}

}  // namespace qv
