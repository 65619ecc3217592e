// Inside BeginTrans, through ADO over PostgreSQL's ODBC driver, whatever refuses a statement (the
// server's parser, a parameter's value, the planner, the statement as it runs) undoes that
// statement alone, as one psql session with ON_ERROR_ROLLBACK does: the transaction and its
// earlier writes go on, and a recordset opened before reads on. Each refusal, sent by Execute, by
// a Command with parameters and by Recordset.Open, is followed by more writes and CommitTrans, by
// RollbackTrans, and by a half-read recordset read on; another session reads back what was stored
// and compares it with what psql stored for the same statements.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "AdoTestSupport.h"
#include "platform/ado/Command.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Constants.h"
#include "platform/ado/Recordset.h"
#include "platform/vb/Error.h"
#include "support/VbErrors.h"

namespace {

using adotest::SampleSource;

// More rows than the cursor of a recordset fetches at once, and how far one is read first.
constexpr int kBigRows = 1100;
constexpr int kReadFirst = 10;

// A statement the server refuses: its text with "?" markers for `values`, "{c}" standing for the
// case's number; `atCommit`: the statement runs, and the commit is refused for it.
struct Refusal {
    const char* name;
    std::string text;
    std::vector<ado::Variant> values;
    bool atCommit = false;
};

ado::Variant Number(long value) { return ado::Variant(value); }

const std::vector<Refusal> kRefusals = {
    {"a misspelt keyword", "SELEC ?", {Number(1)}},
    {"a statement cut short", "UPDATE t SET v = ? WHERE", {Number(1)}},
    {"an unterminated quote", "SELECT ?, 'it''s", {Number(1)}},
    {"an unterminated comment", "SELECT ? /* open", {Number(1)}},
    {"a misspelt clause", "INSERT INTO t (case_no, id) VALUES ({c}, ?) RETURNIN id", {Number(50)}},
    {"an unknown column", "SELECT nosuch FROM t WHERE id = ?", {Number(1)}},
    {"an unknown table", "SELECT * FROM nosuch WHERE id = ?", {Number(1)}},
    {"a parameter of the wrong type", "INSERT INTO t (case_no, id, v) VALUES ({c}, 50, ?)", {ado::Variant("x")}},
    {"a check violated", "INSERT INTO t (case_no, id, v) VALUES ({c}, 50, ?)", {Number(500)}},
    {"a key violated", "INSERT INTO t (case_no, id) VALUES ({c}, ?)", {Number(1)}},
    {"a division by zero", "UPDATE t SET v = 1 / (id - ?) WHERE case_no = {c}", {Number(1)}},
    {"a deferred key at commit", "INSERT INTO t (case_no, id, ref) VALUES ({c}, 2, ?)", {Number(99)}, true},
};

enum class Sent { Execute, Command, Open };
const std::vector<std::pair<Sent, const char*>> kSents = {
    {Sent::Execute, "by Execute"}, {Sent::Command, "by a Command with parameters"}, {Sent::Open, "by Recordset.Open"}};

enum class Then { WritesAndCommit, Rollback, HalfReadReadOn };
const std::vector<std::pair<Then, const char*>> kThens = {
    {Then::WritesAndCommit, "more writes, CommitTrans"},
    {Then::Rollback, "more writes, RollbackTrans"},
    {Then::HalfReadReadOn, "a half-read recordset read on, CommitTrans"}};

std::string WithCase(std::string text, int caseNo) {
    const std::string mark = "{c}";
    for (size_t at; (at = text.find(mark)) != std::string::npos;) text.replace(at, mark.size(), std::to_string(caseNo));
    return text;
}

// `refusal`'s text for case `caseNo` with its values written in (as psql and Execute send it).
std::string Literal(const Refusal& refusal, int caseNo) {
    std::string text = WithCase(refusal.text, caseNo);
    for (const ado::Variant& value : refusal.values) {
        const size_t at = text.find('?');
        text.replace(at, 1, value.IsString() ? "'" + value.ToString() + "'" : value.ToString());
    }
    return text;
}

std::string Insert(int caseNo, int id) {
    return "INSERT INTO t (case_no, id) VALUES (" + std::to_string(caseNo) + ", " + std::to_string(id) + ")";
}

// Runs psql once, its session running `commands` in turn with ON_ERROR_ROLLBACK on.
void RunPsql(const std::string& database, const std::vector<std::string>& commands) {
    std::vector<std::string> args = {"psql", "-X", "-q", "-h", "127.0.0.1", "-p", std::getenv("QV_PG_PORT"),
                                     "-U", "quorvanta", "-d", database, "-v", "ON_ERROR_ROLLBACK=on"};
    for (const std::string& command : commands) args.insert(args.end(), {"-c", command});
    const pid_t child = fork();
    if (child == 0) {
        setenv("PGPASSWORD", "quorvanta-test", 1);
        if (!freopen("/dev/null", "w", stdout) || !freopen("/dev/null", "w", stderr)) _exit(126);
        std::vector<char*> argv;
        for (std::string& arg : args) argv.push_back(arg.data());
        argv.push_back(nullptr);
        execvp("psql", argv.data());
        _exit(127);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) != 127) << "psql runs";
}

