#include "platform/ado/PostgresTimes.h"

#include <algorithm>
#include <cctype>
#include <memory>
#include <utility>

#include "platform/ado/ConnectionString.h"
#include "platform/ado/SqlDialect.h"

namespace ado {

namespace {

// How PostgreSQL's drivers show the infinite timestamptz values.
constexpr const char* kShownInfinity = "9999-12-31 23:59:59";
constexpr const char* kShownMinusInfinity = "9999-01-01 00:00:00 BC";

// The server's JSON text of a date or a timestamptz ("\"2024-11-03T01:30:00-04:00\"",
// "\"2000-01-01 BC\""), ISO 8601 whatever the session's DateStyle: without its quotes, and a blank
// between the date and the time of day, as the server writes it in its ISO style.
std::string FromJson(std::string text) {
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"') text = text.substr(1, text.size() - 2);
    const size_t time = text.find('T');
    if (time != std::string::npos) text[time] = ' ';
    return text;
}

// A timestamptz value from the server's text of it.
Variant ServerInstant(const std::string& text) {
    if (text == "infinity") return Variant(kShownInfinity).WithSourceForm(text);
    if (text == "-infinity") return Variant(kShownMinusInfinity).WithSourceForm(text);
    return Variant::ZonedTime(text);
}

}  // namespace

// The rows still to come, each value read as the server's text made the value it stands for.
class PostgresTimes::Rows : public RowSource {
public:
    Rows(std::shared_ptr<RowSource> rows, std::shared_ptr<const PostgresTimes> times)
        : rows_(std::move(rows)), times_(std::move(times)) {}
    bool Next(RowSet::Row& row) override {
        if (!rows_->Next(row)) return false;
        times_->Apply(row);
        return true;
    }
    void HoldFirstRows() override { rows_->HoldFirstRows(); }
    void KeepEveryRow() override { rows_->KeepEveryRow(); }
    void KeptWhole() override { rows_->KeptWhole(); }

private:
    std::shared_ptr<RowSource> rows_;
    std::shared_ptr<const PostgresTimes> times_;
};

bool PostgresTimes::Readable(const std::string& text) {
    // SELECT ... INTO makes a table: the server runs it only as a statement of its own.
    const SqlDialect postgres = SqlDialect::Postgres();
    return postgres.StartsWithWord(text, "SELECT") && postgres.IsOneStatement(text) && !postgres.IsSelectInto(text);
}

void PostgresTimes::Add(const ColumnInfo& column, const std::string& type) {
    const bool instant = SameText(type, "timestamptz") || SameText(type, "timestamp with time zone");
    if (instant || SameText(type, "date")) targets_.push_back({columns_.size(), instant});
    columns_.push_back(column);
}

std::string PostgresTimes::Derived(const std::string& text) {
    return "(\n" + text.substr(0, SqlDialect::Postgres().StatementEnd(text)) + "\n) AS qv";
}

std::string PostgresTimes::Shape(const std::string& text) { return "SELECT * FROM " + Derived(text) + " LIMIT 0"; }

std::string PostgresTimes::Count(const std::string& text) { return "SELECT count(*) FROM " + Derived(text); }

std::string PostgresTimes::Query(const std::string& text) const {
    // The derived table's columns are named anew: the text's own names may repeat, or be none.
    std::string names, columns;
    for (size_t i = 0; i < columns_.size(); ++i) {
        const std::string name = "qv_" + std::to_string(i + 1);
        const bool asText = std::any_of(targets_.begin(), targets_.end(), [&](const Target& t) { return t.column == i; });
        names += (i ? ", " : "") + name;
        columns += (i ? ", " : "") +
                   (asText ? "CAST(pg_catalog.to_json(qv." + name + ") AS pg_catalog.text)" : "qv." + name);
    }
    // The text's own end, a comment perhaps, stays on a line of its own.
    return "SELECT " + columns + " FROM (\n" + text.substr(0, SqlDialect::Postgres().StatementEnd(text)) + "\n) AS qv (" + names + ")";
}

void PostgresTimes::Attach(RowSet& result) const {
    auto times = std::make_shared<const PostgresTimes>(*this);
    result.columns = columns_;
    for (RowSet::Row& row : result.rows) Apply(row);
    if (result.pending) result.pending = std::make_shared<Rows>(std::move(result.pending), times);
}

void PostgresTimes::Apply(RowSet::Row& row) const {
    for (const Target& target : targets_) {
        if (target.column >= row.size()) continue;
        Variant& value = row[target.column];
        if (!value.IsString()) continue;
        std::string text = FromJson(value.ToString());
        value = target.instant ? ServerInstant(text) : Variant(std::move(text));
    }
}

void PostgresTimes::Unkeyed(RowSet& result) {
    for (ColumnInfo& column : result.columns) {
        if (column.type != adDBTimeStamp && column.type != adDBDate) continue;
        column.baseTable.clear();
        column.baseColumn.clear();
    }
}

}  // namespace ado
