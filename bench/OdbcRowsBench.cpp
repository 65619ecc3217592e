// Figures for reading only what is asked over ODBC, against psql and a plain unixODBC reader on
// the same PostgreSQL table of 1,000,000 rows (5,000 in a short run): psql's "\d" of the table and
// its SELECT of every row; a C-style ODBC program fetching every row and reading each value as
// text; beside them the ADO code wizard's object page left with the table chosen (its fields
// read, its updatability asked), a recordset opened on it and its first row read, every row read
// through a keyset and through a forward-only recordset (each value read), every row of a
// Command's result, MoveLast, the first edit of a keyset recordset's first row and its first
// added row. Each step runs in a child process of its own (time and peak memory raised); the
// ratios that follow set the full reads against the plain reader and the wizard's page against
// psql's "\d". Then the same full reads of a table of as many rows of three timestamptz columns
// (each value a time with fractions of seconds, read with its instant kept beside it) through
// forward-only, static and keyset recordsets, against the plain reader and psql. Then the
// everyday paths of one session: 1,000 small recordsets opened, read and closed (forward-only and
// static, against a plain unixODBC loop of the same statements), 15 recordsets left half-read on
// the large table, 15 keyset recordsets on a table of 6 rows, and a loop of one UPDATE a row. The server is the one QV_PG_PORT
// names (scripts/bench.sh starts one); without it the benchmark says so and stops.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "AdoWizardDriver.h"
#include "BenchClock.h"
#include "BenchScale.h"
#include "ChildFigures.h"
#include "OdbcReadSteps.h"
#include "PostgresBenchDatabase.h"
#include "host/basMain.h"
#include "naming/basNaming.h"
#include "platform/ado/Command.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kDatabase = "qv_bench_rows";

std::string ConnectionString(const std::string& port, const std::string& database) {
    return bench::PostgresConnectionString(port, database);
}

// The database kDatabase with table big of `rows` rows (a key, text, numbers, a date).
void MakeDatabase(const std::string& port, int rows) {
    auto db = bench::FreshPostgresDatabase(port, kDatabase);
    db->Execute("CREATE TABLE big (id integer PRIMARY KEY, name varchar(50), qty integer, price numeric(10,2), "
                "note text, made timestamp)");
    db->Execute("INSERT INTO big SELECT i, 'Customer number ' || i, i % 1000, i * 0.25, "
                "'a note of some length that a real table might hold', timestamp '2020-01-01' + i * interval '1 minute' "
                "FROM generate_series(1, " + std::to_string(rows) + ") AS i");
    db->Execute("CREATE TABLE six AS SELECT * FROM big WHERE id <= 6");
    db->Execute("ALTER TABLE six ADD PRIMARY KEY (id)");
    db->Execute("CREATE TABLE times (made timestamptz, changed timestamptz, due timestamptz)");
    db->Execute("INSERT INTO times SELECT t, t + interval '36 hours 0.25 seconds', t - interval '400 days 0.000001 seconds' "
                "FROM (SELECT timestamptz '2021-03-01 00:00:00.123456+00' + i * interval '37.5 seconds' AS t "
                "FROM generate_series(1, " + std::to_string(rows) + ") AS i) AS s");
    db->Close();
}

// psql's run of `command` on the table's database; milliseconds.
double Psql(const std::string& port, const std::string& command) {
    const std::string line = "PGPASSWORD=quorvanta-test psql -X -q -h 127.0.0.1 -p " + port + " -U quorvanta -d " +
                             kDatabase + " -c '" + command + "' >/dev/null";
    const auto start = bench::Clock::now();
    if (std::system(line.c_str()) != 0) std::printf("psql failed: %s\n", command.c_str());
    return bench::Milliseconds(start);
}

// A recordset opened on table `table` with `cursorType`, then `read` of it; milliseconds of both.
double OpenOn(const std::string& port, const std::string& table, const std::function<void(ado::Recordset&)>& read,
              long cursorType) {
    return bench::OpenTable(ConnectionString(port, kDatabase), table, read, cursorType);
}

// A recordset opened on table big with `cursorType`, then `read` of it; milliseconds of both.
double OpenBig(const std::string& port, const std::function<void(ado::Recordset&)>& read,
               long cursorType = ado::adOpenKeyset) {
    return OpenOn(port, "big", read, cursorType);
}

// Every row of a Command's SELECT of table big, each value read; milliseconds.
double CommandRead(const std::string& port) {
    auto connection = ado::Connection::Create();
    connection->Open(ConnectionString(port, kDatabase));
    const auto start = bench::Clock::now();
    auto command = ado::Command::Create();
    command->SetActiveConnection(connection);
    command->SetCommandText("SELECT * FROM big WHERE id > ?");
    bench::ReadEveryValue(*command->Execute(nullptr, {ado::Variant(0L)}));
    return bench::Milliseconds(start);
}

