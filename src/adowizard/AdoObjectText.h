#pragma once
// The SQL text behind a view or stored procedure, for the generators that rebuild or show it.
//
// SQL Server ("SQLOLEDB", "SQLOLEDB.1") keeps an object's text in its comments table, one long
// definition over several rows: the rows of the first object of that name are joined in their
// "colid" order. Other providers give the command text of the ADOX catalog's view (kind 1) or
// procedure (kind 2). Any other kind, an object the server does not list, or any error: "".
#include <memory>
#include <string>

namespace ado {
class Connection;
}

namespace qv {

class clsRecordset;

namespace AdoObjectText {

std::string RecordsetSQLGet(const std::shared_ptr<ado::Connection>& connection, const clsRecordset& rs);

// The query of the comments table for object `name` (a string literal, quotes doubled).
std::string CommentsQuery(const std::string& name);

}  // namespace AdoObjectText
}  // namespace qv
