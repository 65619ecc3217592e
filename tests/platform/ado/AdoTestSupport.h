#pragma once
// Shared by the ADO tests: a temporary folder, the sample schema every provider is read through,
// and where the real components (ODBC drivers, the PostgreSQL server) are.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/ado/Connection.h"

namespace adotest {

// A folder removed with everything in it when the object goes.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    const std::filesystem::path& Path() const { return path_; }
    std::string File(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

// The sample schema: a table "Order Lines" (names with blanks and a quote, a two-column primary
// key, a two-column index "By Name And Qty"), a table named Say "Hi" with a one-column key, and a
// view "Big Lines". `forPostgres` adds a function "Lines Of" with two parameters.
std::vector<std::string> SampleSchemaStatements(bool forPostgres);

// Statements that move the PostgreSQL sample schema out of "public", as servers are laid out:
// "Order Lines", Say "Hi" and the view "Big Lines" into schema "shop" (the function dropped), a
// second table "Order Lines" of other columns (a key "Ref", "Label", "Closed") and a table
// "item" into schema "archive", and a table "staff" into schema "hr". Nothing stays in public.
std::vector<std::string> OtherSchemaStatements();

// PostgreSQL routines of every kind, each writing its listed name and its arguments' text into
// table "calls" when it runs: functions and procedures; no argument, scalar, array, domain, enum,
// composite and extension types (citext, hstore), types of a schema off the search path
// ("kinds"); IN, OUT, INOUT and VARIADIC arguments; an overload set with a no-argument member in
// schema "s" and one in public; functions returning a set with and without arguments, and a row;
// names that need quotes ("Sales Dept"."Price Of", Say "Hi" in schema "x.y" over a type "My Type");
// overloads a call tells apart only by the argument names or with the defaults written in
// (pick), set-returning and procedure overloads without arguments (stock(), keep()), and
// routines that raise (refuse). A kind may name a routine twice, with fewer values the second time.
struct RoutineKind {
    std::string kind;
    std::string schema;
    std::string listed;  // the name the rowsets list it by in its schema
    std::string command;  // the name a command calls it by, as the ADO wizard writes it
    // The procedure-parameters rows, "name:direction" ("in", "inout", "out", "return").
    std::vector<std::string> parameters;
    std::vector<ado::Variant> values;  // a call's input values
    std::string reached;  // what "calls" holds after that call: "listed|arguments"
    bool extension = false;  // made only where the server has citext and hstore
    // The name the ADO wizard lists it by, where it is not "schema.listed" ("listed" in public).
    std::string object = {};
    // What the server says when the routine raises (every call fails with it, and the wizard's
    // report of its probe too); empty for one that runs.
    std::string failure = {};
};
std::vector<RoutineKind> RoutineKinds();
// The statements that make them, the extensions' types and routines with `extensions`.
std::vector<std::string> RoutineKindStatements(bool extensions);
// Makes the kinds on `connection`: with the extensions' where CREATE EXTENSION works (`why`
// says why it does not); false when it does not.
bool CreateRoutineKinds(ado::Connection& connection, std::string& why);
// The rows of "calls", "routine|note" ("<null>" for Null).
std::vector<std::string> RoutineCalls(ado::Connection& connection);

// Creates an SQLite file holding the sample schema and three rows.
void CreateSampleSqlite(const std::string& path);
// Creates a Jet database (through DAO) holding the sample schema, with a parameter query
// "Lines Of" in place of the function.
void CreateSampleJet(const std::string& path);

// A database (through DAO: a Jet file for a ".mdb" path) of one wide table, kWideTable: 200
// fields named at the 64 characters Jet allows, of every type the wizards write (Long key,
// text, number, date, Yes/No, memo, currency), one row holding a key; and a saved query kWideQuery that
// names every field, for the code that rebuilds a query's text.
inline constexpr const char* kWideTable = "Wide Ledger Of Customer Accounts Kept By The Regional Offices";
inline constexpr const char* kWideQuery = "Wide Ledger Query Naming Every Field Of The Regional Offices";
void CreateWideDatabase(const std::string& path);

// A SQLite file of awkward but legal names, in the project's code page (Windows-1252): blanks,
// ' and ", [ and ], a comma, the reserved words Order and End, a leading digit, accented
// letters, a name of 64 characters; a column of every type (INTEGER key, REAL, DECIMAL(10,2),
// TEXT, BLOB, DATETIME, BOOLEAN, nullable), two composite keys, views written over several lines
// with a join, quoted column names and aggregates, and one view SQLite can write through an
// INSTEAD OF trigger. Each table holds one row.
void CreateAwkwardSqlite(const std::string& path);
// The tables and the views of that file.
std::vector<std::string> AwkwardTables();
std::vector<std::string> AwkwardViews();

// The SQLite ODBC driver's shared object, or empty when it is not installed.
std::string SqliteOdbcDriver();
std::string PostgresOdbcDriver();

// The connection string of the test PostgreSQL server's database `database`, or empty when the
// server is not running (QV_PG_PORT unset). Under CI the missing server is a failure.
std::string PostgresConnectionString(const std::string& database);
// Skip (or, under CI, fail) when the server is not there; returns true when it is.
bool PostgresAvailable(std::string& why);

// Opens `connectionString`, failing the test with the provider's messages when it does not open.
std::shared_ptr<ado::Connection> OpenOrFail(const std::string& connectionString);

// Every value of column `column` of a schema rowset, in rowset order, as text ("<Null>" for Null).
std::vector<std::string> Column(const std::shared_ptr<ado::Recordset>& rows, const std::string& column);

}  // namespace adotest

namespace adotest {

// The sample schema in one of the engines, reachable through one provider. Made by Prepare,
// removed when the object goes.
class SampleSource {
public:
    enum class Kind { Sqlite, OdbcSqlite, OdbcPostgres, Jet };
    explicit SampleSource(Kind kind) : kind_(kind) {}
    ~SampleSource();

    // Makes the schema and returns the connection string; empty (with `why`) when the engine is
    // not there.
    std::string Prepare(std::string& why);
    Kind kind() const { return kind_; }

private:
    Kind kind_;
    TempFolder folder_;
    std::string database_;  // the PostgreSQL database made for the test
};

const char* KindName(SampleSource::Kind kind);

// Makes `source`'s schema and opens `connection` on it. When the engine is not there the test is
// skipped (failed under CI for the PostgreSQL server, which CI always runs) and `connection` is
// left empty, as it is after a failure.
void ConnectOrSkip(SampleSource& source, std::shared_ptr<ado::Connection>& connection);
// The same without opening: `source`'s connection string, "" when the test was skipped or failed.
std::string PrepareOrSkip(SampleSource& source);

}  // namespace adotest
