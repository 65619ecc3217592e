// A recordset half-read beside whatever else runs, over every engine: a failing or succeeding
// SELECT, a write and DDL on the same connection, a transaction committed or rolled back (a
// failing SELECT inside it), a write and a transaction through a second connection of the
// program, and another program's write. The recordset still gives every row, once and in order;
// each write is kept (or, where another program meets the file's lock, refused with the engine's
// busy error after a bounded wait); no statement runs twice (the writes are counted, and on
// PostgreSQL the recordset's query calls a function that writes a row for each row it gives);
// nothing waits without bound (every second connection and program waits for a lock only so
// long).
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "AdoTestSupport.h"
#include "platform/ado/Command.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Constants.h"
#include "platform/ado/Recordset.h"
#include "platform/vb/Error.h"

namespace {

using adotest::SampleSource;
using Kind = SampleSource::Kind;

// Past the first 1,000 rows PostgreSQL's driver fetches from a cursor at once.
constexpr int kHalfReadRows = 1100;

// How far the recordset is read before the other statement runs.
struct HalfReadDepth {
    const char* name;
    int rows;
};
const std::vector<HalfReadDepth> kHalfReadDepths = {{"none read", 0}, {"a few read", 5}, {"past the first block", 1020}};

const std::vector<std::pair<const char*, long>> kHalfReadCursors = {
    {"forward-only", ado::adOpenForwardOnly}, {"keyset", ado::adOpenKeyset}, {"static", ado::adOpenStatic}};

std::string ShellQuoted(const std::string& text) { return "'" + text + "'"; }

// The engine's connection and a second one of the program, over table big of kHalfReadRows rows and an
// empty table log (the rows of the calls of function seen on PostgreSQL). Open to the table of
// statements below.
class AdoHalfRead : public testing::TestWithParam<Kind> {
public:
    void SetUp() override {
        connectionString = adotest::PrepareOrSkip(source);
        if (connectionString.empty()) return;
        connection = adotest::OpenOrFail(connectionString);
        second = adotest::OpenOrFail(connectionString);
        if (!connection || !second) return;
        connection->Execute("CREATE TABLE big (id integer PRIMARY KEY, label varchar(20))");
        connection->Execute("INSERT INTO big WITH RECURSIVE s(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM s WHERE i < " +
                            std::to_string(kHalfReadRows) + ") SELECT i, 'row ' || i FROM s");
        connection->Execute("CREATE TABLE log (n integer)");
        if (Postgres()) {
            connection->Execute("CREATE TABLE calls (id integer)");
            connection->Execute(
                "CREATE FUNCTION seen(i integer) RETURNS integer LANGUAGE plpgsql AS "
                "$$ BEGIN INSERT INTO calls VALUES (i); RETURN i; END $$");
            connection->Execute("CREATE TYPE mood AS ENUM ('calm')");
            // The second connection of the program waits for a lock only so long.
            second->Execute("SET lock_timeout = '5s'");
        }
    }

    bool Postgres() const { return GetParam() == Kind::OdbcPostgres; }

    long Count(const std::string& table) {
        return connection->Execute("SELECT count(*) FROM " + table)->Fields()(0L).Value().ToLong();
    }

    void Write(ado::Connection& on) { on.Execute("INSERT INTO log VALUES (1)"); }

    // The failing SELECTs of a VB loop under On Error Resume Next: each raises, and is passed over.
    void FailingSelects(ado::Connection& on) {
        std::vector<std::string> texts = {"SELECT nothing FROM no_such_table"};
        if (Postgres()) texts.insert(texts.end(), {"SELECT 1/0", "SELECT 'restless'::mood"});
        for (const std::string& text : texts) EXPECT_THROW(on.Execute(text), vb::Error) << text;
    }

    // Another program writes a row into log, waiting for a lock at most a second; whether it could.
    bool AnotherProgramWrites() {
        std::string command;
        if (Postgres()) {
            const char* port = std::getenv("QV_PG_PORT");
            command = "PGPASSWORD=quorvanta-test PGOPTIONS='-c lock_timeout=1000' timeout 30 psql -q -h 127.0.0.1 -p " +
                      std::string(port ? port : "") + " -U quorvanta -d " + ShellQuoted(connection->DefaultDatabase()) +
                      " -v ON_ERROR_STOP=1 -c 'INSERT INTO log VALUES (1)'";
        } else {
            const std::string path = connectionString.substr(connectionString.rfind('=') + 1);
            command = "timeout 30 sqlite3 -cmd '.timeout 1000' " + ShellQuoted(path) + " 'INSERT INTO log VALUES (1)'";
        }
        return std::system((command + " >/dev/null 2>&1").c_str()) == 0;
    }

