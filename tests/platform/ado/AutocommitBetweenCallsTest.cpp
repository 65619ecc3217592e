// What one psql session gives, through ADO over PostgreSQL's ODBC driver, while recordsets are
// half-read: outside BeginTrans every statement is committed when it returns and the session holds
// no transaction between the program's calls (the server shows it idle); inside BeginTrans the
// writes live and die with the transaction, a failing statement undoes only itself, and the
// program's own savepoints act as in psql. Each statement that runs beside the half-read
// recordsets, in or out of BeginTrans, is followed by each thing that can end or test it; another
// session reads back what was stored.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "AdoTestSupport.h"
#include "platform/ado/Command.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Constants.h"
#include "platform/ado/Recordset.h"
#include "platform/vb/Error.h"

namespace {

using adotest::SampleSource;

// More rows than the cursor of a recordset fetches at once.
constexpr int kRows = 1100;
// How far each recordset is read before the statement runs beside it.
constexpr int kReadFirst = 10;

// The program's Connection with its half-read recordsets.
struct Program {
    std::shared_ptr<ado::Connection> connection;
    std::vector<std::shared_ptr<ado::Recordset>> recordsets;
};

ado::Variant Text(const std::string& text) { return ado::Variant(text); }

void RunCommand(Program& program, const std::string& text, const std::vector<ado::Variant>& values = {}) {
    auto command = ado::Command::Create();
    command->SetActiveConnection(program.connection);
    command->SetCommandText(text);
    command->Execute(nullptr, values);
}

// A statement run beside the half-read recordsets, and what table log holds afterwards where its
// writes are kept ("" where it writes nothing; log holds "before" when it starts).
struct Beside {
    const char* name;
    std::function<void(Program&)> run;
    const char* kept;
    bool inTransactionOnly = false;
};

const std::vector<Beside> kBesides = {
    {"nothing", [](Program&) {}, "before"},
    {"SELECT log_it by Execute", [](Program& p) { p.connection->Execute("SELECT log_it('x')"); }, "before,x"},
    {"SELECT log_it opened as a forward-only recordset",
     [](Program& p) {
         auto rs = ado::Recordset::Create();
         rs->Open("SELECT log_it('x') AS id", p.connection, ado::adOpenForwardOnly, ado::adLockReadOnly, ado::adCmdText);
         p.recordsets.push_back(rs);
     },
     "before,x"},
    {"SELECT log_it(?) by a Command", [](Program& p) { RunCommand(p, "SELECT log_it(?)", {Text("x")}); }, "before,x"},
    {"pg_notify", [](Program& p) { p.connection->Execute("SELECT pg_notify('ch', 'x'), log_it('x')"); }, "before,x"},
    {"SELECT ... FOR UPDATE", [](Program& p) { p.connection->Execute("SELECT id FROM big WHERE id = 1 FOR UPDATE"); },
     "before"},
    {"an UPDATE", [](Program& p) { p.connection->Execute("UPDATE log SET v = 'after' WHERE v = 'before'"); }, "after"},
    {"a failing SELECT", [](Program& p) { EXPECT_THROW(p.connection->Execute("SELECT 1/0"), vb::Error); }, "before"},
    {"the program's SAVEPOINT, ROLLBACK TO and RELEASE by Execute",
     [](Program& p) {
         for (const char* text : {"INSERT INTO log VALUES ('300')", "SAVEPOINT a", "INSERT INTO log VALUES ('301')",
                                  "ROLLBACK TO SAVEPOINT a", "INSERT INTO log VALUES ('302')", "RELEASE SAVEPOINT a"})
             p.connection->Execute(text);
     },
     "300,302,before", true},
    {"the program's SAVEPOINT, ROLLBACK TO and RELEASE by a Command",
     [](Program& p) {
         RunCommand(p, "INSERT INTO log VALUES (?)", {Text("300")});
         RunCommand(p, "SAVEPOINT a");
         RunCommand(p, "INSERT INTO log VALUES (?)", {Text("301")});
         RunCommand(p, "ROLLBACK TO SAVEPOINT a");
         RunCommand(p, "INSERT INTO log VALUES (?)", {Text("302")});
         RunCommand(p, "RELEASE SAVEPOINT a");
     },
     "300,302,before", true},
};

// What follows the statement.
enum class Then { FailingFetch, Terminated, Killed, IdlePastTimeout, OtherSessionAlters, CommitTrans, RollbackTrans };

struct Follow {
    const char* name;
    Then then;
    bool inTransactionOnly;
};

const std::vector<Follow> kFollows = {
    {"a fetch that fails", Then::FailingFetch, false},
    {"the server session terminated", Then::Terminated, false},
    {"the program killed", Then::Killed, false},
    {"idle past idle_in_transaction_session_timeout", Then::IdlePastTimeout, false},
    {"another session's ALTER TABLE", Then::OtherSessionAlters, false},
    {"CommitTrans", Then::CommitTrans, true},
    {"RollbackTrans", Then::RollbackTrans, true},
};

// What one psql session keeps: outside a transaction everything a statement wrote; inside one,
// what its commit stores.
bool PsqlKeeps(bool inTransaction, Then then) {
    if (!inTransaction) return true;
    return then == Then::FailingFetch || then == Then::OtherSessionAlters || then == Then::CommitTrans;
}

// Whether the program's session is still there to read the recordsets on, as psql's would be.
bool SessionLives(bool inTransaction, Then then) {
    return then != Then::Terminated && then != Then::Killed && !(inTransaction && then == Then::IdlePastTimeout);
}

class AdoAutocommitBetweenCalls : public testing::Test {
protected:
    void SetUp() override {
        connectionString = adotest::PrepareOrSkip(source);
        if (connectionString.empty()) return;
        observer = adotest::OpenOrFail(connectionString);
        if (!observer) return;
        for (const char* text :
             {"CREATE TABLE big (id integer PRIMARY KEY, label varchar(20))",
              "INSERT INTO big SELECT i, 'row ' || i FROM generate_series(1, 1100) i", "CREATE TABLE log (v text)",
              "CREATE FUNCTION log_it(x text) RETURNS integer LANGUAGE plpgsql AS "
              "$$ BEGIN INSERT INTO log VALUES (x); RETURN 1; END $$",
              // The other session waits for a lock only so long, as an application's would.
              "SET lock_timeout = '1s'"})
            observer->Execute(text);
    }

