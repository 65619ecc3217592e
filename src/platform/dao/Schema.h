#pragma once
// What an engine backend reports about tables, fields, indexes and saved queries, and the rows
// it hands a recordset.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/dao/Value.h"

namespace dao {

struct FieldInfo {
    std::string name;
    int type = 0;            // DAO type code (dbText, dbLong, ...)
    long size = 0;
    int precision = 0;       // Decimal: digits in all, and after the point
    int scale = 0;
    long attributes = 0;     // dbAutoIncrField, dbFixedField, dbVariableField, ...
    bool required = false;
    bool allowZeroLength = true;
    std::string defaultValue;
    std::string sourceTable;
    std::string sourceField;
    std::string description;
    bool primaryKey = false;  // part of the table's primary key
    bool rowid = false;       // SQLite: the column is the row's id
};

struct IndexFieldInfo {
    std::string name;
    bool descending = false;
};

struct IndexInfo {
    std::string name;
    std::vector<IndexFieldInfo> fields;
    bool primary = false;
    bool unique = false;
    bool ignoreNulls = false;
    bool required = false;
    bool foreign = false;
    // A foreign key's index: the table it refers to and that table's fields, in key order.
    std::string foreignTable;
    std::vector<std::string> foreignFields;
    // The key an AutoNumber column is as the table's rowid, shown as "PrimaryKey" where no
    // constraint names it: no index of the file's own, so another index may take its name.
    bool implied = false;
};

struct TableInfo {
    std::string name;
    long attributes = 0;
    std::string description;
    std::string connect;          // linked tables: the source's connect string
    std::string sourceTableName;  // linked tables: the name in the source
    double dateCreated = 0;
    double lastUpdated = 0;
    std::vector<FieldInfo> fields;
    std::vector<IndexInfo> indexes;
};

struct ParameterInfo {
    std::string name;
    int type = 0;
};

struct QueryInfo {
    std::string name;
    std::string sql;  // Jet SQL, as written
    int type = 0;     // dbQSelect, dbQAppend, ...
    double dateCreated = 0;
    double lastUpdated = 0;
    std::vector<ParameterInfo> parameters;
};

// Named values for query parameters.
using ParameterValues = std::vector<std::pair<std::string, Value>>;

// Rows an engine has not read yet, handed over one at a time as a recordset asks for them.
class RowSource {
public:
    virtual ~RowSource() = default;
    // The next row into `row` (and its key, where rows are keyed); false after the last.
    virtual bool Next(std::vector<Value>& row, std::int64_t& key) = 0;
};

// A join of a dynaset's rows whose fields a row matches between two tables: `manyTable`.`manyField`
// = `oneTable`.`oneField`, the one side's field its primary key.
struct JoinLink {
    std::string manyTable, manyField, oneTable, oneField;
};

// The tables of a join whose rows are written back, each field to its own table's record (the
// many side's fields, the one side's other than its key): the tables, the links between them, and
// for each row read the record of each table, in the order of `tables` (shared with the reader,
// which adds each row's records as it reads the row).
struct JoinedRows {
    std::vector<std::string> tables;
    std::vector<JoinLink> links;
    std::shared_ptr<std::vector<std::vector<std::int64_t>>> keys;
    bool Empty() const { return tables.empty(); }
};

// Rows read for a recordset. `keys` (one a row) and `table` are set when the rows can be written
// back to one base table by key (`joined`: to a join's tables). `updatable` is what Jet says of the
// source (its rules), False where the engine cannot write rows back (a file only read says Jet's). The rows after those read so
// far come from `pending`, read as they are asked for.
struct RowSet {
    std::vector<FieldInfo> fields;
    std::vector<std::vector<Value>> rows;
    std::vector<std::int64_t> keys;
    std::string table;
    JoinedRows joined;  // rows of a join written back to its tables (then `table` is empty)
    bool updatable = false;
    // Some column has no type of its own (an expression SQLite cannot type): the first value
    // read that is not Null gave it, so the columns' types depend on the rows.
    bool typedByValues = false;
    std::shared_ptr<RowSource> pending;

    // Reads pending rows until `count` are held; false when there are fewer.
    bool Fetch(size_t count) {
        while (rows.size() < count && pending) {
            std::vector<Value> row;
            std::int64_t key = 0;
            if (!pending->Next(row, key)) {
                pending.reset();
                break;
            }
            rows.push_back(std::move(row));
            if (!table.empty()) keys.push_back(key);
        }
        return rows.size() >= count;
    }
    void FetchAll() { Fetch(static_cast<size_t>(-1)); }
};

}  // namespace dao
