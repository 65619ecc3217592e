// The tool window's IDE event fan-out. Project events reach the project pages at once; component
// and designer-selection events only record their item and (re)start a timer, so that a burst of
// them reaches the pages once, with the item of the last event, when the burst has been quiet for
// the timer's interval (250 ms for components, 500 ms for controls). While the add-in object's
// IgnoreEvents is True (the wizard-form builder edits the project through the IDE), everything
// but project additions and removals is dropped.
#include "host/Connect.h"
#include "host/FindTab.h"
#include "host/Messages.h"
#include "host/ProceduresTab.h"
#include "host/PropertiesTab.h"
#include "host/SelectTab.h"
#include "host/WizardManagerTab.h"
#include "platform/ui/Timer.h"
#include "platform/vb/ErrorTrap.h"
#include "platform/vb/NotNothing.h"
#include "platform/vbide/VBComponent.h"
#include "platform/vbide/VBControl.h"
#include "platform/vbide/VBE.h"
#include "platform/vbide/VBProject.h"

namespace qv {

namespace {

// Starts the timer's interval anew, also when it runs already: the forward waits for a quiet
// interval after the last event.
void Restart(ui::Timer& timer) {
    timer.SetEnabled(false);
    timer.SetEnabled(true);
}

}  // namespace

void Messages::ProjectEvents::ItemAdded(vbide::VBProject& project) { owner_.ProjectAdded(project); }
void Messages::ProjectEvents::ItemRemoved(vbide::VBProject& project) { owner_.ProjectRemoved(project); }
void Messages::ProjectEvents::ItemActivated(vbide::VBProject& project) { owner_.ProjectActivated(project); }

void Messages::ComponentEvents::ItemActivated(vbide::VBComponent& component) {
    owner_.ComponentEvent("evtComponents_ItemActivated", "evtComponents_ItemActivated(", component.shared_from_this());
}

// Traps nothing of its own: an error ends the handler.
void Messages::ComponentEvents::ItemSelected(vbide::VBComponent& component) {
    vb::ErrorTrap trap("Messages", "evtComponents_ItemSelected");
    trap.Ignore([&] {
        if (owner_.IgnoringEvents()) return;
        owner_.AddItem("evtComponents_ItemSelected(" + component.Name() + ")");
        owner_.currentComponent_ = component.shared_from_this();
        Restart(owner_.tmrComponents);
    });
}

// A wizard control ("VBCtlWiz", exactly) is handed to the add-in object and never forwarded.
void Messages::SelectedControlEvents::ItemAdded(vbide::VBControl& control) {
    vb::ErrorTrap trap("Messages", "evtSelectedControls_ItemAdded");
    trap.Ignore([&] {
        if (owner_.IgnoringEvents()) return;
        if (control.ClassName() == "VBCtlWiz") {
            owner_.AddIn().ControlWizard();
            return;
        }
        owner_.currentControl_ = control.shared_from_this();
        Restart(owner_.tmrControlSelected);
    });
}

void Messages::SelectedControlEvents::ItemRemoved(vbide::VBControl& control) {
    vb::ErrorTrap trap("Messages", "evtSelectedControls_ItemRemoved");
    trap.Ignore([&] {
        if (owner_.IgnoringEvents()) return;
        owner_.currentControl_ = control.shared_from_this();
        Restart(owner_.tmrControlUnselected);
    });
}

bool Messages::IgnoringEvents() const { return AddIn().IgnoreEvents; }

void Messages::EventsSetup() {
    EventsRelease();
    vbide::Events& events = vb::NotNothing(vbInstance_).Events();
    events.VBProjectsEvents().Subscribe(&evtProjects_);
    events.VBComponentsEvents(nullptr).Subscribe(&evtComponents_);
    events.SelectedVBControlsEvents().Subscribe(&evtSelectedControls_);
    subscribedTo_ = vbInstance_;
}

void Messages::EventsRelease() {
    if (subscribedTo_) {
        vbide::Events& events = subscribedTo_->Events();
        events.VBProjectsEvents().Unsubscribe(&evtProjects_);
        events.VBComponentsEvents(nullptr).Unsubscribe(&evtComponents_);
        events.SelectedVBControlsEvents().Unsubscribe(&evtSelectedControls_);
    }
    subscribedTo_ = nullptr;
}

void Messages::TellProjectPages(vb::ErrorTrap& trap, const std::shared_ptr<vbide::VBProject>& project) {
    trap([&] { ctlFind1.ProjectActivated(project); });
    trap([&] { ctlProcedures.ProjectActivated(project); });
    trap([&] { ctlSelect1.ProjectActivated(project); });
}

void Messages::ProjectActivated(vbide::VBProject& project) {
    vb::ErrorTrap trap("Messages", "evtProjects_ItemActivated");
    bool ignore = false;
    trap([&] { ignore = IgnoringEvents(); });
    if (ignore) return;
    trap([&] { AddItem("evtProjects_ItemActivated:" + project.Name()); });
    TellProjectPages(trap, project.shared_from_this());
    trap([&] { currentComponent_ = vb::NotNothing(vbInstance_).SelectedVBComponent(); });
    trap([&] { Restart(tmrComponents); });
}

void Messages::ProjectAdded(vbide::VBProject& project) {
    vb::ErrorTrap trap("Messages", "evtProjects_ItemAdded");
    trap([&] { AddItem("evtProjects_ItemAdded:" + project.Name()); });
    TellProjectPages(trap, project.shared_from_this());
}

// The pages are told the project that is active now (none when no project is left): the removed
// project is gone, and a page that kept it would work on a closed project.
void Messages::ProjectRemoved(vbide::VBProject&) {
    vb::ErrorTrap trap("Messages", "evtProjects_ItemRemoved");
    std::shared_ptr<vbide::VBProject> active;
    trap([&] { active = vb::NotNothing(vbInstance_).ActiveVBProject(); });
    TellProjectPages(trap, active);
}

void Messages::ComponentActivated(const std::shared_ptr<vbide::VBComponent>& oVBComponent) {
    ComponentEvent("ComponentActivated", "evtComponents_ItemActivated(", oVBComponent);
}

void Messages::ComponentEvent(const std::string& procedure, const std::string& logPrefix,
                              const std::shared_ptr<vbide::VBComponent>& component) {
    vb::ErrorTrap trap("Messages", procedure);
    bool ignore = false;
    trap([&] { ignore = IgnoringEvents(); });
    if (ignore) return;
    trap([&] { AddItem(logPrefix + vb::NotNothing(component).Name() + ")"); });
    trap([&] { currentComponent_ = component; });
    trap([&] { Restart(tmrComponents); });
}

// The timer is switched off before the pages are called, so that an event arriving while a page
// works (a page may yield) starts it again and is forwarded in turn. A component that has left
// the IDE meanwhile raises 424 and reaches no page; one page's failure keeps no other from its
// call.
void Messages::tmrComponents_Timer() {
    vb::ErrorTrap trap("Messages", "tmrComponents_Timer");
    trap.Ignore([&] { tmrComponents.SetEnabled(false); });
    trap.Ignore([&] { ctlWizardManager1.ComponentActivated(currentComponent_.Value()); });
    trap.Ignore([&] { ctlProcedures.ComponentActivated(currentComponent_.Value()); });
    trap.Ignore([&] { ctlProperties1.ComponentActivated(currentComponent_.Value()); });
    trap.Ignore([&] { ctlSelect1.ComponentActivated(currentComponent_.Value()); });
}

// Both control timers forward the one recorded control, that of the latest selection event of
// either kind. A failure code of the IDE's objects (a negative number) ends the tick silently; a
// recorded component that has left the IDE (424) falls back on the IDE's selected component and
// goes on.
void Messages::tmrControlSelected_Timer() {
    vb::ErrorTrap trap("Messages", "tmrControlSelected_Timer");
    trap.HandleAll([this](const vb::Error& error) {
        if (error.Number() < 0) return vb::ErrorTrap::Handled::Exit;
        if (error.Number() != vb::err::ObjectRequired) return vb::ErrorTrap::Handled::Report;
        currentComponent_ = vbInstance_ ? vbInstance_->SelectedVBComponent() : nullptr;
        return vb::ErrorTrap::Handled::ResumeNext;
    });
    trap.Ignore([&] { tmrControlSelected.SetEnabled(false); });
    trap([&] {
        if (currentComponent_.IsNothing()) currentComponent_ = vb::NotNothing(vbInstance_).SelectedVBComponent();
    });
    trap([&] {
        std::string component = currentComponent_.Get()->Name();
        AddItem("tmrControlSelected_Timer:" + component + "." + currentControl_->Name());
    });
    trap([&] { ctlProperties1.ControlSelected(currentControl_); });
}

void Messages::tmrControlUnselected_Timer() {
    vb::ErrorTrap trap("Messages", "tmrControlUnselected_Timer");
    trap.Ignore([&] { tmrControlUnselected.SetEnabled(false); });
    trap([&] { ctlProperties1.ControlUnselected(currentControl_); });
}

}  // namespace qv