// The description of the error `run` raises; "(none)" where it raises none.
std::string FailureOf(const std::function<void()>& run) { return qvtest::ErrorDescriptionOf(run, "(none)"); }

class AdoRefusalInTransaction : public testing::Test {
protected:
    void SetUp() override {
        connectionString = adotest::PrepareOrSkip(source);
        if (connectionString.empty()) return;
        observer = adotest::OpenOrFail(connectionString);
        if (!observer) return;
        for (const char* text :
             {"CREATE TABLE parent (id integer PRIMARY KEY)", "INSERT INTO parent VALUES (1)",
              "CREATE TABLE t (case_no integer, id integer, v integer CHECK (v < 100), "
              "ref integer REFERENCES parent DEFERRABLE INITIALLY DEFERRED, PRIMARY KEY (case_no, id))",
              "CREATE TABLE big (id integer PRIMARY KEY, label varchar(20))",
              "INSERT INTO big SELECT i, 'row ' || i FROM generate_series(1, 1100) i"})
            observer->Execute(text);
        program = adotest::OpenOrFail(connectionString);
    }

    // The ids stored for each case, as another session reads them.
    std::map<int, std::string> Stored() {
        std::map<int, std::string> stored;
        auto rs = observer->Execute("SELECT case_no, string_agg(id::text, ',' ORDER BY id) FROM t GROUP BY case_no");
        for (; !rs->Eof(); rs->MoveNext())
            stored[static_cast<int>(rs->Fields()(0L).Value().ToLong())] = rs->Fields()(1L).Value().ToString();
        return stored;
    }

    // The session's cursors but the one that counts them.
    long OpenCursors() {
        return program->Execute("SELECT count(*) FROM pg_cursors WHERE statement NOT LIKE '%pg_cursors%'")
            ->Fields()(0L)
            .Value()
            .ToLong();
    }

    std::shared_ptr<ado::Recordset> HalfRead(long cursorType = ado::adOpenForwardOnly,
                                             const std::string& select = "SELECT id, label FROM big ORDER BY id") {
        auto rs = ado::Recordset::Create();
        rs->Open(select, program, cursorType, ado::adLockReadOnly, ado::adCmdText);
        for (int i = 0; i < kReadFirst; ++i) rs->MoveNext();
        return rs;
    }

    // Reads `rs` on from its row kReadFirst + 1 to its end: the number of rows it gave in order.
    int ReadOn(ado::Recordset& rs) {
        int id = kReadFirst + 1;
        for (; !rs.Eof() && rs.Fields()("id").Value().ToLong() == id; rs.MoveNext()) ++id;
        return id - kReadFirst - 1;
    }

    void Send(Sent sent, const Refusal& refusal, int caseNo) {
        switch (sent) {
        case Sent::Execute: program->Execute(Literal(refusal, caseNo)); break;
        case Sent::Command: {
            auto command = ado::Command::Create();
            command->SetActiveConnection(program);
            command->SetCommandText(WithCase(refusal.text, caseNo));
            command->Execute(nullptr, refusal.values);
            break;
        }
        case Sent::Open: {
            auto rs = ado::Recordset::Create();
            rs->Open(Literal(refusal, caseNo), program, ado::adOpenForwardOnly, ado::adLockReadOnly, ado::adCmdText);
            break;
        }
        }
    }

    SampleSource source{SampleSource::Kind::OdbcPostgres};
    std::string connectionString;
    std::shared_ptr<ado::Connection> observer;
    std::shared_ptr<ado::Connection> program;
};

