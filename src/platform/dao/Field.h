#pragma once
// A DAO Field: of a TableDef, a QueryDef, an Index or a Recordset. A recordset's field reads and
// writes the value of the current record (or of the record being edited).
#include <string>

#include "platform/dao/FieldType.h"
#include "platform/dao/Schema.h"
#include "platform/dao/Value.h"

namespace dao {

class Recordset;

class Field {
public:
    explicit Field(FieldInfo info, long ordinal = 0, Recordset* recordset = nullptr)
        : info_(std::move(info)), ordinal_(ordinal), recordset_(recordset) {}

    const std::string& Name() const { return info_.name; }
    int Type() const { return info_.type; }
    long Size() const { return info_.size; }
    long Attributes() const { return info_.attributes; }
    bool Required() const { return info_.required; }
    // Only text and memo fields hold a zero-length string; for any other type it is False.
    bool AllowZeroLength() const { return FieldType::IsText(info_.type) && info_.allowZeroLength; }
    const std::string& DefaultValue() const { return info_.defaultValue; }
    const std::string& SourceTable() const { return info_.sourceTable; }
    const std::string& SourceField() const { return info_.sourceField; }
    long OrdinalPosition() const { return ordinal_; }
    const FieldInfo& Info() const { return info_; }
    // A named property: "Name", "Type", "Size", "OrdinalPosition", "Description" (3270 when the
    // field has none: an empty description is none); any other name raises 3270.
    Value Properties(const std::string& name) const;

    // Only a recordset's fields have a value; others raise 3219.
    Value GetValue() const;
    void SetValue(const Value& value);
    Field& operator=(const Value& value) {
        SetValue(value);
        return *this;
    }

private:
    friend class Recordset;
    FieldInfo info_;
    long ordinal_;
    Recordset* recordset_;
};

}  // namespace dao
