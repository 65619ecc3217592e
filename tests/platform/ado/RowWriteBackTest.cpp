// A row added through a recordset is the row the engine stored, key and all, so that the same
// recordset edits and deletes it; and an edit finds its one row, whatever kind of key the source
// has and however it is written to:
// - every kind of writable view of PostgreSQL (one the server writes by itself, one written by
//   INSTEAD OF triggers, one written by INSTEAD rules) takes AddNew, Edit and Delete;
// - every kind of key (serial, identity, uuid, a composite type on PostgreSQL; none at all on
//   SQLite, through an alias) on each engine it applies to;
// - every outcome of a BEFORE INSERT trigger (it stores the row, stores it in another table,
//   cancels it, raises an error): a stored row is there once, with its key; a cancelled or
//   refused one is reported and stays to be corrected; none is ever stored twice.
#include <gtest/gtest.h>

#include "AdoTestSupport.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Constants.h"
#include "platform/ado/Recordset.h"
#include "platform/vb/Error.h"

namespace {

using adotest::SampleSource;
using Strings = std::vector<std::string>;

constexpr long kWriteBackRowNotLocated = -2147217864;

// Every row of `text` (a SELECT), its values joined by " ".
Strings Rows(const std::shared_ptr<ado::Connection>& connection, const std::string& text) {
    auto rs = connection->Execute(text);
    Strings rows;
    for (; !rs->Eof(); rs->MoveNext()) {
        std::string row;
        for (long i = 0; i < rs->Fields().Count(); ++i) {
            const ado::Variant value = rs->Fields()(i).Value();
            row += (i ? " " : "") + (value.IsNull() ? std::string("<Null>") : value.ToString());
        }
        rows.push_back(row);
    }
    return rows;
}

std::shared_ptr<ado::Recordset> OpenWritable(const std::shared_ptr<ado::Connection>& connection,
                                             const std::string& source, long options) {
    auto rs = ado::Recordset::Create();
    rs->Open(source, connection, ado::adOpenKeyset, ado::adLockOptimistic, options);
    return rs;
}

// ---- Views -------------------------------------------------------------------------------

struct ViewCase {
    const char* kind;
    std::vector<const char*> create;  // makes view `name` of columns id, label over table items
    const char* name = "shown";
};

const ViewCase kViewCases[] = {
    {"written by the server itself", {"CREATE VIEW shown AS SELECT id, label FROM items"}},
    {"written by INSTEAD OF triggers",
     {"CREATE VIEW shown AS SELECT i.id, i.label FROM items i CROSS JOIN (SELECT 1) AS one",
      "CREATE FUNCTION shown_write() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
      "IF TG_OP = 'INSERT' THEN INSERT INTO items (label) VALUES (NEW.label); RETURN NEW; "
      "ELSIF TG_OP = 'UPDATE' THEN UPDATE items SET label = NEW.label WHERE id = OLD.id; RETURN NEW; "
      "ELSE DELETE FROM items WHERE id = OLD.id; RETURN OLD; END IF; END $$",
      "CREATE TRIGGER shown_write INSTEAD OF INSERT OR UPDATE OR DELETE ON shown FOR EACH ROW "
      "EXECUTE FUNCTION shown_write()"}},
    {"written by INSTEAD rules",
     {"CREATE VIEW shown AS SELECT i.id, i.label FROM items i CROSS JOIN (SELECT 1) AS one",
      "CREATE RULE shown_insert AS ON INSERT TO shown DO INSTEAD INSERT INTO items (label) VALUES (NEW.label)",
      "CREATE RULE shown_update AS ON UPDATE TO shown DO INSTEAD UPDATE items SET label = NEW.label WHERE id = OLD.id",
      "CREATE RULE shown_delete AS ON DELETE TO shown DO INSTEAD DELETE FROM items WHERE id = OLD.id"}},
    {"written by an INSTEAD rule for inserts and a trigger for the rest",
     {"CREATE VIEW shown AS SELECT i.id, i.label FROM items i CROSS JOIN (SELECT 1) AS one",
      "CREATE RULE shown_insert AS ON INSERT TO shown DO INSTEAD INSERT INTO items (label) VALUES (NEW.label)",
      "CREATE FUNCTION shown_write() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
      "IF TG_OP = 'UPDATE' THEN UPDATE items SET label = NEW.label WHERE id = OLD.id; RETURN NEW; "
      "ELSE DELETE FROM items WHERE id = OLD.id; RETURN OLD; END IF; END $$",
      "CREATE TRIGGER shown_write INSTEAD OF UPDATE OR DELETE ON shown FOR EACH ROW EXECUTE FUNCTION shown_write()"}},
    {"written by INSTEAD OF triggers, in a schema of its own beside a view of the same name",
     {"CREATE SCHEMA shop", "CREATE VIEW shown AS SELECT id, label FROM items WHERE false",
      "CREATE VIEW shop.shown AS SELECT i.id, i.label FROM items i CROSS JOIN (SELECT 1) AS one",
      "CREATE FUNCTION shop.shown_write() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
      "IF TG_OP = 'INSERT' THEN INSERT INTO public.items (label) VALUES (NEW.label); RETURN NEW; "
      "ELSIF TG_OP = 'UPDATE' THEN UPDATE public.items SET label = NEW.label WHERE id = OLD.id; RETURN NEW; "
      "ELSE DELETE FROM public.items WHERE id = OLD.id; RETURN OLD; END IF; END $$",
      "CREATE TRIGGER shown_write INSTEAD OF INSERT OR UPDATE OR DELETE ON shop.shown FOR EACH ROW "
      "EXECUTE FUNCTION shop.shown_write()"},
     "shop.shown"},
};

class AdoWritableView : public testing::TestWithParam<ViewCase> {
protected:
    void SetUp() override {
        adotest::ConnectOrSkip(source, connection);
        if (!connection) return;
        connection->Execute("CREATE TABLE items (id serial PRIMARY KEY, label varchar(20))");
        connection->Execute("INSERT INTO items (label) VALUES ('old'), ('new')");
        for (const char* statement : GetParam().create) connection->Execute(statement);
    }

