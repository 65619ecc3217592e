#pragma once
// ADOX.Key: a table's primary key, or a foreign key with the table it refers to, with its columns
// in key order.
#include <string>

#include "platform/ado/Column.h"
#include "platform/ado/Constants.h"
#include "platform/ado/Items.h"

namespace ado {

class Key {
public:
    std::string name;
    long type = adKeyPrimary;
    std::string relatedTable;
    Items<Column> columns;

    const std::string& Name() const { return name; }
    long Type() const { return type; }
    const std::string& RelatedTable() const { return relatedTable; }
    Items<Column>& Columns() { return columns; }
};

}  // namespace ado
