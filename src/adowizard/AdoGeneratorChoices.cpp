#include "adowizard/AdoGeneratorChoices.h"

#include "platform/vb/Error.h"
#include "platform/vb/Strings.h"

namespace qv {

clsField& AdoGeneratorChoices::FieldNamed(const std::string& name) const {
    for (const auto& field : allFields)
        if (vb::UCase(field->sName()) == vb::UCase(name)) return *field;
    vb::Raise(vb::err::InvalidProcedureCall);
}

std::string AdoGeneratorChoices::RecordsetName() const {
    if (!recordset) vb::Raise(vb::err::ObjectVariableNotSet);
    return recordset->VBName();
}

}  // namespace qv