// The small SELECTs of the loops below, one a key of big.
std::vector<std::string> SmallSelects(int count) {
    std::vector<std::string> queries;
    for (int i = 1; i <= count; ++i) queries.push_back("SELECT id, name, qty FROM big WHERE id = " + std::to_string(i));
    return queries;
}

// `count` small recordsets of `cursorType` opened, read to their end and closed on one
// connection; milliseconds.
double SmallRecordsets(const std::string& port, int count, long cursorType) {
    auto connection = ado::Connection::Create();
    connection->Open(ConnectionString(port, kDatabase));
    const auto start = bench::Clock::now();
    for (const std::string& query : SmallSelects(count)) {
        auto rs = ado::Recordset::Create();
        rs->Open(query, connection, cursorType, ado::adLockReadOnly, ado::adCmdText);
        bench::ReadEveryValue(*rs);
        rs->Close();
    }
    return bench::Milliseconds(start);
}

// `count` recordsets of `cursorType` on `source` opened on one connection, each read `depth` rows
// and left open, then closed; milliseconds.
double OpenRecordsets(const std::string& port, const std::string& source, int count, int depth, long cursorType) {
    auto connection = ado::Connection::Create();
    connection->Open(ConnectionString(port, kDatabase));
    const auto start = bench::Clock::now();
    std::vector<std::shared_ptr<ado::Recordset>> open;
    for (int i = 0; i < count; ++i) {
        auto rs = ado::Recordset::Create();
        rs->Open(source, connection, cursorType, ado::adLockOptimistic, ado::adCmdText);
        for (int row = 0; row < depth && !rs->Eof(); ++row) rs->MoveNext();
        open.push_back(rs);
    }
    for (auto& rs : open) rs->Close();
    return bench::Milliseconds(start);
}

// One UPDATE a row, by Execute, for the first `count` rows of big; milliseconds.
double UpdateLoop(const std::string& port, int count) {
    auto connection = ado::Connection::Create();
    connection->Open(ConnectionString(port, kDatabase));
    const auto start = bench::Clock::now();
    for (int i = 1; i <= count; ++i)
        connection->Execute("UPDATE big SET qty = qty + 1 WHERE id = " + std::to_string(i));
    return bench::Milliseconds(start);
}

// The everyday paths of one session.
void MeasureSession(const std::string& port, bool shortRun) {
    const int small = shortRun ? 100 : 1000;
    const std::string count = " x" + std::to_string(small);
    const auto plain = bench::InChild("plain ODBC, small SELECTs" + count,
                                      [&] { return bench::PlainOdbcReadEach(ConnectionString(port, kDatabase), SmallSelects(small)); });
    const auto forward = bench::InChild("small recordsets (forward)" + count,
                                        [&] { return SmallRecordsets(port, small, ado::adOpenForwardOnly); });
    const auto fixed = bench::InChild("small recordsets (static)" + count,
                                      [&] { return SmallRecordsets(port, small, ado::adOpenStatic); });
    bench::InChild("15 recordsets half-read on big (forward)", [&] {
        return OpenRecordsets(port, "SELECT * FROM big", 15, 1500, ado::adOpenForwardOnly);
    });
    bench::InChild("15 keyset recordsets on a 6-row table",
                   [&] { return OpenRecordsets(port, "SELECT * FROM six", 15, 6, ado::adOpenKeyset); });
    bench::InChild("one UPDATE a row, by Execute" + count, [&] { return UpdateLoop(port, small); });
    std::printf("%-44s %11s %12s\n", "ratio", "time", "peak");
    bench::Ratio("small recordsets (forward) / plain ODBC", forward, plain);
    bench::Ratio("small recordsets (static) / plain ODBC", fixed, plain);
}

