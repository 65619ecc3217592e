#pragma once
// Reaching the controls and properties of a wizard form through its designer, and the fixed
// geometry every wizard form's step controls get (in the container's scale units, pixels in the
// templates).
#include <memory>
#include <string>
#include <string_view>

#include "platform/vbide/PropertyValue.h"

namespace vbide {
class VBComponent;
class VBControl;
class VBForm;
}  // namespace vbide

namespace qv {

class WizardForm {
public:
    // A step page: picWizard(n) directly on the form.
    static constexpr long PageLeft = 0;
    static constexpr double PageTop = 60;
    static constexpr double PageWidth = 497;
    static constexpr double PageHeight = 253;
    // Where the shown step's header labels stand.
    static constexpr long TitleLeft = 22;
    static constexpr long SubTitleLeft = 41;
    static constexpr const char* TitleCaption = "Sample Header Title";
    static constexpr const char* SubTitleCaption =
        "Sample header subtitle will help a user complete a certain task in the Sample wizard by "
        "clarifying the task in some way";

    // The form designer of the component; error 91 when it has none.
    static std::shared_ptr<vbide::VBForm> Designer(vbide::VBComponent& component);
    // The control of that name (and control-array index; -1 for a single control); error 9 when
    // the form has none.
    static std::shared_ptr<vbide::VBControl> Control(vbide::VBForm& form, std::string_view name, long index = -1);
    static void Set(vbide::VBControl& control, std::string_view property, const vbide::PropertyValue& value);
    static void SetLeft(vbide::VBForm& form, std::string_view name, long index, long left);
    static std::string Caption(vbide::VBForm& form, std::string_view name, long index = -1);
    // The step count of "WizardSteps": the number the text begins with (0 for none), rounded.
    static int StepsOf(const vbide::VBComponent& component);
};

}  // namespace qv