TEST_F(AdoRefusalInTransaction, EveryRefusalUndoesItsStatementAloneAsPsqlDoes) {
    if (!program) return;
    // psql's cases first, all in one session: a write, the refusal, a write, the end.
    std::vector<std::string> psql;
    std::map<std::pair<size_t, bool>, int> psqlCase;
    int caseNo = 1;
    for (size_t r = 0; r < kRefusals.size(); ++r)
        for (bool commit : {true, false}) {
            psqlCase[{r, commit}] = caseNo;
            psql.insert(psql.end(), {"BEGIN", Insert(caseNo, 1), Literal(kRefusals[r], caseNo), Insert(caseNo, 3),
                                     commit ? "COMMIT" : "ROLLBACK"});
            ++caseNo;
        }
    RunPsql(program->DefaultDatabase(), psql);

    std::map<int, std::pair<int, std::string>> programCase;  // case -> psql's case, what
    caseNo = 1000;
    for (size_t r = 0; r < kRefusals.size(); ++r) {
        const Refusal& refusal = kRefusals[r];
        for (const auto& [sent, sentName] : kSents)
            for (const auto& [then, thenName] : kThens) {
                const std::string what = std::string(refusal.name) + ", " + sentName + ", " + thenName;
                const bool commit = then != Then::Rollback;
                programCase[caseNo] = {psqlCase[{r, commit}], what};
                program->BeginTrans();
                program->Execute(Insert(caseNo, 1));
                std::shared_ptr<ado::Recordset> rs;
                if (then == Then::HalfReadReadOn) rs = HalfRead();
                bool refused = false;
                try {
                    Send(sent, refusal, caseNo);
                } catch (const vb::Error&) {
                    refused = true;
                }
                EXPECT_EQ(refused, !refusal.atCommit) << what;
                program->Execute(Insert(caseNo, 3));
                if (rs && !refusal.atCommit) {
                    EXPECT_EQ(ReadOn(*rs), kBigRows - kReadFirst) << what;
                }
                bool commitRefused = false;
                try {
                    if (commit) program->CommitTrans();
                    else program->RollbackTrans();
                } catch (const vb::Error&) {
                    commitRefused = true;
                }
                EXPECT_EQ(commitRefused, commit && refusal.atCommit) << what;
                // A refused commit leaves the recordset as a rollback does: every row.
                if (rs && refusal.atCommit) {
                    EXPECT_EQ(ReadOn(*rs), kBigRows - kReadFirst) << what;
                }
                ++caseNo;
            }
    }
    const std::map<int, std::string> stored = Stored();
    auto of = [&](int c) { return stored.count(c) ? stored.at(c) : std::string(); };
    for (const auto& [c, expected] : programCase) EXPECT_EQ(of(c), of(expected.first)) << expected.second;
    EXPECT_EQ(of(psqlCase[{0, true}]), "1,3") << "psql itself keeps the writes around a refused statement";
}

// The program's savepoints beside a statement the parser refuses, by Execute and by a Command; a
// recordset declared before the savepoint outlives the rollback to it on the server, one declared
// after it reads its rest first.
TEST_F(AdoRefusalInTransaction, SavepointsAroundARefusalActAsInPsql) {
    if (!program) return;
    const std::vector<std::string> steps = {Insert(0, 1), "SAVEPOINT a", Insert(0, 2), "SELEC 1",
                                            Insert(0, 3), "ROLLBACK TO SAVEPOINT a", Insert(0, 4)};
    // Each step for case `caseNo`.
    auto forCase = [](std::string step, int caseNo) {
        const size_t at = step.find("(0,");
        return at == std::string::npos ? step : step.replace(at, 3, "(" + std::to_string(caseNo) + ",");
    };
    std::vector<std::string> psql = {"BEGIN"};
    for (const std::string& step : steps) psql.push_back(forCase(step, 1));
    psql.push_back("COMMIT");
    RunPsql(program->DefaultDatabase(), psql);
    for (bool byCommand : {false, true}) {
        const int caseNo = byCommand ? 3 : 2;
        program->BeginTrans();
        auto before = HalfRead();
        std::shared_ptr<ado::Recordset> after;
        for (const std::string& each : steps) {
            const std::string step = forCase(each, caseNo);
            if (step == "SAVEPOINT a") {
                program->Execute(step);
                after = HalfRead();
                EXPECT_EQ(OpenCursors(), 2);
                continue;
            }
            try {
                if (byCommand) {
                    auto command = ado::Command::Create();
                    command->SetActiveConnection(program);
                    command->SetCommandText(step);
                    command->Execute(nullptr, {});
                } else {
                    program->Execute(step);
                }
            } catch (const vb::Error&) {
                EXPECT_EQ(step, "SELEC 1");
            }
        }
        EXPECT_EQ(OpenCursors(), 1) << "the cursor declared before the savepoint is kept by the server";
        EXPECT_EQ(ReadOn(*before), kBigRows - kReadFirst);
        EXPECT_EQ(ReadOn(*after), kBigRows - kReadFirst);
        program->CommitTrans();
    }
    const std::map<int, std::string> stored = Stored();
    EXPECT_EQ(stored.at(1), "1,4");
    EXPECT_EQ(stored.at(2), stored.at(1)) << "by Execute";
    EXPECT_EQ(stored.at(3), stored.at(1)) << "by a Command";
}

