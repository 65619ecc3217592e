#pragma once
// The schema rowsets OpenSchema answers, in the layouts OLE DB fixes: their columns, which
// columns the restrictions apply to, and the order of their rows. Providers fill rows through
// SchemaRow; FilterSchemaRows applies the caller's restrictions and the standard order.
#include <string>
#include <vector>

#include "platform/ado/RowSet.h"

namespace ado {

struct SchemaLayout {
    long schema = 0;
    std::vector<ColumnInfo> columns;
    std::vector<std::string> restrictions;  // column names, in restriction order
    std::vector<std::string> order;         // column names the rows are sorted by
};

// The layout of `schema`; raises 3251 for a rowset no provider here gives.
const SchemaLayout& LayoutOf(long schema);

// An empty rowset with the columns of `schema`.
RowSet EmptySchemaRowSet(long schema);

// Builds one row of a schema rowset by column name; unset columns are Null.
class SchemaRow {
public:
    explicit SchemaRow(long schema);
    SchemaRow& Set(const std::string& column, Variant value);
    RowSet::Row Take() { return std::move(row_); }

private:
    const SchemaLayout& layout_;
    RowSet::Row row_;
};

// Keeps the rows that match every given restriction (Empty and Null restrict nothing; names
// compare exactly, or without regard to case for an engine whose names ignore it) and sorts
// them in the rowset's standard order.
void FilterSchemaRows(long schema, RowSet& rows, const std::vector<Variant>& restrictions,
                      bool ignoreCase = false);

// A restriction as text, or empty when none is given.
std::string RestrictionText(const std::vector<Variant>& restrictions, size_t index);

// OLE DB's PARAMETER_TYPE (1 input, 2 input/output, 3 output, 4 return value) as ADO's
// ParameterDirectionEnum (1 input, 3 input/output, 2 output, 4 return value), and back.
long ParameterDirectionFromOleDb(long parameterType);
long ParameterTypeFromAdo(long direction);

}  // namespace ado
