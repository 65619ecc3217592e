#pragma once
// PostgreSQL's drivers give a timestamptz as a local time of the session's zone without its
// offset, so the two instants of the hour repeated when daylight saving time ends read alike
// ("01:30:00" for 05:30 and 06:30 UTC), and a date without its era ("2000-01-01" for 2000 BC). A
// write that found its row by such a value could land on the other row. For a table read whole
// ("SELECT * FROM name", as a recordset opens a table), the server is asked for each such column
// once more, in a form that keeps what the driver drops:
// - a timestamptz keeps its instant beside the local time shown, as "yyyy-mm-ddThh:nn:ss.ffffffZ",
//   which a write binds and the server reads as that instant, whatever the session's zone;
// - a date before the common era reads with its era ("2000-01-01 BC"), which the server reads back
//   as that date.
// The extra columns are read after the table's own and dropped before a recordset sees them.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/ado/RowSet.h"

namespace ado {

class PostgresTimes {
public:
    // The table's columns of those types, by name, with whether each is a timestamptz (else a
    // date); its parameter is the relation as the statement names it.
    static constexpr const char* kColumnsQuery =
        "SELECT a.attname, a.atttypid = 'pg_catalog.timestamptz'::pg_catalog.regtype FROM pg_catalog.pg_attribute a "
        "WHERE a.attrelid = pg_catalog.to_regclass(?) AND a.attnum > 0 AND NOT a.attisdropped AND a.atttypid IN "
        "('pg_catalog.timestamptz'::pg_catalog.regtype, 'pg_catalog.date'::pg_catalog.regtype) ORDER BY a.attnum";

    // The relation `text` reads whole when it is "SELECT * FROM relation"; empty otherwise.
    static std::string Relation(const std::string& text) {
        static const std::string kSelectAll = "SELECT * FROM ";
        if (text.compare(0, kSelectAll.size(), kSelectAll) != 0) return {};
        const std::string relation = text.substr(kSelectAll.size());
        return relation.find_first_of(";\r\n") == std::string::npos ? relation : std::string();
    }

    // Column `name` (written `quoted` in SQL) of the relation, a timestamptz when `instant`.
    void Add(const std::string& name, const std::string& quoted, bool instant) {
        targets_.push_back({name, instant, kNone});
        extras_ += ", pg_catalog.to_char(" + quoted +
                   (instant ? " AT TIME ZONE 'UTC', 'YYYY-MM-DD\"T\"HH24:MI:SS.US\"Z\"')" : ", 'YYYY-MM-DD BC')");
    }
    bool Empty() const { return targets_.empty(); }

    // The statement that reads `relation` with the extra columns after its own.
    std::string Query(const std::string& relation) const { return "SELECT *" + extras_ + " FROM " + relation; }

    // Takes the extra columns out of `result` (its columns, the rows read, and those to come),
    // each value they give kept with the column it stands for.
    void Attach(RowSet& result) const {
        auto times = std::make_shared<PostgresTimes>(*this);
        times->width_ = result.columns.size() - targets_.size();
        for (Target& target : times->targets_)
            for (size_t i = 0; i < times->width_; ++i)
                if (result.columns[i].name == target.name) target.column = i;
        result.columns.resize(times->width_);
        for (RowSet::Row& row : result.rows) times->Apply(row);
        if (result.pending) result.pending = std::make_shared<Rows>(std::move(result.pending), times);
    }

private:
    static constexpr size_t kNone = static_cast<size_t>(-1);
    struct Target {
        std::string name;
        bool instant;
        size_t column;  // kNone when the result has no column of that name
    };

    // The rows still to come, each with the extra columns taken out.
    class Rows : public RowSource {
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

    void Apply(RowSet::Row& row) const {
        for (size_t i = 0; i < targets_.size() && width_ + i < row.size(); ++i) {
            if (targets_[i].column == kNone) continue;
            const Variant& extra = row[width_ + i];
            Variant& value = row[targets_[i].column];
            if (extra.IsMissing() || value.IsMissing()) continue;
            const std::string text = extra.ToString();
            if (targets_[i].instant) value = value.WithSourceForm(text);
            else if (text.size() > 3 && text.compare(text.size() - 3, 3, " BC") == 0) value = Variant(text);
        }
        row.resize(width_);
    }

    std::vector<Target> targets_;
    std::string extras_;
    size_t width_ = 0;
};

}  // namespace ado
