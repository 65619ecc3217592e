#pragma once
// The "Loop" generator of the ADO code wizard: the shared loop body (RecordLoopCode) written with
// the wizard's connection, recordset and SQL blocks; the connection opened with its lines
// indented, the recordset from the object's name or, with "Creating SQL string", from the SQL
// text rebuilt ahead of the constants.
#include <string>

#include "adowizard/AdoGeneratorChoices.h"
#include "codegen/CodeSections.h"

namespace qv {

class frmCodeWizardADO;

class AdoLoopGenerator {
public:
    static std::string Create(const AdoGeneratorChoices& choices, long code, CodeSections& sections);
    // The generator the wizard dispatches to for the "Loop" tab.
    static std::string CodeCreateLoop(frmCodeWizardADO& wizard, long& code);
};

}  // namespace qv
