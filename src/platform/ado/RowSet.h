#pragma once
// What a provider hands back for a command or a schema request: the columns described as ADO
// describes fields, and the rows, read whole (every cursor here is a client-side cursor).
#include <string>
#include <vector>

#include "platform/ado/DataTypeEnum.h"
#include "platform/ado/Variant.h"

namespace ado {

struct ColumnInfo {
    std::string name;
    long type = adVarWChar;
    long definedSize = 0;
    long attributes = 0;     // FieldAttributeEnum
    long precision = 0;
    long scale = 0;
};

struct RowSet {
    using Row = std::vector<Variant>;

    // No columns: the command returned no records (an UPDATE, a CREATE ...).
    std::vector<ColumnInfo> columns;
    std::vector<Row> rows;
    long recordsAffected = -1;

    bool HasRecords() const { return !columns.empty(); }
    // Position of the column `name` (case-insensitive), or -1.
    int ColumnIndex(const std::string& name) const;
};

}  // namespace ado
