/*
 * Both generators take the same snapshot of the wizard through Read (recordset, chosen fields,
 * scope and dimension choices) and hand it to RecordTypeCode, which writes the text. The class
 * body also gets the wizard's sections, and the Type block the function code.
 */
#include "adowizard/AdoRecordTypeGenerators.h"

#include "adowizard/frmCodeWizardADO.h"
#include "codegen/RecordTypeCode.h"
#include "datasource/ctlADORecordset.h"
#include "datasource/ctlCodeFunction.h"
#include "datasource/ctlField.h"

namespace qv::AdoRecordTypeGenerators {

namespace {

struct Choice {
    std::shared_ptr<clsRecordset> recordset;  // kept alive while the text is made
    RecordTypeChoice choice;
};

Choice Read(frmCodeWizardADO& wizard) {
    Choice read;
    read.recordset = wizard.ctlADORecordset1.Recordset();
    read.choice.dialect = CodeDialect::ADO;
    // A bare pointer into the shared one above, so the choice must not be used after its Choice is
    // gone.
    read.choice.recordset = read.recordset.get();
    if (auto fields = wizard.ctlADOField1.Fields(true)) read.choice.fields.assign(fields->begin(), fields->end());
    read.choice.scope = wizard.ctlCodeFunction1.Scope(false);
    read.choice.dimensionAs = wizard.ctlCodeFunction1.DimensionAs();
    return read;
}

}  // namespace

std::string CodeCreateClass(frmCodeWizardADO& wizard, long&) {
    const Choice read = Read(wizard);
    return RecordTypeCode::ClassBody(read.choice, wizard.Sections());
}

std::string CodeCreateUDT(frmCodeWizardADO& wizard, long& code) {
    const Choice read = Read(wizard);
    return RecordTypeCode::UdtBlock(code, read.choice);
}

}  // namespace qv::AdoRecordTypeGenerators
