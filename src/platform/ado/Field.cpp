/*
 * Passes reads and writes to the owning recordset by column index; the field keeps no value
 * itself, so the recordset must outlive it.
 */
#include "platform/ado/Field.h"

#include "platform/ado/Recordset.h"

namespace ado {

long Field::ActualSize() const {
    Variant value = Value();
    // Tested first, so a missing value has length 0 even in a fixed-size field.
    if (value.IsMissing()) return 0;
    if (value.IsBytes()) return static_cast<long>(value.ToBytes().size());
    if (value.IsString()) return static_cast<long>(value.ToString().size());
    return info_.definedSize;
}

Variant Field::Value() const { return owner_.CurrentValue(index_); }

void Field::SetValue(const Variant& value) { owner_.SetCurrentValue(index_, value); }

Variant Field::OriginalValue() const { return owner_.OriginalValue(index_); }

}  // namespace ado
