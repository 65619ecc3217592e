#pragma once
// The generators of the ADO code wizard, found by the caption of the chooser's tab they serve
// ("Add", "Find", "Loop", "Recordset", "Procedure", "UDT", "Class"; compared exactly). A generator
// gets the wizard, whose choices it reads and into whose generation sections (Sections()) it
// writes, and the function code, which it may change; it returns the body, with the placeholders
// "$CONSTANTS$", "$OBJECTSCLOSE$" and "$OBJECTSNOTHING$" on lines of their own where its code
// needs the sections. Each generator adds its own line to the table in AdoCodeGenerators.cpp.
#include <string>

namespace qv {

class frmCodeWizardADO;

using AdoCodeGenerator = std::string (*)(frmCodeWizardADO& wizard, long& code);

class AdoCodeGenerators {
public:
    // nullptr for a caption no generator serves.
    static AdoCodeGenerator For(const std::string& caption);
};

}  // namespace qv
