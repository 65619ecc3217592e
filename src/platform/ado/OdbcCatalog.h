#pragma once
// The schema rowsets of an ODBC session, read through the ODBC catalog functions (SQLTables,
// SQLColumns, SQLStatistics, SQLPrimaryKeys, SQLProcedures, SQLProcedureColumns) and mapped onto
// ADO's rowsets as the OLE DB provider for ODBC maps them. A PostgreSQL server's routines and
// views' texts are read from its own catalog (PostgresRoutines), which ODBC does not give.
#include <map>
#include <string>
#include <vector>

#include "platform/ado/PostgresRoutines.h"
#include "platform/ado/RowSet.h"
#include "platform/ado/Variant.h"

namespace ado {

class OdbcSession;

class OdbcCatalog {
public:
    explicit OdbcCatalog(OdbcSession& session) : session_(session) {}

    // The rows of schema rowset `schema` the restrictions allow; an empty rowset for one ODBC
    // does not give.
    RowSet Schema(long schema, const std::vector<Variant>& restrictions);
    // The SQLTables rows of the tables (not views, where `types` says "TABLE") a table-name
    // restriction allows.
    RowSet TableList(const std::string& catalog, const std::string& schema, const std::string& table,
                     const char* types);
    RowSet PrimaryKeys(const std::vector<Variant>& restrictions);
    // The procedure parameters or columns rowset (`schema`) of PostgreSQL routines `routines`,
    // read by their oids; each type as the driver describes a value of it.
    RowSet PostgresRoutineRows(long schema, std::vector<PostgresRoutine> routines);

    // Column `odbcColumn` (counted from 1, as ODBC counts) of a catalog function's row: its
    // value (Null past the row's end), its text ("" for Null), its number (0 for Null).
    static Variant Cell(const RowSet::Row& row, size_t odbcColumn);
    static std::string Text(const RowSet::Row& row, size_t odbcColumn);
    static long Number(const RowSet::Row& row, size_t odbcColumn);

private:
    RowSet Tables(const std::vector<Variant>& restrictions);
    RowSet Columns(const std::vector<Variant>& restrictions);
    RowSet Indexes(const std::vector<Variant>& restrictions);
    RowSet Procedures(const std::vector<Variant>& restrictions);
    RowSet ProcedureColumns(long schema, const std::vector<Variant>& restrictions);
    RowSet Views(const std::vector<Variant>& restrictions);
    // The routines rowset of a PostgreSQL server, from its catalog (PostgresRoutines).
    RowSet PostgresProcedures();
    // The text of each view ("schema.name") where the server's catalog gives it.
    std::map<std::string, std::string> ViewTexts();
    // A schema of the server's own objects, left out of the procedure rowsets.
    bool IsSystemSchema(const std::string& schema) const;
    // `name` as a search pattern of the catalog functions that matches it alone.
    std::string Pattern(const std::string& name) const;

    OdbcSession& session_;
};

}  // namespace ado