// A transaction the server ends anyway stays ended for the program: every later statement of it,
// and CommitTrans, fails with the reason; no new transaction starts by itself.
TEST_F(AdoRefusalInTransaction, ATransactionTheServerEndedIsReportedUntilTheProgramEndsIt) {
    if (!program) return;
    // The program's own COMMIT inside BeginTrans.
    program->BeginTrans();
    program->Execute(Insert(1, 1));
    program->Execute("COMMIT");
    for (const std::string& failure : {FailureOf([&] { program->Execute(Insert(1, 2)); }),
                                       FailureOf([&] { program->CommitTrans(); })})
        EXPECT_NE(failure.find("The transaction has ended: the program's own COMMIT ended it"), std::string::npos)
            << failure;
    program->Execute(Insert(1, 3));  // after the transaction, committed as it returns
    EXPECT_EQ(Stored().at(1), "1,3");

    // The session ended by the server.
    program->BeginTrans();
    program->Execute(Insert(2, 1));
    const long pid = program->Execute("SELECT pg_backend_pid()")->Fields()(0L).Value().ToLong();
    observer->Execute("SELECT pg_terminate_backend(" + std::to_string(pid) + ")");
    EXPECT_THROW(program->Execute(Insert(2, 2)), vb::Error);
    for (const std::string& failure : {FailureOf([&] { program->Execute(Insert(2, 3)); }),
                                       FailureOf([&] { program->CommitTrans(); })})
        EXPECT_NE(failure.find("The transaction has ended"), std::string::npos) << failure;
    EXPECT_EQ(Stored().count(2), 0u);
}

// CommitTrans stores the transaction's writes whatever the rest of a half-read static recordset
// opened in it would cost: here a division by zero past the rows fetched, which the recordset
// reads before the commit and raises at its row.
TEST_F(AdoRefusalInTransaction, CommitStoresTheWritesWhateverAHalfReadRecordsetWouldCost) {
    if (!program) return;
    int caseNo = 1;
    for (long cursorType : {ado::adOpenStatic}) {
        const std::string what = cursorType == ado::adOpenStatic ? "static" : "forward-only";
        program->BeginTrans();
        auto rs = HalfRead(cursorType, "SELECT id, 1 / (id - 1050) AS bad FROM big ORDER BY id");
        program->Execute(Insert(caseNo, 1));
        program->CommitTrans();
        EXPECT_EQ(Stored().at(caseNo), "1") << what;
        int read = 0;
        try {
            for (; !rs->Eof(); rs->MoveNext()) ++read;
            ADD_FAILURE() << what << ": an end after " << read << " rows";
        } catch (const vb::Error& e) {
            // The batch that holds the row that fails is refused whole.
            EXPECT_EQ(read, 1000 - kReadFirst) << what;
            EXPECT_NE(e.Description().find("division by zero"), std::string::npos)
                << what << ": " << e.Description();
        }
        EXPECT_EQ(OpenCursors(), 0) << what;
        ++caseNo;
    }
}


// The ids of case `caseNo` a loop stores: 1 before the first commit, then one at every 100th row
// of the `rows` a recordset gave.
std::string StoredEvery100(int rows) {
    std::string ids = "1";
    for (int id = 100; id <= rows; id += 100) ids += "," + std::to_string(id);
    return ids;
}

