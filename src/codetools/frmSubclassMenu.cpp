// The designer's context menus, extended as they open: the "Wizard" submenu of a wizard form's
// "Forms" menu and "Edit UserControl" on the numbered popup of a project user control.
#include <cstdint>

#include "codetools/frmSubclass.h"
#include "host/Connect.h"
#include "host/IMessages.h"
#include "host/basStringFunctions.h"
#include "platform/vb/Conversion.h"
#include "platform/vb/ErrorTrap.h"
#include "platform/vb/NotNothing.h"
#include "platform/vbide/CommandBar.h"
#include "platform/vbide/CommandBarControl.h"
#include "platform/vbide/CommandBarControls.h"
#include "platform/vbide/CommandBarEvents.h"
#include "platform/vbide/CommandBars.h"
#include "platform/vbide/SelectedVBControls.h"
#include "platform/vbide/VBComponent.h"
#include "platform/vbide/VBComponents.h"
#include "platform/vbide/VBControl.h"
#include "platform/vbide/VBE.h"
#include "platform/vbide/VBForm.h"
#include "platform/vbide/VBProject.h"
#include "platform/vbide/Window.h"

namespace qv {

namespace {

// Serves as both the caption given to the entry and the test in evtTest_Click, so the two cannot
// drift apart.
constexpr const char* EditUserControl = "Edit UserControl";
// The highest slot written in evtWizardStep is MostSteps - 1 = 19, so raising this limit needs
// room there and a new message text below.
constexpr int MostSteps = 20;
// Both page numbers lie below 1, so they cannot collide with steps, which count from 1. They are
// compared with WizardCurrentStep and passed to WizardStepShow.
constexpr int IntroductionPage = -1;
constexpr int FinishPage = -2;

// A component property read as VB reads a number into an Integer: its leading numeric part
// (0 when there is none), rounded half to even; error 6 outside 16 bits.
std::int16_t WholeProperty(const vbide::VBComponent& component, const char* name) {
    // "7 pages" reads as 7, "2.5" as 2, "3.5" as 4; "40000" raises error 6.
    return vb::CInt(vb::Val(component.ReadProperty(name)));
}

}  // namespace

void frmSubclass::whkMenuEvents_WndMessage(long& hWnd, long /*message*/, long /*wParam*/, long /*lParam*/) {
    vb::ErrorTrap trap("frmSubclass", "whkMenuEvents_WndMessage");
    // Counted before any filtering, so the figure shown covers every message received, not just
    // those of menus.
    ++mMenuHookCalls;
    trap([&] { MessagesWindow().ValueSet("Calls to MenuHook", std::to_string(mMenuHookCalls)); });
    // While no handle is known, the first popup-class window with the same owner as the IDE's main
    // window is remembered. From then on this search is skipped and messages of other windows end
    // at the test below.
    if (mToolbarHwnd == 0) {
        trap([&] {
            const long mainOwner = WindowOwnerGet(IDE().MainWindow().HWnd());
            if (GetWindowClassName(hWnd) == PopupWindowClass && WindowOwnerGet(hWnd) == mainOwner) mToolbarHwnd = hWnd;
        });
    }
    if (hWnd != mToolbarHwnd || trap.Cancelled()) return;

    std::string className, caption;
    trap([&] { className = GetWindowClassName(hWnd); });
    trap([&] { caption = GetCaption(hWnd); });
    // Stays true unless a builder returns false, so captions that need no extension are still
    // logged.
    bool logged = true;
    if (caption == "Code Window" || caption == "Controls" || caption == "Toolbox") {
    } else if (caption == "Forms") {
        logged = WizardMenuBuild(trap, caption);
    } else if (vb::Val(caption) != 0) {
        // Val gives 0 for a caption without a leading number, so other names fall through and are
        // just logged.
        logged = UserControlEntryAdd(trap, caption);
    }
    if (logged) trap([&] { MessagesWindow().AddItem(caption + ":" + className); });
}

// Replaces the "Wizard" submenu of the "Forms" bar: gone for a form that is no wizard form.
bool frmSubclass::WizardMenuBuild(vb::ErrorTrap& trap, const std::string& barName) {
    bool running = false;
    // Unless IDERunning answers true, nothing is touched, not even the submenu of an earlier
    // display.
    trap([&] { running = vb::NotNothing(Connect).IDERunning(); });
    if (!running) return false;
    // The old submenu goes before the selected component is examined, so moving to a form that is
    // no wizard form leaves no stale steps behind. The reset also lets the loop below tell whether
    // a new popup was made.
    if (mWizardPopup) {
        trap([&] { mWizardPopup->Delete(); });
        mWizardPopup.reset();
    }
    std::shared_ptr<vbide::VBComponent> component;
    trap([&] { component = IDE().SelectedVBComponent(); });
    if (!component || trap.Cancelled()) return false;
    bool wizardForm = false;
    trap([&] { wizardForm = !component->ReadProperty("WizardManager").empty(); });
    // A form that is no wizard form is a normal outcome: true is returned so that the caller logs
    // the caption.
    if (!wizardForm) return !trap.Cancelled();

    int steps = 0, current = 0;
    trap([&] { steps = WholeProperty(*component, "WizardSteps"); });
    trap([&] { current = WholeProperty(*component, "WizardCurrentStep"); });
    trap([&] { MessagesWindow().AddItem("iSelected%=" + std::to_string(current)); });
    vbide::CommandBar* bar = nullptr;
    trap([&] { bar = IDE().CommandBars().Find(barName); });
    if (!bar || trap.Cancelled()) return false;

    trap([&] {
        mWizardPopup = bar->Controls().Add(vbide::ControlType::Popup, 0, true);
        mWizardPopup->SetCaption("Wizard");
        mWizardPopup->SetBeginGroup(true);
    });
    // The cap comes before the positions are worked out because Finish sits at steps + 1: with 25
    // steps the menu holds positions 0 to 21, and Finish is 21.
    if (steps > MostSteps) {
        steps = MostSteps;
        trap([&] { MessagesWindow().ShowError("Can only show the first 20 steps in menu !"); });
    }
    // Turns the current page into a menu position. With 3 steps, page -1 gives 0 (Introduction),
    // page 2 gives 2 and page -2 gives 4 (Finish).
    const int pressed = current == IntroductionPage ? 0 : current == FinishPage ? steps + 1 : current;
    for (int position = 0; position <= steps + 1 && mWizardPopup; ++position) {
        trap([&] {
            auto entry = mWizardPopup->Controls().Add(vbide::ControlType::Button);
            entry->SetStyle(vbide::button_style::Caption);
            if (position == pressed) entry->SetState(vbide::button_state::Down);
            if (position == 0) {
                entry->SetCaption("Introduction");
                // The member keeps the sink alive after this call; assigning it also drops the
                // sink of the submenu built before.
                evtWizardIntro = ClickSink(*entry, [this] { evtWizardIntro_Click(); });
            } else if (position == steps + 1) {
                entry->SetCaption("Finish");
                evtWizardFinish = ClickSink(*entry, [this] { evtWizardFinish_Click(); });
            } else {
                entry->SetCaption("Step " + std::to_string(position));
                // Step 1 uses slot 0 and step 20 slot 19. The position is captured by value
                // because the loop variable changes and is gone when the click comes.
                evtWizardStep[static_cast<size_t>(position - 1)] =
                    ClickSink(*entry, [this, position] { evtWizardStep_Click(position); });
            }
        });
    }
    return true;
}

// Adds "Edit UserControl" to a numbered popup when the first selected control is a user control
// of the active project, in place of the entry an earlier display added.
bool frmSubclass::UserControlEntryAdd(vb::ErrorTrap& trap, const std::string& barName) {
    bool running = false;
    trap([&] { running = vb::NotNothing(Connect).IDERunning(); });
    if (!running) return false;
    std::shared_ptr<vbide::VBForm> form;
    long selected = 0;
    trap([&] {
        // A designer that is not a VBForm casts to null. The count stays 0 unless the whole chain
        // succeeds, so the test below covers both an empty selection and a failed lookup.
        form = std::dynamic_pointer_cast<vbide::VBForm>(vb::NotNothing(IDE().SelectedVBComponent()).Designer());
        selected = vb::NotNothing(form).SelectedVBControls().Count();
    });
    if (selected == 0 || trap.Cancelled()) return false;
    std::string progId, projectName;
    trap([&] { progId = form->SelectedVBControls().Item(0L)->ProgId(); });
    vbide::CommandBar* bar = nullptr;
    trap([&] { bar = IDE().CommandBars().Find(barName); });
    if (!bar || trap.Cancelled()) return false;
    trap([&] { projectName = vb::NotNothing(IDE().ActiveVBProject()).Name(); });
    // For "Project1.Spinner" the part before the dot, "Project1", must equal the active project's
    // name exactly; "VB.CommandButton" gives "VB" and normally adds nothing.
    if (basStringFunctions::TextBefore(progId, ".") != projectName || trap.Cancelled()) return !trap.Cancelled();

    // The old button is deleted before mEditEntry is overwritten, since afterwards nothing here
    // could reach it.
    if (mEditEntry) trap([&] { mEditEntry->Delete(); });
    trap([&] {
        mEditEntry = bar->Controls().Add(vbide::ControlType::Button);
        mEditEntry->SetCaption(EditUserControl);
        mEditEntry->SetBeginGroup(true);
        evtTest = IDE().Events().CommandBarEvents(*mEditEntry);
        evtTest->Click.Connect([this](vbide::CommandBarControl& control, bool&, bool&) { evtTest_Click(control); });
    });
    return !trap.Cancelled();
}

// Adapts the three-argument Click event to a plain callback. The caller must store the returned
// sink, and since the callbacks passed in capture this, no sink may outlive the form object.
std::shared_ptr<vbide::CommandBarEvents> frmSubclass::ClickSink(vbide::CommandBarControl& control,
                                                                std::function<void()> click) {
    auto sink = IDE().Events().CommandBarEvents(control);
    sink->Click.Connect([click](vbide::CommandBarControl&, bool&, bool&) { click(); });
    return sink;
}

// ---- The entries' clicks ----

void frmSubclass::evtTest_Click(vbide::CommandBarControl& control) {
    vb::ErrorTrap trap("frmSubclass", "evtTest_Click");
    trap([&] {
        if (control.Caption() != EditUserControl) return;
        // The selection is read again at the click rather than remembered from when the menu
        // opened, so the entry acts on the control selected now.
        auto form = std::dynamic_pointer_cast<vbide::VBForm>(vb::NotNothing(IDE().SelectedVBComponent()).Designer());
        const std::string progId = vb::NotNothing(form).SelectedVBControls().Item(0L)->ProgId();
        // "Project1.Spinner" gives "Spinner", the name under which the component is looked up in
        // the project.
        const std::string name = basStringFunctions::TextAfterLast(progId, ".");
        vb::NotNothing(IDE().ActiveVBProject()).VBComponents().Item(name)->DesignerWindow().SetVisible(true);
    });
}

void frmSubclass::evtWizardIntro_Click() { MessagesWindow().WizardStepShow(IntroductionPage); }

void frmSubclass::evtWizardFinish_Click() { MessagesWindow().WizardStepShow(FinishPage); }

void frmSubclass::evtWizardStep_Click(int step) { MessagesWindow().WizardStepShow(step); }

}  // namespace qv
