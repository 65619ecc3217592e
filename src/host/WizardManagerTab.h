#pragma once
// The page of the "&Wizard" tab (the wizard-form builder's wizard manager), as the tool window
// uses it.
#include <memory>

#include "host/TabPage.h"

namespace vbide {
class VBComponent;
}

namespace qv {

class WizardManagerTab : public TabPage {
public:
    static constexpr const char* ClassName = "ctlWizardManager";
    using TabPage::TabPage;

    // Lays the page out again to its size (also at every Show of the window).
    virtual void Refresh() = 0;
    // The component to work on (the IDE's current one, after a burst of changes settled).
    virtual void ComponentActivated(std::shared_ptr<vbide::VBComponent> oVBComponent) = 0;
    // Selects a step of the wizard: -1 its introduction, -2 its finish page, n step n.
    virtual void WizardStepShow(int iStep) = 0;
};

}  // namespace qv
