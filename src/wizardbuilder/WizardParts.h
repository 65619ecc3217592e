#pragma once
// Makes the wizard-form builder known to the tool window: its page of the "&Wizard" tab.
namespace qv::WizardParts {

void Register();

}  // namespace qv::WizardParts
