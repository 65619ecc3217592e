#pragma once
// How the DAO layer's Jet fields and values are seen through ADO's Jet providers.
#include "platform/ado/RowSet.h"
#include "platform/ado/Variant.h"
#include "platform/dao/Schema.h"
#include "platform/dao/Value.h"

namespace ado {

class JetTypes {
public:
    // The ADO type of a DAO field type (dbText -> adVarWChar, dbLong -> adInteger ...).
    static long ToAdo(int daoType);
    // A DAO field described as an ADO field.
    static ColumnInfo Describe(const dao::FieldInfo& field);
    static Variant ToVariant(const dao::Value& value);
    static dao::Value ToValue(const Variant& value);
};

}  // namespace ado
