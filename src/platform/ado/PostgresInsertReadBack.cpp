#include "platform/ado/PostgresInsertReadBack.h"

#include <set>
#include <utility>

#include "platform/ado/ObjectName.h"
#include "platform/vb/Error.h"

namespace ado {

namespace {

// A row's values as one text, Nulls apart from every text, to tell rows apart.
std::string RowText(const RowSet::Row& row) {
    std::string text;
    for (const Variant& value : row) text += value.IsMissing() ? std::string("\x01N") : "\x02" + value.ToString() + "\x03";
    return text;
}

}  // namespace

PostgresInsertReadBack::PostgresInsertReadBack(Session& session, std::string lookup, std::vector<Variant> bound)
    : session_(session), lookup_(std::move(lookup)), bound_(std::move(bound)) {
    try {
        before_ = session_.Execute(lookup_, bound_);
        read_ = true;
    } catch (const vb::Error&) {
        // A value the server cannot compare (a json column's): the insert says what it did.
    }
}

InsertedRow PostgresInsertReadBack::After(long written) {
    if (!read_) return {written, std::nullopt};
    const RowSet after = session_.Execute(lookup_, bound_);
    std::multiset<std::string> earlier;
    for (const RowSet::Row& row : before_.rows) earlier.insert(RowText(row));
    std::vector<const RowSet::Row*> added;
    for (const RowSet::Row& row : after.rows) {
        const auto seen = earlier.find(RowText(row));
        if (seen != earlier.end()) earlier.erase(seen);
        else added.push_back(&row);
    }
    // (An INSTEAD OF trigger that returns no row may still have stored one.)
    if (added.size() == 1) return {1, *added.front()};
    // More rows than one: another program added rows of the same values meanwhile; the insert
    // stored its row, which of them the rows do not say.
    if (added.size() > 1) return {1, std::nullopt};
    return {written, std::nullopt};
}

bool PostgresInsertReadBack::NeededFor(Session& session, const ObjectName& table) {
    // A trigger's type: bit 1 for each row, 2 before, 4 on INSERT; one disabled ('D') does not fire.
    const RowSet answer = session.Execute(
        "SELECT EXISTS (SELECT 1 FROM pg_catalog.pg_trigger t WHERE t.tgrelid = r.oid AND t.tgtype & 7 = 7 "
        "AND t.tgenabled <> 'D') AND NOT EXISTS (SELECT 1 FROM pg_catalog.pg_constraint c WHERE c.conrelid = r.oid "
        "AND c.contype = 'p') FROM (SELECT pg_catalog.to_regclass(?) AS oid) AS r",
        {Variant(table.Quoted(session))});
    return !answer.rows.empty() && answer.rows[0][0].ToBool();
}

}  // namespace ado
