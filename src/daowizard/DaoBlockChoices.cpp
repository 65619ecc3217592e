/*
 * Finds a field by scanning the list in order; the first match wins, and a miss raises an error.
 */
#include "daowizard/DaoBlockChoices.h"

#include "platform/dao/JetError.h"
#include "platform/vb/Strings.h"

namespace qv {

clsField& DaoBlockChoices::FieldNamed(const std::string& name) const {
    for (const auto& field : allFields)
        if (vb::UCase(field->sName()) == vb::UCase(name)) return *field;
    dao::RaiseJet(dao::err::ItemNotFound);
}

}  // namespace qv
