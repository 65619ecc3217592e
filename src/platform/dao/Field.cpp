#include "platform/dao/Field.h"

#include "platform/dao/JetError.h"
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

}  // namespace dao
