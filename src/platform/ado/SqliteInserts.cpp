/*
 * Runs a one-row insert, then finds out what became of it through questions put to the same
 * session. The change total taken before and after tells a row stored by triggers from a cancelled
 * insert, and a select on last_insert_rowid() fetches the stored values. Both are figures SQLite
 * keeps per connection, so no other insert may come between the steps.
 */
#include "platform/ado/SqliteInserts.h"

#include <algorithm>

#include "platform/ado/ConnectionString.h"
#include "platform/ado/Constants.h"
#include "platform/ado/ObjectName.h"
#include "platform/ado/SchemaRowset.h"
#include "platform/vb/Error.h"

namespace ado {

namespace {

// The rows every statement of the connection, triggers' too, has written so far.
long long TotalChanges(Session& session) {
    const RowSet rows = session.Execute("SELECT total_changes()", {});
    return rows.rows.empty() || rows.rows[0].empty() ? 0 : rows.rows[0][0].ToLong();
}

}  // namespace

InsertedRow SqliteInserts::Run(Session& session, const RowInsert& insert) {
    const ObjectName table = ObjectName::Parse(insert.table);
    const long long before = TotalChanges(session);
    InsertedRow inserted{session.Execute(insert.text, insert.values).recordsAffected, std::nullopt};
    // The insert's own count leaves out rows its triggers wrote, while total_changes() includes
    // them, so 0 written with a risen total means a trigger stored something.
    if (inserted.written == 0) inserted.storedElsewhere = TotalChanges(session) > before;
    if (inserted.written != 1 || insert.columns.empty()) return inserted;
    const std::string rowid = UnshadowedRowid(session, table);
    if (rowid.empty()) return inserted;
    std::string names;
    // The select lists the columns in the order of insert.columns, so the row read back lines up
    // with them.
    for (const std::string& column : insert.columns) names += (names.empty() ? "" : ", ") + session.QuoteName(column);
    try {
        const RowSet added = session.Execute(
            "SELECT " + names + " FROM " + table.Quoted(session) + " WHERE " + rowid + " = last_insert_rowid()", {});
        if (added.rows.size() == 1) inserted.row = added.rows.front();
    } catch (const vb::Error&) {
        // A table without row numbers (WITHOUT ROWID): the row as it was given.
    }
    return inserted;
}

std::string SqliteInserts::UnshadowedRowid(Session& session, const ObjectName& table) {
    const std::vector<Variant> restrictions = table.Restrictions();
    RowSet columns = session.Schema(adSchemaColumns, restrictions);
    FilterSchemaRows(adSchemaColumns, columns, restrictions, session.NamesIgnoreCase());
    const int nameColumn = columns.ColumnIndex("COLUMN_NAME");
    for (const char* name : {"rowid", "_rowid_", "oid"}) {
        const bool taken = std::any_of(columns.rows.begin(), columns.rows.end(), [&](const RowSet::Row& row) {
            return SameText(row[static_cast<size_t>(nameColumn)].ToString(), name);
        });
        if (!taken) return name;
    }
    return {};
}

}  // namespace ado
