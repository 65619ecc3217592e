/*
 * Passes the code and the narrowed choices to the shared Type block writer.
 */
#include "daowizard/DaoUdtGenerator.h"

#include "codegen/RecordTypeCode.h"

namespace qv {

std::string DaoUdtGenerator::Create(const DaoGeneratorChoices& choices, int code) {
    return RecordTypeCode::UdtBlock(code, choices.RecordType());
}

}  // namespace qv
