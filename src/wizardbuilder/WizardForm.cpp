/*
 * Gives short access to a wizard form's designer, its controls and their properties. Designer
 * supplies the form that Control, SetLeft and Caption take, and the latter two find their control
 * by name and index through Control.
 */
#include "wizardbuilder/WizardForm.h"

#include "platform/vb/Conversion.h"
#include "platform/vb/Error.h"
#include "platform/vbide/Properties.h"
#include "platform/vbide/VBComponent.h"
#include "platform/vbide/VBControl.h"
#include "platform/vbide/VBControls.h"
#include "platform/vbide/VBForm.h"

namespace qv {

// The cast gives null both for a component without a designer and for a designer of another type,
// and either one raises.
std::shared_ptr<vbide::VBForm> WizardForm::Designer(vbide::VBComponent& component) {
    auto form = std::dynamic_pointer_cast<vbide::VBForm>(component.Designer());
    if (!form) vb::Raise(vb::err::ObjectVariableNotSet);
    return form;
}

std::shared_ptr<vbide::VBControl> WizardForm::Control(vbide::VBForm& form, std::string_view name, long index) {
    return form.VBControls().Item(name, index);
}

void WizardForm::Set(vbide::VBControl& control, std::string_view property, const vbide::PropertyValue& value) {
    control.Properties().Item(property).SetValue(value);
}

void WizardForm::SetLeft(vbide::VBForm& form, std::string_view name, long index, long left) {
    Set(*Control(form, name, index), "Left", left);
}

std::string WizardForm::Caption(vbide::VBForm& form, std::string_view name, long index) {
    return vbide::PropertyText(Control(form, name, index)->Properties().Item("Caption").Value());
}

// Val reads the number at the start of the text, so an empty property gives 0 steps.
int WizardForm::StepsOf(const vbide::VBComponent& component) {
    return vb::CInt(vb::Val(component.ReadProperty("WizardSteps")));
}

}  // namespace qv
