// Every statement form an engine runs is run as it is, through Connection.Execute, a Command (its
// values given to Execute, or Parameters appended) and Recordset.Open: SELECT ... INTO is not
// read as a derived table, and the "?" markers counted are those the engine binds, in the
// engine's own quoting: a "?" in an array literal, subscript or slice of PostgreSQL is one, a "?"
// in SQLite's [quoted name] is not; none is in a string, an escape string, a quoted name, a
// comment (nested, where the engine nests them) or a dollar-quoted text.
//
// One Connection is one server session, as psql's is: every state a statement leaves in the
// session (a role, a search_path, a time zone, a temporary table, a prepared statement, a
// sequence's current value, an advisory lock, what a row-level policy lets the role see), set by
// Execute, a Command or a recordset's statement, is what every later statement finds, whatever
// reads it (each cursor type, Command.Execute, Execute after an AddNew/Update), beside a
// half-read recordset or not, in a transaction of the program's or not; and the server sees one
// connection of it.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "AdoTestSupport.h"
#include "platform/ado/Command.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Constants.h"
#include "platform/ado/Recordset.h"
#include "platform/vb/Error.h"

namespace {

using adotest::SampleSource;

// How a statement reaches the engine.
enum class Way { Execute, CommandValues, CommandParameters, RecordsetText, RecordsetCommand };

const char* WayName(Way way) {
    switch (way) {
    case Way::Execute: return "Execute";
    case Way::CommandValues: return "CommandValues";
    case Way::CommandParameters: return "CommandParameters";
    case Way::RecordsetText: return "RecordsetText";
    default: return "RecordsetCommand";
    }
}

struct StatementCase {
    const char* title;
    const char* text;                 // "{way}" stands for the way's name (a table each way makes)
    std::vector<long> values;         // one for each "?" the engine binds
    const char* check;                // a SELECT whose first value shows what the statement did; empty: its own
    const char* expected;             // that value as text
    bool throughSqliteDriver = true;  // the SQLite ODBC driver takes it (it counts a "?" in a name or comment)
};

// PostgreSQL: every table "t" holds the rows (1, 'Ada', {10,20,30}) and (2, 'Bo', {40,50,60}).
const StatementCase kPostgresCases[] = {
    {"SELECT ... INTO a new table", "SELECT name INTO into_{way} FROM t", {}, "SELECT count(*) FROM into_{way}", "2"},
    {"SELECT ... INTO a new table, qualified, with a WHERE",
     "SELECT id, name INTO public.where_{way} FROM t WHERE id = 2", {}, "SELECT name FROM where_{way}", "Bo"},
    {"SELECT ... INTO TEMP", "SELECT * INTO TEMP temp_{way} FROM t", {}, "SELECT count(*) FROM temp_{way}", "2"},
    {"SELECT ... INTO UNLOGGED after a comment", "/* copy */ SELECT * INTO UNLOGGED TABLE copy_{way} FROM t ORDER BY id",
     {}, "SELECT max(id) FROM copy_{way}", "2"},
    {"SELECT ... INTO with a marker", "SELECT name INTO marked_{way} FROM t WHERE id = ?", {1},
     "SELECT name FROM marked_{way}", "Ada"},
    {"array literal with a marker and a cast", "SELECT ARRAY[?]::int[] AS a", {7}, "", "{7}"},
    {"array literal of two markers", "SELECT ARRAY[?, ?] AS a", {7, 8}, "", "{7,8}"},
    {"array subscript", "SELECT ia[?] FROM t WHERE id = 1", {2}, "", "20"},
    {"array slice", "SELECT ia[?:?] FROM t WHERE id = 2", {2, 3}, "", "{50,60}"},
    {"subscript of a subscript expression", "SELECT (ARRAY[[1,2],[3,4]])[?][?]", {2, 1}, "", "3"},
    {"cast of a marker", "SELECT ?::int + 1", {41}, "", "42"},
    {"CAST of a marker", "SELECT CAST(? AS bigint) * 2", {21}, "", "42"},
    {"marker in a string is none", "SELECT '?' || ? AS q", {1}, "", "?1"},
    {"marker in an escape string after an escaped quote is none", "SELECT E'it\\'s ?' || ? AS q", {1}, "", "it's ?1"},
    {"marker in a quoted name is none", "SELECT \"a?\" + ? FROM (SELECT 1 AS \"a?\") s", {1}, "", "2"},
    {"marker in a line comment is none", "SELECT ? -- or ?\n + 1", {1}, "", "2"},
    {"marker in a nested block comment is none", "SELECT ? /* one /* two ? */ still ? */ + 1", {1}, "", "2"},
    {"marker in a dollar-quoted text is none", "SELECT $$?$$ || ?", {1}, "", "?1"},
    {"marker in a tagged dollar-quoted text is none", "SELECT $q$ it's ? $q$ || ?", {1}, "", " it's ? 1"},
    {"brackets in a string", "SELECT '[?' || ? || ']'", {5}, "", "[?5]"},
    {"SELECT ... FOR UPDATE", "SELECT name FROM t WHERE id = ? FOR UPDATE", {2}, "", "Bo"},
    {"UNION in parentheses", "(SELECT name FROM t WHERE id = ?) UNION ALL (SELECT 'x') LIMIT 1", {1}, "", "Ada"},
    {"WITH before the SELECT", "WITH w AS (SELECT ia[?] AS v FROM t) SELECT max(v) FROM w", {1}, "", "40"},
    {"a statement ended by a semicolon", "SELECT ia[?] FROM t WHERE id = 2;", {3}, "", "60"},
};

// SQLite (provider and ODBC driver): "t" holds (1, 'Ada') and (2, 'Bo').
const StatementCase kSqliteCases[] = {
    {"marker in a [quoted name] is none", "SELECT [a?] + ? FROM (SELECT 1 AS [a?])", {1}, "", "2", false},
    {"marker in a `quoted name` is none", "SELECT `b?` + ? FROM (SELECT 1 AS `b?`)", {1}, "", "2", false},
    {"marker in a string is none", "SELECT '?' || ?", {1}, "", "?1"},
    {"marker in a comment is none", "SELECT ? /* ? */ + 1 -- ?", {1}, "", "2", false},
    {"marker after a bracketed table name", "SELECT name FROM [t] WHERE id = ?", {2}, "", "Bo"},
    {"CREATE TABLE ... AS SELECT", "CREATE TABLE as_{way} AS SELECT name FROM t WHERE id = ?", {1},
     "SELECT name FROM as_{way}", "Ada"},
};

std::string WithWay(std::string text, Way way) {
    for (size_t at; (at = text.find("{way}")) != std::string::npos;) text.replace(at, 5, WayName(way));
    return text;
}

class AdoServerStatement : public testing::TestWithParam<std::tuple<SampleSource::Kind, Way>> {
protected:
    void SetUp() override {
        adotest::ConnectOrSkip(source, connection);
        if (!connection) return;
        if (kind() == SampleSource::Kind::OdbcPostgres) {
            connection->Execute("CREATE TABLE t (id integer PRIMARY KEY, name varchar(10), ia integer[])");
            connection->Execute("INSERT INTO t VALUES (1, 'Ada', '{10,20,30}'), (2, 'Bo', '{40,50,60}')");
        } else {
            connection->Execute("CREATE TABLE t (id integer PRIMARY KEY, name varchar(10))");
            connection->Execute("INSERT INTO t VALUES (1, 'Ada')");
            connection->Execute("INSERT INTO t VALUES (2, 'Bo')");
        }
    }
    SampleSource::Kind kind() const { return std::get<0>(GetParam()); }
    Way way() const { return std::get<1>(GetParam()); }

