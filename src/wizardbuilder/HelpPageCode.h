#pragma once
// The fixed code that gives a wizard form its help pages, as four blocks of text kept in
// HelpPageCode.txt (compiled in byte for byte): the procedures cmdHelpCapture_Click and
// cmdHelpCreate_Click, the function CaptureForm and the declarations between the two marker
// lines. Every line of a block ends with CR LF. The text is the same for every wizard form but
// for the names of the form's step variable and step-count constant, which the form's own code
// gives them.
#include <string>
#include <string_view>

namespace qv {

class HelpPageCode {
public:
    static constexpr const char* StartMarker = "'** Quorvanta: WizardManager.HTMLHelp.Start";
    static constexpr const char* EndMarker = "'** Quorvanta: WizardManager.HTMLHelp.End";
    // The template's name of the step variable, as the blocks write it.
    static constexpr const char* TemplateStepVariable = "miCurrentStep";
    // The template's name of the step-count constant, as the blocks write it.
    static constexpr const char* TemplateStepConstant = "WIZARD_STEPS";

    // Block "cmdHelpCapture_Click", "cmdHelpCreate_Click", "CaptureForm" or "Declarations", with
    // the step variable named `stepVariable` and the step constant `stepConstant`; error 5 for
    // another name.
    static std::string Block(std::string_view name, const std::string& stepVariable = TemplateStepVariable,
                             const std::string& stepConstant = TemplateStepConstant);
};

}  // namespace qv
