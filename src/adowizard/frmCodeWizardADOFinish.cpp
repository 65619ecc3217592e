// The finish panel: where the generated code goes (the clipboard, the active code pane, a
// component of the project, a new module or class) and Finish, which puts it there and gives the
// project the reference to ADO that placed code needs (noted in the message list).
//
// Mended: the caret is moved only when a procedure was generated (the group checked and enabled);
// a destination the set-up disables no longer stays selected ("Copy to clipboard" is then); a new
// component's name is checked before anything is added ("Please enter a valid name"); a wrapped
// procedure whose name the target module already has shows "Procedure name already exists" as an
// error and Finish stays disabled while that destination and name stand, the active pane's own
// module being the one looked in.
#include "adowizard/AdoWizardShared.h"
#include "adowizard/frmCodeWizardADO.h"
#include "codegen/CodePlacement.h"
#include "codegen/LibraryReference.h"
#include "datasource/ctlADORecordset.h"
#include "datasource/ctlCodeFunction.h"
#include "host/Connect.h"
#include "host/IMessages.h"
#include "host/basWizard.h"
#include "host/ctlErrorShow.h"
#include "host/ctlOption.h"
#include "naming/clsRecordset.h"
#include "platform/ui/Color.h"
#include "platform/vb/ErrorTrap.h"
#include "platform/vbide/VBComponent.h"
#include "platform/vbide/VBComponents.h"
#include "platform/vbide/VBE.h"
#include "platform/vbide/VBProject.h"

namespace qv {

namespace {

using AdoWizard::Module;
using AdoWizard::MessageSeconds;

enum Destination { Clipboard, ActivePane, Component, NewComponent };

void ControlEnable(ui::Control& control, bool enabled) {
    control.SetBackColor(enabled ? ui::color::WindowBackground : ui::color::ButtonFace);
    control.SetEnabled(enabled);
}

}  // namespace

int frmCodeWizardADO::DestinationSelected() const {
    for (int i = Clipboard; i <= NewComponent; ++i)
        if (optCodeComplete(i).Value()) return i;
    return Clipboard;
}

void frmCodeWizardADO::WizardFinishSetup() {
    vb::ErrorTrap trap(Module, "WizardFinishSetup");
    std::string main;
    trap([&] { main = pages_.Chooser().FunctionMain(); });
    const bool wrapped = ProcedureWanted();
    trap([&] { optCodeComplete(ActivePane).SetEnabled(VBInstance && VBInstance->ActiveCodePane()); });
    const bool listed = wrapped || main == "UDT" || main == "Class";
    trap([&] {
        if (!listed) return optCodeComplete(Component).SetEnabled(false);
        cmbCodeDrop.Clear();
        for (const auto& component : VBInstance->ActiveVBProject()->VBComponents())
            if (!component->Name().empty()) cmbCodeDrop.AddItem(component->Name());
        if (cmbCodeDrop.ListCount() > 0) cmbCodeDrop.SetListIndex(0);
        ctlErrorShow1.HideError();
        optCodeComplete(Component).SetEnabled(true);
    });
    trap([&] {
        const std::string name = Chosen()->SimpleName();
        const bool isClass = main == "Class";
        txtComponent.SetTag(isClass ? "2" : "1");
        optCodeComplete(NewComponent).SetCaption(isClass ? "Create new class:" : "Create new module:");
        if (!isClass) optCodeComplete(NewComponent).SetEnabled(wrapped || main == "UDT");
        txtComponent.SetText((isClass ? "cls" : "bas") + name);
    });
    trap([&] { basWizard::ListSelectText(cmbCodeDrop, txtComponent.Text()); });
    // A destination the set-up disabled is not left selected.
    trap([&] {
        if (!optCodeComplete(DestinationSelected()).Enabled()) optCodeComplete(Clipboard).SetValue(true);
        DestinationCheck();
    });
}

void frmCodeWizardADO::optCodeComplete_Click(int index) {
    vb::ErrorTrap trap(Module, "optCodeComplete_Click");
    trap([&] {
        ControlEnable(cmbCodeDrop, index == Component);
        ControlEnable(txtComponent, index == NewComponent);
    });
    trap([&] { DestinationCheck(); });
}

// What the selected destination and its name allow: the status strip and Finish.
void frmCodeWizardADO::DestinationCheck() {
    const int destination = DestinationSelected();
    const char* refusal = nullptr;
    ctlErrorShow1.HideError();
    if (destination == NewComponent) {
        refusal = CodePlacement::NewComponentRefusal(*VBInstance, txtComponent.Text());
        // An empty or invalid name is refused when Finish is pressed.
        if (refusal && std::string(refusal) != "Already exists") refusal = nullptr;
    } else if (ProcedureWanted() && (destination == ActivePane || destination == Component)) {
        const std::string name = txtName.Text();
        const bool exists = destination == Component ? CodePlacement::ProcedureExistsIn(*VBInstance, cmbCodeDrop.Text(), name)
                                                     : CodePlacement::ProcedureExistsInActivePane(*VBInstance, name);
        if (exists) refusal = "Procedure name already exists";
    }
    if (refusal) ctlErrorShow1.ShowError(refusal, ctlErrorShow::ErrorIcon, MessageSeconds);
    cmdNavNext.SetEnabled(refusal == nullptr);
}

void frmCodeWizardADO::WizardFinish() {
    vb::ErrorTrap trap(Module, "WizardFinish");
    const std::string text = txtCode.Text();
    vbide::VBProject* target = nullptr;
    bool placed = false;
    const bool ran = trap([&] {
        switch (DestinationSelected()) {
        case Clipboard: CodePlacement::ToClipboard(text); break;
        case ActivePane: target = &CodePlacement::ToActivePane(*VBInstance, text, ProcedureWanted(), txtName.Text()); break;
        case Component: target = &CodePlacement::ToComponent(*VBInstance, cmbCodeDrop.Text(), text); break;
        default:
            if (const char* refusal = CodePlacement::NewComponentRefusal(*VBInstance, txtComponent.Text())) {
                ctlErrorShow1.ShowError(refusal, ctlErrorShow::ErrorIcon, MessageSeconds);
                txtComponent.SetFocus();
                return;
            }
            target = &CodePlacement::ToNewComponent(*VBInstance, txtComponent.Tag() == "2" ? 2 : 1, txtComponent.Text(), text);
        }
        placed = true;
    });
    // The code compiles in the project only with the library it names.
    if (target) trap([&] {
        const std::string note = LibraryReference::Ensure(*target, CodeDialect::ADO, text);
        if (!note.empty() && Connect && Connect->Messages) Connect->Messages->Notice(note);
    });
    // A refused name or a cancelled report keeps the dialog open on the finish panel.
    if (placed || (!ran && !trap.Cancelled())) Unload();
}

}  // namespace qv