    SampleSource source{GetParam()};
    std::string connectionString;
    std::shared_ptr<ado::Connection> connection;
    std::shared_ptr<ado::Connection> second;
};

// A statement run beside the half-read recordset, and the rows of log it writes that must be
// kept.
struct BesideStatement {
    const char* name;
    std::function<void(AdoHalfRead&)> run;
    long written;
};

const std::vector<BesideStatement> kBesideStatements = {
    {"a failing SELECT", [](AdoHalfRead& t) { t.FailingSelects(*t.connection); }, 0},
    {"a failing SELECT opened as a recordset",
     [](AdoHalfRead& t) {
         auto lookup = ado::Recordset::Create();
         EXPECT_THROW(lookup->Open("SELECT nothing FROM no_such_table", t.connection, ado::adOpenForwardOnly,
                                   ado::adLockReadOnly, ado::adCmdText),
                      vb::Error);
     },
     0},
    {"a SELECT",
     [](AdoHalfRead& t) {
         EXPECT_EQ(t.connection->Execute("SELECT count(*) FROM big")->Fields()(0L).Value().ToLong(), kHalfReadRows);
         auto lookup = ado::Recordset::Create();
         lookup->Open("SELECT label FROM big WHERE id = 7", t.connection, ado::adOpenStatic, ado::adLockReadOnly,
                      ado::adCmdText);
         EXPECT_EQ(lookup->Fields()(0L).Value().ToString(), "row 7");
     },
     0},
    {"a write", [](AdoHalfRead& t) { t.Write(*t.connection); }, 1},
    {"DDL on the table read",
     [](AdoHalfRead& t) {
         t.connection->Execute("ALTER TABLE big ADD COLUMN extra integer");
         t.connection->Execute("ALTER TABLE big DROP COLUMN extra");
     },
     0},
    {"a transaction committed, a failing SELECT between its writes",
     [](AdoHalfRead& t) {
         t.connection->BeginTrans();
         t.Write(*t.connection);
         t.FailingSelects(*t.connection);
         t.Write(*t.connection);
         t.connection->CommitTrans();
     },
     2},
    {"a transaction rolled back",
     [](AdoHalfRead& t) {
         t.connection->BeginTrans();
         t.Write(*t.connection);
         t.connection->RollbackTrans();
     },
     0},
    {"a write through a second connection", [](AdoHalfRead& t) { t.Write(*t.second); }, 1},
    {"a transaction through a second connection",
     [](AdoHalfRead& t) {
         t.second->BeginTrans();
         t.Write(*t.second);
         t.second->CommitTrans();
     },
     1},
};

// Reads the recordset on from its current row, which is row `firstId`, to its end; the rows read.
int ReadToTheEnd(ado::Recordset& rs, int firstId, const std::string& what) {
    int id = firstId;
    for (; !rs.Eof(); rs.MoveNext(), ++id) {
        if (rs.Fields()("id").Value().ToLong() != id) {
            ADD_FAILURE() << what << ": row " << rs.Fields()("id").Value().ToLong() << " where " << id << " was due";
            break;
        }
    }
    return id - firstId;
}

// Runs every statement beside a recordset over each of `sources`, of each cursor type, read as far
// as each of `depths`.
void EveryStatementBeside(AdoHalfRead& t, const std::vector<std::string>& sources,
                          const std::vector<HalfReadDepth>& depths) {
    auto& connection = t.connection;
    for (const std::string& text : sources)
        for (const auto& [cursorName, cursorType] : kHalfReadCursors)
            for (const HalfReadDepth& depth : depths)
                for (const BesideStatement& beside : kBesideStatements) {
                    const std::string what = text + ", " + cursorName + ", " + depth.name + ", " + beside.name;
                    connection->Execute("DELETE FROM log");
                    if (t.Postgres()) connection->Execute("DELETE FROM calls");
                    auto rs = ado::Recordset::Create();
                    rs->Open(text, connection, cursorType, ado::adLockOptimistic, ado::adCmdText);
                    for (int i = 0; i < depth.rows; ++i) rs->MoveNext();
                    beside.run(t);
                    EXPECT_EQ(ReadToTheEnd(*rs, depth.rows + 1, what), kHalfReadRows - depth.rows) << what;
                    rs->Close();
                    EXPECT_EQ(t.Count("log"), beside.written) << what << ": the writes kept, each once";
                    if (text.find("seen") != std::string::npos) {
                        EXPECT_EQ(t.Count("calls"), kHalfReadRows) << what << ": the query's function ran once a row";
                    }
                }
}

TEST_P(AdoHalfRead, EveryRowEveryWriteNoStatementTwiceNoWaitWithoutBound) {
    if (!connection || !second) return;
    // On PostgreSQL the recordset reads a plain SELECT, and one whose function writes a row of
    // calls for each row it gives.
    std::vector<std::string> sources = {"SELECT id, label FROM big ORDER BY id"};
    if (Postgres()) sources.push_back("SELECT id, label, seen(id) AS seen FROM big ORDER BY id");
    EveryStatementBeside(*this, sources, kHalfReadDepths);
}

TEST_P(AdoHalfRead, ARecordsetWhoseConnectionTheServerEndsRaisesAtTheMove) {
    if (!connection || !Postgres()) return;
    auto rs = ado::Recordset::Create();
    rs->Open("SELECT id, label FROM big ORDER BY id", connection, ado::adOpenForwardOnly, ado::adLockReadOnly,
             ado::adCmdText);
    for (int i = 0; i < 10; ++i) rs->MoveNext();
    // The server ends the connection that holds the recordset's cursor (the program's own).
    const long pid = connection->Execute("SELECT pg_backend_pid()")->Fields()(0L).Value().ToLong();
    second->Execute("SELECT pg_terminate_backend(" + std::to_string(pid) + ")");
    int read = 10;
    bool raised = false;
    try {
        for (; !rs->Eof(); rs->MoveNext()) ++read;
    } catch (const vb::Error&) {
        raised = true;
    }
    EXPECT_TRUE(raised || read == kHalfReadRows) << "rows end silently after " << read;
    EXPECT_THROW(Count("big"), vb::Error) << "the connection the server ended says so";
    EXPECT_EQ(second->Execute("SELECT count(*) FROM big")->Fields()(0L).Value().ToLong(), kHalfReadRows)
        << "another connection goes on working";
}

// A failing statement whose error the program catches, inside a transaction of the program's.
struct CaughtFailure {
    const char* name;
    std::function<void(AdoHalfRead&)> run;
    bool postgresOnly;
};

const std::vector<CaughtFailure> kCaughtFailures = {
    {"SELECT 1/0", [](AdoHalfRead& t) { EXPECT_THROW(t.connection->Execute("SELECT 1/0"), vb::Error); }, true},
    {"a Command with a value its enum type refuses",
     [](AdoHalfRead& t) {
         auto command = ado::Command::Create();
         command->SetActiveConnection(t.connection);
         command->SetCommandText("SELECT CAST(? AS mood)");
         EXPECT_THROW(command->Execute(nullptr, {ado::Variant(std::string("restless"))}), vb::Error);
     },
     true},
    {"a SELECT of a missing table",
     [](AdoHalfRead& t) { EXPECT_THROW(t.connection->Execute("SELECT nothing FROM no_such_table"), vb::Error); },
     false},
};

// BeginTrans, a write, a recordset read past the first block, a failing statement caught, another
// write, CommitTrans: both writes are stored, and the recordset gives every row (its rest read
// before the commit or after it).
TEST_P(AdoHalfRead, ATransactionKeepsItsWritesBesideAFailingStatement) {
    if (!connection) return;
    for (const CaughtFailure& failure : kCaughtFailures) {
        if (failure.postgresOnly && !Postgres()) continue;
        for (long cursorType : {ado::adOpenForwardOnly, ado::adOpenStatic})
            for (bool restBeforeCommit : {true, false}) {
                const std::string what = std::string(failure.name) + (cursorType == ado::adOpenStatic ? ", static" : ", forward-only") +
                                         (restBeforeCommit ? ", rest read before the commit" : ", rest read after it");
                connection->Execute("DELETE FROM log");
                connection->BeginTrans();
                Write(*connection);
                auto rs = ado::Recordset::Create();
                rs->Open("SELECT id, label FROM big ORDER BY id", connection, cursorType, ado::adLockReadOnly,
                         ado::adCmdText);
                const int depth = 1050;
                for (int i = 0; i < depth; ++i) rs->MoveNext();
                failure.run(*this);
                Write(*connection);
                int read = 0;
                if (restBeforeCommit) read = ReadToTheEnd(*rs, depth + 1, what);
                connection->CommitTrans();
                if (!restBeforeCommit) read = ReadToTheEnd(*rs, depth + 1, what);
                EXPECT_EQ(read, kHalfReadRows - depth) << what;
                rs->Close();
                EXPECT_EQ(second->Execute("SELECT count(*) FROM log")->Fields()(0L).Value().ToLong(), 2)
                    << what << ": both writes stored";
            }
    }
}

// Another program's write beside the half-read recordset (a suite of its own, run beside the
// other as a group of its own).
class AdoHalfReadBesideAnotherProgram : public AdoHalfRead {};

TEST_P(AdoHalfReadBesideAnotherProgram, WritesOrMeetsTheLockForABoundedTime) {
    if (!connection) return;
    for (const auto& [cursorName, cursorType] : kHalfReadCursors)
        for (const HalfReadDepth& depth : kHalfReadDepths) {
            const std::string what = std::string(cursorName) + ", " + depth.name;
            connection->Execute("DELETE FROM log");
            auto rs = ado::Recordset::Create();
            rs->Open("SELECT id, label FROM big ORDER BY id", connection, cursorType, ado::adLockOptimistic,
                     ado::adCmdText);
            for (int i = 0; i < depth.rows; ++i) rs->MoveNext();
            // A SQLite file is locked while a statement steps through its rows: a recordset that
            // moves back reads them all once it reads one, a forward-only one holds the file
            // until its rows are read, and another program's write then fails after its wait.
            const bool holdsFile = !Postgres() && (cursorType == ado::adOpenForwardOnly || depth.rows == 0);
            EXPECT_EQ(AnotherProgramWrites(), !holdsFile) << what;
            EXPECT_EQ(ReadToTheEnd(*rs, depth.rows + 1, what), kHalfReadRows - depth.rows) << what;
            rs->Close();
            EXPECT_EQ(Count("log"), holdsFile ? 0 : 1) << what;
            EXPECT_TRUE(AnotherProgramWrites()) << what << ": the file is let go once the rows are read";
        }
}

TEST_P(AdoHalfRead, ARecordsetLeftHalfReadKeepsWhatItsQueryWrote) {
    if (!connection || !Postgres()) return;
    for (const auto& [cursorName, cursorType] : kHalfReadCursors) {
        connection->Execute("DELETE FROM calls");
        auto rs = ado::Recordset::Create();
        rs->Open("SELECT id, label, seen(id) AS seen FROM big ORDER BY id", connection, cursorType,
                 ado::adLockReadOnly, ado::adCmdText);
        for (int i = 0; i < 5; ++i) rs->MoveNext();
        rs->Close();
        const auto calls = second->Execute("SELECT count(*), count(DISTINCT id), min(id) FROM calls");
        EXPECT_GE(calls->Fields()(0L).Value().ToLong(), 6) << cursorName << ": the rows read were seen";
        EXPECT_EQ(calls->Fields()(0L).Value().ToLong(), calls->Fields()(1L).Value().ToLong())
            << cursorName << ": each once";
        EXPECT_EQ(calls->Fields()(2L).Value().ToLong(), 1) << cursorName;
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, AdoHalfRead, testing::Values(Kind::OdbcPostgres, Kind::OdbcSqlite, Kind::Sqlite),
                         [](const auto& info) { return std::string(adotest::KindName(info.param)); });
INSTANTIATE_TEST_SUITE_P(Engines, AdoHalfReadBesideAnotherProgram,
                         testing::Values(Kind::OdbcPostgres, Kind::OdbcSqlite, Kind::Sqlite),
                         [](const auto& info) { return std::string(adotest::KindName(info.param)); });

}  // namespace