    // Runs `text` the test's way with `values`; the recordset it gives, open or closed.
    std::shared_ptr<ado::Recordset> Run(const std::string& text, const std::vector<long>& values) {
        if (way() == Way::Execute) return connection->Execute(text);
        auto rs = ado::Recordset::Create();
        if (way() == Way::RecordsetText) {
            rs->Open(text, connection, ado::adOpenStatic, ado::adLockReadOnly, ado::adCmdText);
            return rs;
        }
        auto command = ado::Command::Create();
        command->SetActiveConnection(connection);
        command->SetCommandText(text);
        if (way() == Way::CommandValues) return command->Execute(nullptr, std::vector<ado::Variant>(values.begin(), values.end()));
        for (long value : values)
            command->Parameters().Append(
                command->CreateParameter("", ado::adInteger, ado::adParamInput, 0, ado::Variant(value)));
        if (way() == Way::CommandParameters) return command->Execute();
        rs->Open(command, ado::adOpenStatic, ado::adLockReadOnly);
        return rs;
    }
    // Whether the way can give `values` (Execute and a recordset on text give none).
    bool TakesValues(const std::vector<long>& values) const {
        return values.empty() || (way() != Way::Execute && way() != Way::RecordsetText);
    }
    void Check(const StatementCase& c) {
        if (!TakesValues(c.values)) return;
        if (kind() == SampleSource::Kind::OdbcSqlite && !c.throughSqliteDriver) return;
        const std::string text = WithWay(c.text, way());
        try {
            auto rs = Run(text, c.values);
            if (*c.check) rs = connection->Execute(WithWay(c.check, way()));
            ASSERT_EQ(rs->State(), ado::adStateOpen) << c.title;
            ASSERT_FALSE(rs->Eof()) << c.title;
            EXPECT_EQ(rs->Fields()(0L).Value().ToString(), c.expected) << c.title << ": " << text;
        } catch (const vb::Error& e) {
            std::string errors;
            for (const ado::Error& error : connection->Errors()) errors += " / " + error.Description;
            ADD_FAILURE() << c.title << ": " << text << ": " << e.Number() << " " << e.Description() << errors;
        }
    }