void Measure(const std::string& port, int rows) {
    const std::string size = ", " + std::to_string(rows) + " rows";
    const auto describe = bench::InChild("psql \\d big" + size, [&] { return Psql(port, "\\d big"); });
    const auto psqlRead = bench::InChild("psql SELECT * FROM big" + size, [&] { return Psql(port, "SELECT * FROM big"); });
    const auto plain = bench::InChild("plain ODBC read of big" + size,
                                      [&] { return bench::PlainOdbcRead(ConnectionString(port, kDatabase), "big"); });
    const auto wizard = bench::InChild("ADO wizard, table big" + size, [&] {
        long errors = 0;
        bench::AdoWizard wizard(ConnectionString(port, kDatabase), errors);
        wizard.Tables();
        return wizard.Read("big");
    });
    bench::InChild("recordset on big, first row" + size, [&] {
        return OpenBig(port, [](ado::Recordset& rs) { rs.Fields()("name").Value(); });
    });
    const auto keyset = bench::InChild("recordset on big, every row (keyset)" + size,
                                       [&] { return OpenBig(port, bench::ReadEveryValue); });
    const auto forward = bench::InChild("recordset on big, every row (forward)" + size, [&] {
        return OpenBig(port, bench::ReadEveryValue, ado::adOpenForwardOnly);
    });
    bench::InChild("recordset on big, MoveLast" + size,
                   [&] { return OpenBig(port, [](ado::Recordset& rs) { rs.MoveLast(); }); });
    bench::InChild("recordset on big, first edit" + size, [&] {
        return OpenBig(port, [](ado::Recordset& rs) {
            rs.Fields()("note").SetValue(ado::Variant(std::string("edited by the benchmark")));
            rs.Update();
        });
    });
    bench::InChild("recordset on big, first AddNew" + size, [&] {
        return OpenBig(port, [&](ado::Recordset& rs) {
            rs.AddNew();
            rs.Fields()("id").SetValue(ado::Variant(static_cast<long>(rows) + 1));
            rs.Fields()("name").SetValue(ado::Variant(std::string("added by the benchmark")));
            rs.Update();
        });
    });
    const auto command = bench::InChild("Command.Execute, every row" + size, [&] { return CommandRead(port); });
    std::printf("%-44s %11s %12s\n", "ratio", "time", "peak");
    bench::Ratio("every row (keyset) / plain ODBC", keyset, plain);
    bench::Ratio("every row (forward) / plain ODBC", forward, plain);
    bench::Ratio("Command.Execute, every row / plain ODBC", command, plain);
    bench::Ratio("every row (keyset) / psql", keyset, psqlRead);
    bench::Ratio("ADO wizard's table page / psql \\d", wizard, describe);
}

// Every value of table times read through each kind of recordset, against psql and the plain
// reader on the same table.
void MeasureTimes(const std::string& port, int rows) {
    const std::string size = ", " + std::to_string(rows) + " rows";
    const auto psqlRead = bench::InChild("psql SELECT * FROM times" + size, [&] { return Psql(port, "SELECT * FROM times"); });
    const auto plain = bench::InChild("plain ODBC read of times" + size,
                                      [&] { return bench::PlainOdbcRead(ConnectionString(port, kDatabase), "times"); });
    const auto forward = bench::InChild("recordset on times, every row (forward)" + size,
                                        [&] { return OpenOn(port, "times", bench::ReadEveryValue, ado::adOpenForwardOnly); });
    const auto fixed = bench::InChild("recordset on times, every row (static)" + size,
                                      [&] { return OpenOn(port, "times", bench::ReadEveryValue, ado::adOpenStatic); });
    const auto keyset = bench::InChild("recordset on times, every row (keyset)" + size,
                                       [&] { return OpenOn(port, "times", bench::ReadEveryValue, ado::adOpenKeyset); });
    std::printf("%-44s %11s %12s\n", "ratio", "time", "peak");
    bench::Ratio("times, every row (forward) / plain ODBC", forward, plain);
    bench::Ratio("times, every row (static) / plain ODBC", fixed, plain);
    bench::Ratio("times, every row (keyset) / plain ODBC", keyset, plain);
    bench::Ratio("times, every row (forward) / psql", forward, psqlRead);
}

}  // namespace

int main(int argc, char** argv) {
    const char* port = bench::PostgresPort("OdbcRowsBench");
    if (!port) return 0;
    const bool shortRun = bench::ShortRun(argc, argv);
    const int rows = bench::Sized(shortRun, 1000000, 5000);
    const fs::path folder = fs::temp_directory_path() / "qv-odbcrows-bench";
    fs::remove_all(folder);
    fs::create_directories(folder / "registry");
    setenv("QUORVANTA_REGISTRY_DIR", (folder / "registry").string().c_str(), 1);
    qv::basMain::DatabasePath = (folder / "Quorvanta.mdb").string();
    qv::basNaming::NamingLoadDefault();

    MakeDatabase(port, rows);
    std::printf("%-44s %10s %12s\n", "step", "ms", "peak +KB");
    if (std::getenv("QV_BENCH_SESSION_ONLY")) {
        MeasureSession(port, shortRun);
        fs::remove_all(folder);
        return 0;
    }
    Measure(port, rows);
    MeasureTimes(port, rows);
    MeasureSession(port, shortRun);
    fs::remove_all(folder);
    return 0;
}
