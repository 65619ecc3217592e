#include "platform/ado/RowSet.h"

#include "platform/ado/ConnectionString.h"

namespace ado {

int RowSet::ColumnIndex(const std::string& name) const {
    for (size_t i = 0; i < columns.size(); ++i)
        if (SameText(columns[i].name, name)) return static_cast<int>(i);
    return -1;
}

}  // namespace ado
