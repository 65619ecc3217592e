// Figures for what a session costs between the program's calls over PostgreSQL's ODBC driver,
// against psql and a plain unixODBC program on the same server: 10,000 INSERTs by Execute inside
// BeginTrans (psql -1 of the same statements; a plain ODBC loop with automatic commit off); 1,000
// small recordsets opened, read and closed (forward-only and static; a plain ODBC loop of the
// same SELECTs); a table of 1,000,000 rows read whole through a forward-only recordset (the plain
// ODBC reader); 15 forward-only recordsets left half-read on that table, then a one-row UPDATE;
// and CommitTrans after a forward-only recordset opened on it in the transaction and read 10 rows
// (psql computing the same rows), then the rest of that recordset read; a loop over 100,000 of its
// rows that writes a row for each and commits every 100 rows. Each step runs in a child process of its own, its time and peak
// memory printed (sizes divided by 100 or 200 in a short run). It uses the public ADO objects
// alone, so that the same source measures earlier builds. The server is the one QV_PG_PORT names
// (scripts/bench.sh starts one); without it the benchmark says so and stops.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "BenchClock.h"
#include "BenchScale.h"
#include "ChildFigures.h"
#include "PlainOdbc.h"
#include "StepRatio.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Constants.h"
#include "platform/ado/Recordset.h"

