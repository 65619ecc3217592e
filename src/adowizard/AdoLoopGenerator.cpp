/*
 * Maps the wizard's choices onto the settings of the shared record loop and leaves the writing of
 * the code to RecordLoopCode.
 */
#include "adowizard/AdoLoopGenerator.h"

#include "adowizard/frmCodeWizardADO.h"
#include "codegen/RecordLoopCode.h"

namespace qv {

std::string AdoLoopGenerator::Create(const AdoGeneratorChoices& choices, long code, CodeSections& sections) {
    RecordLoopChoices loop;
    static_cast<RecordsetOpening&>(loop) = choices.Opening();
    loop.fields = choices.Fields();
    loop.options = choices.options;
    // Must follow the copy of the options, which would overwrite the dialect.
    loop.options.dialect = CodeDialect::ADO;
    loop.loopType = static_cast<int>(choices.loopType);
    loop.source = choices.source;
    loop.variableType = choices.variableType;
    loop.format = choices.format;
    return RecordLoopCode::Create(loop, code, sections);
}

std::string AdoLoopGenerator::CodeCreateLoop(frmCodeWizardADO& wizard, long& code) {
    return Create(wizard.GeneratorChoices(), code, wizard.Sections());
}

}  // namespace qv
