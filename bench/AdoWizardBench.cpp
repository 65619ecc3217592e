// Figures for the ADO code wizard on two real databases: Northwind through the Jet provider and
// Chinook through the SQLite provider. For every table: the schema read of leaving the object page
// with it chosen (the Next from page 2 to page 3), then the code of every function the chooser
// offers for it, each generated as the user gets it (Next from page 3 through the pages that
// apply, with their defaults, to the code shown on page 8). Beside them, in the same run, the
// schema dump of the same file and table by the database's own tool (`mdb-schema`,
// `sqlite3 .schema`). Printed per table and in total, in milliseconds, with the ratio of ours to
// the dump's. Then, where QV_PG_PORT names a PostgreSQL server, the Next from page 2 with a table
// of 46 columns chosen, through the server's ODBC driver, five times (only this with
// QV_BENCH_SERVER_ONLY=1), each in a wizard opened anew.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "AdoWizardDriver.h"
#include "BenchClock.h"
#include "BenchScale.h"
#include "adowizard/frmCodeWizardADO.h"
#include "datasource/ctlADOConnection.h"
#include "datasource/ctlADORecordset.h"
#include "datasource/ctlCodeFunction.h"
#include "host/Connect.h"
#include "host/UserSettings.h"
#include "host/basMain.h"
#include "host/ctlBrowse.h"
#include "host/ctlOption.h"
#include "naming/basNaming.h"
#include "platform/ado/Connection.h"
#include "platform/registry/Settings.h"
#include "platform/ui/ListItem.h"
#include "platform/ui/ListView.h"
#include "platform/ui/ScriptedPrompts.h"
#include "platform/ui/Tab.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/TextBox.h"
#include "platform/vb/ErrorTrap.h"
#include "platform/vbide/VBE.h"
#include "platform/vbide/VBProjects.h"

