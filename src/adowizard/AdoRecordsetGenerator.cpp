/*
 * Collects the wizard's choices under an error trap, recasts them as a RecordReturnChoices and
 * leaves the text to RecordReturnCode.
 */
#include "adowizard/AdoRecordsetGenerator.h"

#include "adowizard/AdoGeneratorChoices.h"
#include "adowizard/frmCodeWizardADO.h"
#include "codegen/RecordReturnCode.h"
#include "platform/vb/ErrorTrap.h"

namespace qv {

std::string AdoRecordsetGenerator::CodeCreateRecordset(frmCodeWizardADO& wizard, long& code) {
    AdoGeneratorChoices choices;
    vb::ErrorTrap trap("frmCodeWizardADO", "CodeCreateRecordset");
    trap([&] { choices = wizard.GeneratorChoices(); });
    if (trap.Cancelled()) return {};
    RecordReturnChoices record;
    // Assigns the RecordsetOpening base part alone; the fields and return type lie outside it and
    // are set separately.
    static_cast<RecordsetOpening&>(record) = choices.Opening();
    record.fields = choices.Fields();
    record.returnType = choices.returnType;
    return RecordReturnCode::Create(record, code, wizard.Sections());
}

}  // namespace qv