namespace {

constexpr const char* kDatabase = "qv_bench_transactions";

std::string ConnectionString(const std::string& port, const std::string& database = kDatabase) {
    return "Driver={PostgreSQL Unicode};Server=127.0.0.1;Port=" + port + ";Database=" + database +
           ";UID=quorvanta;PWD=quorvanta-test";
}

std::shared_ptr<ado::Connection> Open(const std::string& port) {
    auto connection = ado::Connection::Create();
    connection->Open(ConnectionString(port));
    return connection;
}

// The database kDatabase with table big of `rows` rows and an empty table written.
void MakeDatabase(const std::string& port, int rows) {
    auto admin = ado::Connection::Create();
    admin->Open(ConnectionString(port, "postgres"));
    admin->Execute(std::string("DROP DATABASE IF EXISTS ") + kDatabase);
    admin->Execute(std::string("CREATE DATABASE ") + kDatabase);
    admin->Close();
    auto db = Open(port);
    db->Execute("CREATE TABLE big (id integer PRIMARY KEY, name varchar(50), qty integer, price numeric(10,2), "
                "note text)");
    db->Execute("INSERT INTO big SELECT i, 'Customer number ' || i, i % 1000, i * 0.25, "
                "'a note of some length that a real table might hold' FROM generate_series(1, " +
                std::to_string(rows) + ") AS i");
    db->Execute("CREATE TABLE written (id integer, label varchar(20))");
    db->Close();
}

std::vector<std::string> Inserts(int count) {
    std::vector<std::string> statements;
    for (int i = 1; i <= count; ++i)
        statements.push_back("INSERT INTO written VALUES (" + std::to_string(i) + ", 'row " + std::to_string(i) + "')");
    return statements;
}

std::vector<std::string> SmallSelects(int count) {
    std::vector<std::string> queries;
    for (int i = 1; i <= count; ++i) queries.push_back("SELECT id, name, qty FROM big WHERE id = " + std::to_string(i));
    return queries;
}

void Empty(const std::string& port) { Open(port)->Execute("TRUNCATE written"); }

// psql running `arguments` on the database; milliseconds.
double Psql(const std::string& port, const std::string& arguments) {
    const std::string line = "PGPASSWORD=quorvanta-test psql -X -q -h 127.0.0.1 -p " + port + " -U quorvanta -d " +
                             kDatabase + " " + arguments + " >/dev/null";
    const auto start = bench::Clock::now();
    if (std::system(line.c_str()) != 0) std::printf("psql failed: %s\n", arguments.c_str());
    return bench::Milliseconds(start);
}

// Every row of the recordset, each value read.
void ReadEveryValue(ado::Recordset& rs) {
    const long columns = rs.Fields().Count();
    for (; !rs.Eof(); rs.MoveNext())
        for (long i = 0; i < columns; ++i) rs.Fields()(i).Value();
}

std::shared_ptr<ado::Recordset> OpenForward(const std::shared_ptr<ado::Connection>& connection, const std::string& text,
                                            int read) {
    auto rs = ado::Recordset::Create();
    rs->Open(text, connection, ado::adOpenForwardOnly, ado::adLockReadOnly, ado::adCmdText);
    for (int row = 0; row < read && !rs->Eof(); ++row) rs->MoveNext();
    return rs;
}

void MeasureInserts(const std::string& port, int count) {
    const std::string title = " x" + std::to_string(count);
    const std::vector<std::string> statements = Inserts(count);
    const std::string script = "/tmp/qv-bench-transactions-inserts.sql";
    {
        std::ofstream file(script);
        for (const std::string& statement : statements) file << statement << ";\n";
    }
    Empty(port);
    const auto psql = bench::InChild("psql -1, INSERTs" + title, [&] { return Psql(port, "-1 -f " + script); });
    Empty(port);
    // The peer that undoes a failing statement alone, as BeginTrans does.
    const auto psqlAlone = bench::InChild("psql -1 ON_ERROR_ROLLBACK, INSERTs" + title, [&] {
        return Psql(port, "-1 -v ON_ERROR_ROLLBACK=on -f " + script);
    });
    Empty(port);
    const auto plain = bench::InChild("plain ODBC, INSERTs in a transaction" + title, [&] {
        bench::PlainOdbcConnection connection(ConnectionString(port));
        const auto start = bench::Clock::now();
        connection.AutoCommit(false);
        for (const std::string& statement : statements) connection.Run(statement);
        connection.Commit();
        return bench::Milliseconds(start);
    });
    Empty(port);
    const auto ours = bench::InChild("INSERTs by Execute in BeginTrans" + title, [&] {
        auto connection = Open(port);
        const auto start = bench::Clock::now();
        connection->BeginTrans();
        for (const std::string& statement : statements) connection->Execute(statement);
        connection->CommitTrans();
        return bench::Milliseconds(start);
    });
    std::remove(script.c_str());
    bench::Ratio("INSERTs in BeginTrans / psql -1", ours, psql);
    bench::Ratio("INSERTs in BeginTrans / psql -1 ON_ERROR_ROLLBACK", ours, psqlAlone);
    bench::Ratio("INSERTs in BeginTrans / plain ODBC", ours, plain);
}

void MeasureSmallRecordsets(const std::string& port, int count) {
    const std::string title = " x" + std::to_string(count);
    const std::vector<std::string> queries = SmallSelects(count);
    const auto plain = bench::InChild("plain ODBC, small SELECTs" + title, [&] {
        bench::PlainOdbcConnection connection(ConnectionString(port));
        const auto start = bench::Clock::now();
        for (const std::string& query : queries) connection.ReadAll(query);
        return bench::Milliseconds(start);
    });
    for (const auto& [name, cursorType] :
         std::vector<std::pair<std::string, long>>{{"forward", ado::adOpenForwardOnly}, {"static", ado::adOpenStatic}}) {
        const auto ours = bench::InChild("small recordsets (" + name + ")" + title, [&, type = cursorType] {
            auto connection = Open(port);
            const auto start = bench::Clock::now();
            for (const std::string& query : queries) {
                auto rs = ado::Recordset::Create();
                rs->Open(query, connection, type, ado::adLockReadOnly, ado::adCmdText);
                ReadEveryValue(*rs);
                rs->Close();
            }
            return bench::Milliseconds(start);
        });
        bench::Ratio(("small recordsets (" + name + ") / plain ODBC").c_str(), ours, plain);
    }
}

void MeasureLargeTable(const std::string& port, int rows) {
    const std::string size = ", " + std::to_string(rows) + " rows";
    const auto psql = bench::InChild("psql SELECT * FROM big" + size, [&] { return Psql(port, "-c 'SELECT * FROM big'"); });
    const auto plain = bench::InChild("plain ODBC read of big" + size, [&] {
        bench::PlainOdbcConnection connection(ConnectionString(port));
        const auto start = bench::Clock::now();
        connection.ReadAll("SELECT * FROM big");
        return bench::Milliseconds(start);
    });
    const auto forward = bench::InChild("recordset on big read whole (forward)" + size, [&] {
        auto connection = Open(port);
        const auto start = bench::Clock::now();
        ReadEveryValue(*OpenForward(connection, "SELECT * FROM big", 0));
        return bench::Milliseconds(start);
    });
    const auto psql15 = bench::InChild("psql SELECT * FROM big, 15 times" + size, [&] {
        std::string arguments;
        for (int i = 0; i < 15; ++i) arguments += " -c 'SELECT * FROM big'";
        return Psql(port, arguments);
    });
    const auto halfRead = bench::InChild("15 recordsets half-read, one-row UPDATE" + size, [&] {
        auto connection = Open(port);
        const auto start = bench::Clock::now();
        std::vector<std::shared_ptr<ado::Recordset>> open;
        for (int i = 0; i < 15; ++i) open.push_back(OpenForward(connection, "SELECT * FROM big", 1500));
        connection->Execute("UPDATE big SET qty = qty + 1 WHERE id = 1");
        return bench::Milliseconds(start);
    });
    bench::InChild("  of which the UPDATE" + size, [&] {
        auto connection = Open(port);
        std::vector<std::shared_ptr<ado::Recordset>> open;
        for (int i = 0; i < 15; ++i) open.push_back(OpenForward(connection, "SELECT * FROM big", 1500));
        const auto start = bench::Clock::now();
        connection->Execute("UPDATE big SET qty = qty + 1 WHERE id = 1");
        return bench::Milliseconds(start);
    });
    const auto commit = bench::InChild("BeginTrans, half-read big, CommitTrans" + size, [&] {
        auto connection = Open(port);
        const auto start = bench::Clock::now();
        connection->BeginTrans();
        auto rs = OpenForward(connection, "SELECT * FROM big", 10);
        connection->CommitTrans();
        return bench::Milliseconds(start);
    });
    bench::InChild("  of which CommitTrans" + size, [&] {
        auto connection = Open(port);
        connection->BeginTrans();
        auto rs = OpenForward(connection, "SELECT * FROM big", 10);
        const auto start = bench::Clock::now();
        connection->CommitTrans();
        return bench::Milliseconds(start);
    });
    bench::InChild("  then its rest read" + size, [&] {
        auto connection = Open(port);
        connection->BeginTrans();
        auto rs = OpenForward(connection, "SELECT * FROM big", 10);
        connection->CommitTrans();
        const auto start = bench::Clock::now();
        ReadEveryValue(*rs);
        return bench::Milliseconds(start);
    });
    // A loop that writes a row for each row it reads and commits every 100 rows, over a
    // forward-only recordset opened in its first transaction.
    const int loopRows = rows / 10;
    bench::InChild("row read, row written, commit every 100, " + std::to_string(loopRows) + " rows", [&] {
        auto connection = Open(port);
        const auto start = bench::Clock::now();
        connection->BeginTrans();
        auto rs = OpenForward(connection, "SELECT * FROM big WHERE id <= " + std::to_string(loopRows), 0);
        const long columns = rs->Fields().Count();
        for (int read = 1; !rs->Eof(); rs->MoveNext(), ++read) {
            for (long i = 0; i < columns; ++i) rs->Fields()(i).Value();
            connection->Execute("INSERT INTO written VALUES (" + std::to_string(read) + ", 'loop')");
            if (read % 100 == 0) {
                connection->CommitTrans();
                connection->BeginTrans();
            }
        }
        connection->CommitTrans();
        return bench::Milliseconds(start);
    });
    // A rollback to a savepoint, with and without a half-read recordset opened before the
    // savepoint was set (its cursor outlives the rollback), 100 times over.
    auto rollbacksTo = [&](bool beside) {
        auto connection = Open(port);
        connection->BeginTrans();
        std::shared_ptr<ado::Recordset> rs;
        if (beside) rs = OpenForward(connection, "SELECT * FROM big", 10);
        const auto start = bench::Clock::now();
        for (int i = 0; i < 100; ++i) {
            connection->Execute("SAVEPOINT a");
            connection->Execute("UPDATE big SET qty = qty + 1 WHERE id = 1");
            connection->Execute("ROLLBACK TO SAVEPOINT a");
        }
        const double ms = bench::Milliseconds(start);
        if (rs) rs->Close();
        connection->RollbackTrans();
        return ms;
    };
    const auto rollbackAlone = bench::InChild("SAVEPOINT, UPDATE, ROLLBACK TO x100", [&] { return rollbacksTo(false); });
    const auto rollbackBeside =
        bench::InChild("  the same beside half-read big" + size, [&] { return rollbacksTo(true); });
    bench::Ratio("ROLLBACK TO beside half-read big / alone", rollbackBeside, rollbackAlone);
    bench::Ratio("read whole (forward) / plain ODBC", forward, plain);
    bench::Ratio("15 half-read + UPDATE / psql x15", halfRead, psql15);
    bench::Ratio("half-read + CommitTrans / psql", commit, psql);
}

}  // namespace

int main(int argc, char** argv) {
    const char* port = std::getenv("QV_PG_PORT");
    if (!port || !*port) {
        std::printf("OdbcTransactionsBench: no PostgreSQL server (QV_PG_PORT is not set); nothing measured\n");
        return 0;
    }
    const bool shortRun = bench::ShortRun(argc, argv);
    const int rows = bench::Sized(shortRun, 1000000, 5000);
    MakeDatabase(port, rows);
    std::printf("%-44s %10s %12s\n", "step", "ms", "peak +KB");
    MeasureInserts(port, bench::Sized(shortRun, 10000, 100));
    MeasureSmallRecordsets(port, bench::Sized(shortRun, 1000, 10));
    MeasureLargeTable(port, rows);
    return 0;
}
