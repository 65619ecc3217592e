#pragma once
// The "Class" and "UDT" generators of the ADO code wizard: the shared class body and Type block
// (RecordTypeCode) of the chosen object's selected fields, with the UDT tab's "Define as" and
// "Dimension as" choices.
#include <string>

namespace qv {

class frmCodeWizardADO;

namespace AdoRecordTypeGenerators {

std::string CodeCreateClass(frmCodeWizardADO& wizard, long& code);
std::string CodeCreateUDT(frmCodeWizardADO& wizard, long& code);

}  // namespace AdoRecordTypeGenerators
}  // namespace qv
