#include "platform/ado/PostgresRowWrites.h"

#include <algorithm>

#include "platform/ado/ObjectName.h"
#include "platform/ado/OdbcCatalog.h"
#include "platform/ado/OdbcSession.h"
#include "platform/ado/PostgresInsertReadBack.h"
#include "platform/vb/Strings.h"

namespace ado {

PostgresRowWrites::ViewWrites PostgresRowWrites::WritesThroughView(const ObjectName& view) {
    // PostgreSQL says apart what its view takes by itself or through rules (is_updatable covers
    // both UPDATE and DELETE) and what its INSTEAD OF triggers take; other servers say
    // is_updatable alone.
    const bool postgres = session_.OnPostgres();
    std::string query = postgres ? "SELECT is_updatable, is_insertable_into, is_trigger_updatable, "
                                   "is_trigger_insertable_into, is_trigger_deletable FROM information_schema.views "
                                   "WHERE table_name = ?"
                                 : "SELECT is_updatable FROM information_schema.views WHERE table_name = ?";
    std::vector<Variant> values{Variant(view.Name())};
    if (!view.Schema().empty()) {
        query += " AND table_schema = ?";
        values.push_back(Variant(view.Schema()));
    }
    ViewWrites writes;
    try {
        const RowSet answer = session_.Execute(query, values);
        if (answer.rows.empty()) return writes;
        auto yes = [&](size_t column) {
            return column < answer.rows[0].size() && vb::UCase(answer.rows[0][column].ToString()) == "YES";
        };
        writes.update = yes(0) || yes(2);
        writes.remove = yes(0) || yes(4);
        writes.insert = postgres ? yes(1) || yes(3) : yes(0);
        writes.insertedByTrigger = yes(3);
    } catch (const vb::Error&) {
    }
    return writes;
}

std::string PostgresRowWrites::Condition(const std::string& table, const std::vector<std::string>& columns,
                                   const std::vector<Variant>& values, std::vector<Variant>& bound) {
    const std::vector<std::string> markers = ComparedMarkers(table, columns);
    std::string text;
    for (size_t i = 0; i < columns.size(); ++i) {
        text += (text.empty() ? " WHERE " : " AND ") + session_.QuoteName(columns[i]);
        if (values[i].IsMissing()) {
            text += " IS NULL";
        } else {
            text += " = " + markers[i];
            bound.push_back(values[i]);
        }
    }
    return text;
}

namespace {

// The schema an object's name gives, or Null where it gives none.
Variant SchemaOrNull(const ObjectName& name) { return name.Schema().empty() ? Variant::Null() : Variant(name.Schema()); }

}  // namespace

PostgresInsertReadBack PostgresRowWrites::ReadBeforeInsert(const RowInsert& insert, const ObjectName& relation,
                                                         const std::string& names) {
    std::vector<Variant> bound;
    const std::string lookup =
        "SELECT " + names + " FROM " + relation.Quoted(session_) + Condition(insert.table, insert.given, insert.values, bound);
    return PostgresInsertReadBack(session_, lookup, bound);
}

InsertedRow PostgresRowWrites::ReadBackRedirected(const RowInsert& insert, const ObjectName& table, const std::string& names) {
    // The key given, or drawn from the sequence of a serial or identity column (its default is
    // taken before a BEFORE trigger runs): with every part of the primary key known, the row is
    // looked for through the table, which shows the rows of the tables that inherit from it.
    RowSet keys = session_.Catalog().PrimaryKeys(table.Restrictions());
    if (keys.rows.empty()) return {0, std::nullopt};
    std::vector<std::string> columns;
    std::vector<Variant> values;
    for (const RowSet::Row& key : keys.rows) {
        const std::string column = OdbcCatalog::Text(key, 4);
        const auto given = std::find(insert.given.begin(), insert.given.end(), column);
        if (given != insert.given.end()) {
            values.push_back(insert.values[static_cast<size_t>(given - insert.given.begin())]);
        } else {
            const RowSet drawn = session_.Execute("SELECT pg_catalog.currval(pg_catalog.pg_get_serial_sequence(?, ?))",
                                         {Variant(table.Quoted(session_)), Variant(column)});
            if (drawn.rows.empty() || drawn.rows[0][0].IsMissing()) return {0, std::nullopt};
            values.push_back(drawn.rows[0][0]);
        }
        columns.push_back(column);
    }
    std::vector<Variant> bound;
    const RowSet found =
        session_.Execute("SELECT " + names + " FROM " + table.Quoted(session_) + Condition(insert.table, columns, values, bound), bound);
    if (found.rows.size() != 1) return {0, std::nullopt};
    return {1, found.rows.front()};
}

std::vector<std::string> PostgresRowWrites::ComparedMarkers(const std::string& table, const std::vector<std::string>& columns) {
    std::vector<std::string> markers(columns.size(), "?");
    if (!session_.OnPostgres() || columns.empty()) return markers;
    const RowSet composite = session_.Execute(
        "SELECT a.attname, pg_catalog.format_type(a.atttypid, a.atttypmod) FROM pg_catalog.pg_attribute a "
        "JOIN pg_catalog.pg_type t ON t.oid = a.atttypid WHERE a.attrelid = pg_catalog.to_regclass(?) "
        "AND a.attnum > 0 AND NOT a.attisdropped AND t.typtype = 'c'",
        {Variant(ObjectName::Parse(table).Quoted(session_))});
    for (const RowSet::Row& row : composite.rows)
        for (size_t i = 0; i < columns.size(); ++i)
            if (columns[i] == OdbcCatalog::Text(row, 1)) markers[i] = "CAST(? AS " + OdbcCatalog::Text(row, 2) + ")";
    return markers;
}

bool PostgresRowWrites::InsertsByRule(const ObjectName& view) {
    // (Such an insert gives back a row only where the rule itself says which.)
    try {
        const RowSet rules = session_.Execute("SELECT count(*) FROM pg_catalog.pg_rewrite WHERE ev_class = "
                                     "pg_catalog.to_regclass(?) AND ev_type = '3'",
                                     {Variant(view.Quoted(session_))});
        return rules.rows.empty() || rules.rows[0][0].ToLong() != 0;
    } catch (const vb::Error&) {
        return true;
    }
}

bool PostgresRowWrites::AddsRows(const std::string& source) {
    // PostgreSQL writes through a simple view to its table: a row added through a view that does
    // not use a column the table requires (not null, without a default) is refused. A view whose
    // INSTEAD OF trigger or rule makes the insert adds what they add; one that takes no insert
    // at all adds none.
    if (!SameText(session_.dbmsName_, "PostgreSQL")) return true;
    const ObjectName view = ObjectName::Parse(source);
    try {
        const RowSet answer = session_.Execute(
            "SELECT count(*) FROM information_schema.view_table_usage u "
            "JOIN information_schema.columns c ON c.table_schema = u.table_schema AND c.table_name = u.table_name "
            "WHERE u.view_name = ? AND c.is_nullable = 'NO' AND c.column_default IS NULL "
            "AND c.is_identity = 'NO' AND c.is_generated = 'NEVER' AND NOT EXISTS (SELECT 1 FROM "
            "information_schema.view_column_usage v WHERE v.view_schema = u.view_schema AND v.view_name = u.view_name "
            "AND v.table_schema = c.table_schema AND v.table_name = c.table_name AND v.column_name = c.column_name) "
            "AND (CAST(? AS text) IS NULL OR u.view_schema = CAST(? AS text))",
            {Variant(view.Name()), SchemaOrNull(view), SchemaOrNull(view)});
        const bool required = !answer.rows.empty() && answer.rows[0][0].ToLong() != 0;
        const RowSet objects = session_.Catalog().TableList(view.Catalog(), view.Schema(), view.Name(), nullptr);
        const bool isView = std::any_of(objects.rows.begin(), objects.rows.end(),
                                        [](const RowSet::Row& row) { return vb::UCase(OdbcCatalog::Text(row, 4)) == "VIEW"; });
        if (!isView) return !required;
        const ViewWrites writes = WritesThroughView(view);
        return writes.insert && (writes.insertedByTrigger || InsertsByRule(view) || !required);
    } catch (const vb::Error&) {
        return true;
    }
}

}  // namespace ado
