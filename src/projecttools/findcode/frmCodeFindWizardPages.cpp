// The find-code wizard's pages, the checks on Next, the finish options and the introduction
// setting.
#include "codegen/CodePlacement.h"
#include "host/Connect.h"
#include "host/basMain.h"
#include "platform/registry/Settings.h"
#include "platform/ui/EventLoop.h"
#include "platform/vb/ErrorTrap.h"
#include "platform/vb/NotNothing.h"
#include "platform/vbide/CodePane.h"
#include "platform/vbide/VBComponent.h"
#include "platform/vbide/VBComponents.h"
#include "platform/vbide/VBE.h"
#include "platform/vbide/VBProject.h"
#include "projecttools/findcode/frmCodeFindWizard.h"

namespace qv {

namespace {

constexpr const char* SettingName = "ShowIntroduction";
// A left position far to the right of the form. WizardShowStep parks the pages and titles of the
// other steps there.
constexpr double Hidden = 10000;
// These values are the indexes of the optCodeComplete buttons. WizardFinish loops from the first
// to the last, so they have to stay consecutive.
constexpr int OptionClipboard = 0, OptionCodePane = 1, OptionComponent = 2, OptionNewFile = 3;
// The kind of component a new file is: a standard module.
constexpr int StandardModule = 1;

}  // namespace

void frmCodeFindWizard::ShowMe() {
    vb::ErrorTrap trap(ObjectName, "ShowMe");
    trap([&] {
        ctlProjectSelect1.VBInstance = VBInstance;
        ctlProjectSelect1.Refresh();
    });
    trap([&] {
        // Without a stored setting the default "Yes" applies, so the introduction is shown until
        // the user turns it off.
        const bool introduction = registry::GetSetting(Connect::AddinTitle, ObjectName, SettingName, "Yes") == "Yes";
        m_iStep = introduction ? StepIntroduction : 1;
        // The box means "do not show again", so it is ticked when the setting is "No".
        // Form_QueryUnload applies the same inversion when it saves.
        chkIntroduction.SetValue(introduction ? ui::checkvalue::Unchecked : ui::checkvalue::Checked);
    });
    trap([&] { WizardShowStep(m_iStep); });
    trap([&] { Show(); });
    trap([&] { SetTBTabStops(txtCode, {10, 20, 30, 40, 50}); });
}

// Shows the page of `step` and hides the others. It neither reads nor changes m_iStep, so callers
// set that first and pass it in. The header picture belongs to the numbered pages 1 to 3 only.
void frmCodeFindWizard::WizardShowStep(int step) {
    auto place = [](ui::Control& page, bool shown) {
        page.SetVisible(shown);
        page.SetLeft(shown ? 0 : Hidden);
    };
    place(picIntroduction, step == StepIntroduction);
    place(picFinish, step == StepFinish);
    place(picHeader, step > 0);
    for (int page = 1; page <= 3; ++page) {
        place(picWizard(page), page == step);
        lblTitle(page).SetLeft(page == step ? 330 : Hidden);
        lblSubTitle(page).SetLeft(page == step ? 615 : Hidden);
    }
    // Back works on page 1 even when the introduction was skipped at the start, because
    // cmdNavBack_Click leads from 1 to the introduction.
    cmdNavBack.SetEnabled(step != StepIntroduction);
    if (step == StepFinish) cmdNavNext.SetCaption("Finish");
    if (step > 0) {
        // Restores the caption after the finish page has changed it to "Finish", as when Back
        // leads from there to page 3.
        cmdNavNext.SetCaption("&Next >");
        FocusFirstControl(picWizard(step));
    }
}

void frmCodeFindWizard::FocusFirstControl(ui::Control& page) {
    vb::ErrorTrap trap(ObjectName, "FocusFirstControl");
    trap.HandleAll([](const vb::Error&) { return vb::ErrorTrap::Handled::ResumeNext; });
    for (ui::Control* control : Controls()) {
        // Only controls placed directly on the page qualify, and the first one in the order of
        // Controls() wins. Tab indexes are not compared.
        if (control->Container() != &page || !control->HasTabIndex() || !control->TabStop() || !control->Visible())
            continue;
        trap([&] { control->SetFocus(); });
        return;
    }
}

void frmCodeFindWizard::ControlEnable(ui::Control& control, bool enable) {
    control.SetEnabled(enable);
    control.SetBackColor(enable ? ui::color::WindowBackground : ui::color::ButtonFace);
}

void frmCodeFindWizard::cmdNavNext_Click() {
    vb::ErrorTrap trap(ObjectName, "cmdNavNext_Click");
    auto refuse = [&](const char* message) { ctlErrorShow1.ShowError(message, ctlErrorShow::ErrorIcon, 5); };
    // The test looks at the collected text, not at the list selection, so code gathered earlier is
    // enough to go on. The placeholder EmptyCode counts as no code.
    if ((m_iStep == 2 || m_iStep == 3) && (txtCode.Text().empty() || txtCode.Text() == EmptyCode))
        return refuse("You haven't selected any code !");
    // The empty path is tested before the file is looked for, so that a missing choice and a
    // vanished project get different messages.
    if (m_iStep == 1 && m_sProject.empty()) return refuse("You haven't selected a project !");
    if (m_iStep == 1 && !basMain::FileExists(m_sProject)) return refuse("Project not found !");
    switch (m_iStep) {
        case StepFinish:
            if (WizardFinish()) trap([&] { Unload(); });
            return;
        case StepIntroduction: m_iStep = 1; break;
        case 3:
            m_iStep = StepFinish;
            // The finish options are prepared before WizardShowStep reveals their page.
            WizardFinishSetup();
            break;
        default: ++m_iStep; break;
    }
    trap([&] { WizardShowStep(m_iStep); });
    if (m_iStep == 2) {
        // Pending events are handled first so that the new page can be drawn before the project
        // file and its components are read. Back from page 3 to page 2 does not come through here,
        // so it does not reload the file list.
        trap([&] { ui::DoEvents(); });
        trap([&] { ProjectComponentsRefresh(); });
    }
}

void frmCodeFindWizard::cmdNavBack_Click() {
    switch (m_iStep) {
        case StepFinish: m_iStep = 3; break;
        case StepIntroduction: return;
        case 1: m_iStep = StepIntroduction; break;
        default: --m_iStep; break;
    }
    WizardShowStep(m_iStep);
}

void frmCodeFindWizard::cmdCancel_Click() {
    vb::ErrorTrap trap(ObjectName, "cmdCancel_Click");
    trap([&] { Unload(); });
}

void frmCodeFindWizard::Form_QueryUnload() {
    vb::ErrorTrap trap(ObjectName, "Form_QueryUnload");
    trap([&] {
        // Saved while the form unloads, so the choice is kept whether the wizard was finished or
        // cancelled.
        registry::SaveSetting(Connect::AddinTitle, ObjectName, SettingName,
                              chkIntroduction.Value() == ui::checkvalue::Checked ? "No" : "Yes");
    });
}

void frmCodeFindWizard::WizardFinishSetup() {
    vb::ErrorTrap trap(ObjectName, "WizardFinishSetup");
    // Errors here only limit the options offered. Without an IDE or an active project the
    // component list stays empty, and the last step then disables the component option.
    trap.HandleAll([](const vb::Error&) { return vb::ErrorTrap::Handled::ResumeNext; });
    trap([&] { optCodeComplete(OptionCodePane).SetEnabled(VBInstance && VBInstance->ActiveCodePane()); });
    trap([&] { cmbCodeDrop.Clear(); });
    trap([&] {
        vbide::VBProject& project = vb::NotNothing(vb::NotNothing(VBInstance).ActiveVBProject());
        for (const auto& component : project.VBComponents())
            if (!component->Name().empty()) cmbCodeDrop.AddItem(component->Name());
    });
    trap([&] {
        if (cmbCodeDrop.ListCount() > 0) cmbCodeDrop.SetListIndex(0);
    });
    trap([&] { optCodeComplete(OptionComponent).SetEnabled(cmbCodeDrop.ListCount() > 0); });
}

void frmCodeFindWizard::optCodeComplete_Click(int index) {
    cmdNavNext.SetEnabled(true);
    ControlEnable(cmbCodeDrop, index == OptionComponent);
    ControlEnable(txtComponent, index == OptionNewFile);
    // This comes last because the name check may disable Next again, which was enabled above for
    // the other options.
    if (index == OptionNewFile) txtComponent_Change();
}

void frmCodeFindWizard::txtComponent_Change() {
    // The name matters only for the new-file option. Under another option a change of the text
    // must not touch Next.
    if (!optCodeComplete(OptionNewFile).Value()) return;
    bool exists = false;
    vb::ErrorTrap trap(ObjectName, "txtComponent_Change");
    // If looking up the name raises an error, `exists` stays false and the name is treated as
    // free. An empty name is refused later, in FinishWith.
    trap.HandleAll([](const vb::Error&) { return vb::ErrorTrap::Handled::Exit; });
    trap([&] {
        vbide::VBProject& project = vb::NotNothing(vb::NotNothing(VBInstance).ActiveVBProject());
        exists = project.VBComponents().Item(txtComponent.Text()) != nullptr;
    });
    if (exists) {
        ctlErrorShow1.ShowError("Already exists", ctlErrorShow::ErrorIcon, 5);
        cmdNavNext.SetEnabled(false);
    } else {
        ctlErrorShow1.HideError();
        cmdNavNext.SetEnabled(true);
    }
}

void frmCodeFindWizard::optAdd_Click() {
    lblFile.ShowError(optAdd.Value() == ui::checkvalue::Checked
                          ? "The procedures you select here will be ADDED to code found."
                          : "The procedures you select here will REPLACE the code found.",
                      ctlErrorShow::InformationIcon, 5);
}

void frmCodeFindWizard::lstCode_MouseMove(int button, double y) {
    if (button != 0) return;
    vb::ErrorTrap trap(ObjectName, "lstCode_MouseMove");
    trap.HandleAll([](const vb::Error&) { return vb::ErrorTrap::Handled::Exit; });
    trap([&] {
        const int item = lstCode.ItemAt(y);
        if (item < 0) return;
        const long fileIndex = lstCode.ItemData(item);
        for (int entry = 0; entry < cmbFile.ListCount(); ++entry) {
            // List positions and file indexes can differ, so the entry is found by its item data.
            // " ALL" is skipped because it is given no file index, and its data could be taken for
            // file 0.
            if (cmbFile.List(entry) == AllFiles || cmbFile.ItemData(entry) != fileIndex) continue;
            lblFile.ShowError("Code in: " + cmbFile.List(entry), ctlErrorShow::InformationIcon, 5);
            return;
        }
    });
}

bool frmCodeFindWizard::WizardFinish() {
    for (int option = OptionClipboard; option <= OptionNewFile; ++option)
        if (optCodeComplete(option).Value()) return FinishWith(option, txtCode.Text());
    // With no option chosen nothing is carried out, and false keeps the wizard open.
    return false;
}

// True only when the option was carried out: after a failure the wizard stays open with its code.
bool frmCodeFindWizard::FinishWith(int option, const std::string& code) {
    vb::ErrorTrap trap(ObjectName, "WizardFinish");
    switch (option) {
        case OptionClipboard: return trap([&] { CodePlacement::ToClipboard(code); });
        // Ide() is called inside the trap, so a missing IDE becomes a reported failure and a false
        // result.
        case OptionCodePane: return trap([&] { CodePlacement::ToActivePane(Ide(), code, false, ""); });
        case OptionComponent: return trap([&] { CodePlacement::ToComponent(Ide(), cmbCodeDrop.Text(), code); });
        default: break;
    }
    // An empty name is a user's slip, so it gets a message beside the buttons and not an error
    // report.
    if (txtComponent.Text().empty()) {
        ctlErrorShow1.ShowError("Please enter a name", ctlErrorShow::ErrorIcon, 5);
        // Moving the focus is only a convenience, so its failure is ignored.
        trap.Ignore([&] { txtComponent.SetFocus(); });
        return false;
    }
    return trap([&] { CodePlacement::ToNewComponent(Ide(), StandardModule, txtComponent.Text(), code); });
}

vbide::VBE& frmCodeFindWizard::Ide() const {
    if (!VBInstance) vb::Raise(vb::err::ObjectVariableNotSet);
    return *VBInstance;
}

}  // namespace qv
