/*
 * Narrows the wizard's choices to a RecordTypeChoice and lets the shared class body write the
 * text.
 */
#include "daowizard/DaoClassGenerator.h"

#include "codegen/RecordTypeCode.h"

namespace qv {

std::string DaoClassGenerator::Create(const DaoGeneratorChoices& choices, CodeSections& sections) {
    return RecordTypeCode::ClassBody(choices.RecordType(), sections);
}

}  // namespace qv
