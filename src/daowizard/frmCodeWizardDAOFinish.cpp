// The finish page: the four ways to use the generated code (the clipboard, the active code pane,
// an existing component, a new module or class), prepared each time the page is entered, checked
// as the user chooses, and carried out by Finish, which also gives the project the reference to
// DAO that placed code needs (noted in the message list).
#include <memory>
#include <string>

#include "daowizard/frmCodeWizardDAO.h"
#include "datasource/ctlCodeFunction.h"
#include "datasource/ctlDAORecordset.h"
#include "codegen/CodePlacement.h"
#include "codegen/LibraryReference.h"
#include "host/Connect.h"
#include "host/IMessages.h"
#include "host/basWizard.h"
#include "host/ctlErrorShow.h"
#include "host/ctlOption.h"
#include "naming/clsRecordset.h"
#include "platform/ui/Color.h"
#include "platform/vb/Error.h"
#include "platform/vb/ErrorTrap.h"
#include "platform/vb/NotNothing.h"
#include "platform/vbide/VBComponent.h"
#include "platform/vbide/VBComponents.h"
#include "platform/vbide/VBE.h"
#include "platform/vbide/VBProject.h"

namespace qv {

namespace {

constexpr int DropDownList = 2;

struct ModePlace {
    const char* caption;
    double width;
};

// The page works in pixels: the designed twips divided by 15.
constexpr double ModeLeft = 208;
constexpr double ModeTops[frmCodeWizardDAO::FinishModes] = {168, 200, 232, 264};
constexpr ModePlace Modes[frmCodeWizardDAO::FinishModes] = {
    {"Copy to clipboard", 121}, {"Insert into active codepane", 161}, {"Insert into:", 97},
    {"Create new file:", 121}};

// The active project's component of that name in any letter case, or nullptr (also for "").
std::shared_ptr<vbide::VBComponent> ComponentNamed(vbide::VBE* ide, const std::string& name) {
    if (name.empty()) return nullptr;
    return vb::NotNothing(vb::NotNothing(ide).ActiveVBProject()).VBComponents().Find(name);
}

}  // namespace

ui::OptionButton& frmCodeWizardDAO::optCodeComplete(int mode) const {
    return Get<ui::OptionButton>("optCodeComplete", mode);
}

void frmCodeWizardDAO::FinishPageSetUp() {
    for (int mode = 0; mode < FinishModes; ++mode) {
        auto& option = AddElement<ui::OptionButton>("optCodeComplete", mode);
        option.SetContainer(&picFinish);
        option.SetCaption(Modes[mode].caption);
        option.SetBackColor(ui::color::WindowBackground);
        option.Move(ModeLeft, ModeTops[mode], Modes[mode].width, 17);
    }
    cmbCodeDrop.SetContainer(&picFinish);
    cmbCodeDrop.SetStyle(DropDownList);
    cmbCodeDrop.Move(328, 230, 129, 21);
    txtComponent.SetContainer(&picFinish);
    txtComponent.Move(328, 263, 129, 19);
    ControlEnable(cmbCodeDrop, false);
    ControlEnable(txtComponent, false);
    optCodeComplete(ClipboardMode).SetValue(true);
}

void frmCodeWizardDAO::FinishEventsConnect() {
    for (int mode = 0; mode < FinishModes; ++mode)
        optCodeComplete(mode).OnClick.Connect([this, mode] { optCodeComplete_Click(mode); });
    txtComponent.OnChange.Connect([this] { txtComponent_Change(); });
    cmbCodeDrop.OnClick.Connect([this] { ProcedureClashCheck(); });
}

void frmCodeWizardDAO::ControlEnable(ui::Control& control, bool enabled) {
    vb::ErrorTrap trap(FormName, "ControlEnable");
    trap.Ignore([&] { control.SetEnabled(enabled); });
    trap.Ignore([&] { control.SetBackColor(enabled ? ui::color::WindowBackground : ui::color::ButtonFace); });
}

// Whether the code is wrapped in a procedure: the box as the code options page left it, and only
// while the function has that page (a box ticked for an earlier function does not count).
bool frmCodeWizardDAO::ProcedureWrapped() const {
    return codeOptionsStep_ && ctlOptionProcedure.Enabled() && ctlOptionProcedure.Value() == 1;
}

void frmCodeWizardDAO::WizardFinishSetup() {
    vb::ErrorTrap trap(FormName, "WizardFinishSetup");
    std::string functionMain;
    bool moduleLevel = false;
    std::string simple;
    trap([&] { optCodeComplete(ActivePaneMode).SetEnabled(VBInstance && VBInstance->ActiveCodePane()); });
    trap([&] {
        functionMain = ctlCodeFunction1.FunctionMain();
        moduleLevel = ProcedureWrapped() || functionMain == "UDT" || functionMain == "Class";
    });
    trap([&] {
        if (moduleLevel) {
            cmbCodeDrop.Clear();
            for (const auto& component : vb::NotNothing(vb::NotNothing(VBInstance).ActiveVBProject()).VBComponents())
                if (!component->Name().empty()) cmbCodeDrop.AddItem(component->Name());
            cmbCodeDrop.SetListIndex(0);
        }
        optCodeComplete(ComponentMode).SetEnabled(moduleLevel);
    });
    trap([&] { simple = ctlDAORecordset1.Recordset()->SimpleName(); });
    trap([&] {
        const bool forClass = functionMain == "Class";
        txtComponent.SetText((forClass ? "cls" : "bas") + simple);
        txtComponent.SetTag(forClass ? "2" : "1");
        optCodeComplete(NewComponentMode).SetCaption(forClass ? "Create new class:" : "Create new module:");
        // Class code always makes a class of its own (the page may have been prepared for
        // loose code before).
        optCodeComplete(NewComponentMode).SetEnabled(forClass || ProcedureWrapped() || functionMain == "UDT");
    });
    trap([&] {
        if (auto existing = ComponentNamed(VBInstance, txtComponent.Text()))
            basWizard::ListSelectText(cmbCodeDrop, existing->Name());
    });
    // A choice the page no longer offers gives way to the clipboard.
    trap([&] {
        for (int mode = ActivePaneMode; mode < FinishModes; ++mode)
            if (optCodeComplete(mode).Value() && !optCodeComplete(mode).Enabled())
                optCodeComplete(ClipboardMode).SetValue(true);
    });
    trap([&] { ProcedureClashCheck(); });
}

int frmCodeWizardDAO::FinishMode() const {
    for (int mode = 0; mode < FinishModes; ++mode)
        if (optCodeComplete(mode).Value()) return mode;
    return ClipboardMode;
}

void frmCodeWizardDAO::optCodeComplete_Click(int mode) {
    cmdNavNext.SetEnabled(true);
    ControlEnable(cmbCodeDrop, mode == ComponentMode);
    ControlEnable(txtComponent, mode == NewComponentMode);
    if (mode == NewComponentMode) txtComponent_Change();
    else ProcedureClashCheck();
}

// The name of the new component must be free; an empty name is free here and refused by Finish.
void frmCodeWizardDAO::txtComponent_Change() {
    bool chosen = false;
    std::string name;
    {
        vb::ErrorTrap trap(FormName, "txtComponent_Change");
        if (!trap([&] {
                chosen = optCodeComplete(NewComponentMode).Value();
                name = txtComponent.Text();
            }))
            return;
    }
    if (!chosen) return;
    bool exists = false;
    vb::ErrorTrap(FormName, "txtComponent_Change").Ignore([&] { exists = ComponentNamed(VBInstance, name) != nullptr; });
    NameCheckShow(exists);
}

// A wrapped procedure added to a module that already has a member of its name would not compile:
// the active pane's module and the chosen component are checked like the new component's name.
void frmCodeWizardDAO::ProcedureClashCheck() {
    const int mode = FinishMode();
    if (mode != ActivePaneMode && mode != ComponentMode) return;
    if (!ProcedureWrapped()) return;
    bool clash = false;
    vb::ErrorTrap(FormName, "ProcedureClashCheck").Ignore([&] {
        vbide::VBE& ide = vb::NotNothing(VBInstance);
        clash = mode == ActivePaneMode ? CodePlacement::ProcedureExistsInActivePane(ide, txtName.Text())
                                       : CodePlacement::ProcedureExistsIn(ide, cmbCodeDrop.Text(), txtName.Text());
    });
    NameCheckShow(clash);
}

void frmCodeWizardDAO::NameCheckShow(bool taken) {
    if (taken) {
        StatusShow("Already exists", ctlErrorShow::ErrorIcon, 5);
        cmdNavNext.SetEnabled(false);
    } else {
        ctlErrorShow1.HideError();
        cmdNavNext.SetEnabled(true);
    }
}

bool frmCodeWizardDAO::WizardFinish() {
    vb::ErrorTrap trap(FormName, "WizardFinish");
    const std::string code = txtCode.Text();
    vbide::VBProject* target = nullptr;
    bool placed = false;
    switch (FinishMode()) {
        case ClipboardMode:
            return trap([&] { CodePlacement::ToClipboard(code); });
        case ActivePaneMode:
            placed = trap([&] {
                target = &CodePlacement::ToActivePane(vb::NotNothing(VBInstance), code, ProcedureWrapped(), txtName.Text());
            });
            break;
        case ComponentMode:
            placed = trap([&] { target = &CodePlacement::ToComponent(vb::NotNothing(VBInstance), cmbCodeDrop.Text(), code); });
            break;
        default:
            if (txtComponent.Text().empty()) {
                StatusShow("Please enter a name", ctlErrorShow::ErrorIcon, 5);
                trap.Ignore([&] { txtComponent.SetFocus(); });
                return false;
            }
            placed = trap([&] {
                const int kind = txtComponent.Tag() == "2" ? 2 : 1;
                target = &CodePlacement::ToNewComponent(vb::NotNothing(VBInstance), kind, txtComponent.Text(), code);
            });
    }
    // The code compiles in the project only with the library it names.
    if (target) trap([&] {
        const std::string note = LibraryReference::Ensure(*target, CodeDialect::DAO, code);
        if (!note.empty() && Connect && Connect->Messages) Connect->Messages->Notice(note);
    });
    return placed;
}

}  // namespace qv
