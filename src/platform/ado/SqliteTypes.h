#pragma once
// How a column an SQLite database declares ("NVARCHAR(160)", "INTEGER", "NUMERIC(10,2)") is seen
// through ADO: its data type, defined size, precision and scale.
#include <string>

#include "platform/ado/RowSet.h"

namespace ado {

class SqliteTypes {
public:
    // The ADO description of a declared type; `declared` empty gives adVariant-like text.
    static ColumnInfo FromDeclared(const std::string& declared);
    // The numeric precision ADO reports for a type (10 for adInteger), 0 for non-numbers.
    static long NumericPrecision(long type);
};

}  // namespace ado
