// Figures for reading only what is asked through the SQLite ODBC driver, against the sqlite3 shell
// and a plain unixODBC reader on the same SQLite file of 1,000,000 rows (5,000 in a short run):
// sqlite3's PRAGMA table_info of the table and its SELECT of every row; the plain ODBC program
// fetching every row and reading each value as text, with the driver's default (reading each
// result whole) and stepping through the rows; beside them the ADO code wizard's object page left
// with the table chosen (its fields read, its updatability asked), and every row read through a
// keyset and through a forward-only recordset (each value read). The wizard and the recordsets run
// twice: as the provider connects (stepping), and with the connection string asking the driver
// to read whole (StepAPI=0), as every connection did before the provider asked for stepping. Each
// step runs in a child process of its own (time and peak memory raised); the ratios follow.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "AdoWizardDriver.h"
#include "BenchClock.h"
#include "BenchScale.h"
#include "ChildFigures.h"
#include "OdbcReadSteps.h"
#include "host/basMain.h"
#include "naming/basNaming.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"

namespace {

namespace fs = std::filesystem;

std::string ConnectionString(const fs::path& file, const std::string& more = {}) {
    return "Driver={SQLite3};Database=" + file.string() + ";" + more;
}

// The file with table big of `rows` rows (a key, text, numbers, a date), made through the driver.
void MakeFile(const fs::path& file, int rows) {
    auto db = ado::Connection::Create();
    db->Open(ConnectionString(file));
    db->Execute("CREATE TABLE big (id integer PRIMARY KEY, name varchar(50), qty integer, price numeric(10,2), "
                "note text, made datetime)");
    db->Execute("INSERT INTO big WITH RECURSIVE s(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM s WHERE i < " +
                std::to_string(rows) + ") SELECT i, 'Customer number ' || i, i % 1000, i * 0.25, "
                "'a note of some length that a real table might hold', "
                "datetime('2020-01-01', '+' || i || ' minutes') FROM s");
    db->Close();
}

// The sqlite3 shell's run of `command` on the file; milliseconds.
double Shell(const fs::path& file, const std::string& command) {
    const std::string line = "sqlite3 '" + file.string() + "' '" + command + "' >/dev/null";
    const auto start = bench::Clock::now();
    if (std::system(line.c_str()) != 0) std::printf("sqlite3 failed: %s\n", command.c_str());
    return bench::Milliseconds(start);
}

struct AdoFigures {
    bench::StepFigures wizard, keyset, forward;
};

// The wizard's page and the full reads over `connectionString`, titled with `how`.
AdoFigures MeasureAdo(const std::string& connectionString, const std::string& how) {
    AdoFigures figures;
    figures.wizard = bench::InChild("ADO wizard, table big" + how, [&] {
        long errors = 0;
        bench::AdoWizard wizard(connectionString, errors);
        wizard.Tables();
        return wizard.Read("big");
    });
    figures.keyset = bench::InChild("keyset, every row" + how,
                                    [&] { return bench::OpenTable(connectionString, "big", bench::ReadEveryValue); });
    figures.forward = bench::InChild("forward-only, every row" + how, [&] {
        return bench::OpenTable(connectionString, "big", bench::ReadEveryValue, ado::adOpenForwardOnly);
    });
    return figures;
}

void Measure(const fs::path& file, int rows) {
    const std::string size = ", " + std::to_string(rows) + " rows";
    const auto describe =
        bench::InChild("sqlite3 PRAGMA table_info(big)" + size, [&] { return Shell(file, "PRAGMA table_info(big)"); });
    const auto shellRead =
        bench::InChild("sqlite3 SELECT * FROM big" + size, [&] { return Shell(file, "SELECT * FROM big"); });
    const auto plain = bench::InChild("plain ODBC read (driver's default)" + size,
                                      [&] { return bench::PlainOdbcRead(ConnectionString(file), "big"); });
    const auto plainStepping = bench::InChild("plain ODBC read (StepAPI=1)" + size, [&] {
        return bench::PlainOdbcRead(ConnectionString(file, "StepAPI=1"), "big");
    });
    const AdoFigures stepping = MeasureAdo(ConnectionString(file), size);
    const AdoFigures whole = MeasureAdo(ConnectionString(file, "StepAPI=0"), size + ", whole");
    std::printf("%-44s %11s %12s\n", "ratio", "time", "peak");
    bench::Ratio("every row (keyset) / plain ODBC", stepping.keyset, plain);
    bench::Ratio("every row (forward) / plain ODBC", stepping.forward, plain);
    bench::Ratio("every row (keyset) / plain ODBC, StepAPI=1", stepping.keyset, plainStepping);
    bench::Ratio("every row (forward) / plain ODBC, StepAPI=1", stepping.forward, plainStepping);
    bench::Ratio("every row (keyset) / sqlite3", stepping.keyset, shellRead);
    bench::Ratio("ADO wizard's table page / sqlite3 PRAGMA", stepping.wizard, describe);
    bench::Ratio("whole: every row (keyset) / plain ODBC", whole.keyset, plain);
    bench::Ratio("whole: every row (forward) / plain ODBC", whole.forward, plain);
    bench::Ratio("whole: wizard's page / sqlite3 PRAGMA", whole.wizard, describe);
}

}  // namespace

int main(int argc, char** argv) {
    const bool shortRun = bench::ShortRun(argc, argv);
    const int rows = bench::Sized(shortRun, 1000000, 5000);
    const fs::path folder = fs::temp_directory_path() / "qv-odbcsqliterows-bench";
    fs::remove_all(folder);
    fs::create_directories(folder / "registry");
    setenv("QUORVANTA_REGISTRY_DIR", (folder / "registry").string().c_str(), 1);
    qv::basMain::DatabasePath = (folder / "Quorvanta.mdb").string();
    qv::basNaming::NamingLoadDefault();

    const fs::path file = folder / "rows.db";
    MakeFile(file, rows);
    std::printf("%-44s %10s %12s\n", "step", "ms", "peak +KB");
    Measure(file, rows);
    fs::remove_all(folder);
    return 0;
}
