// Figures for both code wizards on Jet files with many saved queries: Northwind (a real Jet file,
// read through mdbtools, 24 saved queries) and files this benchmark makes through DAO with 20, 60
// and 180 saved queries, most of them reading the one made before them (chains of up to ten
// queries, some with parameters, some action queries), beside ten tables.
//
// On each file, for the DAO wizard and the ADO wizard (the Jet provider): the object list read
// again and shown on each tab; leaving the object page with each table and each saved query
// chosen; and every function the chooser offers, generated as the user gets it, on a sample of the
// objects. Each is measured in rounds over the same objects in the same wizards, so that a cost
// that grows as more of the file's queries have been read shows as a rise from round to round.
// The first round's reads are the first of each object (the DAO wizard keeps what it learnt of a
// query for later rounds; the ADO wizard's list, read again, reads each object again).
// Printed as means in milliseconds with the ratio ADO/DAO, and the lists beside the whole file's
// schema dump by the file's own tool (`mdb-schema`, `sqlite3 .schema`), the ADO list also on a
// connection opened for it alone, as the first list of a file is read.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "AdoWizardDriver.h"
#include "BenchClock.h"
#include "BenchScale.h"
#include "DaoWizardDriver.h"
#include "datasource/ctlADORecordset.h"
#include "host/basMain.h"
#include "naming/basNaming.h"
#include "platform/ado/Connection.h"
#include "platform/dao/DBEngine.h"
#include "platform/dao/Database.h"
#include "platform/registry/Settings.h"
#include "platform/ui/Form.h"

