#pragma once
// The "Recordset" tab of the ADO code wizard: code that opens the chosen object and reads its
// first (21) or last (22) record into variables, a UDT variable or a class object, or stores its
// record count (23) in a Long variable declared with the procedure's declarations.
#include <string>

namespace qv {

class frmCodeWizardADO;

class AdoRecordsetGenerator {
public:
    // The body, with the placeholders; "" after a Cancel. "CodeCreateRecordset".
    static std::string CodeCreateRecordset(frmCodeWizardADO& wizard, long& code);
};

}  // namespace qv
