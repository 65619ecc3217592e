/*
 * Reads rows from a pending source only as far as a caller asks. Until that source ends, appended
 * rows wait in `added`, and the end of the source joins them to `rows`. Append, FromLast and
 * EraseFromLast pick the same one of the two lists, by whether `pending` is set.
 */
#include "platform/ado/RowSet.h"

#include <algorithm>
#include <iterator>

#include "platform/ado/ConnectionString.h"
#include "platform/ado/FirstRows.h"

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
            // The added rows join only after the last pending row, which keeps them at the end.
            std::move(added.begin(), added.end(), std::back_inserter(rows));
            added.clear();
            break;
        }
        rows.push_back(std::move(row));
    }
    return rows.size() >= count;
}

void RowSet::KeepFirst(size_t count) {
    if (rows.size() >= count) {
        rows.resize(count);
        pending.reset();
        added.clear();
    } else if (pending) {
        // With 3 rows held and a count of 10, the source may give 7 more.
        pending = std::make_shared<FirstRows>(std::move(pending), count - rows.size());
    }
}

void RowSet::Append(Row row) {
    (pending ? added : rows).push_back(std::move(row));
}

RowSet::Row& RowSet::FromLast(size_t back) {
    std::vector<Row>& tail = pending ? added : rows;
    return tail[tail.size() - back];
}

void RowSet::EraseFromLast(size_t back) {
    std::vector<Row>& tail = pending ? added : rows;
    tail.erase(tail.end() - static_cast<std::ptrdiff_t>(back));
}

}  // namespace ado
