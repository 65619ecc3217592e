/*
 * Forwards a field's value reads and writes by ordinal to the recordset it points to, which holds
 * the record, and answers named properties from the field's own schema data.
 */
#include "platform/dao/Field.h"

#include "platform/dao/JetError.h"
#include "platform/dao/JetLexer.h"
#include "platform/dao/Recordset.h"

namespace dao {

Value Field::GetValue() const {
    if (!recordset_) RaiseJet(err::InvalidOperation);
    return recordset_->FieldValue(ordinal_);
}

void Field::SetValue(const Value& value) {
    if (!recordset_) RaiseJet(err::InvalidOperation);
    recordset_->SetFieldValue(ordinal_, value);
}

Value Field::Properties(const std::string& name) const {
    if (EqualsNoCase(name, "Name")) return Value(info_.name);
    if (EqualsNoCase(name, "Type")) return Value::Integer(info_.type);
    if (EqualsNoCase(name, "Size")) return Value(info_.size);
    if (EqualsNoCase(name, "OrdinalPosition")) return Value(ordinal_);
    // An empty description fails this test and reaches the raise below, as an unknown name does.
    if (EqualsNoCase(name, "Description") && !info_.description.empty()) return Value(info_.description);
    RaiseJet(err::PropertyNotFound);
}

}  // namespace dao
