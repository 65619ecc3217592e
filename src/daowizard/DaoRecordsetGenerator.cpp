/*
 * Adds the opening callbacks, the fields and the return target to one record, from which the
 * shared RecordReturnCode writes the text.
 */
#include "daowizard/DaoRecordsetGenerator.h"

#include "codegen/RecordReturnCode.h"

namespace qv {

std::string DaoRecordsetGenerator::Create(const DaoGeneratorChoices& choices, int code, CodeSections& sections) {
    RecordReturnChoices record;
    static_cast<RecordsetOpening&>(record) = choices.Opening();
    record.fields = choices.Fields();
    record.returnType = choices.returnType;
    return RecordReturnCode::Create(record, code, sections);
}

}  // namespace qv