    SampleSource source{kind()};
    std::shared_ptr<ado::Connection> connection;
};

TEST_P(AdoServerStatement, RunsAsTheEngineRunsIt) {
    if (!connection) return;
    if (kind() == SampleSource::Kind::OdbcPostgres)
        for (const StatementCase& c : kPostgresCases) Check(c);
    else
        for (const StatementCase& c : kSqliteCases) Check(c);
}

INSTANTIATE_TEST_SUITE_P(
    Engines, AdoServerStatement,
    testing::Combine(testing::Values(SampleSource::Kind::OdbcPostgres, SampleSource::Kind::OdbcSqlite,
                                     SampleSource::Kind::Sqlite),
                     testing::Values(Way::Execute, Way::CommandValues, Way::CommandParameters, Way::RecordsetText,
                                     Way::RecordsetCommand)),
    [](const auto& info) {
        return std::string(adotest::KindName(std::get<0>(info.param))) + "_" + WayName(std::get<1>(info.param));
    });

// ---- One Connection, one session -------------------------------------------------------------

// A state a statement leaves in the session, and what a later statement reads of it (in one psql
// session, `set` then `check` reads `expected`).
struct SessionStateCase {
    const char* title;
    const char* set;
    const char* check;
    const char* expected;
};

const std::vector<SessionStateCase> kSessionStates = {
    {"SET ROLE", "SET ROLE app_reader", "SELECT current_user", "app_reader"},
    {"SET SESSION AUTHORIZATION", "SET SESSION AUTHORIZATION app_reader", "SELECT current_user", "app_reader"},
    {"search_path by SET", "SET search_path = app, public", "SELECT current_schema()", "app"},
    {"search_path by set_config in a SELECT", "SELECT set_config('search_path', 'app, public', false)",
     "SELECT current_schema()", "app"},
    {"time zone", "SET TIME ZONE 'Asia/Tehran'", "SELECT current_setting('TimeZone')", "Asia/Tehran"},
    {"a temporary table", "CREATE TEMPORARY TABLE scratch AS SELECT 42 AS n", "SELECT n FROM scratch", "42"},
    {"PREPARE", "PREPARE twice(integer) AS SELECT $1 * 2", "EXECUTE twice(21)", "42"},
    {"lastval of an INSERT", "INSERT INTO keyed (txt) VALUES ('x')",
     "SELECT CASE WHEN lastval() = (SELECT max(id) FROM keyed) THEN 'same' ELSE 'other' END", "same"},
    {"currval of the INSERT's sequence", "INSERT INTO keyed (txt) VALUES ('x')",
     "SELECT CASE WHEN currval(pg_get_serial_sequence('keyed', 'id')) = (SELECT max(id) FROM keyed) "
     "THEN 'same' ELSE 'other' END",
     "same"},
    {"nextval then currval", "SELECT nextval('counter')",
     "SELECT CASE WHEN currval('counter') = (SELECT last_value FROM counter) THEN 'same' ELSE 'other' END", "same"},
    {"an advisory lock taken and let go by SELECT", "SELECT pg_advisory_lock(7)",
     "SELECT CASE WHEN pg_advisory_unlock(7) THEN 'let go' ELSE 'not held' END", "let go"},
    {"a row-level policy", "SET ROLE app_reader", "SELECT count(*) FROM secret", "4"},
};

// Where the state is set.
struct SessionSetter {
    const char* name;
    std::function<void(const std::shared_ptr<ado::Connection>&, const std::string&)> run;
};

const std::vector<SessionSetter> kSessionSetters = {
    {"Execute", [](const auto& cn, const std::string& text) { cn->Execute(text); }},
    {"a Command",
     [](const auto& cn, const std::string& text) {
         auto command = ado::Command::Create();
         command->SetActiveConnection(cn);
         command->SetCommandText(text);
         command->Execute();
     }},
    {"a recordset",
     [](const auto& cn, const std::string& text) {
         auto rs = ado::Recordset::Create();
         rs->Open(text, cn, ado::adOpenForwardOnly, ado::adLockReadOnly, ado::adCmdText);
         if (rs->State() == ado::adStateOpen) rs->Close();
     }},
};

// What reads the state afterwards: the first value of `check`, as it reads it.
struct SessionReader {
    const char* name;
    std::function<std::string(const std::shared_ptr<ado::Connection>&, const std::string&)> read;
};

std::string FirstValueThrough(const std::shared_ptr<ado::Connection>& cn, const std::string& check, long cursorType) {
    auto rs = ado::Recordset::Create();
    rs->Open(check, cn, cursorType, ado::adLockOptimistic, ado::adCmdText);
    const std::string value = rs->Fields()(0L).Value().ToString();
    while (!rs->Eof()) rs->MoveNext();
    rs->Close();
    return value;
}

const std::vector<SessionReader> kSessionReaders = {
    {"Execute", [](const auto& cn, const std::string& check) { return cn->Execute(check)->Fields()(0L).Value().ToString(); }},
    {"Command.Execute",
     [](const auto& cn, const std::string& check) {
         auto command = ado::Command::Create();
         command->SetActiveConnection(cn);
         command->SetCommandText(check);
         return command->Execute()->Fields()(0L).Value().ToString();
     }},
    {"a forward-only recordset",
     [](const auto& cn, const std::string& check) { return FirstValueThrough(cn, check, ado::adOpenForwardOnly); }},
    {"a static recordset",
     [](const auto& cn, const std::string& check) { return FirstValueThrough(cn, check, ado::adOpenStatic); }},
    {"a keyset recordset",
     [](const auto& cn, const std::string& check) { return FirstValueThrough(cn, check, ado::adOpenKeyset); }},
    {"Execute after an AddNew/Update",
     [](const auto& cn, const std::string& check) {
         auto rs = ado::Recordset::Create();
         rs->Open("marks", cn, ado::adOpenKeyset, ado::adLockOptimistic, ado::adCmdTable);
         static int added = 0;  // marks is keyed by its note, which no sequence numbers
         rs->AddNew();
         rs->Fields()("note").SetValue(ado::Variant("added " + std::to_string(++added)));
         rs->Update();
         rs->Close();
         return cn->Execute(check)->Fields()(0L).Value().ToString();
     }},
};

// The rows of table big, which a recordset leaves half-read beside the statements.
constexpr int kSessionBigRows = 1100;

class AdoOneSession : public testing::TestWithParam<SessionStateCase> {
protected:
    void SetUp() override {
        connectionString = adotest::PrepareOrSkip(source);
        if (connectionString.empty()) return;
        owner = adotest::OpenOrFail(connectionString);
        if (!owner) return;
        // The role is the server's, not the test database's: tests running side by side may make
        // it at the same moment, and the one that comes second is refused.
        try {
            owner->Execute("DO $$ BEGIN IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'app_reader') THEN "
                           "CREATE ROLE app_reader; END IF; END $$");
        } catch (const vb::Error&) {
            if (owner->Execute("SELECT count(*) FROM pg_roles WHERE rolname = 'app_reader'")->Fields()(0L).Value().ToLong() != 1)
                throw;
        }
        for (const char* statement : {
                 "CREATE SCHEMA app",
                 "CREATE TABLE app.only_here (n integer)",
                 "CREATE TABLE keyed (id serial PRIMARY KEY, txt text)",
                 "CREATE SEQUENCE counter",
                 "CREATE TABLE marks (note text PRIMARY KEY)",
                 "CREATE TABLE secret (id integer PRIMARY KEY)",
                 "INSERT INTO secret SELECT generate_series(1, 10)",
                 "ALTER TABLE secret ENABLE ROW LEVEL SECURITY",
                 "CREATE POLICY few ON secret FOR SELECT TO app_reader USING (id <= 4)",
                 "CREATE TABLE big (id integer PRIMARY KEY, label varchar(20))",
                 "INSERT INTO big SELECT i, 'row ' || i FROM generate_series(1, 1100) AS i",
                 "GRANT USAGE ON SCHEMA app TO app_reader",
                 "GRANT ALL ON ALL TABLES IN SCHEMA public, app TO app_reader",
                 "GRANT ALL ON ALL SEQUENCES IN SCHEMA public TO app_reader",
             })
            owner->Execute(statement);
    }

