/*
 * Builds the databases that the ADO tests run against and hands out connection strings to them.
 * The sample schemas are lists of SQL statements, run into SQLite or Jet files or into a
 * PostgreSQL server. SampleSource::Prepare makes the database for its kind and returns a
 * connection string, or an empty one when it cannot; PrepareOrSkip turns the empty case into a
 * skip or a failure, and ConnectOrSkip goes on to open the connection. For PostgreSQL, one admin
 * connection per process makes a template database, copies it for each source, and drops the copy
 * when the source is destroyed.
 */
#include "AdoTestSupport.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "platform/ado/Recordset.h"
#include "platform/dao/DBEngine.h"
#include "platform/vb/CodePage.h"

namespace adotest {

TempFolder::TempFolder() {
    // mkdtemp overwrites the six X's in place, so the pattern must be a writable string that ends
    // in them. The prefix "qv-ado-" is seven characters long, and SampleSource::Prepare cuts off
    // exactly seven to name its database, so the two must change together.
    std::string pattern = (std::filesystem::temp_directory_path() / "qv-ado-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
}

TempFolder::~TempFolder() {
    // With an error code passed in, a failed removal is reported there instead of thrown; an
    // exception leaving a destructor would end the test process.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

// The statements must run in this order, since the index, the view and the rows need their table.
// The names hold blanks, an apostrophe and doubled quotes on purpose: "Say ""Hi""" is the table
// Say "Hi". Of the three rows, the view "Big Lines" shows those with quantities 20 and 30.
// SampleTemplateName hashes the PostgreSQL list, so an edit here leads to a new template database.
std::vector<std::string> SampleSchemaStatements(bool forPostgres) {
    std::vector<std::string> statements = {
        "CREATE TABLE \"Order Lines\" (\"Order ID\" INTEGER NOT NULL, \"Line No\" INTEGER NOT NULL, "
        "\"Item's Name\" VARCHAR(50), \"Qty\" INTEGER, PRIMARY KEY (\"Order ID\", \"Line No\"))",
        "CREATE TABLE \"Say \"\"Hi\"\"\" (\"Id\" INTEGER NOT NULL PRIMARY KEY, \"Note\" VARCHAR(20))",
        "CREATE INDEX \"By Name And Qty\" ON \"Order Lines\" (\"Item's Name\", \"Qty\")",
        "CREATE VIEW \"Big Lines\" AS SELECT \"Order ID\", \"Qty\" FROM \"Order Lines\" WHERE \"Qty\" > 10",
        "INSERT INTO \"Order Lines\" VALUES (1, 1, 'Bolt', 5)",
        "INSERT INTO \"Order Lines\" VALUES (1, 2, 'Nut''s', 20)",
        "INSERT INTO \"Order Lines\" VALUES (2, 1, 'Washer', 30)",
    };
    if (forPostgres)
        statements.push_back(
            "CREATE FUNCTION \"Lines Of\"(order_id integer, min_qty integer) RETURNS TABLE(line integer, qty integer) "
            "AS 'SELECT \"Line No\", \"Qty\" FROM \"Order Lines\" WHERE \"Order ID\" = $1 AND \"Qty\" >= $2' "
            "LANGUAGE sql");
    return statements;
}

namespace {

// A LANGUAGE sql function body that notes its call, then gives `result`.
std::string Noting(const std::string& listed, const std::string& note, const std::string& result) {
    // `listed` lands inside single quotes, so it must hold none itself, while `note` and `result`
    // are SQL expressions put in as they are. Dollar quoting lets the body use single quotes
    // without doubling them. The last SELECT gives the function's value. For f(integer) the body
    // becomes $$INSERT INTO calls VALUES ('f(integer)', k::text); SELECT k$$.
    return "$$INSERT INTO calls VALUES ('" + listed + "', " + note + "); SELECT " + result + "$$";
}

}  // namespace

// Schemas, types and the calls table come before the routines that use them, because PostgreSQL by
// default checks the body of a LANGUAGE sql function when it is created. The text each body writes
// to calls is repeated in the rows of RoutineKinds, so a routine and its row must be changed
// together.
std::vector<std::string> RoutineKindStatements(bool extensions) {
    std::vector<std::string> statements{
        "CREATE SCHEMA s",
        "CREATE SCHEMA kinds",
        "CREATE SCHEMA \"Sales Dept\"",
        "CREATE TABLE calls (routine text, note text)",
        "CREATE TYPE kinds.mood AS ENUM ('sad', 'ok')",
        "CREATE DOMAIN kinds.positive AS integer CHECK (VALUE > 0)",
        "CREATE TYPE kinds.pair AS (n integer, t text)",
        "CREATE FUNCTION s.ov() RETURNS integer LANGUAGE sql AS " + Noting("ov()", "NULL", "0"),
        "CREATE FUNCTION s.ov(a text[]) RETURNS integer LANGUAGE sql AS " + Noting("ov(text[])", "a::text", "1"),
        "CREATE FUNCTION s.ov(a integer[]) RETURNS integer LANGUAGE sql AS " + Noting("ov(integer[])", "a::text", "2"),
        "CREATE FUNCTION s.ov(a kinds.mood) RETURNS integer LANGUAGE sql AS " + Noting("ov(kinds.mood)", "a::text", "3"),
        "CREATE FUNCTION s.ov(a kinds.positive) RETURNS integer LANGUAGE sql AS " +
            Noting("ov(kinds.positive)", "a::text", "4"),
        "CREATE FUNCTION s.ov(a kinds.pair) RETURNS integer LANGUAGE sql AS " + Noting("ov(kinds.pair)", "a::text", "5"),
        "CREATE FUNCTION f() RETURNS integer LANGUAGE sql AS " + Noting("f()", "NULL", "0"),
        "CREATE FUNCTION f(k integer) RETURNS integer LANGUAGE sql AS " + Noting("f(integer)", "k::text", "k"),
        "CREATE FUNCTION s.add_up(a integer, b numeric, c varchar, d boolean) RETURNS numeric LANGUAGE sql AS " +
            Noting("add_up", "a || '/' || b || '/' || c || '/' || d", "a + b"),
        "CREATE FUNCTION s.split(IN qty integer, OUT half integer, INOUT total integer) LANGUAGE sql AS " +
            Noting("split", "qty || '/' || total", "qty / 2, total + qty"),
        "CREATE FUNCTION s.total(VARIADIC n integer[]) RETURNS integer LANGUAGE sql AS " +
            Noting("total", "n::text", "pg_catalog.array_length(n, 1)"),
        "CREATE PROCEDURE s.p(a text, b text, INOUT c integer) LANGUAGE plpgsql AS "
        "$$BEGIN INSERT INTO calls VALUES ('p', a || b || c); c := c + 1; END$$",
        "CREATE PROCEDURE s.po(a text, OUT c integer) LANGUAGE plpgsql AS "
        "$$BEGIN INSERT INTO calls VALUES ('po', a); c := length(a); END$$",
        "CREATE PROCEDURE s.tidy() LANGUAGE sql AS $$INSERT INTO calls VALUES ('tidy', NULL)$$",
        "CREATE FUNCTION s.tz_rows() RETURNS TABLE(at timestamptz, label text) LANGUAGE sql AS " +
            Noting("tz_rows", "NULL", "TIMESTAMPTZ '2024-03-31 01:30:00+00', 'x'"),
        "CREATE FUNCTION s.rows_from(first integer) RETURNS TABLE(n integer, label text) LANGUAGE sql AS " +
            Noting("rows_from", "first::text", "first, 'x'"),
        "CREATE FUNCTION s.numbers() RETURNS SETOF integer LANGUAGE sql AS " + Noting("numbers", "NULL", "7"),
        "CREATE FUNCTION s.pair_of(k integer) RETURNS kinds.pair LANGUAGE sql AS " +
            Noting("pair_of", "k::text", "k, 'x'"),
        "CREATE FUNCTION \"Sales Dept\".\"Price Of\"(k integer) RETURNS numeric LANGUAGE sql AS " +
            Noting("Price Of(integer)", "k::text", "1.5"),
        "CREATE FUNCTION \"Sales Dept\".\"Price Of\"(k text) RETURNS numeric LANGUAGE sql AS " +
            Noting("Price Of(text)", "k", "2.5"),
        "CREATE SCHEMA \"x.y\"",
        "CREATE DOMAIN \"x.y\".\"My Type\" AS text",
        "CREATE FUNCTION \"x.y\".\"Say \"\"Hi\"\"\"(a \"x.y\".\"My Type\") RETURNS integer LANGUAGE sql AS " +
            Noting("Say \"Hi\"(My Type)", "a", "1"),
        "CREATE FUNCTION \"x.y\".\"Say \"\"Hi\"\"\"() RETURNS integer LANGUAGE sql AS " + Noting("Say \"Hi\"()", "NULL", "0"),
        "CREATE FUNCTION stock() RETURNS TABLE(n integer, label text) LANGUAGE sql AS " + Noting("stock()", "NULL", "1, 'x'"),
        "CREATE FUNCTION stock(k integer) RETURNS TABLE(n integer, label text) LANGUAGE sql AS " +
            Noting("stock(integer)", "k::text", "k, 'x'"),
        "CREATE FUNCTION s.pick(must integer) RETURNS integer LANGUAGE sql AS " +
            Noting("pick(integer)", "must::text", "must"),
        "CREATE FUNCTION s.pick(a integer, opt text DEFAULT 'x') RETURNS integer LANGUAGE sql AS " +
            Noting("pick(integer, text)", "a || opt", "a"),
        "CREATE FUNCTION s.pick(a text) RETURNS integer LANGUAGE sql AS " + Noting("pick(text)", "a", "0"),
        "CREATE PROCEDURE s.keep() LANGUAGE sql AS $$INSERT INTO calls VALUES ('keep()', NULL)$$",
        "CREATE PROCEDURE s.keep(t text, INOUT n integer) LANGUAGE plpgsql AS "
        "$$BEGIN INSERT INTO calls VALUES ('keep(text, integer)', t || n); n := n + 1; END$$",
        "CREATE FUNCTION s.refuse() RETURNS TABLE(n integer) LANGUAGE plpgsql AS "
        "$$BEGIN INSERT INTO calls VALUES ('refuse()', NULL); RAISE EXCEPTION 'no stock to give'; END$$",
        "CREATE FUNCTION s.refuse(k integer) RETURNS integer LANGUAGE plpgsql AS "
        "$$BEGIN RAISE EXCEPTION 'no stock for %', k; END$$",
    };
    // These three overloads take citext or hstore, types that exist only once their extensions are
    // installed. Leaving them out lets the rest of the list run on a server without the
    // extensions.
    if (extensions)
        for (const std::string& statement : {
                 std::string("CREATE FUNCTION s.ov(a citext) RETURNS integer LANGUAGE sql AS ") +
                     Noting("ov(citext)", "a::text", "6"),
                 "CREATE FUNCTION s.ov(a citext, b integer, c text) RETURNS integer LANGUAGE sql AS " +
                     Noting("ov(citext, integer, text)", "a || b || c", "7"),
                 "CREATE FUNCTION s.ov(a hstore) RETURNS integer LANGUAGE sql AS " + Noting("ov(hstore)", "a::text", "8")})
            statements.push_back(statement);
    return statements;
}

// Each row pairs a routine from RoutineKindStatements with the values to call it by and the line
// that RoutineCalls should then give: routine, bar, note. So add_up with 2, 1.5, 'v' and true is
// expected to leave "add_up|2/1.5/v/true". The rows that carry `true` after that line are the ones
// whose routines are made only with the extensions.
std::vector<RoutineKind> RoutineKinds() {
    using V = ado::Variant;
    // Parameters are written as name:direction, with ":return" first where a function gives a
    // single plain value; procedures, sets, the row and the function with OUT parameters have
    // none. Values are listed only for in and inout parameters, so split has three parameters but
    // two values. The row for pick that leaves its default out gives one value, 4, and expects
    // "4x", the 'x' coming from the default. The rows that raise expect an empty line, as an error
    // undoes the insert made before it.
    return {
        {"no-argument overload", "s", "ov()", "\"s\".\"ov\"()", {":return"}, {}, "ov()|<null>"},
        {"array overload text[]", "s", "ov(text[])", "\"s\".\"ov\"(text[])", {":return", "a:in"}, {V("{x,y}")},
         "ov(text[])|{x,y}"},
        {"array overload int[]", "s", "ov(integer[])", "\"s\".\"ov\"(integer[])", {":return", "a:in"}, {V("{1,2}")},
         "ov(integer[])|{1,2}"},
        {"enum of another schema", "s", "ov(kinds.mood)", "\"s\".\"ov\"(kinds.mood)", {":return", "a:in"}, {V("ok")},
         "ov(kinds.mood)|ok"},
        {"domain", "s", "ov(kinds.positive)", "\"s\".\"ov\"(kinds.positive)", {":return", "a:in"}, {V(5L)},
         "ov(kinds.positive)|5"},
        {"composite", "s", "ov(kinds.pair)", "\"s\".\"ov\"(kinds.pair)", {":return", "a:in"}, {V("(1,x)")},
         "ov(kinds.pair)|(1,x)"},
        {"extension type", "s", "ov(citext)", "\"s\".\"ov\"(citext)", {":return", "a:in"}, {V("Abc")},
         "ov(citext)|Abc", true},
        {"extension type, three arguments", "s", "ov(citext, integer, text)", "\"s\".\"ov\"(citext, integer, text)",
         {":return", "a:in", "b:in", "c:in"}, {V("Abc"), V(2L), V("z")}, "ov(citext, integer, text)|Abc2z", true},
        {"extension type hstore", "s", "ov(hstore)", "\"s\".\"ov\"(hstore)", {":return", "a:in"}, {V("k=>v")},
         "ov(hstore)|\"k\"=>\"v\"", true},
        {"no-argument overload in public", "public", "f()", "f()", {":return"}, {}, "f()|<null>"},
        {"overload in public", "public", "f(integer)", "f(integer)", {":return", "k:in"}, {V(3L)}, "f(integer)|3"},
        {"scalar arguments", "s", "add_up", "\"s\".\"add_up\"", {":return", "a:in", "b:in", "c:in", "d:in"},
         {V(2L), V(1.5), V("v"), V(true)}, "add_up|2/1.5/v/true"},
        {"IN, OUT and INOUT", "s", "split", "\"s\".\"split\"", {"qty:in", "half:out", "total:inout"},
         {V(10L), V(5L)}, "split|10/5"},
        {"VARIADIC", "s", "total", "\"s\".\"total\"", {":return", "n:in"}, {V("{1,2,3}")}, "total|{1,2,3}"},
        {"procedure with INOUT", "s", "p", "\"s\".\"p\"", {"a:in", "b:in", "c:inout"}, {V("a"), V("b"), V(3L)},
         "p|ab3"},
        {"procedure with OUT", "s", "po", "\"s\".\"po\"", {"a:in", "c:out"}, {V("abc")}, "po|abc"},
        {"procedure without arguments", "s", "tidy", "\"s\".\"tidy\"", {}, {}, "tidy|<null>"},
        {"set without arguments", "s", "tz_rows", "\"s\".\"tz_rows\"", {}, {}, "tz_rows|<null>"},
        {"set with an argument", "s", "rows_from", "\"s\".\"rows_from\"", {"first:in"}, {V(4L)}, "rows_from|4"},
        {"set of single values", "s", "numbers", "\"s\".\"numbers\"", {}, {}, "numbers|<null>"},
        {"a row", "s", "pair_of", "\"s\".\"pair_of\"", {"k:in"}, {V(7L)}, "pair_of|7"},
        {"name with a blank, overloaded", "Sales Dept", "Price Of(integer)", "\"Sales Dept\".\"Price Of\"(integer)",
         {":return", "k:in"}, {V(3L)}, "Price Of(integer)|3"},
        {"name with a blank, other overload", "Sales Dept", "Price Of(text)", "\"Sales Dept\".\"Price Of\"(text)",
         {":return", "k:in"}, {V("t")}, "Price Of(text)|t"},
        {"quoted name in a dotted schema, over a quoted type", "x.y", "Say \"Hi\"(\"x.y\".\"My Type\")",
         "\"x.y\".\"Say \"\"Hi\"\"\"(\"x.y\".\"My Type\")", {":return", "a:in"}, {V("v")}, "Say \"Hi\"(My Type)|v", false,
         "\"x.y\".Say \"Hi\"(\"x.y\".\"My Type\")"},
        {"quoted name in a dotted schema, no argument", "x.y", "Say \"Hi\"()", "\"x.y\".\"Say \"\"Hi\"\"\"()", {":return"}, {},
         "Say \"Hi\"()|<null>", false, "\"x.y\".Say \"Hi\"()"},
        {"set-returning overload without arguments", "public", "stock()", "stock()", {}, {}, "stock()|<null>"},
        {"set-returning overload with an argument", "public", "stock(integer)", "stock(integer)", {"k:in"}, {V(5L)},
         "stock(integer)|5"},
        {"overload beside one that differs by a default", "s", "pick(integer)", "\"s\".\"pick\"(integer)",
         {":return", "must:in"}, {V(3L)}, "pick(integer)|3"},
        {"overload with a default, every value given", "s", "pick(integer, text)", "\"s\".\"pick\"(integer, text)",
         {":return", "a:in", "opt:in"}, {V(4L), V("y")}, "pick(integer, text)|4y"},
        {"overload with a default, its default left out", "s", "pick(integer, text)", "\"s\".\"pick\"(integer, text)",
         {":return", "a:in", "opt:in"}, {V(4L)}, "pick(integer, text)|4x"},
        {"overload by type beside both", "s", "pick(text)", "\"s\".\"pick\"(text)", {":return", "a:in"}, {V("7")},
         "pick(text)|7"},
        {"procedure overload without arguments", "s", "keep()", "\"s\".\"keep\"()", {}, {}, "keep()|<null>"},
        {"procedure overload with INOUT", "s", "keep(text, integer)", "\"s\".\"keep\"(text, integer)",
         {"t:in", "n:inout"}, {V("a"), V(2L)}, "keep(text, integer)|a2"},
        {"set that raises, no argument", "s", "refuse()", "\"s\".\"refuse\"()", {}, {}, "", false, {}, "no stock to give"},
        {"scalar that raises", "s", "refuse(integer)", "\"s\".\"refuse\"(integer)", {":return", "k:in"}, {V(5L)}, "",
         false, {}, "no stock for 5"},
    };
}

// Returns false, with the reason in `why`, when an extension cannot be installed; the routines
// that need neither extension are still made. One missing extension leaves out the overloads of
// both. An error in the routine statements themselves is not caught and reaches the caller.
bool CreateRoutineKinds(ado::Connection& connection, std::string& why) {
    bool extensions = true;
    for (const char* extension : {"citext", "hstore"}) {
        try {
            connection.Execute(std::string("CREATE EXTENSION IF NOT EXISTS ") + extension);
        } catch (const vb::Error& error) {
            // When both extensions fail, the text for hstore replaces the one for citext.
            why = std::string("CREATE EXTENSION ") + extension + " failed: " + error.Description();
            extensions = false;
        }
    }
    for (const std::string& statement : RoutineKindStatements(extensions)) connection.Execute(statement);
    return extensions;
}

// Gives one "routine|note" line for each row of calls. The query asks for no order and SQL
// promises none, which matters to a test that expects more than one line.
std::vector<std::string> RoutineCalls(ado::Connection& connection) {
    std::vector<std::string> calls;
    auto rows = connection.Execute("SELECT routine, note FROM calls");
    for (; !rows->Eof(); rows->MoveNext()) {
        const ado::Variant note = rows->Fields()(1L).Value();
        // A null note is spelled out as <null>, which keeps it apart from an empty note, where
        // nothing follows the bar.
        calls.push_back(rows->Fields()(0L).Value().ToString() + "|" + (note.IsNull() ? "<null>" : note.ToString()));
    }
    return calls;
}

// Meant to run on a PostgreSQL database that already holds SampleSchemaStatements(true), since it
// moves and drops what that list made. "Lines Of" goes first because its body names "Order Lines"
// without a schema and would no longer find it once the table is in shop. Afterwards "Order Lines"
// exists in both shop and archive with different columns, so only the schema tells the two apart.
std::vector<std::string> OtherSchemaStatements() {
    return {
        "CREATE SCHEMA shop",
        "CREATE SCHEMA archive",
        "CREATE SCHEMA hr",
        "DROP FUNCTION \"Lines Of\"",
        "ALTER TABLE \"Order Lines\" SET SCHEMA shop",
        "ALTER TABLE \"Say \"\"Hi\"\"\" SET SCHEMA shop",
        "ALTER VIEW \"Big Lines\" SET SCHEMA shop",
        "CREATE TABLE archive.\"Order Lines\" (\"Ref\" INTEGER PRIMARY KEY, \"Label\" VARCHAR(30), \"Closed\" TIMESTAMP)",
        "CREATE INDEX \"By Label\" ON archive.\"Order Lines\" (\"Label\")",
        "INSERT INTO archive.\"Order Lines\" VALUES (7, 'Old bolts', '1999-12-31')",
        "CREATE TABLE archive.item (id INTEGER PRIMARY KEY, label VARCHAR(80))",
        "INSERT INTO archive.item VALUES (1, 'first'), (2, 'second')",
        "CREATE TABLE hr.staff (staff_id INTEGER PRIMARY KEY, full_name VARCHAR(40) NOT NULL)",
        "INSERT INTO hr.staff VALUES (1, 'Ada')",
    };
}

void CreateSampleSqlite(const std::string& path) {
    sqlite3* db = nullptr;
    // ASSERT_EQ leaves this function only, which is why the function returns void. The caller
    // carries on after a failure and has to look at the test's state if it cares.
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    for (const std::string& statement : SampleSchemaStatements(false)) {
        char* message = nullptr;
        // EXPECT rather than ASSERT, so that a failing statement is reported with its text while
        // the loop still frees the message and reaches sqlite3_close.
        EXPECT_EQ(sqlite3_exec(db, statement.c_str(), nullptr, nullptr, &message), SQLITE_OK)
            << statement << ": " << (message ? message : "");
        // sqlite3_exec allocates the message, so SQLite's own function must free it; a null
        // pointer, as left by a statement that worked, does nothing here.
        sqlite3_free(message);
    }
    sqlite3_close(db);
}

namespace {

// CreateAwkwardSqlite asserts that this is exactly 64 characters long, so a new wording must keep
// the count.
const char* const kLongName = "A table name of sixty-four characters, which is long for a name!";

}  // namespace

std::vector<std::string> AwkwardTables() {
    // The names as a caller sees them, without SQL quoting; they must match the tables made in
    // CreateAwkwardSqlite. Accented letters are single ANSI bytes, \xE9 being é. A hex escape
    // takes in every hex digit after it, so an accented letter followed by a digit or by a to f
    // would need the literal split in two.
    return {"Order", "2020 Sales, Q[1]", "Cust's \"Best\"", "Last, First", "Caf\xE9 R\xE9sum\xE9", kLongName};
}

std::vector<std::string> AwkwardViews() {
    // These must match the CREATE VIEW statements in CreateAwkwardSqlite.
    return {"Order Totals", "Active Orders", "Writable Orders"};
}

// Makes a SQLite file whose table and column names hold blanks, commas, brackets, quotes, reserved
// words and accented letters, with one row in each table.
void CreateAwkwardSqlite(const std::string& path) {
    const std::string longName = kLongName;
    ASSERT_EQ(longName.size(), 64u);
    // Views follow their tables, and the trigger follows its view. SQLite cannot insert into a
    // view directly, so the INSTEAD OF trigger passes an insert into "Writable Orders" on to
    // "Order". "Active Orders" joins the sales year to the order's Id, which is why the sales row
    // has the year 1: it meets order 1 and the view gives one row.
    const std::vector<std::string> statements = {
        "CREATE TABLE \"Order\" (\"Id\" INTEGER PRIMARY KEY, \"Amount\" REAL, \"Price\" DECIMAL(10,2), "
        "\"Cust\"\"Name\" TEXT, \"Photo\" BLOB, \"Placed On\" DATETIME, \"Active\" BOOLEAN, \"Note's\" TEXT NULL)",
        "CREATE TABLE \"2020 Sales, Q[1]\" (\"Region\" TEXT NOT NULL, \"Year\" INTEGER NOT NULL, \"End\" REAL, "
        "\"Caf\xE9 Total\" DECIMAL(10,2), PRIMARY KEY (\"Region\", \"Year\"))",
        "CREATE TABLE \"Cust's \"\"Best\"\"\" (\"No\" INTEGER PRIMARY KEY, \"a]b\" TEXT, \"[Tag]\" TEXT, \"Select\" INTEGER)",
        "CREATE TABLE \"Last, First\" (\"Last, First\" TEXT NOT NULL, \"Seq\" INTEGER NOT NULL, \"Born\" DATETIME, "
        "\"Member\" BOOLEAN, PRIMARY KEY (\"Last, First\", \"Seq\"))",
        "CREATE TABLE \"Caf\xE9 R\xE9sum\xE9\" (\"\xC9t\xE9\" INTEGER PRIMARY KEY, \"Na\xEFve\" TEXT)",
        "CREATE TABLE \"" + longName + "\" (\"1st Value\" INTEGER PRIMARY KEY, \"End\" TEXT)",
        "CREATE VIEW \"Order Totals\" AS\nSELECT o.\"Cust\"\"Name\" AS \"Customer\",\n       sum(o.Amount) AS Total,\n"
        "       count(*) AS \"Count\"\nFROM \"Order\" AS o\nGROUP BY o.\"Cust\"\"Name\"",
        "CREATE VIEW \"Active Orders\" AS\nSELECT o.\"Id\", o.\"Placed On\", s.\"Region\"\nFROM \"Order\" AS o\n"
        "INNER JOIN \"2020 Sales, Q[1]\" AS s ON s.\"Year\" = o.\"Id\"\nWHERE o.\"Active\" = 1",
        "CREATE VIEW \"Writable Orders\" AS SELECT \"Id\", \"Amount\" FROM \"Order\"",
        "CREATE TRIGGER \"Write Orders\" INSTEAD OF INSERT ON \"Writable Orders\" BEGIN "
        "INSERT INTO \"Order\" (\"Id\", \"Amount\") VALUES (NEW.\"Id\", NEW.\"Amount\"); END",
        "INSERT INTO \"Order\" VALUES (1, 2.5, 10.25, 'Ann', x'00FF10', '2001-02-03 04:05:06', 1, NULL)",
        "INSERT INTO \"2020 Sales, Q[1]\" VALUES ('North', 1, 3.5, 7.75)",
        "INSERT INTO \"Cust's \"\"Best\"\"\" VALUES (1, 'x', 'y', 2)",
        "INSERT INTO \"Last, First\" VALUES ('Doe, Jane', 1, '1899-12-31 00:00:00', 0)",
        "INSERT INTO \"Caf\xE9 R\xE9sum\xE9\" VALUES (1, 'cr\xE8me')",
        "INSERT INTO \"" + longName + "\" VALUES (1, 'end')",
    };
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    for (const std::string& statement : statements) {
        char* message = nullptr;
        // The statements are written in ANSI bytes, but SQLite takes UTF-8. Converting the whole
        // statement treats names and values alike, so 'cr\xE8me' is stored as proper text too.
        EXPECT_EQ(sqlite3_exec(db, vb::AnsiToUtf8(statement).c_str(), nullptr, nullptr, &message), SQLITE_OK)
            << statement << ": " << (message ? message : "");
        sqlite3_free(message);
    }
    sqlite3_close(db);
}

// The Jet counterpart of SampleSchemaStatements, with the same tables and rows but bracketed names
// and Jet's own types. The view and the function become saved queries. Rows or names changed in
// one place must be changed in the other if tests are to expect the same data from every source.
void CreateSampleJet(const std::string& path) {
    auto db = dao::DBEngine().CreateDatabase(path);
    for (const char* statement : {
             "CREATE TABLE [Order Lines] ([Order ID] LONG NOT NULL, [Line No] LONG NOT NULL, [Item's Name] TEXT(50), "
             "[Qty] LONG, CONSTRAINT [PrimaryKey] PRIMARY KEY ([Order ID], [Line No]))",
             "CREATE TABLE [Say \"Hi\"] ([Id] LONG NOT NULL CONSTRAINT [PrimaryKey] PRIMARY KEY, [Note] TEXT(20))",
             "CREATE INDEX [By Name And Qty] ON [Order Lines] ([Item's Name], [Qty])",
             "INSERT INTO [Order Lines] VALUES (1, 1, 'Bolt', 5)",
             "INSERT INTO [Order Lines] VALUES (1, 2, 'Nut''s', 20)",
             "INSERT INTO [Order Lines] VALUES (2, 1, 'Washer', 30)"})
        db->Execute(statement);
    db->CreateQueryDef("Big Lines", "SELECT [Order ID], [Qty] FROM [Order Lines] WHERE [Qty] > 10");
    db->CreateQueryDef("Lines Of",
                       "PARAMETERS [order_id] Long, [min_qty] Long; SELECT [Line No] AS line, [Qty] AS qty "
                       "FROM [Order Lines] WHERE [Order ID] = [order_id] AND [Qty] >= [min_qty]");
    db->Close();
}

// Makes one table of 200 columns with names of 64 characters each, one row in it, and a saved
// query that lists every column by name.
void CreateWideDatabase(const std::string& path) {
    const char* types[] = {"TEXT(50)", "DOUBLE", "DATETIME", "BIT", "MEMO", "CURRENCY", "LONG"};
    std::vector<std::string> names;
    for (int i = 0; i < 200; ++i) {
        // Adding 1000 and dropping the first digit pads the number to three places: 7 becomes 1007
        // and then "007". That keeps the names distinct for up to 1000 columns.
        std::string name = "Field " + std::to_string(1000 + i).substr(1) +
                           " Holding The Account Balance Carried Forward At Each Year End";
        // The text built above has 70 characters, so this cuts the last six and the name ends in
        // "Each Ye". The number stands near the front and survives the cut, which keeps the names
        // unique.
        name.resize(64, 'x');
        names.push_back(name);
    }
    std::string create = std::string("CREATE TABLE [") + kWideTable + "] ([" + names[0] +
                         "] LONG NOT NULL CONSTRAINT [PrimaryKey] PRIMARY KEY";
    std::string all = "[" + names[0] + "]";
    for (std::size_t i = 1; i < names.size(); ++i) {
        // Column 0 is the key, so the cycle starts at index 1 with DOUBLE, reaches LONG at 6 and
        // TEXT(50) at 7.
        const std::string type = types[i % std::size(types)];
        create += ", [" + names[i] + "] " + type;
        all += ", [" + names[i] + "]";
    }
    auto db = dao::DBEngine().CreateDatabase(path);
    db->Execute(create + ")");
    // Only the key gets a value; the other 199 columns are left out of the insert.
    db->Execute(std::string("INSERT INTO [") + kWideTable + "] ([" + names[0] + "]) VALUES (1)");
    // With brackets and separators the column list alone comes to 13,598 characters: 200 names of
    // 66 and 199 separators of 2. The condition on the key lets the single row, with key 1,
    // through.
    db->CreateQueryDef(kWideQuery, "SELECT " + all + " FROM [" + kWideTable + "] WHERE [" + names[0] + "] > 0");
    db->Close();
}

namespace {

// Tries the folders in the order given and returns the first path that exists, or an empty string
// when none does. Callers take the empty string to mean that the driver is not installed.
std::string FindDriver(const char* file) {
    for (const char* folder : {"/usr/lib/x86_64-linux-gnu/odbc/", "/usr/lib/aarch64-linux-gnu/odbc/",
                               "/usr/lib/odbc/", "/usr/local/lib/odbc/"}) {
        std::string path = std::string(folder) + file;
        if (std::filesystem::exists(path)) return path;
    }
    return {};
}

}  // namespace

std::string SqliteOdbcDriver() { return FindDriver("libsqlite3odbc.so"); }
std::string PostgresOdbcDriver() { return FindDriver("psqlodbcw.so"); }

// An empty result means that PostgreSQL tests cannot run here, because QV_PG_PORT is unset or
// empty or the driver was not found; PostgresAvailable relies on that. BoolsAsChar=0 has the
// driver report booleans as bits instead of text.
std::string PostgresConnectionString(const std::string& database) {
    const char* port = std::getenv("QV_PG_PORT");
    if (!port || !*port || PostgresOdbcDriver().empty()) return {};
    return "Driver=" + PostgresOdbcDriver() + ";Server=127.0.0.1;Port=" + port + ";Database=" + database +
           ";UID=quorvanta;PWD=quorvanta-test;BoolsAsChar=0";
}

// Judges by the settings alone and makes no connection. A server that is configured but does not
// answer shows up later, as the vb::Error thrown on opening.
bool PostgresAvailable(std::string& why) {
    if (!PostgresConnectionString("postgres").empty()) return true;
    why = "the test PostgreSQL server is not running (scripts/test.sh starts it and sets QV_PG_PORT)";
    return false;
}

// Reports a failed open as a test failure and returns null, so callers must check the pointer
// before using it. ADD_FAILURE fits here because the fatal assertions need a function that returns
// void.
std::shared_ptr<ado::Connection> OpenOrFail(const std::string& connectionString) {
    auto connection = ado::Connection::Create();
    try {
        connection->Open(connectionString);
    } catch (const vb::Error& error) {
        std::string messages;
        // The connection keeps its own list of provider errors, which may say more than the one
        // exception, so all of them go into the message.
        for (const ado::Error& e : connection->Errors()) messages += "\n  " + e.Description;
        ADD_FAILURE() << "cannot open " << connectionString << ": " << error.Description() << messages;
        return nullptr;
    }
    return connection;
}

std::vector<std::string> Column(const std::shared_ptr<ado::Recordset>& rows, const std::string& column) {
    std::vector<std::string> values;
    // In ADO, MoveFirst is an error on an empty recordset, and RecordCount is -1 when the cursor
    // cannot count. In both cases the move is left out and reading starts at the current row.
    if (rows->RecordCount() > 0) rows->MoveFirst();
    for (; !rows->Eof(); rows->MoveNext()) {
        ado::Variant value = rows->Fields()(column).Value();
        // Spelled "<Null>" here but "<null>" in RoutineCalls; expected values must use the right
        // one. The recordset is left at its end.
        values.push_back(value.IsNull() ? "<Null>" : value.ToString());
    }
    return values;
}

}  // namespace adotest

namespace adotest {

namespace {

void RunAll(const std::shared_ptr<ado::Connection>& connection, const std::vector<std::string>& statements) {
    // Execute throws on an error, so the first failing statement ends the run and the later ones,
    // which may depend on it, are not tried.
    for (const std::string& statement : statements) connection->Execute(statement);
}

}  // namespace

const char* KindName(SampleSource::Kind kind) {
    switch (kind) {
    case SampleSource::Kind::Sqlite: return "Sqlite";
    case SampleSource::Kind::OdbcSqlite: return "OdbcSqlite";
    case SampleSource::Kind::Jet: return "Jet";
    // The default stands for OdbcPostgres and gives every path a return value. A kind added
    // without its own case would get this name as well.
    default: return "OdbcPostgres";
    }
}

namespace {

// The connection to the server's "postgres" database that makes and drops the tests' databases:
// one for the process, opened on first use (and again when the server dropped it).
ado::Connection& ServerAdmin() {
    static std::shared_ptr<ado::Connection> admin;
    // The state is checked on each call. If Open throws, the pointer holds a connection that is
    // not open, so the next call starts over with a new one. The returned reference should not be
    // kept across calls, as a later call may replace the connection behind it.
    if (!admin || admin->State() != ado::adStateOpen) {
        admin = ado::Connection::Create();
        admin->Open(PostgresConnectionString("postgres"));
    }
    return *admin;
}

// The name of the template database holding the sample schema, tied to the schema's statements
// (FNV-1a), so that a run never copies a template of another version of the schema.
std::string SampleTemplateName() {
    std::uint64_t hash = 14695981039346656037ull;
    for (const std::string& statement : SampleSchemaStatements(true))
        for (const unsigned char c : statement + ";") hash = (hash ^ c) * 1099511628211ull;
    // The name takes 26 characters, 10 of prefix and 16 hex digits, plus the closing zero. With
    // "_building" added it has 35, within PostgreSQL's default limit of 63 bytes for a name.
    char name[32];
    std::snprintf(name, sizeof name, "qv_sample_%016llx", static_cast<unsigned long long>(hash));
    return name;
}

// count(*) gives exactly one row even when nothing matches, so the first field can be read without
// testing for the end. The name is placed between single quotes as it is and must hold none.
bool DatabaseExists(ado::Connection& admin, const std::string& name) {
    return admin.Execute("SELECT count(*) FROM pg_database WHERE datname = '" + name + "'")->Fields()(0L).Value().ToLong() > 0;
}

// Makes the template database `name` on the server when it is not there. Test processes run side
// by side against one server: an advisory lock lets one of them make it; it is filled under
// another name and renamed when whole, so that a process that died while filling it leaves
// nothing another would copy. It takes no connections: a database being copied must have none.
void MakeSampleTemplate(ado::Connection& admin, const std::string& name) {
    const std::string building = name + "_building";
    // Waits until the lock is free. It belongs to the session, not to a transaction, so it spans
    // the statements below and must be released on this same connection; the server also drops it
    // if the process dies.
    admin.Execute("SELECT pg_advisory_lock(7303)");
    try {
        // Checked only once the lock is held: a process that waited for another to build the
        // template finds it here and has nothing left to do.
        if (!DatabaseExists(admin, name)) {
            // Clears a half-filled database left by a process that died. The lock ensures that no
            // other process following this routine is still filling it.
            admin.Execute("DROP DATABASE IF EXISTS \"" + building + "\"");
            // PostgreSQL refuses CREATE DATABASE inside a transaction block, so the admin
            // connection must not be in one.
            admin.Execute("CREATE DATABASE \"" + building + "\"");
            auto connection = ado::Connection::Create();
            connection->Open(PostgresConnectionString(building));
            RunAll(connection, SampleSchemaStatements(true));
            // The filling connection has to be gone before the rename, which PostgreSQL refuses
            // while anyone is connected to the database.
            connection->Close();
            admin.Execute("ALTER DATABASE \"" + building + "\" WITH ALLOW_CONNECTIONS false");
            // Renaming comes last because DatabaseExists looks for the final name alone: once that
            // name appears, the template is filled and closed to connections.
            admin.Execute("ALTER DATABASE \"" + building + "\" RENAME TO \"" + name + "\"");
        }
    } catch (const vb::Error&) {
        // The admin connection lives on after an error, and the lock with it, so without this
        // release other test processes would wait at the lock.
        admin.Execute("SELECT pg_advisory_unlock(7303)");
        throw;
    }
    admin.Execute("SELECT pg_advisory_unlock(7303)");
}

// The template of the sample schema, made at most once a process.
const std::string& SampleTemplate(ado::Connection& admin) {
    // The initializer of a static runs once. If it throws, the static stays unset and the next
    // call tries again, so a failed build is not remembered as done.
    static const std::string name = [&admin] {
        std::string made = SampleTemplateName();
        MakeSampleTemplate(admin, made);
        return made;
    }();
    return name;
}

}  // namespace

// Returns an empty string in two different cases: when something needed is absent, with the reason
// in `why`, and when making the PostgreSQL copy failed, which is already recorded as a test
// failure and leaves `why` untouched. SkipOrFail tells the two apart.
std::string SampleSource::Prepare(std::string& why) {
    if (kind_ == Kind::Jet) {
        std::string path = folder_.File("sample.mdb");
        CreateSampleJet(path);
        return "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + path;
    }
    if (kind_ == Kind::Sqlite || kind_ == Kind::OdbcSqlite) {
        std::string path = folder_.File("sample.db");
        CreateSampleSqlite(path);
        if (kind_ == Kind::Sqlite) return "Provider=Quorvanta.SQLite;Data Source=" + path;
        if (SqliteOdbcDriver().empty()) {
            why = "the SQLite ODBC driver is not installed";
            return {};
        }
        return "Driver=" + SqliteOdbcDriver() + ";Database=" + path;
    }
    if (!PostgresAvailable(why)) return {};
    // The temporary folder's unique part names the database (quoted: its letter case counts).
    try {
        ado::Connection& admin = ServerAdmin();
        const std::string& sample = SampleTemplate(admin);
        // A folder named qv-ado-a1B2c3 gives the database qv_a1B2c3. mkdtemp makes the last part
        // unique on this machine, so tests running side by side get different databases.
        const std::string database = "qv_" + folder_.Path().filename().string().substr(7);
        admin.Execute("CREATE DATABASE \"" + database + "\" TEMPLATE \"" + sample + "\"");
        // Set only after the copy exists, so the destructor has a name to drop only when this
        // object made the database.
        database_ = database;
    } catch (const vb::Error& error) {
        ADD_FAILURE() << "cannot make the sample database: " << error.Description();
        return {};
    }
    return PostgresConnectionString(database_);
}

namespace {

void SkipOrFail(const SampleSource& source, const std::string& why) {
    // A failure that is already recorded explains the empty string by itself; a skip on top of it
    // would only add an empty reason.
    if (testing::Test::HasFailure()) return;
    const char* ci = std::getenv("CI");
    // Where CI is exactly "true", a missing PostgreSQL fails the test, so that a broken setup
    // there does not pass as a row of skips. The other kinds are skipped everywhere.
    if (source.kind() == SampleSource::Kind::OdbcPostgres && ci && std::string(ci) == "true") FAIL() << why;
    GTEST_SKIP() << why;
}

}  // namespace

// The skip or fatal failure returns from SkipOrFail only, not from the test body, so the caller
// must still stop when the string is empty.
std::string PrepareOrSkip(SampleSource& source) {
    std::string why;
    std::string connectionString = source.Prepare(why);
    if (connectionString.empty()) SkipOrFail(source, why);
    return connectionString;
}

// Leaves `connection` as it was when there is nothing to connect to, and sets it to null when
// opening fails. A test should start from a null pointer and check it before going on.
void ConnectOrSkip(SampleSource& source, std::shared_ptr<ado::Connection>& connection) {
    const std::string connectionString = PrepareOrSkip(source);
    if (!connectionString.empty()) connection = OpenOrFail(connectionString);
}

SampleSource::~SampleSource() {
    // Empty for the file-based kinds and when the copy was never made, so there is nothing to drop
    // on the server.
    if (database_.empty()) return;
    try {
        // FORCE ends sessions still open on the database, such as a connection the test has not
        // released yet; without it PostgreSQL would refuse the drop. ServerAdmin may have to
        // reconnect here and throw, so it is called inside the try.
        ServerAdmin().Execute("DROP DATABASE IF EXISTS \"" + database_ + "\" WITH (FORCE)");
    } catch (const vb::Error&) {
        // The server goes away with its data folder at the end of the run.
    }
}

}  // namespace adotest
