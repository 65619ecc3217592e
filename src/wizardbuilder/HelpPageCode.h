#pragma once
// The fixed code that gives a wizard form its help pages, as four blocks of text kept in
// HelpPageCode.txt (compiled in byte for byte): the procedures cmdHelpCapture_Click and
// cmdHelpCreate_Click, the function CaptureForm and the declarations between the two marker
// lines. Every line of a block ends with CR LF. The text is the same for every wizard form but
// for the name of the form's step variable, which the form's own code gives it.
#include <string>
#include <string_view>

namespace qv {

class HelpPageCode {
public:
    static constexpr const char* StartMarker = "'** Quorvanta: WizardManager.HTMLHelp.Start";
    static constexpr const char* EndMarker = "'** Quorvanta: WizardManager.HTMLHelp.End";
    // The template's name of the step variable, as the blocks write it.
    static constexpr const char* TemplateStepVariable = "miCurrentStep";

    // Block "cmdHelpCapture_Click", "cmdHelpCreate_Click", "CaptureForm" or "Declarations", with
    // the step variable named `stepVariable`; error 5 for another name.
    static std::string Block(std::string_view name, const std::string& stepVariable = TemplateStepVariable);
};

}  // namespace qv