namespace {

namespace fs = std::filesystem;
using bench::Clock;
using bench::Milliseconds;
using Figures = bench::AdoFigures;
using Wizard = bench::AdoWizard;

std::string ShellQuoted(const std::string& text) {
    std::string quoted = "'";
    for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// Milliseconds `command` took, -1 when it failed (or its tool is not installed).
double Timed(const std::string& command) {
    const auto start = Clock::now();
    const int status = std::system((command + " >/dev/null 2>&1").c_str());
    return status == 0 ? Milliseconds(start) : -1;
}

// A database and how its own tool dumps its schema, whole or of one table.
struct Database {
    const char* title;
    fs::path file;
    const char* provider;
    const char* tool;
    std::string (*dumpAll)(const std::string& file);
    std::string (*dumpTable)(const std::string& file, const std::string& table);
};

std::string MdbSchemaAll(const std::string& file) { return "mdb-schema " + ShellQuoted(file); }
std::string MdbSchemaTable(const std::string& file, const std::string& table) {
    return "mdb-schema -T " + ShellQuoted(table) + " " + ShellQuoted(file);
}
std::string SqliteSchemaAll(const std::string& file) { return "sqlite3 " + ShellQuoted(file) + " .schema"; }
std::string SqliteSchemaTable(const std::string& file, const std::string& table) {
    return "sqlite3 " + ShellQuoted(file) + " " + ShellQuoted(".schema \"" + table + "\"");
}

void Print(const Figures& f) {
    const double ours = f.read + f.generation;
    std::printf("%-28s %8.2f %9.2f %5d %7ld %8.2f %6.2f %6.2f\n", f.table.c_str(), f.read, f.generation, f.functions,
                f.characters, f.dump, f.dump > 0 ? f.read / f.dump : 0, f.dump > 0 ? ours / f.dump : 0);
}

void Measure(const Database& db, const fs::path& folder, bool shortRun) {
    std::printf("-- %s (%s)\n", db.title, db.provider);
    if (!fs::exists(db.file)) {
        std::printf("no %s at %s: nothing measured\n", db.title, db.file.string().c_str());
        return;
    }
    const std::string file = (folder / db.file.filename()).string();
    fs::copy_file(db.file, file, fs::copy_options::overwrite_existing);
    long errors = 0;
    Wizard wizard(std::string("Provider=") + db.provider + ";Data Source=" + file, errors);
    if (!wizard.Open()) {
        std::printf("the wizard did not open %s: nothing measured\n", file.c_str());
        return;
    }
    std::vector<std::string> tables = wizard.Tables();
    if (shortRun && tables.size() > 3) tables = {tables.front(), tables[tables.size() / 2], tables.back()};

    std::vector<Figures> figures;
    for (const std::string& table : tables) {
        Figures f;
        f.table = table;
        f.read = wizard.Read(table);
        if (f.read >= 0) wizard.GenerateAll(f);
        f.dump = Timed(db.dumpTable(file, table));
        figures.push_back(f);
    }

    std::printf("%-28s %8s %9s %5s %7s %8s %6s %6s\n", "table", "read ms", "generate", "codes", "chars", "dump ms",
                "read/d", "all/d");
    Figures total;
    total.table = "total";
    for (const Figures& f : figures) {
        Print(f);
        total.read += f.read;
        total.generation += f.generation;
        total.functions += f.functions;
        total.failed += f.failed;
        total.characters += f.characters;
        total.dump += f.dump;
    }
    Print(total);
    const double whole = Timed(db.dumpAll(file));
    if (whole >= 0)
        std::printf("%s of the whole file once: %.2f ms; our schema reads of its %zu tables %.2f ms (%.2fx)\n", db.tool,
                    whole, tables.size(), total.read, total.read / whole);
    else
        std::printf("%s not installed: no reference time\n", db.tool);
    std::printf("generation per function %.3f ms; functions not reaching the code page: %d; error reports: %ld\n",
                total.functions ? total.generation / total.functions : 0, total.failed, errors);
}

constexpr const char* kWideDatabase = "qv_bench_wizard";
constexpr int kWideColumns = 46;

std::string ServerConnectionString(const std::string& port, const std::string& database) {
    return "Driver={PostgreSQL Unicode};Server=127.0.0.1;Port=" + port + ";Database=" + database +
           ";UID=quorvanta;PWD=quorvanta-test";
}

// Table wide of kWideColumns columns of the types a business table mixes, a key first, and a
// hundred rows, in database kWideDatabase made anew.
void MakeWideTable(const std::string& port) {
    auto admin = ado::Connection::Create();
    admin->Open(ServerConnectionString(port, "postgres"));
    admin->Execute(std::string("DROP DATABASE IF EXISTS ") + kWideDatabase);
    admin->Execute(std::string("CREATE DATABASE ") + kWideDatabase);
    admin->Close();
    const char* const types[] = {"varchar(40)", "integer", "numeric(12,2)", "date", "timestamptz",
                                 "boolean",     "text",    "bigint",        "double precision"};
    std::string columns = "id serial PRIMARY KEY", values;
    for (int i = 1; i < kWideColumns; ++i) {
        const std::string type = types[i % std::size(types)];
        columns += ", c" + std::to_string(i) + " " + type;
        values += std::string(values.empty() ? "" : ", ") + "NULL::" + type;
    }
    auto db = ado::Connection::Create();
    db->Open(ServerConnectionString(port, kWideDatabase));
    db->Execute("CREATE TABLE wide (" + columns + ")");
    db->Execute("INSERT INTO wide SELECT nextval('wide_id_seq'), " + values + " FROM generate_series(1, 100)");
    db->Close();
}

// Milliseconds of the Next from page 2 with table `table` chosen, in a wizard opened anew (it keeps
// what it read of the table it read last); -1 when it could not be reached.
double TableNext(const std::string& port, const std::string& table, long& errors) {
    Wizard wizard(ServerConnectionString(port, kWideDatabase), errors);
    if (!wizard.Open()) return -1;
    const std::vector<std::string> tables = wizard.Tables();
    const auto chosen = std::find_if(tables.begin(), tables.end(), [&](const std::string& name) {
        return name == table || name.ends_with("." + table);
    });
    return chosen == tables.end() ? -1 : wizard.Read(*chosen);
}

// The Next with `table` chosen, five times; prints each and the median, which it returns.
double MeasureNext(const std::string& port, const std::string& table, const std::string& title) {
    long errors = 0;
    std::vector<double> times;
    for (int run = 0; run < 5; ++run) times.push_back(TableNext(port, table, errors));
    std::printf("Next with %s chosen, ms:", title.c_str());
    for (double ms : times) std::printf(" %.1f", ms);
    std::sort(times.begin(), times.end());
    std::printf("; median %.1f; error reports: %ld\n", times[times.size() / 2], errors);
    return times[times.size() / 2];
}

void MeasureWideServerTable(const std::string& port) {
    std::printf("-- a table of %d columns on PostgreSQL (ODBC)\n", kWideColumns);
    MakeWideTable(port);
    MeasureNext(port, "wide", "the table");
}

// Tables of the same five columns and of `few` and `many` rows: what the Next costs the server
// beyond the table's shape.
void MeasureServerTableSizes(const std::string& port, int few, int many) {
    std::printf("-- tables of %d and %d rows on PostgreSQL (ODBC)\n", few, many);
    auto db = ado::Connection::Create();
    db->Open(ServerConnectionString(port, kWideDatabase));
    for (const auto& [name, rows] : {std::pair<std::string, int>{"few", few}, {"many", many}}) {
        db->Execute("CREATE TABLE " + name + " (id integer PRIMARY KEY, name varchar(50), qty integer, "
                    "price numeric(10,2), note text)");
        db->Execute("INSERT INTO " + name + " SELECT i, 'Customer number ' || i, i % 1000, i * 0.25, "
                    "'a note of some length that a real table might hold' FROM generate_series(1, " +
                    std::to_string(rows) + ") AS i");
    }
    db->Close();
    const double small = MeasureNext(port, "few", "a table of " + std::to_string(few) + " rows");
    const double large = MeasureNext(port, "many", "a table of " + std::to_string(many) + " rows");
    std::printf("Next on %d rows / on %d rows: %.2f\n", many, few, small > 0 ? large / small : 0.0);
}

}  // namespace

int main(int argc, char** argv) {
    const bool shortRun = bench::ShortRun(argc, argv);
    const char* shared = std::getenv("QV_SHARED_DATA");
    const fs::path data = shared ? shared : "../shared/data";
    const fs::path folder = fs::temp_directory_path() / "qv-adowizard-bench";
    fs::remove_all(folder);
    fs::create_directories(folder / "registry");
    setenv("QUORVANTA_REGISTRY_DIR", (folder / "registry").string().c_str(), 1);
    qv::basMain::DatabasePath = (folder / "Quorvanta.mdb").string();
    qv::basNaming::NamingLoadDefault();

    const Database databases[] = {
        {"Northwind", data / "jet" / "northwind.mdb", "Microsoft.Jet.OLEDB.4.0", "mdb-schema", MdbSchemaAll,
         MdbSchemaTable},
        {"Chinook", data / "chinook" / "chinook.sqlite", "Quorvanta.SQLite", "sqlite3 .schema", SqliteSchemaAll,
         SqliteSchemaTable},
    };
    if (!std::getenv("QV_BENCH_SERVER_ONLY"))
        for (const Database& db : databases) Measure(db, folder, shortRun);
    if (const char* port = std::getenv("QV_PG_PORT"); port && *port) {
        MeasureWideServerTable(port);
        MeasureServerTableSizes(port, 1000, bench::Sized(shortRun, 1000000, 20000));
    } else std::printf("no PostgreSQL server (QV_PG_PORT is not set): the table of %d columns not measured\n", kWideColumns);
    // Each dump is a process of its own started through the shell: most of its time is that start.
    std::printf("a process start alone (sh -c true): %.2f ms\n", Timed("true"));
    fs::remove_all(folder);
    return 0;
}
