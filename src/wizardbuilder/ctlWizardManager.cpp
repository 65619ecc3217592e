// The Wizard tab: its controls and layout, the step list and the page display. Creating a wizard
// form is in ctlWizardManagerSetup.cpp.
#include "wizardbuilder/ctlWizardManager.h"

#include "host/Connect.h"
#include "host/IMessages.h"
#include "host/PaintingLock.h"
#include "host/basMain.h"
#include "host/basWizard.h"
#include "host/ctl3DLine.h"
#include "platform/ui/Button.h"
#include "platform/ui/ButtonMenu.h"
#include "platform/ui/Color.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/Toolbar.h"
#include "platform/vb/Conversion.h"
#include "platform/vb/DateTime.h"
#include "platform/vb/ErrorTrap.h"
#include "platform/vb/NotNothing.h"
#include "platform/vbide/SelectedVBControls.h"
#include "platform/vbide/VBComponent.h"
#include "platform/vbide/VBControl.h"
#include "platform/vbide/VBE.h"
#include "platform/vbide/VBForm.h"
#include "wizardbuilder/WizardForm.h"
#include "wizardbuilder/frmWizardHelp.h"
#include "wizardbuilder/frmWizardNew.h"

namespace qv {

namespace {

// Also the top of the list and of the rule, which both start directly below the toolbar.
constexpr double ToolbarHeight = 360;
constexpr double RuleHeight = 45;

struct ToolbarButton {
    const char* key;
    const char* toolTip;
    int style;
};

// Left to right.
constexpr ToolbarButton Buttons[] = {
    {"Setup", "Create a new wizard...", ui::buttonstyle::Default},
    {"Add", "Add a step", ui::buttonstyle::Default},
    {"Delete", "Remove selected step", ui::buttonstyle::Default},
    {"Reset", "Realign wizard related controls", ui::buttonstyle::Default},
    {"Help", "Add /remove help creating code", ui::buttonstyle::Default},
    {"DesignSep", "", ui::buttonstyle::Separator},
    {"Design", "", ui::buttonstyle::DropDown},
};

// Each button of the Default style needs its key here, because ToolbarSetup uses the button's key
// as its image key. The order need not match that of Buttons.
constexpr const char* ImageKeys[] = {"Setup", "Delete", "Add", "Reset", "Help"};

}  // namespace

// The control members are references, so Add has to create the controls in the initialisers,
// before the body sets them up.
ctlWizardManager::ctlWizardManager()
    : WizardManagerTab(ClassName),
      imlToolbar(Add<ui::ImageList>("imlToolbar")),
      tbrSteps(Add<ui::Toolbar>("tbrSteps")),
      lstSteps(Add<ui::ListBox>("lstSteps")),
      ctl3DLine1(Add<qv::ctl3DLine>("ctl3DLine1")) {
    SetDefaultSize(3600, 3600);
    ToolbarSetup();
    lstSteps.Move(0, ToolbarHeight, 3600, 3600 - ToolbarHeight);
    lstSteps.SetBackColor(ui::color::ButtonFace);
    ctl3DLine1.Move(0, ToolbarHeight, 3600, RuleHeight);
    lstSteps.OnClick.Connect([this] { lstSteps_Click(); });
    tbrSteps.OnButtonClick.Connect([this](ui::Button& button) { tbrSteps_ButtonClick(button); });
    tbrSteps.OnButtonMenuClick.Connect([this](ui::ButtonMenu& menu) { tbrSteps_ButtonMenuClick(menu); });
}

// A dialog that was never opened has no object, hence the null tests.
ctlWizardManager::~ctlWizardManager() {
    if (wizardNew_) wizardNew_->Unload();
    if (wizardHelp_) wizardHelp_->Unload();
}

void ctlWizardManager::ToolbarSetup() {
    for (const char* key : ImageKeys) imlToolbar.ListImages().Add(0, key, ui::Picture{});
    tbrSteps.SetImageList(&imlToolbar);
    tbrSteps.Move(0, 0, 3600, ToolbarHeight);
    for (const ToolbarButton& entry : Buttons) {
        // The separator and the drop-down have no entry in ImageKeys and so pass an empty image
        // key.
        bool pictured = entry.style == ui::buttonstyle::Default;
        ui::Button& button = tbrSteps.Buttons().Add(0, entry.key, std::string(), entry.style,
                                                    pictured ? std::string(entry.key) : std::string());
        button.SetToolTipText(entry.toolTip);
    }
    ui::Button& design = tbrSteps.Buttons().Item("Design");
    design.SetCaption("Design");
    design.ButtonMenus().Add(0, "Show", std::string("Show wizard template"));
    design.ButtonMenus().Add(0, "Grab", std::string("Grab control positions"));
    // These four need a wizard form, and none is active yet. ComponentActivated and FixedPagesShow
    // enable them later; Setup and Design stay available.
    for (const char* key : {"Add", "Delete", "Reset", "Help"}) SetButtonEnabled(key, false);
}

void ctlWizardManager::SetButtonEnabled(const char* key, bool enabled) {
    tbrSteps.Buttons().Item(key).SetEnabled(enabled);
}

// Without the add-in object or its message list the text is dropped, so callers need no check of
// their own.
void ctlWizardManager::AddLog(const std::string& text) const {
    if (Connect && Connect->Messages) Connect->Messages->AddItem(text);
}

void ctlWizardManager::Refresh() {
    // The separator is shown and hidden together with the button it sets apart.
    for (const char* key : {"Design", "DesignSep"}) tbrSteps.Buttons().Item(key).SetVisible(basMain::IDEDesignMode);
    Resize();
}

// Each size has its own Ignore, so a value that one control refuses does not keep the others from
// being sized. A tab only 300 high, for example, asks for a list height of 300 - 360 = -60.
void ctlWizardManager::Resize() {
    vb::ErrorTrap trap("ctlWizardManager", "UserControl_Resize");
    trap.Ignore([&] { tbrSteps.SetWidth(ScaleWidth()); });
    trap.Ignore([&] { lstSteps.SetWidth(ScaleWidth()); });
    trap.Ignore([&] { lstSteps.SetHeight(ScaleHeight() - lstSteps.Top()); });
    trap.Ignore([&] { ctl3DLine1.SetWidth(ScaleWidth()); });
}

// With titles shown, step 2 reads "Step 2 - " followed by the caption of lblTitle(2). Without a
// form the plain "Step 2" is returned.
std::string ctlWizardManager::StepEntry(vbide::VBForm* form, int n) const {
    std::string entry = "Step " + std::to_string(n);
    if (!basWizard::SettingShowTitles || !form) return entry;
    try {
        return entry + " - " + WizardForm::Caption(*form, "lblTitle", n);
    } catch (...) {  // a title that cannot be read leaves the plain entry
        return entry;
    }
}

void ctlWizardManager::ComponentActivated(std::shared_ptr<vbide::VBComponent> oVBComponent) {
    vb::ErrorTrap trap("ctlWizardManager", "ComponentActivated");
    trap.Ignore([&] { AddLog("ComponentActivated STARTED: " + vb::CStr(vb::Timer())); });
    // WizardSetup holds this flag while it builds a form, so a half-built form is not listed. It
    // drops the flag and calls this method itself when the form is complete.
    if (SetupBusy) return;

    std::string marker;
    // An error here, a null component included, leaves the marker empty, and the component is then
    // treated as no wizard form.
    trap.Ignore([&] { marker = vb::NotNothing(oVBComponent.get()).ReadProperty("WizardManager"); });
    if (marker.empty()) {
        trap.Ignore([&] { lstSteps.SetBackColor(ui::color::ButtonFace); });
        trap.Ignore([&] { lstSteps.Clear(); });
        for (const char* key : {"Add", "Delete", "Reset", "Help"})
            trap.Ignore([&] { SetButtonEnabled(key, false); });
        WizardComponent = nullptr;
        return;
    }
    // Nothing is selected after a refill, so the step operations have nothing to act on yet.
    for (const char* key : {"Add", "Delete"}) trap.Ignore([&] { SetButtonEnabled(key, false); });
    for (const char* key : {"Reset", "Help"}) trap.Ignore([&] { SetButtonEnabled(key, true); });
    WizardComponent = oVBComponent;
    trap.Ignore([&] { lstSteps.SetBackColor(ui::color::WindowBackground); });
    trap.Ignore([&] { lstSteps.Clear(); });

    auto addEntry = [&](const std::string& text, long code) {
        // Both calls share one Ignore: if AddItem fails, the code is not stored on some earlier
        // entry that NewIndex may still name.
        trap.Ignore([&] {
            lstSteps.AddItem(text);
            lstSteps.SetItemData(lstSteps.NewIndex(), code);
        });
    };
    auto marked = [&](const char* key) {
        bool yes = false;
        // A property that cannot be read counts as "no", and the page gets no entry.
        trap.Ignore([&] { yes = oVBComponent->ReadProperty(key) == "Yes"; });
        return yes;
    };
    // The entries go in page order with their codes: a form with both fixed pages and three steps
    // gets -1, 1, 2, 3, -2. The click handler reads these codes and not list positions.
    if (marked("WizardIntroduction")) addEntry("Introduction", IntroductionPage);
    trap.Ignore([&] { StepCount = WizardForm::StepsOf(*oVBComponent); });
    std::shared_ptr<vbide::VBForm> form;
    // The designer is needed only to read titles. If it cannot be had, form stays null and
    // StepEntry falls back to plain entries.
    if (basWizard::SettingShowTitles) trap.Ignore([&] { form = WizardForm::Designer(*oVBComponent); });
    for (int n = 1; n <= StepCount; ++n) addEntry(StepEntry(form.get(), n), n);
    if (marked("WizardFinish")) addEntry("Finish", FinishPage);
    trap.Ignore([&] { AddLog("ComponentActivated ENDED: " + vb::CStr(vb::Timer())); });
}

void ctlWizardManager::lstSteps_Click() {
    if (lstSteps.ListIndex() < 0) return;
    vb::ErrorTrap trap("ctlWizardManager", "lstSteps_Click");
    PaintingLock lock;
    trap([&] { lock.Freeze(vb::NotNothing(VBInstance)); });
    std::shared_ptr<vbide::VBForm> form;
    trap([&] {
        form = WizardForm::Designer(vb::NotNothing(WizardComponent.get()));
        // Starting from an empty selection, only the page shown ends up selected.
        form->SelectedVBControls().Clear();
    });
    long code = 0;
    trap([&] {
        code = lstSteps.ItemData(lstSteps.ListIndex());
        WizardComponent->WriteProperty("WizardCurrentStep", std::to_string(code));
        AddLog("iIndexShow%=" + std::to_string(code));
    });
    FixedPagesShow(trap, form.get(), code);
    // The form is still null when the designer could not be reached. FixedPagesShow takes a
    // pointer and checks it, but StepPagesShow takes a reference and must not be called then.
    if (!trap.Cancelled() && form) StepPagesShow(*form, code);
}

// The introduction, the finish page and the header, and the toolbar's step buttons.
void ctlWizardManager::FixedPagesShow(vb::ErrorTrap& trap, vbide::VBForm* form, long code) {
    const bool step = code != IntroductionPage && code != FinishPage;
    if (step) trap([&] {
        SetButtonEnabled("Add", true);
        // A wizard keeps at least one step: with StepCount 1 the button stays disabled.
        SetButtonEnabled("Delete", StepCount != 1);
    });
    // The header belongs to the step pages, so it is parked while the introduction or the finish
    // page is shown.
    const std::pair<const char*, bool> pictures[] = {
        {"picIntroduction", code == IntroductionPage}, {"picFinish", code == FinishPage}, {"picHeader", step}};
    for (const auto& [name, shown] : pictures)
        trap([&] { WizardForm::SetLeft(vb::NotNothing(form), name, -1, shown ? 0 : Parked); });
    if (step) return;
    // "Add" and "Delete" work on a selected step, and a fixed page is none, so both are switched
    // off here.
    trap([&] {
        WizardForm::Control(vb::NotNothing(form), code == IntroductionPage ? "picIntroduction" : "picFinish")
            ->SetInSelection(true);
        SetButtonEnabled("Add", false);
        SetButtonEnabled("Delete", false);
    });
}

// With three steps and code 2, picWizard(2) moves to 0, lblTitle(2) to 22 and lblSubTitle(2) to
// 41, while the controls of steps 1 and 3 go to 10000. The codes -1 and -2 match no n, so a fixed
// page parks every step. Each move has its own Ignore, so one missing label does not stop the
// rest.
void ctlWizardManager::StepPagesShow(vbide::VBForm& form, long code) {
    vb::ErrorTrap trap("ctlWizardManager", "lstSteps_Click");
    for (int n = 1; n <= StepCount; ++n) {
        const bool shown = n == code;
        if (shown) trap.Ignore([&] { WizardForm::Control(form, "picWizard", n)->SetInSelection(true); });
        trap.Ignore([&] { WizardForm::SetLeft(form, "picWizard", n, shown ? 0 : Parked); });
        trap.Ignore([&] { WizardForm::SetLeft(form, "lblTitle", n, shown ? WizardForm::TitleLeft : Parked); });
        trap.Ignore([&] { WizardForm::SetLeft(form, "lblSubTitle", n, shown ? WizardForm::SubTitleLeft : Parked); });
    }
}

void ctlWizardManager::WizardStepShow(int iStep) {
    // Selected by page code, not by list position: a form without an introduction entry has its
    // steps one place further up.
    vb::ErrorTrap trap("ctlWizardManager", "WizardStepShow");
    trap.Ignore([&] { basMain::ListSelectByItemData(lstSteps, iStep); });
}

// "Design" has no branch because its work hangs on its menu entries, which arrive through
// tbrSteps_ButtonMenuClick.
void ctlWizardManager::tbrSteps_ButtonClick(ui::Button& Button) {
    const std::string& key = Button.Key();
    if (key == "Setup") WizardSetup();
    else if (key == "Add") WizardStepAdd();
    else if (key == "Delete") WizardStepDelete();
    else if (key == "Reset") WizardControlsReset();
    else if (key == "Help") WizardHelpShow();
}

void ctlWizardManager::tbrSteps_ButtonMenuClick(ui::ButtonMenu& ButtonMenu) {
    // "Show wizard template" has no target: choosing it does nothing.
    if (ButtonMenu.Key() == "Grab") WizardControlsGrab();
}

}  // namespace qv