    std::string Log() {
        const auto rs = observer->Execute("SELECT coalesce(string_agg(v, ',' ORDER BY v), '') FROM log");
        return rs->Fields()(0L).Value().ToString();
    }

    long Scalar(const std::string& text) { return observer->Execute(text)->Fields()(0L).Value().ToLong(); }

    // Opens the program's Connection and recordsets, read kReadFirst rows each, in BeginTrans
    // when `inTransaction`, and runs `beside`.
    Program Start(const Beside& beside, bool inTransaction) {
        Program program;
        program.connection = adotest::OpenOrFail(connectionString);
        if (inTransaction) program.connection->BeginTrans();
        for (long cursorType : {ado::adOpenForwardOnly, ado::adOpenStatic}) {
            auto rs = ado::Recordset::Create();
            rs->Open("SELECT id, label FROM big ORDER BY id", program.connection, cursorType, ado::adLockOptimistic,
                     ado::adCmdText);
            for (int i = 0; i < kReadFirst; ++i) rs->MoveNext();
            program.recordsets.push_back(rs);
        }
        beside.run(program);
        return program;
    }

    long BackendOf(Program& program) {
        return program.connection->Execute("SELECT pg_backend_pid()")->Fields()(0L).Value().ToLong();
    }

    std::string StateOf(long pid) {
        const auto rs = observer->Execute("SELECT coalesce(max(state), 'gone') FROM pg_stat_activity WHERE pid = " +
                                          std::to_string(pid));
        return rs->Fields()(0L).Value().ToString();
    }