    static long BackendOf(const std::shared_ptr<ado::Connection>& cn) {
        return cn->Execute("SELECT pg_backend_pid()")->Fields()(0L).Value().ToLong();
    }

    // The client connections to the test's database begun since the program's connection (whose
    // server process is `backend`) began, other than the owner's: a connection closed before may
    // still be leaving the server's list, and is not counted.
    long ConnectionsSince(long backend) {
        return owner
            ->Execute("SELECT count(*) FROM pg_stat_activity WHERE datname = current_database() "
                      "AND backend_type = 'client backend' AND pid <> pg_backend_pid() AND backend_start >= "
                      "(SELECT backend_start FROM pg_stat_activity WHERE pid = " + std::to_string(backend) + ")")
            ->Fields()(0L)
            .Value()
            .ToLong();
    }

    SampleSource source{SampleSource::Kind::OdbcPostgres};
    std::string connectionString;
    std::shared_ptr<ado::Connection> owner;
};

TEST_P(AdoOneSession, EveryStatementSeesWhatTheOthersLeftInTheSession) {
    if (!owner) return;
    const SessionStateCase& state = GetParam();
    for (const SessionSetter& setter : kSessionSetters)
        for (const SessionReader& reader : kSessionReaders)
            for (bool halfRead : {false, true})
                for (bool inTransaction : {false, true}) {
                    const std::string what = std::string(state.title) + ", set by " + setter.name + ", read by " +
                                             reader.name + (halfRead ? ", beside a half-read recordset" : "") +
                                             (inTransaction ? ", in BeginTrans" : "");
                    auto cn = adotest::OpenOrFail(connectionString);
                    if (!cn) return;
                    try {
                        const long backend = BackendOf(cn);
                        std::shared_ptr<ado::Recordset> big;
                        if (halfRead) {
                            big = ado::Recordset::Create();
                            big->Open("SELECT id FROM big ORDER BY id", cn, ado::adOpenForwardOnly,
                                      ado::adLockReadOnly, ado::adCmdText);
                            for (int i = 0; i < 1020; ++i) big->MoveNext();
                        }
                        setter.run(cn, state.set);
                        if (inTransaction) cn->BeginTrans();
                        EXPECT_EQ(reader.read(cn, state.check), state.expected) << what;
                        EXPECT_EQ(ConnectionsSince(backend), 1) << what << ": the program's connection alone";
                        if (inTransaction) cn->CommitTrans();
                        if (big) {
                            int id = 1021;
                            for (; !big->Eof(); big->MoveNext(), ++id)
                                ASSERT_EQ(big->Fields()(0L).Value().ToLong(), id) << what;
                            EXPECT_EQ(id, kSessionBigRows + 1) << what << ": every row of the half-read recordset";
                        }
                    } catch (const vb::Error& e) {
                        ADD_FAILURE() << what << ": " << e.Number() << " " << e.Description();
                    }
                    cn->Close();
                }
}

// Each state a group of its own: every state is read through every road, which takes minutes.
INSTANTIATE_TEST_SUITE_P(States, AdoOneSession, testing::ValuesIn(kSessionStates));

// A relation of no columns, as PostgreSQL allows them (psql reads each as a result of no columns),
// opened by every road a program takes to it: by its name (the kind unknown, and adCmdTable), by
// a SELECT of it (a recordset, the connection's Execute, a Command) and by the connection's
// Execute of its name as a table. Each opens with no field; empty, at its end; holding three rows
// (as psql reads them), with those three rows to move through.
struct NoColumnRelation {
    const char* title;
    const char* name;    // as a program names it
    const char* select;  // a SELECT of it
};

const NoColumnRelation kNoColumnRelations[] = {
    {"table of no columns", "nocols", "SELECT * FROM nocols"},
    {"table whose only column was dropped", "dropped", "SELECT * FROM dropped"},
    {"view of no columns", "nocols_view", "SELECT * FROM nocols_view"},
    {"table of no columns in another schema, quoted", "\"Other S\".\"No Cols\"", "SELECT * FROM \"Other S\".\"No Cols\""},
    {"SELECT of no columns", "nocols", "SELECT FROM nocols"},
};

TEST(AdoNoColumnRelation, OpensWithItsRowsByEveryRoad) {
    SampleSource source{SampleSource::Kind::OdbcPostgres};
    std::shared_ptr<ado::Connection> connection;
    adotest::ConnectOrSkip(source, connection);
    if (!connection) return;
    for (const char* statement :
         {"CREATE TABLE nocols ()", "CREATE TABLE dropped (a integer)", "ALTER TABLE dropped DROP COLUMN a",
          "CREATE VIEW nocols_view AS SELECT FROM nocols", "CREATE SCHEMA \"Other S\"", "CREATE TABLE \"Other S\".\"No Cols\" ()"})
        connection->Execute(statement);
    const auto holding = [&](long rows) {
        connection->Execute("DELETE FROM nocols");
        connection->Execute("DELETE FROM dropped");
        connection->Execute("DELETE FROM \"Other S\".\"No Cols\"");
        for (long i = 0; i < rows; ++i)
            for (const char* table : {"nocols", "dropped", "\"Other S\".\"No Cols\""})
                connection->Execute(std::string("INSERT INTO ") + table + " DEFAULT VALUES");
    };
    using Open = std::function<std::shared_ptr<ado::Recordset>(const NoColumnRelation&)>;
    const auto opened = [&](const char* text, long options) {
        auto rs = ado::Recordset::Create();
        rs->Open(text, connection, ado::adOpenStatic, ado::adLockReadOnly, options);
        return rs;
    };
    const std::vector<std::pair<const char*, Open>> roads{
        {"Recordset.Open of the name", [&](const NoColumnRelation& r) { return opened(r.name, -1); }},
        {"Recordset.Open of the name, adCmdTable", [&](const NoColumnRelation& r) { return opened(r.name, ado::adCmdTable); }},
        {"Recordset.Open of the SELECT", [&](const NoColumnRelation& r) { return opened(r.select, ado::adCmdText); }},
        {"Connection.Execute of the SELECT", [&](const NoColumnRelation& r) { return connection->Execute(r.select); }},
        {"Connection.Execute of the name, adCmdTable",
         [&](const NoColumnRelation& r) { return connection->Execute(r.name, nullptr, ado::adCmdTable); }},
        {"Command.Execute of the SELECT",
         [&](const NoColumnRelation& r) {
             auto command = ado::Command::Create();
             command->SetActiveConnection(connection);
             command->SetCommandText(r.select);
             command->SetCommandType(ado::adCmdText);
             return command->Execute();
         }},
    };
    for (long rows : {0L, 3L}) {
        holding(rows);
        for (const NoColumnRelation& relation : kNoColumnRelations) {
            for (const auto& [road, open] : roads) {
                SCOPED_TRACE(std::string(relation.title) + ", " + road + ", rows " + std::to_string(rows));
                try {
                    auto rs = open(relation);
                    ASSERT_EQ(rs->State(), ado::adStateOpen);
                    EXPECT_EQ(rs->Fields().Count(), 0);
                    EXPECT_EQ(rs->Eof(), rows == 0);
                    EXPECT_EQ(rs->Bof(), rows == 0);
                    // A static cursor counts its rows; a forward-only one (Execute's) cannot say.
                    if (rs->CursorType() == ado::adOpenStatic) {
                        EXPECT_EQ(rs->RecordCount(), rows);
                    }
                    long moved = 0;
                    for (; !rs->Eof() && moved <= rows; rs->MoveNext()) ++moved;
                    EXPECT_EQ(moved, rows);
                    rs->Close();
                } catch (const vb::Error& e) {
                    ADD_FAILURE() << e.Number() << " " << e.Description();
                }
            }
        }
    }
    // A statement that gives no result still opens nothing.
    EXPECT_EQ(connection->Execute("DELETE FROM nocols")->State(), ado::adStateClosed);
}

}  // namespace