namespace {

namespace fs = std::filesystem;
using bench::Clock;
using bench::Milliseconds;

struct Mean {
    double sum = 0;
    long count = 0;
    void Add(double ms) {
        sum += ms;
        ++count;
    }
    double Value() const { return count ? sum / static_cast<double>(count) : 0; }
};

double Ratio(double a, double b) { return b > 0 ? a / b : 0; }

// Milliseconds `command` took (the median of three runs), -1 when it failed.
double Timed(const std::string& command) {
    std::vector<double> runs;
    for (int i = 0; i < 3; ++i) {
        const auto start = Clock::now();
        if (std::system((command + " >/dev/null 2>&1").c_str()) != 0) return -1;
        runs.push_back(Milliseconds(start));
    }
    std::sort(runs.begin(), runs.end());
    return runs[1];
}

// Ten tables and `count` saved queries: every tenth starts a chain on a table, the others read
// the query before them, computing a column; every seventh takes a parameter and ends its chain,
// every thirteenth is an update of a table.
void MakeFile(const std::string& path, int count) {
    auto db = dao::DBEngine().CreateDatabase(path);
    for (int t = 0; t < 10; ++t) {
        const std::string table = "T" + std::to_string(t);
        db->Execute("CREATE TABLE " + table +
                    " (ID COUNTER CONSTRAINT PrimaryKey PRIMARY KEY, Name TEXT(50), Qty LONG, Price CURRENCY, Added DATETIME)");
        db->Execute("CREATE INDEX ByName ON " + table + " (Name)");
        for (int row = 1; row <= 20; ++row)
            db->Execute("INSERT INTO " + table + " (Name, Qty, Price, Added) VALUES ('Item " + std::to_string(row) + "', " +
                        std::to_string(row) + ", " + std::to_string(row) + ".5, #1/" + std::to_string(row) + "/2024#)");
    }
    const std::string columns = "ID, Name, Qty, Price, Added";
    for (int q = 0; q < count; ++q) {
        const std::string name = "Q" + std::to_string(q);
        const std::string table = "T" + std::to_string(q % 10);
        const std::string before = "Q" + std::to_string(q - 1);
        std::string sql;
        if (q % 13 == 12) sql = "UPDATE " + table + " SET Qty = Qty + 1 WHERE ID = 0";
        else if (q % 10 == 0 || (q - 1) % 13 == 12 || (q - 1) % 7 == 6) sql = "SELECT " + columns + " FROM " + table;
        else if (q % 7 == 6) sql = "PARAMETERS pMin Long; SELECT " + columns + " FROM " + before + " WHERE Qty > pMin";
        else sql = "SELECT " + columns + ", [Qty]*[Price] AS Amount FROM " + before + " WHERE Qty > " + std::to_string(q % 5);
        db->CreateQueryDef(name, sql);
    }
    db->Close();
}

// Every `step`-th of `names`, at most `most` of them.
std::vector<std::string> Sample(const std::vector<std::string>& names, std::size_t most) {
    if (names.size() <= most) return names;
    std::vector<std::string> sample;
    for (std::size_t i = 0; i < most; ++i) sample.push_back(names[i * names.size() / most]);
    return sample;
}

struct Round {
    Mean list, tableRead, queryRead, tableFunction, queryFunction;
};

void PrintRounds(const char* wizard, double opened, const std::vector<Round>& rounds) {
    std::printf("  %-4s opened on the file, its list shown: %.2f ms\n", wizard, opened);
    for (std::size_t r = 0; r < rounds.size(); ++r) {
        const Round& x = rounds[r];
        std::printf("  %-4s round %zu: list %8.2f | read table %7.2f query %7.2f | function on a table %6.3f on a query %6.3f\n",
                    wizard, r + 1, x.list.Value(), x.tableRead.Value(), x.queryRead.Value(), x.tableFunction.Value(),
                    x.queryFunction.Value());
    }
}

double FreshAdoList(const std::string& file, double& opening);

void Measure(const std::string& title, const std::string& file, const std::string& dump, int rounds, bool shortRun) {
    std::printf("\n-- %s\n", title.c_str());
    const std::size_t sampled = shortRun ? 2 : 8;
    std::vector<std::string> tables, queries;
    std::vector<Round> dao(static_cast<std::size_t>(rounds)), ado(static_cast<std::size_t>(rounds));
    long daoErrors = 0, adoErrors = 0;
    double daoOpened = 0, adoOpened = 0;
    {
        auto start = Clock::now();
        bench::DaoWizard wizard(file);
        daoOpened = Milliseconds(start);
        for (Round& round : dao) {
            round.list.Add(wizard.ListRefresh());
            if (&round == &dao.front()) {
                // The first reads, which also tell the tables from the queries.
                for (const std::string& name : wizard.Objects()) {
                    const double ms = wizard.Choose(name);
                    wizard.Choices(0);
                    (wizard.IsQuery() ? round.queryRead : round.tableRead).Add(ms);
                    (wizard.IsQuery() ? queries : tables).push_back(name);
                }
                if (shortRun) {
                    tables = Sample(tables, 2);
                    queries = Sample(queries, 2);
                }
            } else {
                for (const std::string& name : tables) round.tableRead.Add(wizard.Choose(name));
                for (const std::string& name : queries) round.queryRead.Add(wizard.Choose(name));
            }
            for (const bool query : {false, true})
                for (const std::string& name : Sample(query ? queries : tables, sampled))
                    for (const bench::DaoFunctionTime& t : wizard.GenerateAll(name))
                        (query ? round.queryFunction : round.tableFunction).Add(t.ms);
        }
        daoErrors = wizard.Errors();
    }
    {
        auto start = Clock::now();
        bench::AdoWizard wizard("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + file, adoErrors);
        adoOpened = Milliseconds(start);
        if (!wizard.Open()) {
            std::printf("the ADO wizard did not open %s\n", file.c_str());
            return;
        }
        const std::vector<std::string> listed = wizard.Listed(1);
        const std::set<std::string> shown(listed.begin(), listed.end());
        for (Round& round : ado) {
            round.list.Add(wizard.ListRefresh());
            wizard.Listed(1);
            for (const bool query : {false, true}) {
                for (const std::string& name : query ? queries : tables) {
                    if (!shown.contains(name)) continue;
                    const double ms = wizard.Read(name);
                    if (ms >= 0) (query ? round.queryRead : round.tableRead).Add(ms);
                }
            }
            for (const bool query : {false, true}) {
                for (const std::string& name : Sample(query ? queries : tables, sampled)) {
                    if (!shown.contains(name) || wizard.Read(name) < 0) continue;
                    bench::AdoFigures figures;
                    wizard.GenerateAll(figures);
                    for (const auto& [function, ms] : figures.each) (query ? round.queryFunction : round.tableFunction).Add(ms);
                }
            }
        }
    }
    const double reference = Timed(dump);
    double opening = 0;
    const double fresh = FreshAdoList(file, opening);
    std::printf("%zu tables, %zu saved queries; functions generated on %zu of each; error reports: DAO %ld, ADO %ld\n",
                tables.size(), queries.size(), sampled, daoErrors, adoErrors);
    PrintRounds("DAO", daoOpened, dao);
    PrintRounds("ADO", adoOpened, ado);
    const Round& d = dao.back();
    const Round& a = ado.back();
    std::printf("  ADO/DAO, last round: read table %.2f query %.2f | function on a table %.2f on a query %.2f\n",
                Ratio(a.tableRead.Value(), d.tableRead.Value()), Ratio(a.queryRead.Value(), d.queryRead.Value()),
                Ratio(a.tableFunction.Value(), d.tableFunction.Value()),
                Ratio(a.queryFunction.Value(), d.queryFunction.Value()));
    std::printf("  ADO object list on a new connection: %.2f ms (the connection opened in %.2f ms)", fresh, opening);
    if (reference > 0) std::printf(" (%.2fx the schema dump)", Ratio(fresh, reference));
    std::printf("\n");
    if (reference > 0)
        std::printf("  the whole file's schema dump (%s): %.2f ms; opened/dump DAO %.2f, ADO %.2f; list read "
                    "again/dump DAO %.2f, ADO %.2f\n",
                    dump.substr(0, dump.find(' ')).c_str(), reference, Ratio(daoOpened, reference),
                    Ratio(adoOpened, reference), Ratio(d.list.Value(), reference), Ratio(a.list.Value(), reference));
}

std::string Quoted(const std::string& path) { return "'" + path + "'"; }

// The ADO object list on a connection of its own: what the provider reads of a file the first
// time, then each tab shown; milliseconds, and in `opening` those of opening the connection.
double FreshAdoList(const std::string& file, double& opening) {
    ui::Form form("frmBench");
    auto& list = form.Add<qv::ctlADORecordset>("ctlADORecordset1");
    auto connection = ado::Connection::Create();
    auto start = Clock::now();
    connection->Open("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + file);
    opening = Milliseconds(start);
    start = Clock::now();
    list.SetConnection(connection);
    list.Refresh();
    for (int tab = 1; tab <= 4; ++tab) list.tabRecordset.SetSelectedItem(&list.tabRecordset.Tabs().Item(tab));
    return Milliseconds(start);
}

}  // namespace

int main(int argc, char** argv) {
    const bool shortRun = bench::ShortRun(argc, argv);
    const char* shared = std::getenv("QV_SHARED_DATA");
    const fs::path northwind = fs::path(shared ? shared : "../shared/data") / "jet" / "northwind.mdb";
    const fs::path folder = fs::temp_directory_path() / "qv-savedqueries-bench";
    fs::remove_all(folder);
    fs::create_directories(folder / "registry");
    setenv("QUORVANTA_REGISTRY_DIR", (folder / "registry").string().c_str(), 1);
    qv::basMain::DatabasePath = (folder / "Quorvanta.mdb").string();
    qv::basNaming::NamingLoadDefault();
    const int rounds = shortRun ? 1 : 3;

    if (fs::exists(northwind)) {
        const std::string copy = (folder / "northwind.mdb").string();
        fs::copy_file(northwind, copy);
        // Dated as the sample is: a file the user opens was saved a while ago (the engine shares what it
        // learnt of a file between connections only once the file has stopped changing).
        fs::last_write_time(copy, fs::last_write_time(northwind));
        Measure("Northwind (a real Jet file)", copy, "mdb-schema " + Quoted(copy), rounds, shortRun);
    } else {
        std::printf("no Northwind sample at %s: not measured\n", northwind.string().c_str());
    }
    for (int count : shortRun ? std::vector<int>{20} : std::vector<int>{20, 60, 180}) {
        const std::string file = (folder / ("queries-" + std::to_string(count) + ".mdb")).string();
        MakeFile(file, count);
        Measure("a made file of 10 tables and " + std::to_string(count) + " saved queries", file,
                "sqlite3 " + Quoted(file) + " .schema", rounds, shortRun);
    }
    fs::remove_all(folder);
    return 0;
}
