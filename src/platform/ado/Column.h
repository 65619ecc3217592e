#pragma once
// ADOX.Column: a column of a table, or of an index or a key (where only Name and SortOrder
// mean something).
#include <string>

#include "platform/ado/Constants.h"

namespace ado {

// SortOrderEnum
inline constexpr long adSortAscending = 1;
inline constexpr long adSortDescending = 2;

class Column {
public:
    std::string name;
    long type = 0;
    long definedSize = 0;
    long attributes = 0;  // ColumnAttributesEnum: adColFixed, adColNullable
    long precision = 0;
    long numericScale = 0;
    long sortOrder = adSortAscending;
    std::string relatedColumn;  // a foreign key's column: the column it refers to

    const std::string& Name() const { return name; }
    long Type() const { return type; }
    long DefinedSize() const { return definedSize; }
    long Attributes() const { return attributes; }
    long Precision() const { return precision; }
    long NumericScale() const { return numericScale; }
    long SortOrder() const { return sortOrder; }
    const std::string& RelatedColumn() const { return relatedColumn; }
};

}  // namespace ado
