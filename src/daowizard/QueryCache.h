#pragma once
// The query cache of the settings database, table tblRecordset: whether a select or union query
// of a user's database can be updated. Learning it means opening the query as a dynaset, which
// runs it, so the answer is kept with the query definition's LastUpdated and reused for as long
// as that is unchanged.
//
// A row is filed under the database's row of tblDatabase (its DatabaseID) and the query's name;
// there is at most one row for each pair, rows are never deleted. The name is always passed as a
// parameter, so any character in it (an apostrophe) matches literally.
//
// Both operations open the settings database themselves and report their errors as the DAO
// wizard's "RecordsetLastUpdated" and "RecordsetUpdate"; the caller goes on with what it has.
#include <optional>
#include <string>

namespace qv {

class QueryCache {
public:
    static constexpr const char* Step = "tblRecordset";

    // Registers the schema step that creates the table; a second call adds nothing.
    static void Register();

    // The LastUpdated stored for the query, and its Updatable in `updatable`; the zero date (which
    // no query definition has) and `updatable` untouched when there is no row.
    static double RecordsetLastUpdated(long databaseId, const std::string& name, std::optional<bool>& updatable);
    // Rewrites the row's LastUpdated and Updatable, or adds the row.
    static void RecordsetUpdate(long databaseId, const std::string& name, double lastUpdated, bool updatable);
};

}  // namespace qv