    // Runs `beside` in a child process that is killed with its recordsets half-read.
    void RunAndKill(const Beside& beside, bool inTransaction) {
        const pid_t child = fork();
        if (child == 0) {
            try {
                Program program = Start(beside, inTransaction);
                kill(getpid(), SIGKILL);
            } catch (...) {
            }
            _exit(1);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFSIGNALED(status)) << "the child ran to its kill";
        // The server notices the killed client's connection go.
        for (int i = 0; i < 200 && Scalar("SELECT count(*) FROM pg_stat_activity WHERE datname = current_database() "
                                          "AND pid <> pg_backend_pid()") > 0;
             ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }

    // Reads each half-read recordset on to its end: every row once, in order.
    void ReadOn(Program& program, const std::string& what) {
        for (size_t r = 0; r < 2; ++r) {
            ado::Recordset& rs = *program.recordsets[r];
            int id = kReadFirst + 1;
            for (; !rs.Eof(); rs.MoveNext(), ++id)
                if (rs.Fields()("id").Value().ToLong() != id) {
                    ADD_FAILURE() << what << ", recordset " << r << ": row " << rs.Fields()("id").Value().ToLong()
                                  << " where " << id << " was due";
                    break;
                }
            EXPECT_EQ(id, kRows + 1) << what << ", recordset " << r;
        }
    }

    // Runs `then` after `beside` in or out of BeginTrans.
    void FollowUp(Program& program, const Beside& beside, bool inTransaction, Then then, const std::string& what) {
        const long pid = BackendOf(program);
        if (!inTransaction) {
            EXPECT_EQ(StateOf(pid), "idle") << what << ": no transaction left open";
        }
        switch (then) {
        case Then::FailingFetch: {
            bool raised = false;
            try {
                auto rs = ado::Recordset::Create();
                rs->Open("SELECT id, 1 / (id - 1050) AS bad FROM big ORDER BY id", program.connection,
                         ado::adOpenForwardOnly, ado::adLockReadOnly, ado::adCmdText);
                while (!rs->Eof()) rs->MoveNext();
            } catch (const vb::Error&) {
                raised = true;
            }
            EXPECT_TRUE(raised) << what << ": the division by zero is reported";
            ReadOn(program, what);
            if (inTransaction) program.connection->CommitTrans();
            break;
        }
        case Then::Terminated:
            observer->Execute("SELECT pg_terminate_backend(" + std::to_string(pid) + ")");
            EXPECT_THROW(program.connection->Execute("SELECT 1"), vb::Error) << what;
            break;
        case Then::Killed: break;  // run by RunAndKill
        case Then::IdlePastTimeout:
            // (Set on the session after its statements, as a hosted server sets it for all.)
            program.connection->Execute("SET idle_in_transaction_session_timeout = '100ms'");
            std::this_thread::sleep_for(std::chrono::milliseconds(400));
            if (SessionLives(inTransaction, then)) {
                ReadOn(program, what);
                EXPECT_EQ(program.connection->Execute("SELECT 1")->Fields()(0L).Value().ToLong(), 1) << what;
            } else {
                EXPECT_THROW(program.connection->Execute("SELECT 1"), vb::Error) << what;
            }
            break;
        case Then::OtherSessionAlters: {
            // Outside a transaction nothing of the program's holds the table; inside one its
            // reads and FOR UPDATE hold it, as psql's would.
            bool altered = true, updated = true;
            try {
                observer->Execute("ALTER TABLE big ADD COLUMN extra integer");
                observer->Execute("ALTER TABLE big DROP COLUMN extra");
            } catch (const vb::Error&) {
                altered = false;
            }
            try {
                observer->Execute("UPDATE big SET label = label WHERE id = 1");
            } catch (const vb::Error&) {
                updated = false;
            }
            EXPECT_EQ(altered, !inTransaction) << what;
            EXPECT_EQ(updated, !inTransaction || std::string(beside.name) != "SELECT ... FOR UPDATE") << what;
            ReadOn(program, what);
            if (inTransaction) program.connection->CommitTrans();
            break;
        }
        case Then::CommitTrans:
            program.connection->CommitTrans();
            ReadOn(program, what);
            break;
        case Then::RollbackTrans:
            program.connection->RollbackTrans();
            ReadOn(program, what);
            break;
        }
        if (SessionLives(inTransaction, then)) {
            EXPECT_EQ(StateOf(pid), "idle") << what << ": nothing left open";
        }
    }

    SampleSource source{SampleSource::Kind::OdbcPostgres};
    std::string connectionString;
    std::shared_ptr<ado::Connection> observer;
};

// The table by what runs beside the half-read recordsets, each a group of its own (every follow-up
// of each takes the others' waits for locks and timeouts).
class AdoAutocommitBeside : public AdoAutocommitBetweenCalls, public testing::WithParamInterface<Beside> {};

TEST_P(AdoAutocommitBeside, EveryStatementBesideHalfReadRecordsetsKeepsWhatPsqlKeeps) {
    if (!observer) return;
    const Beside& beside = GetParam();
    for (bool inTransaction : {false, true}) {
        if (beside.inTransactionOnly && !inTransaction) continue;
        for (const Follow& follow : kFollows) {
            if (follow.inTransactionOnly && !inTransaction) continue;
            const std::string what = std::string(beside.name) + (inTransaction ? ", in BeginTrans, " : ", ") +
                                     follow.name;
            observer->Execute("DELETE FROM log");
            observer->Execute("INSERT INTO log VALUES ('before')");
            if (follow.then == Then::Killed) {
                RunAndKill(beside, inTransaction);
            } else {
                Program program = Start(beside, inTransaction);
                FollowUp(program, beside, inTransaction, follow.then, what);
            }
            EXPECT_EQ(Log(), PsqlKeeps(inTransaction, follow.then) ? beside.kept : "before") << what;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Besides, AdoAutocommitBeside, testing::ValuesIn(kBesides));

// The program's savepoints inside BeginTrans, the first statement of the transaction or after a
// write, by Execute and by a Command: exactly as in psql.
TEST_F(AdoAutocommitBetweenCalls, TheProgramsSavepointsActAsInPsql) {
    if (!observer) return;
    for (bool first : {true, false})
        for (bool byCommand : {false, true}) {
            const std::string what = std::string(first ? "SAVEPOINT first" : "after a write") +
                                     (byCommand ? ", by a Command" : ", by Execute");
            observer->Execute("DELETE FROM log");
            Program program{adotest::OpenOrFail(connectionString), {}};
            auto run = [&](const std::string& text) {
                if (byCommand) RunCommand(program, text);
                else program.connection->Execute(text);
            };
            program.connection->BeginTrans();
            if (!first) run("INSERT INTO log VALUES ('300')");
            run("SAVEPOINT a");
            run("INSERT INTO log VALUES ('301')");
            run("ROLLBACK TO SAVEPOINT a");
            EXPECT_THROW(run("SELECT 1/0"), vb::Error) << what;
            run("INSERT INTO log VALUES ('302')");
            run("RELEASE SAVEPOINT a");
            EXPECT_THROW(run("ROLLBACK TO SAVEPOINT a"), vb::Error) << what << ": released";
            run("INSERT INTO log VALUES ('303')");
            program.connection->CommitTrans();
            EXPECT_EQ(Log(), first ? "302,303" : "300,302,303") << what;
        }
}

}  // namespace
