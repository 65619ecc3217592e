/*
 * Registers ctlWizardManager with the tab factory as the class behind the WizardManagerTab
 * interface.
 */
#include "wizardbuilder/WizardParts.h"

#include "host/TabFactory.h"
#include "host/WizardManagerTab.h"
#include "wizardbuilder/ctlWizardManager.h"

namespace qv::WizardParts {

void Register() { RegisterTab<WizardManagerTab, ctlWizardManager>(); }

}  // namespace qv::WizardParts
