#include "platform/ado/RowSet.h"

#include "platform/ado/ConnectionString.h"

namespace ado {

int RowSet::ColumnIndex(const std::string& name) const {
    for (size_t i = 0; i < columns.size(); ++i)
        if (SameText(columns[i].name, name)) return static_cast<int>(i);
    return -1;
}

bool RowSet::Fetch(size_t count) {
    while (rows.size() < count && pending) {
        Row row;
        if (!pending->Next(row)) {
            pending.reset();
            break;
        }
        rows.push_back(std::move(row));
    }
    return rows.size() >= count;
}

}  // namespace ado
