#pragma once
// Reading a value of the current row of a schema rowset, Null taken as empty, 0 or False.
#include <string>

#include "platform/ado/Recordset.h"

namespace ado {

inline std::string TextOf(Recordset& rows, const char* column) {
    Variant value = rows.Fields()(column).Value();
    return value.IsMissing() ? std::string() : value.ToString();
}

inline long NumberOf(Recordset& rows, const char* column) {
    Variant value = rows.Fields()(column).Value();
    return value.IsMissing() ? 0 : static_cast<long>(value.ToLong());
}

inline bool FlagOf(Recordset& rows, const char* column) {
    Variant value = rows.Fields()(column).Value();
    return !value.IsMissing() && value.ToBool();
}

}  // namespace ado
