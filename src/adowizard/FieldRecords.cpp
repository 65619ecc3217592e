/*
 * Builds clsField records and files them in a collection, choosing between keyed and unkeyed
 * storage by the record's name.
 */
#include "adowizard/FieldRecords.h"

namespace qv::FieldRecords {

std::shared_ptr<clsField> New(long type, const std::string& name, long size, int ordinal,
                              const std::string& description) {
    auto field = std::make_shared<clsField>();
    field->Library("ADODB");
    field->iType(static_cast<int>(type));
    field->sName(name);
    field->Size(size);
    field->Ordinal(ordinal);
    field->Description(description);
    return field;
}

void AddKeyed(FieldCollection& fields, std::shared_ptr<clsField> field) {
    // Copied before the move: argument order is not fixed, so `field` could already be empty when
    // the key is read.
    const std::string name = field->sName();
    if (name.empty() || fields.Exists(name)) {
        fields.Add(std::move(field));
    } else {
        fields.Add(std::move(field), name);
    }
}

}  // namespace qv::FieldRecords
