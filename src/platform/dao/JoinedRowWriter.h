#pragma once
// Writes a row of a dynaset over a join back to the join's tables (JoinedRows), as Jet does: each
// changed field to the record of its own table. An edit changes the record of each table whose
// fields changed. An addition makes a record in each table whose fields were set, the one side
// first, and a many-side field the join links to the one side's key, left unset, takes the key of
// the record just made (a field set keeps its value, and the row shows the one-side record it
// names). A deletion removes the many side's record, the one side's staying for its other rows.
#include <cstdint>
#include <vector>

#include "platform/dao/JetBackend.h"

namespace dao {

class JoinedRowWriter {
public:
    JoinedRowWriter(JetBackend& backend, const RowSet& rows) : backend_(backend), rows_(rows) {}

    // Writes the `changed` fields of `values` to the records `keys` (one a table of the join).
    void Edit(const std::vector<std::int64_t>& keys, const std::vector<Value>& values, const std::vector<bool>& changed);
    // Makes the records of a new row of the `set` fields of `values`; the records of the row
    // (-1 for a table that has none).
    std::vector<std::int64_t> Add(const std::vector<Value>& values, const std::vector<bool>& set);
    void Delete(const std::vector<std::int64_t>& keys);
    // `row` with the values its records hold now.
    void Reread(const std::vector<std::int64_t>& keys, std::vector<Value>& row);

private:
    // The names and values of `table`'s fields among the `chosen` fields of `values`.
    void FieldsOf(const std::string& table, const std::vector<Value>& values, const std::vector<bool>& chosen,
                  std::vector<std::string>& names, std::vector<Value>& out) const;
    bool IsOneSide(const std::string& table) const;
    size_t TableIndex(const std::string& table) const;
    // The record of `table` whose `field` holds `value`; -1 when none (or the value is no key).
    std::int64_t RecordOf(const std::string& table, const std::string& field, const Value& value);
    Value FieldValue(const std::string& table, std::int64_t key, const std::string& field);

    JetBackend& backend_;
    const RowSet& rows_;
};

}  // namespace dao
