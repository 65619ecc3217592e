#pragma once
// The readers of the ADO object list: each turns a source's schema into clsRecordset records
// (Library "ADODB"; iType 0 table, 1 view, 2 procedure) and only reads. `marked` answers whether
// the user marked a name as a system object; it is asked once for each object, with the name the
// reader's rules state. Errors are reported as "ctlADORecordset" with the reader's name.
#include <memory>
#include <optional>
#include <string>

#include "datasource/ObjectList.h"

namespace ado {
class Connection;
}

namespace qv::AdoObjectReaders {

// The catalog reader, for Jet sources: the catalog's tables whose Type is not "VIEW" (whole
// names; "SYSTEM TABLE" is a system object), its views when it offers them and its procedures
// (names cut before the first ";", marks looked up by the whole name). It reports nothing.
struct CatalogRead {
    // The new list; null when the catalog could not even be set up (the previous list stays).
    std::shared_ptr<ObjectList> objects;
    // The text of the error that stopped the reading; none when it read everything.
    std::optional<std::string> error;
};
CatalogRead RecordsetsReadCatalog(const std::shared_ptr<ado::Connection>& connection,
                                  const MarkedTest& marked);

// The Jet enrichment: opens the Jet file read-only (with `password` when there is one) and gives
// each table its attributes as TableType (system or hidden attributes make it a system object)
// and each view or procedure its query type. A file that does not open ends it after one report.
void RecordsetsReadMDB(const std::string& path, const std::string& password, ObjectList& objects);

// The schema-rowset reader: the tables rowset (TABLE_TYPE exactly "TABLE" or "SYSTEM TABLE" a
// table, the latter a system object; any other type a view) and the procedures rowset; every name
// cut before the first ";" and looked up cut. A rowset the provider lacks (3251) gives nothing,
// silently. Null when the reader was cancelled before it replaced the list.
std::shared_ptr<ObjectList> RecordsetsReadSchema(const std::shared_ptr<ado::Connection>& connection,
                                                 const MarkedTest& marked);

// The SQL Server reader: "sp_tables NULL, NULL, NULL" (types VIEW, P, TABLE, SYSTEM TABLE; other
// types left out; names whole) and "sp_stored_procedures NULL, NULL, NULL" (names cut before
// ";"). Null when the reader was cancelled before it replaced the list.
std::shared_ptr<ObjectList> RecordsetsReadSQLNew(const std::shared_ptr<ado::Connection>& connection,
                                                 const MarkedTest& marked);

// The commands of a Data Environment designer file that use connection `connectionName`
// (iType 3, CommandType 4, 1 or 2), in the file's order. A file that cannot be read ends the
// reading after one report ("DataEnvironmentSetup").
ObjectList DataEnvironmentCommands(const std::string& path, const std::string& connectionName);

// The icon of a command record: "cmdText" (1), "cmdTable" (2), else "cmdProcedure".
std::string CommandIcon(const clsRecordset& command);

}  // namespace qv::AdoObjectReaders