// CommitTrans stores the transaction's writes whatever the rest of a half-read forward-only
// recordset opened in it would cost the server at the commit; the recordset reads its rest first
// and gives every row of it, values as the server gives them, or the server's error at the failing
// row, or, where the program cannot keep the rest, says so at its next read. Read on to its end
// and read in a loop that commits every 100 rows alike.
TEST_F(AdoRefusalInTransaction, CommitStoresTheWritesBesideAHalfReadForwardOnlyRecordset) {
    if (!program) return;
    observer->Execute("CREATE TABLE many (id integer PRIMARY KEY, label varchar(20))");
    observer->Execute("INSERT INTO many SELECT i, 'row ' || i FROM generate_series(1, 5000) i");
    struct Rest {
        const char* what;
        std::string select;
        int rows;             // rows the recordset gives
        const char* failure;  // then raises; nullptr: reaches its end
        std::vector<std::string> settings;
        const char* tmpdir = nullptr;
    };
    const std::vector<Rest> rests = {
        {"a rest of every kind of value",
         "SELECT id, label, CASE WHEN id % 3 = 0 THEN NULL ELSE id * 0.25 END AS price, id::float8 / 3 AS third, "
         "timestamptz '2021-03-01 00:00:37.623456+05:30' + id * interval '1 minute' AS at, "
         "'caf\xC3\xA9 ' || id AS accented, decode('00ff', 'hex') AS raw, id % 2 = 0 AS even FROM big ORDER BY id",
         kBigRows, nullptr, {}},
        {"a division by zero past the first batch", "SELECT id, 1 / (id - 1050) AS bad FROM big ORDER BY id", 1000,
         "division by zero", {}},
        {"temp_file_limit too small for the rest at the commit", "SELECT id, label FROM many ORDER BY id", 5000,
         nullptr, {"SET work_mem = '64kB'", "SET temp_file_limit = '64kB'"}},
        {"a rest the program cannot keep", "SELECT id, label FROM many ORDER BY id", 100, "could not be kept", {},
         "/nonexistent-qv-folder"},
    };
    int caseNo = 100;
    for (const Rest& rest : rests)
        for (const bool commitEvery100 : {false, true}) {
            const std::string what =
                std::string(rest.what) + (commitEvery100 ? ", committing every 100 rows" : ", read on");
            // The rows as another session reads them, as far as it can (in a transaction, so that
            // the server computes them as they are read).
            std::vector<std::vector<ado::Variant>> expected;
            observer->BeginTrans();
            FailureOf([&] {
                for (auto all = observer->Execute(rest.select); !all->Eof(); all->MoveNext()) {
                    expected.emplace_back();
                    for (long i = 0; i < all->Fields().Count(); ++i)
                        expected.back().push_back(all->Fields()(i).Value());
                }
            });
            observer->RollbackTrans();
            for (const std::string& setting : rest.settings) program->Execute(setting);
            const char* tmpdir = std::getenv("TMPDIR");
            const bool hadTmpdir = tmpdir != nullptr;
            const std::string savedTmpdir = hadTmpdir ? tmpdir : "";
            if (rest.tmpdir) setenv("TMPDIR", rest.tmpdir, 1);
            program->BeginTrans();
            bool inTransaction = true;
            auto rs = HalfRead(ado::adOpenForwardOnly, rest.select);
            program->Execute(Insert(caseNo, 1));
            int read = kReadFirst;
            const std::string failure = FailureOf([&] {
                program->CommitTrans();
                inTransaction = false;
                if (commitEvery100) {
                    program->BeginTrans();
                    inTransaction = true;
                }
                for (; !rs->Eof(); rs->MoveNext()) {
                    ASSERT_LT(static_cast<size_t>(read), expected.size()) << what;
                    for (long i = 0; i < rs->Fields().Count(); ++i)
                        ASSERT_TRUE(rs->Fields()(i).Value() == expected[read][static_cast<size_t>(i)])
                            << what << ": row " << read + 1 << ", field " << i;
                    if (++read % 100 == 0 && commitEvery100) {
                        program->Execute(Insert(caseNo, read));
                        program->CommitTrans();
                        program->BeginTrans();
                    }
                }
            });
            if (inTransaction) FailureOf([&] { program->CommitTrans(); });  // its writes are checked below
            if (rest.tmpdir && hadTmpdir) setenv("TMPDIR", savedTmpdir.c_str(), 1);
            else if (rest.tmpdir) unsetenv("TMPDIR");
            if (!rest.settings.empty()) program->Execute("RESET ALL");
            EXPECT_EQ(read, rest.rows) << what << ": " << failure;
            EXPECT_NE(failure.find(rest.failure ? rest.failure : "(none)"), std::string::npos)
                << what << ": " << failure;
            if (rest.failure) {
                EXPECT_EQ(FailureOf([&] { rs->MoveNext(); }), failure) << what << ": stays failed";
            }
            EXPECT_EQ(Stored()[caseNo], commitEvery100 ? StoredEvery100(read) : "1") << what;
            EXPECT_EQ(OpenCursors(), 0) << what;
            ++caseNo;
        }
}

}  // namespace
