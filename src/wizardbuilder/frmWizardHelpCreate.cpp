// The help-page code generator: two buttons in the wizard form's footer and the four fixed
// blocks of code, then the help constants written from the dialog's fields.
#include <memory>

#include "platform/vb/ErrorTrap.h"
#include "platform/vb/NotNothing.h"
#include "platform/vbide/CodeModule.h"
#include "platform/vbide/ContainedVBControls.h"
#include "platform/vbide/VBComponent.h"
#include "platform/vbide/VBControl.h"
#include "platform/vbide/VBControls.h"
#include "platform/vbide/VBForm.h"
#include "wizardbuilder/HelpPageCode.h"
#include "wizardbuilder/WizardForm.h"
#include "wizardbuilder/WizardStepConstant.h"
#include "wizardbuilder/frmWizardHelp.h"

namespace qv {

namespace {

// In VB a command button paints its BackColor only when its Style is graphical, so this value and
// the colour below belong together.
constexpr long GraphicalStyle = 1;
// A VB system colour has its top bit set, which a signed 32-bit Long holds as a negative number:
// 2147483672 - 4294967296 = -2147483624.
constexpr long TooltipBackground = static_cast<long>(0x80000018L - 0x100000000L);

struct HelpButton {
    const char* name;
    const char* caption;
    long left;
};

// With the width of 75 set below, the first button ends at 16 + 75 = 91, which leaves a gap of 5
// before the second at 96.
constexpr HelpButton HelpButtons[] = {{"cmdHelpCreate", "Create help", 16}, {"cmdHelpCapture", "Capture step", 96}};

// Each block goes in front of the module's procedures, so the last added stands first.
constexpr const char* Blocks[] = {"cmdHelpCapture_Click", "cmdHelpCreate_Click", "CaptureForm", "Declarations"};

}  // namespace

void frmWizardHelp::WizardHelpCreate() {
    vb::ErrorTrap trap("frmWizardHelp", "WizardHelpCreate");
    std::shared_ptr<vbide::VBForm> form;
    trap([&] { form = WizardForm::Designer(vb::NotNothing(component_.get())); });
    for (const HelpButton& spec : HelpButtons) {
        std::shared_ptr<vbide::VBControl> button;
        // Adding through picFooter's own collection makes the footer the button's container, so
        // Left and Top count from the footer's corner.
        trap([&] {
            button = WizardForm::Control(vb::NotNothing(form.get()), "picFooter")->ContainedVBControls().Add("VB.CommandButton");
        });
        const std::pair<const char*, vbide::PropertyValue> properties[] = {
            {"Name", std::string(spec.name)}, {"Caption", std::string(spec.caption)}, {"Left", spec.left},
            {"Top", 12L},  {"Width", 75L}, {"Height", 23L}, {"Style", GraphicalStyle}, {"BackColor", TooltipBackground}};
        for (const auto& [property, value] : properties)
            trap([&] { WizardForm::Set(vb::NotNothing(button.get()), property, value); });
    }
    // The blocks must use the names the form's own code uses; the template's step constant serves
    // only when the module declares none.
    const std::string stepVariable = StepVariableOf(*component_);
    std::string stepConstant = HelpPageCode::TemplateStepConstant;
    trap([&] {
        const std::string declared = WizardStepConstant::Of(vb::NotNothing(component_->CodeModule().get()));
        if (!declared.empty()) stepConstant = declared;
    });
    // The finished module reads Declarations, CaptureForm, cmdHelpCreate_Click,
    // cmdHelpCapture_Click. VB wants module-level declarations ahead of procedures, so
    // "Declarations" has to stay last in the list.
    for (const char* block : Blocks)
        trap([&] {
            vb::NotNothing(component_->CodeModule().get())
                .AddFromString(HelpPageCode::Block(block, stepVariable, stepConstant));
        });
    // Has to come last: it rewrites constant lines that exist only once the blocks are in the
    // module.
    trap([&] { WizardHelpChange(); });
}

}  // namespace qv