    SampleSource source{SampleSource::Kind::OdbcPostgres};
    std::shared_ptr<ado::Connection> connection;
};

TEST_P(AdoWritableView, AddsEditsAndDeletesThroughTheView) {
    if (!connection) return;
    const std::string name = GetParam().name;
    for (const auto& [source, options] : {std::pair<std::string, long>{name, ado::adCmdTable},
                                          {"SELECT * FROM " + name + " ORDER BY id", ado::adCmdText}}) {
        connection->Execute("TRUNCATE items RESTART IDENTITY");
        connection->Execute("INSERT INTO items (label) VALUES ('old'), ('new')");
        SCOPED_TRACE(source);
        auto rs = OpenWritable(connection, source, options);
        if (options == ado::adCmdTable) {
            EXPECT_TRUE(rs->Supports(ado::adAddNew | ado::adUpdate | ado::adDelete));
        }
        if (!rs->Supports(ado::adUpdate)) continue;  // text over a view: the server's description decides
        rs->Fields()("label").SetValue("older");  // an existing row
        rs->Update();
        rs->MoveNext();
        rs->Delete();
        // A row whose label another row holds too: the new one is told from it by its key.
        rs->AddNew();
        rs->Fields()("label").SetValue("older");
        rs->Update();
        EXPECT_EQ(rs->EditMode(), ado::adEditNone);
        ASSERT_FALSE(rs->Fields()("id").Value().IsNull());
        EXPECT_EQ(rs->Fields()("id").Value().ToLong(), 3);
        rs->Fields()("label").SetValue("added");
        rs->Update();
        EXPECT_EQ(Rows(connection, "SELECT id, label FROM items ORDER BY id"), (Strings{"1 older", "3 added"}));
        rs->Delete();
        rs->Close();
        EXPECT_EQ(Rows(connection, "SELECT id, label FROM items ORDER BY id"), (Strings{"1 older"}));
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, AdoWritableView, testing::ValuesIn(kViewCases),
                         [](const auto& info) { return "View" + std::to_string(info.index); });

// A view that takes no insert (its trigger writes updates only) says so, and still edits.
TEST(AdoWritableViewTest, ViewWithoutAnInsertAddsNoRow) {
    SampleSource source{SampleSource::Kind::OdbcPostgres};
    std::shared_ptr<ado::Connection> connection;
    adotest::ConnectOrSkip(source, connection);
    if (!connection) return;
    connection->Execute("CREATE TABLE items (id serial PRIMARY KEY, label varchar(20))");
    connection->Execute("INSERT INTO items (label) VALUES ('old')");
    connection->Execute("CREATE VIEW shown AS SELECT i.id, i.label FROM items i CROSS JOIN (SELECT 1) AS one");
    connection->Execute("CREATE FUNCTION shown_write() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
                        "UPDATE items SET label = NEW.label WHERE id = OLD.id; RETURN NEW; END $$");
    connection->Execute("CREATE TRIGGER shown_write INSTEAD OF UPDATE ON shown FOR EACH ROW EXECUTE FUNCTION shown_write()");
    auto rs = OpenWritable(connection, "shown", ado::adCmdTable);
    EXPECT_TRUE(rs->Supports(ado::adUpdate));
    EXPECT_FALSE(rs->Supports(ado::adAddNew));
    rs->Fields()("label").SetValue("edited");
    rs->Update();
    rs->Close();
    EXPECT_EQ(Rows(connection, "SELECT id, label FROM items"), (Strings{"1 edited"}));
    // A view nothing writes stays read-only.
    connection->Execute("CREATE VIEW counted AS SELECT count(*) AS n FROM items");
    rs = OpenWritable(connection, "counted", ado::adCmdTable);
    EXPECT_FALSE(rs->Supports(ado::adUpdate));
}

// ---- Keys --------------------------------------------------------------------------------

struct KeyKindCase {
    const char* kind;
    SampleSource::Kind engine;
    std::vector<const char*> create;  // table t of columns title and note, and two rows
    const char* source;               // what the recordset is opened on (text, or table t)
    bool addsWithKey;                 // AddNew gives no key value: the engine numbers the row
    const char* key;                  // the key column, read back after AddNew ("" for none)
};

const KeyKindCase kKeyKindCases[] = {
    {"serial", SampleSource::Kind::OdbcPostgres,
     {"CREATE TABLE t (id serial PRIMARY KEY, title varchar(20), note varchar(20))",
      "INSERT INTO t (title, note) VALUES ('Lamp', 'a'), ('Desk', 'b')"},
     "t", true, "id"},
    {"identity", SampleSource::Kind::OdbcPostgres,
     {"CREATE TABLE t (id integer GENERATED ALWAYS AS IDENTITY PRIMARY KEY, title varchar(20), note varchar(20))",
      "INSERT INTO t (title, note) VALUES ('Lamp', 'a'), ('Desk', 'b')"},
     "t", true, "id"},
    {"uuid", SampleSource::Kind::OdbcPostgres,
     {"CREATE TABLE t (id uuid DEFAULT gen_random_uuid() PRIMARY KEY, title varchar(20), note varchar(20))",
      "INSERT INTO t (title, note) VALUES ('Lamp', 'a'), ('Desk', 'b')"},
     "t", true, "id"},
    {"composite type", SampleSource::Kind::OdbcPostgres,
     {"CREATE TYPE place AS (shelf integer, bin text)",
      "CREATE TABLE t (spot place PRIMARY KEY, title varchar(20), note varchar(20))",
      "INSERT INTO t VALUES (ROW(1, 'a b'), 'Lamp', 'a'), (ROW(1, 'c'), 'Desk', 'b')"},
     "t", false, "spot"},
    {"composite type, through an alias", SampleSource::Kind::OdbcPostgres,
     {"CREATE TYPE place AS (shelf integer, bin text)",
      "CREATE TABLE t (spot place PRIMARY KEY, title varchar(20), note varchar(20))",
      "INSERT INTO t VALUES (ROW(1, 'a b'), 'Lamp', 'a'), (ROW(1, 'c'), 'Desk', 'b')"},
     "SELECT k.spot, k.title, k.note FROM t k", false, "spot"},
    // TEXT columns, which SQLite gives as long texts: the row is told apart by them.
    {"no key, TEXT columns, through an alias, ODBC", SampleSource::Kind::OdbcSqlite,
     {"CREATE TABLE t (title TEXT, note TEXT)", "INSERT INTO t VALUES ('Lamp', 'a')", "INSERT INTO t VALUES ('Desk', 'b')"},
     "SELECT k.title, k.note FROM t k", false, ""},
    {"no key, TEXT columns, through an alias, provider", SampleSource::Kind::Sqlite,
     {"CREATE TABLE t (title TEXT, note TEXT)", "INSERT INTO t VALUES ('Lamp', 'a')", "INSERT INTO t VALUES ('Desk', 'b')"},
     "SELECT k.title, k.note FROM t k", false, ""},
    {"no key, a short column alike in every row, through AS alias, ODBC", SampleSource::Kind::OdbcSqlite,
     {"CREATE TABLE t (qty INTEGER, title TEXT, note TEXT)", "INSERT INTO t VALUES (1, 'Lamp', 'a')",
      "INSERT INTO t VALUES (1, 'Desk', 'b')"},
     "SELECT k.qty, k.title, k.note FROM t AS k WHERE k.note <> 'z'", false, ""},
    {"no key, a short column alike in every row, by name, provider", SampleSource::Kind::Sqlite,
     {"CREATE TABLE t (qty INTEGER, title TEXT, note TEXT)", "INSERT INTO t VALUES (1, 'Lamp', 'a')",
      "INSERT INTO t VALUES (1, 'Desk', 'b')"},
     "t", false, ""},
    {"no key, TEXT columns, PostgreSQL", SampleSource::Kind::OdbcPostgres,
     {"CREATE TABLE t (qty integer, title text, note text)", "INSERT INTO t VALUES (1, 'Lamp', 'a'), (1, 'Desk', 'b')"},
     "SELECT k.qty, k.title, k.note FROM t k", false, ""},
    {"integer primary key, ODBC", SampleSource::Kind::OdbcSqlite,
     {"CREATE TABLE t (id INTEGER PRIMARY KEY, title varchar(20), note varchar(20))",
      "INSERT INTO t (title, note) VALUES ('Lamp', 'a')", "INSERT INTO t (title, note) VALUES ('Desk', 'b')"},
     "t", true, "id"},
    {"integer primary key, provider", SampleSource::Kind::Sqlite,
     {"CREATE TABLE t (id INTEGER PRIMARY KEY, title varchar(20), note varchar(20))",
      "INSERT INTO t (title, note) VALUES ('Lamp', 'a')", "INSERT INTO t (title, note) VALUES ('Desk', 'b')"},
     "SELECT k.id, k.title, k.note FROM t k", true, "id"},
};

class AdoKeyKind : public testing::TestWithParam<KeyKindCase> {
protected:
    void SetUp() override {
        adotest::ConnectOrSkip(source, connection);
        if (!connection) return;
        for (const char* statement : GetParam().create) connection->Execute(statement);
    }
    Strings Titles() { return Rows(connection, "SELECT title, note FROM t ORDER BY title"); }

    SampleSource source{GetParam().engine};
    std::shared_ptr<ado::Connection> connection;
};

TEST_P(AdoKeyKind, EditsItsOneRowAndReadsANewKeyBack) {
    if (!connection) return;
    const KeyKindCase& c = GetParam();
    const long options = std::string(c.source).starts_with("SELECT") ? ado::adCmdText : ado::adCmdTable;
    auto rs = OpenWritable(connection, c.source, options);
    ASSERT_TRUE(rs->Supports(ado::adUpdate | ado::adDelete));
    rs->Find("title = 'Desk'");
    ASSERT_FALSE(rs->Eof());
    rs->Fields()("note").SetValue("edited");
    rs->Update();
    EXPECT_EQ(Titles(), (Strings{"Desk edited", "Lamp a"}));
    rs->Delete();
    EXPECT_EQ(Titles(), (Strings{"Lamp a"}));
    if (c.addsWithKey) {
        rs->AddNew();
        rs->Fields()("title").SetValue("Shelf");
        rs->Fields()("note").SetValue("c");
        rs->Update();
        EXPECT_FALSE(rs->Fields()(c.key).Value().IsNull());
        rs->Fields()("note").SetValue("added");
        rs->Update();
        EXPECT_EQ(Titles(), (Strings{"Lamp a", "Shelf added"}));
        rs->Delete();
    }
    rs->Close();
    EXPECT_EQ(Titles(), (Strings{"Lamp a"}));
}

INSTANTIATE_TEST_SUITE_P(Kinds, AdoKeyKind, testing::ValuesIn(kKeyKindCases),
                         [](const auto& info) { return "Key" + std::to_string(info.index); });

// ---- BEFORE INSERT triggers --------------------------------------------------------------

enum class Outcome { Stores, Redirects, Cancels, Raises };

struct TriggerCase {
    const char* title;
    SampleSource::Kind engine;
    Outcome outcome;
    bool keyGiven;                    // AddNew sets the key; else the engine numbers the row
    std::vector<const char*> create;  // relation parts (id, label), its trigger, and its first rows
    const char* stored;               // the rows of parts afterwards, "id label" joined by ","
    const char* source = "parts";     // what the recordset is opened on: the table's name, or SQL text
    long options = ado::adCmdTable;
};

// The ways a recordset names the table it adds to: its name (told to be a table, or left for the
// provider to tell) and a SELECT of it.
const std::vector<std::pair<const char*, long>> kTriggerSources = {
    {"parts", ado::adCmdTable}, {"parts", ado::adCmdUnknown}, {"SELECT * FROM parts", ado::adCmdText}};

const std::vector<const char*> kPostgresParts = {
    "CREATE TABLE parts (id serial PRIMARY KEY, label varchar(20))",
    "INSERT INTO parts (label) VALUES ('old')",
};
// A table without a key, already holding a row of the label a new row is given: only the rows
// read before the insert and after it tell the new one.
const std::vector<const char*> kPostgresKeylessParts = {
    "CREATE TABLE parts (id serial, label varchar(20))",
    "INSERT INTO parts (label) VALUES ('old'), ('new')",
};

std::vector<const char*> With(std::vector<const char*> first, const std::vector<const char*>& more) {
    first.insert(first.end(), more.begin(), more.end());
    return first;
}

const char* const kPostgresStores =
    "CREATE FUNCTION parts_in() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN NEW.label := upper(NEW.label); "
    "RETURN NEW; END $$";
// Partitioning as it was done before PostgreSQL 10: a child table that inherits, filled by the
// parent's trigger.
const char* const kPostgresChild = "CREATE TABLE parts_new (CHECK (id > 1)) INHERITS (parts)";
const char* const kPostgresRedirects =
    "CREATE FUNCTION parts_in() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN INSERT INTO parts_new VALUES (NEW.*); "
    "RETURN NULL; END $$";
const char* const kPostgresCancels =
    "CREATE FUNCTION parts_in() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN RETURN NULL; END $$";
const char* const kPostgresRaises =
    "CREATE FUNCTION parts_in() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN RAISE EXCEPTION 'no new parts'; END $$";
const char* const kPostgresTrigger =
    "CREATE TRIGGER parts_in BEFORE INSERT ON parts FOR EACH ROW EXECUTE FUNCTION parts_in()";
// A view written by its INSTEAD OF triggers into a keyed table; one whose trigger refuses every new
// row (stores nothing, returns NULL).
std::vector<const char*> PostgresWrittenView(bool refusesRows) {
    return {"CREATE TABLE parts_base (id serial PRIMARY KEY, label varchar(20))",
            "INSERT INTO parts_base (label) VALUES ('old')",
            "CREATE VIEW parts AS SELECT b.id, b.label FROM parts_base b CROSS JOIN (SELECT 1) AS one",
            refusesRows ? "CREATE FUNCTION parts_write() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
                          "IF TG_OP = 'INSERT' THEN RETURN NULL; END IF; RETURN OLD; END $$"
                        : "CREATE FUNCTION parts_write() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
                          "IF TG_OP = 'INSERT' THEN INSERT INTO parts_base VALUES "
                          "(coalesce(NEW.id, nextval('parts_base_id_seq')), NEW.label); RETURN NEW; "
                          "ELSIF TG_OP = 'UPDATE' THEN UPDATE parts_base SET id = NEW.id, label = NEW.label "
                          "WHERE id = OLD.id; RETURN NEW; END IF; DELETE FROM parts_base WHERE id = OLD.id; "
                          "RETURN OLD; END $$",
            "CREATE TRIGGER parts_write INSTEAD OF INSERT OR UPDATE OR DELETE ON parts FOR EACH ROW "
            "EXECUTE FUNCTION parts_write()"};
}

const std::vector<const char*> kSqliteParts = {
    "CREATE TABLE parts (id INTEGER PRIMARY KEY, label varchar(20))",
    "INSERT INTO parts (label) VALUES ('old')",
    "CREATE TABLE parts_new (id INTEGER PRIMARY KEY, label varchar(20))",
};
const char* const kSqliteStores =
    "CREATE TRIGGER parts_in AFTER INSERT ON parts BEGIN UPDATE parts SET label = upper(label) WHERE id = NEW.id; END";
const char* const kSqliteRedirects =
    "CREATE TRIGGER parts_in BEFORE INSERT ON parts BEGIN INSERT INTO parts_new (label) VALUES (NEW.label); "
    "SELECT RAISE(IGNORE); END";
const char* const kSqliteCancels = "CREATE TRIGGER parts_in BEFORE INSERT ON parts BEGIN SELECT RAISE(IGNORE); END";
const char* const kSqliteRaises =
    "CREATE TRIGGER parts_in BEFORE INSERT ON parts BEGIN SELECT RAISE(ABORT, 'no new parts'); END";

std::vector<TriggerCase> TriggerCases() {
    std::vector<TriggerCase> cases;
    const auto postgres = SampleSource::Kind::OdbcPostgres;
    for (const auto& [source, options] : kTriggerSources)
        for (bool keyGiven : {false, true}) {
            // The rows of each kind of relation once the new one is stored ("new" given as label),
            // by whether the key was given (7) or drawn (the next number).
            auto rows = [&](const char* drawn, const char* given) { return keyGiven ? given : drawn; };
            const std::vector<TriggerCase> postgresCases = {
                {"PostgreSQL, stores in a child table", postgres, Outcome::Redirects, keyGiven,
                 With(kPostgresParts, {kPostgresChild, kPostgresRedirects, kPostgresTrigger}),
                 rows("1 old,2 new", "1 old,7 new")},
                {"PostgreSQL, stores", postgres, Outcome::Stores, keyGiven,
                 With(kPostgresParts, {kPostgresStores, kPostgresTrigger}), rows("1 old,2 NEW", "1 old,7 NEW")},
                {"PostgreSQL, cancels", postgres, Outcome::Cancels, keyGiven,
                 With(kPostgresParts, {kPostgresCancels, kPostgresTrigger}), "1 old"},
                {"PostgreSQL, raises", postgres, Outcome::Raises, keyGiven,
                 With(kPostgresParts, {kPostgresRaises, kPostgresTrigger}), "1 old"},
                {"PostgreSQL without a key, stores in a child table", postgres, Outcome::Redirects, keyGiven,
                 With(kPostgresKeylessParts, {kPostgresChild, kPostgresRedirects, kPostgresTrigger}),
                 rows("1 old,2 new,3 new", "1 old,2 new,7 new")},
                {"PostgreSQL without a key, stores", postgres, Outcome::Stores, keyGiven,
                 With(kPostgresKeylessParts, {kPostgresStores, kPostgresTrigger}),
                 rows("1 old,2 new,3 NEW", "1 old,2 new,7 NEW")},
                {"PostgreSQL without a key, cancels", postgres, Outcome::Cancels, keyGiven,
                 With(kPostgresKeylessParts, {kPostgresCancels, kPostgresTrigger}), "1 old,2 new"},
                {"PostgreSQL view, its INSTEAD OF trigger stores", postgres, Outcome::Redirects, keyGiven,
                 PostgresWrittenView(false), rows("1 old,2 new", "1 old,7 new")},
                {"PostgreSQL view, its INSTEAD OF trigger refuses", postgres, Outcome::Cancels, keyGiven,
                 PostgresWrittenView(true), "1 old"},
            };
            for (TriggerCase c : postgresCases) {
                c.source = source;
                c.options = options;
                cases.push_back(c);
            }
        }
    for (bool keyGiven : {false, true}) {
        const char* newRow = keyGiven ? "1 old,7 NEW" : "1 old,2 NEW";
        for (SampleSource::Kind sqlite : {SampleSource::Kind::OdbcSqlite, SampleSource::Kind::Sqlite}) {
            cases.push_back({"SQLite, stores", sqlite, Outcome::Stores, keyGiven, With(kSqliteParts, {kSqliteStores}),
                             newRow});
            cases.push_back({"SQLite, stores in another table", sqlite, Outcome::Redirects, keyGiven,
                             With(kSqliteParts, {kSqliteRedirects}), "1 old"});
            cases.push_back({"SQLite, cancels", sqlite, Outcome::Cancels, keyGiven, With(kSqliteParts, {kSqliteCancels}),
                             "1 old"});
            cases.push_back({"SQLite, raises", sqlite, Outcome::Raises, keyGiven, With(kSqliteParts, {kSqliteRaises}),
                             "1 old"});
        }
    }
    return cases;
}

Strings Split(const std::string& rows) {
    Strings split;
    for (size_t start = 0; start <= rows.size();) {
        const size_t comma = std::min(rows.find(',', start), rows.size());
        split.push_back(rows.substr(start, comma - start));
        start = comma + 1;
    }
    return split;
}

class AdoInsertTrigger : public testing::TestWithParam<TriggerCase> {
protected:
    void SetUp() override {
        adotest::ConnectOrSkip(source, connection);
        if (!connection) return;
        for (const char* statement : GetParam().create) connection->Execute(statement);
    }
    Strings Stored() { return Rows(connection, "SELECT id, label FROM parts ORDER BY id"); }

    SampleSource source{GetParam().engine};
    std::shared_ptr<ado::Connection> connection;
};

// AddNew and Update, then Update again: the row is stored once, and the recordset holds it as
// stored, so that its Edit and its Delete reach that one row; a row nothing stored is reported
// and stays to be corrected or cancelled.
TEST_P(AdoInsertTrigger, StoredOnceOrReportedAndPending) {
    if (!connection) return;
    const TriggerCase& c = GetParam();
    auto rs = OpenWritable(connection, c.source, c.options);
    rs->AddNew();
    if (c.keyGiven) rs->Fields()("id").SetValue(7L);
    rs->Fields()("label").SetValue("new");
    std::string error;
    try {
        rs->Update();
    } catch (const vb::Error& e) {
        error = e.Description();
    }
    // Whatever happened, a second Update stores nothing more.
    try {
        rs->Update();
    } catch (const vb::Error&) {
    }
    EXPECT_EQ(Stored(), Split(c.stored));
    const std::string notLocated =
        "Row cannot be located for updating. Some values may have been changed since it was last read.";
    const bool shown = c.outcome == Outcome::Stores ||
                       (c.outcome == Outcome::Redirects && c.engine == SampleSource::Kind::OdbcPostgres);
    if (shown) {
        // Stored where the source shows it (a child table's rows are its parent's): the row as the
        // engine stored it, key and all, is the recordset's.
        EXPECT_EQ(error, "");
        EXPECT_EQ(rs->EditMode(), ado::adEditNone);
        const std::string added = rs->Fields()("id").Value().ToString() + " " + rs->Fields()("label").Value().ToString();
        EXPECT_EQ(Split(c.stored).back(), added);
        rs->Fields()("label").SetValue("edited");
        rs->Update();
        Strings edited = Split(c.stored);
        edited.back() = rs->Fields()("id").Value().ToString() + " edited";
        EXPECT_EQ(Stored(), edited);
        rs->Delete();
        edited.pop_back();
        EXPECT_EQ(Stored(), edited);
    } else if (c.outcome == Outcome::Redirects) {
        // Stored where the table does not show it: reported, and over.
        EXPECT_EQ(error, notLocated);
        EXPECT_EQ(rs->EditMode(), ado::adEditNone);
        EXPECT_EQ(Rows(connection, "SELECT id, label FROM parts_new"), (Strings{"1 new"}));
    } else {
        // Nothing stored: reported, and the addition stays pending.
        if (c.outcome == Outcome::Cancels) EXPECT_EQ(error, notLocated);
        else EXPECT_NE(error.find("no new parts"), std::string::npos) << error;
        EXPECT_EQ(rs->EditMode(), ado::adEditAdd);
        rs->CancelUpdate();
    }
    rs->Close();
}

// Inside a transaction of the program's own, a row stored in a child table and one added through
// a view written by a trigger are read back in it, kept by its commit and undone by its rollback.
TEST(AdoInsertTriggerTest, ReadBackInsideATransaction) {
    SampleSource source{SampleSource::Kind::OdbcPostgres};
    std::shared_ptr<ado::Connection> connection;
    adotest::ConnectOrSkip(source, connection);
    if (!connection) return;
    for (const char* statement : With(kPostgresParts, {kPostgresChild, kPostgresRedirects, kPostgresTrigger}))
        connection->Execute(statement);
    connection->Execute("CREATE VIEW shown AS SELECT p.id, p.label FROM parts p CROSS JOIN (SELECT 1) AS one");
    connection->Execute("CREATE RULE shown_insert AS ON INSERT TO shown DO INSTEAD INSERT INTO parts (label) "
                        "VALUES (NEW.label)");
    for (bool commit : {false, true}) {
        connection->BeginTrans();
        for (const char* name : {"parts", "shown"}) {
            auto rs = OpenWritable(connection, name, ado::adCmdTable);
            rs->AddNew();
            rs->Fields()("label").SetValue(name);
            rs->Update();
            EXPECT_FALSE(rs->Fields()("id").Value().IsNull()) << name;
            rs->Close();
        }
        if (commit) connection->CommitTrans();
        else connection->RollbackTrans();
    }
    EXPECT_EQ(Rows(connection, "SELECT id, label FROM parts ORDER BY id"), (Strings{"1 old", "4 parts", "5 shown"}));
}

INSTANTIATE_TEST_SUITE_P(Outcomes, AdoInsertTrigger, testing::ValuesIn(TriggerCases()), [](const auto& info) {
    return std::string(adotest::KindName(info.param.engine)) + "_" + std::to_string(info.index);
});

}  // namespace
