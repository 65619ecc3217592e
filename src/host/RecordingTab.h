#pragma once
// The stand-in page of a tab whose subsystem has not registered its own control: an empty page
// that records every call the tool window makes on it, in order.
//
// One template serves every tab interface: it defines each member of the tab contract, and those
// that `Tab` declares override its pure members, while the others are never reached (the window
// calls a page only through its interface).
#include <memory>
#include <string>
#include <vector>

#include "host/TabPage.h"

namespace vbide {
class VBComponent;
class VBControl;
class VBProject;
}

namespace qv {

struct TabCall {
    std::string Member;
    // The object passed (component, project or control), nullptr for none.
    const void* Object = nullptr;
    // The number passed (WizardStepShow).
    long Number = 0;

    bool operator==(const TabCall&) const = default;
};

template <class Tab>
class RecordingTab final : public Tab {
public:
    RecordingTab() : Tab(Tab::ClassName) {}

    std::vector<TabCall> Calls;

    void ProjectActivated(std::shared_ptr<vbide::VBProject> oVBProject) {
        Record("ProjectActivated", oVBProject.get());
    }
    void ComponentActivated(std::shared_ptr<vbide::VBComponent> oVBComponent) {
        Record("ComponentActivated", oVBComponent.get());
    }
    void ControlSelected(std::shared_ptr<vbide::VBControl> ctlVBControl) {
        Record("ControlSelected", ctlVBControl.get());
    }
    void ControlUnselected(std::shared_ptr<vbide::VBControl> ctlVBControl) {
        Record("ControlUnselected", ctlVBControl.get());
    }
    void Setup() { Record("Setup"); }
    void Refresh() { Record("Refresh"); }
    void WizardStepShow(int iStep) { Record("WizardStepShow", nullptr, iStep); }

    // The calls of one member, in order.
    std::vector<TabCall> CallsOf(const std::string& member) const {
        std::vector<TabCall> calls;
        for (const TabCall& call : Calls)
            if (call.Member == member) calls.push_back(call);
        return calls;
    }

private:
    void Record(std::string member, const void* object = nullptr, long number = 0) {
        Calls.push_back(TabCall{std::move(member), object, number});
    }
};

}  // namespace qv
