/*
 * Turns one row of a join into reads and writes on single tables of the backend. Two parallel
 * orders hold it together: keys[t] is the record of rows_.joined.tables[t], and values[i] belongs
 * to rows_.fields[i], so callers must pass vectors in those orders. A key of -1 stands for a table
 * that has no record in the row. Add returns keys in the same form that Edit, Delete and Reread
 * take.
 */
#include "platform/dao/JoinedRowWriter.h"

#include "platform/dao/Criteria.h"
#include "platform/dao/JetError.h"
#include "platform/dao/JetLexer.h"

namespace dao {

void JoinedRowWriter::FieldsOf(const std::string& table, const std::vector<Value>& values,
                               const std::vector<bool>& chosen, std::vector<std::string>& names,
                               std::vector<Value>& out) const {
    for (size_t i = 0; i < rows_.fields.size(); ++i) {
        const FieldInfo& f = rows_.fields[i];
        if (!chosen[i] || f.sourceField.empty() || !EqualsNoCase(f.sourceTable, table)) continue;
        names.push_back(f.sourceField);
        out.push_back(values[i]);
    }
}

// A table that is the one side of a single link counts, even when another link has it as the many
// side.
bool JoinedRowWriter::IsOneSide(const std::string& table) const {
    for (const JoinLink& link : rows_.joined.links)
        if (EqualsNoCase(link.oneTable, table)) return true;
    return false;
}

// Gives tables.size() for a name not in the join, so callers must compare with that before using
// the result as an index.
size_t JoinedRowWriter::TableIndex(const std::string& table) const {
    const auto& tables = rows_.joined.tables;
    for (size_t t = 0; t < tables.size(); ++t)
        if (EqualsNoCase(tables[t], table)) return t;
    return tables.size();
}

void JoinedRowWriter::Edit(const std::vector<std::int64_t>& keys, const std::vector<Value>& values,
                           const std::vector<bool>& changed) {
    const auto& tables = rows_.joined.tables;
    for (size_t t = 0; t < tables.size(); ++t) {
        std::vector<std::string> names;
        std::vector<Value> written;
        FieldsOf(tables[t], values, changed, names, written);
        // Skipping comes before the key check, so a row lacking this table's record can still be
        // edited in its other tables.
        if (names.empty()) continue;
        if (keys[t] < 0) RaiseJet(err::ReadOnly);  // an outer join's row without a record of this table
        backend_.UpdateRow(tables[t], keys[t], names, written);
    }
}

std::vector<std::int64_t> JoinedRowWriter::Add(const std::vector<Value>& values, const std::vector<bool>& set) {
    const auto& tables = rows_.joined.tables;
    std::vector<std::int64_t> keys(tables.size(), -1);
    // Two passes, so that a one-side key exists before a many side needs it. With tables {a, b}
    // and a.bid linked to b.id, keys start as {-1, -1}; the first pass inserts b (say key 7,
    // giving {-1, 7}), and the second fills a.bid from record 7.
    for (bool oneSide : {true, false}) {
        for (size_t t = 0; t < tables.size(); ++t) {
            if (IsOneSide(tables[t]) != oneSide) continue;
            std::vector<std::string> names;
            std::vector<Value> written;
            FieldsOf(tables[t], values, set, names, written);
            if (names.empty()) continue;
            for (const JoinLink& link : rows_.joined.links) {
                const size_t one = TableIndex(link.oneTable);
                if (!EqualsNoCase(link.manyTable, tables[t]) || one == tables.size() || keys[one] < 0) continue;
                bool given = false;
                // The names include those added by earlier links, so the first link to supply a
                // field wins.
                for (const auto& name : names) given = given || EqualsNoCase(name, link.manyField);
                if (given) continue;
                names.push_back(link.manyField);
                // Read from the stored record, because its key need not be the value of the linked
                // field.
                written.push_back(FieldValue(link.oneTable, keys[one], link.oneField));
            }
            keys[t] = backend_.InsertRow(tables[t], names, written);
        }
    }
    // A one-side record not made here is the one the many side's field names.
    for (const JoinLink& link : rows_.joined.links) {
        const size_t one = TableIndex(link.oneTable), many = TableIndex(link.manyTable);
        // The size tests must come first, as they guard the indexing of keys.
        if (one == tables.size() || many == tables.size() || keys[one] >= 0 || keys[many] < 0) continue;
        keys[one] = RecordOf(link.oneTable, link.oneField, FieldValue(link.manyTable, keys[many], link.manyField));
    }
    return keys;
}

void JoinedRowWriter::Delete(const std::vector<std::int64_t>& keys) {
    const auto& tables = rows_.joined.tables;
    for (size_t t = 0; t < tables.size(); ++t) {
        // Only the first table that is no link's one side loses its record; a join without such a
        // table ends in the error below.
        if (IsOneSide(tables[t])) continue;
        if (keys[t] < 0) RaiseJet(err::ReadOnly);
        backend_.DeleteRow(tables[t], keys[t]);
        return;
    }
    RaiseJet(err::ReadOnly);
}

void JoinedRowWriter::Reread(const std::vector<std::int64_t>& keys, std::vector<Value>& row) {
    const auto& tables = rows_.joined.tables;
    for (size_t t = 0; t < tables.size(); ++t) {
        std::vector<FieldInfo> fields;
        std::vector<size_t> at;
        for (size_t i = 0; i < rows_.fields.size(); ++i) {
            if (!EqualsNoCase(rows_.fields[i].sourceTable, tables[t])) continue;
            fields.push_back(rows_.fields[i]);
            at.push_back(i);
        }
        // Fields of a table without a record keep the values `row` came with, as they do when the
        // record cannot be read.
        if (fields.empty() || keys[t] < 0) continue;
        if (auto fresh = backend_.ReadRow(tables[t], keys[t], fields))
            for (size_t k = 0; k < at.size(); ++k) row[at[k]] = (*fresh)[k];
    }
}

Value JoinedRowWriter::FieldValue(const std::string& table, std::int64_t key, const std::string& field) {
    FieldInfo info;
    info.sourceField = field;
    auto values = backend_.ReadRow(table, key, {info});
    return values ? values->front() : Value::Null();
}

std::int64_t JoinedRowWriter::RecordOf(const std::string& table, const std::string& field, const Value& value) {
    std::string literal;
    if (value.IsText()) literal = DoubleQuoted(value.AsString());
    else if (value.IsNumeric()) literal = value.Text();
    else return -1;
    // The value 7 in field id gives the criteria [id] = 7. Several matches count as none, since
    // the row could not tell which record is meant.
    auto keys = backend_.MatchingKeys(table, Criteria("[" + field + "] = " + literal));
    return keys && keys->size() == 1 ? keys->front() : -1;
}

}  // namespace dao
