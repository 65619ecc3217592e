#pragma once
// One field of a recordset: its description and its value in the current record.
#include <string>

#include "platform/ado/RowSet.h"
#include "platform/ado/Variant.h"

namespace ado {

class Recordset;

class Field {
public:
    Field(Recordset& owner, size_t index, ColumnInfo info)
        : owner_(owner), index_(index), info_(std::move(info)) {}

    const std::string& Name() const { return info_.name; }
    long Type() const { return info_.type; }
    long DefinedSize() const { return info_.definedSize; }
    long Attributes() const { return info_.attributes; }
    long Precision() const { return info_.precision; }
    long NumericScale() const { return info_.scale; }
    // The length of the current value: bytes of text or binary data, the fixed size otherwise.
    long ActualSize() const;

    // The value in the current record (the one being edited, when an edit is under way);
    // raises 3021 without a current record.
    Variant Value() const;
    // Changes the value in the current record; starts an edit when none is under way.
    void SetValue(const Variant& value);
    // The value as read from the source, before any edit.
    Variant OriginalValue() const;

private:
    Recordset& owner_;
    size_t index_;
    ColumnInfo info_;
};

}  // namespace ado
