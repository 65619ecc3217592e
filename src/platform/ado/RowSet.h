#pragma once
// What a provider hands back for a command or a schema request: the columns described as ADO
// describes fields, and the rows (every cursor here is a client-side cursor), read whole or as
// they are asked for.
#include <memory>
#include <string>
#include <vector>

#include "platform/ado/DataTypeEnum.h"
#include "platform/ado/Variant.h"

namespace ado {

struct ColumnInfo {
    std::string name;
    long type = adVarWChar;
    long definedSize = 0;
    long attributes = 0;     // FieldAttributeEnum
    long precision = 0;
    long scale = 0;
    // The table and the column of that table whose value the column shows, where the provider
    // describes them; empty for a computed value, or when the provider does not say.
    std::string baseTable = {};
    std::string baseColumn = {};
    // A value the statement works out (an expression, a constant), which no table holds, as its
    // select list shows (SelectColumns); false where the list was not read.
    bool computed = false;
};

// Rows a provider has not read yet, handed over one at a time as a recordset asks for them.
class RowSource {
public:
    virtual ~RowSource() = default;
    // The next row into `row`; false after the last.
    virtual bool Next(std::vector<Variant>& row) = 0;
    // The rows go to a recordset that writes back to their source: a provider whose statement
    // is still running reads its first rows now, as they are when the recordset opens.
    virtual void HoldFirstRows() {}
    // The rows go to a recordset that keeps every row it reads (a cursor that moves back) and
    // reads them now: a provider whose unread rows hold a lock on the file that stops other
    // programs writing reads them all, so that a recordset left open (on a grid) holds none.
    // Called at every row the recordset reads.
    virtual void KeepEveryRow() {}
    // The rows go to a recordset that keeps every row it reads, as it opens: a provider that
    // must let go of the rows not yet read keeps them for it instead.
    virtual void KeptWhole() {}
};

struct RowSet {
    using Row = std::vector<Variant>;

    // No columns (and not noColumns): the command returned no records (an UPDATE, a CREATE ...).
    std::vector<ColumnInfo> columns;
    // The rows read so far; those after them come from `pending` (none left when it is empty).
    std::vector<Row> rows;
    std::shared_ptr<RowSource> pending;
    // Rows added while some were pending: they follow the last pending row, and join `rows`
    // once it is read.
    std::vector<Row> added;
    long recordsAffected = -1;
    // Rows with no columns: a SELECT of a table that has none, which is a result all the same.
    bool noColumns = false;

    bool HasRecords() const { return !columns.empty() || noColumns; }
    // Position of the column `name` (case-insensitive), or -1.
    int ColumnIndex(const std::string& name) const;
    // Reads pending rows until `count` are held; false when there are fewer.
    bool Fetch(size_t count);
    void FetchAll() { Fetch(static_cast<size_t>(-1)); }
    // Keeps the first `count` rows alone; those after them are never read.
    void KeepFirst(size_t count);
    // Adds `row` after every other row, without reading those still pending.
    void Append(Row row);
    // The row `back` rows before the end (1: the last row), counted among the rows added while
    // some are pending, else among those held; `back` names an added row while any is pending.
    Row& FromLast(size_t back);
    void EraseFromLast(size_t back);
};

}  // namespace ado
