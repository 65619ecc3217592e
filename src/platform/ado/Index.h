#pragma once
// ADOX.Index: an index of a table with its columns in key order.
#include <string>

#include "platform/ado/Column.h"
#include "platform/ado/Items.h"

namespace ado {

class Index {
public:
    std::string name;
    bool primaryKey = false;
    bool unique = false;
    bool clustered = false;
    Items<Column> columns;

    const std::string& Name() const { return name; }
    bool PrimaryKey() const { return primaryKey; }
    bool Unique() const { return unique; }
    bool Clustered() const { return clustered; }
    Items<Column>& Columns() { return columns; }
};

}  // namespace ado
