#include "platform/ado/PostgresTimes.h"

#include <cctype>
#include <utility>

#include "platform/ado/ConnectionString.h"
#include "platform/ado/SqlDialect.h"

namespace ado {

// The rows still to come, each with the extra columns taken out.
class PostgresTimes::Rows : public RowSource {
public:
    Rows(std::shared_ptr<RowSource> rows, std::shared_ptr<const PostgresTimes> times)
        : rows_(std::move(rows)), times_(std::move(times)) {}
    bool Next(RowSet::Row& row) override {
        if (!rows_->Next(row)) return false;
        times_->Apply(row);
        return true;
    }

private:
    std::shared_ptr<RowSource> rows_;
    std::shared_ptr<const PostgresTimes> times_;
};

bool PostgresTimes::Readable(const std::string& text) {
    // SELECT ... INTO makes a table: the server runs it only as a statement of its own.
    const SqlDialect postgres = SqlDialect::Postgres();
    return postgres.StartsWithWord(text, "SELECT") && postgres.IsOneStatement(text) && !postgres.IsSelectInto(text);
}

void PostgresTimes::Add(const std::string& name, const std::string& type) {
    const bool instant = SameText(type, "timestamptz") || SameText(type, "timestamp with time zone");
    if (instant || SameText(type, "date")) targets_.push_back({names_.size(), instant});
    names_.push_back(name);
}

std::string PostgresTimes::Shape(const std::string& text) {
    return "SELECT * FROM (\n" + text.substr(0, SqlDialect::Postgres().StatementEnd(text)) + "\n) AS qv LIMIT 0";
}

std::string PostgresTimes::Query(const std::string& text) const {
    // The derived table's columns are named anew: the text's own names may repeat, or be none.
    std::string columns, extras;
    for (size_t i = 0; i < names_.size(); ++i) columns += (i ? ", qv_" : "qv_") + std::to_string(i + 1);
    for (const Target& target : targets_) {
        const std::string column = "qv.qv_" + std::to_string(target.column + 1);
        extras += target.instant
                      ? ", pg_catalog.to_char(" + column + " AT TIME ZONE 'UTC', 'YYYY-MM-DD\"T\"HH24:MI:SS.US\"Z\" BC')"
                      : ", pg_catalog.to_char(" + column + ", 'BC')";
    }
    // The text's own end, a comment perhaps, stays on a line of its own.
    return "SELECT qv.*" + extras + " FROM (\n" + text.substr(0, SqlDialect::Postgres().StatementEnd(text)) + "\n) AS qv (" + columns + ")";
}

void PostgresTimes::Attach(RowSet& result) const {
    auto times = std::make_shared<const PostgresTimes>(*this);
    if (result.columns.size() > names_.size()) result.columns.resize(names_.size());
    for (size_t i = 0; i < result.columns.size(); ++i) result.columns[i].name = names_[i];
    for (RowSet::Row& row : result.rows) Apply(row);
    if (result.pending) result.pending = std::make_shared<Rows>(std::move(result.pending), times);
}

void PostgresTimes::Apply(RowSet::Row& row) const {
    const size_t width = names_.size();
    for (size_t i = 0; i < targets_.size() && width + i < row.size(); ++i) {
        const Variant& extra = row[width + i];
        Variant& value = row[targets_[i].column];
        if (extra.IsMissing() || value.IsMissing()) continue;
        const std::string text = extra.ToString();
        if (targets_[i].instant) value = value.WithSourceForm(text);
        else if (text == "BC" && !value.ToString().ends_with(" BC")) value = Variant(value.ToString() + " BC");
    }
    row.resize(width);
}

void PostgresTimes::Unkeyed(RowSet& result) {
    for (ColumnInfo& column : result.columns) {
        if (column.type != adDBTimeStamp && column.type != adDBDate) continue;
        column.baseTable.clear();
        column.baseColumn.clear();
    }
}

}  // namespace ado
