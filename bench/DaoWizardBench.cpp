// Figures for the DAO code wizard on Northwind (a real Jet file, read through mdbtools): for every
// table and saved select query, leaving the object page with it chosen (the schema read, and for a
// query its parameters and whether it can be updated, through the query cache), first with an
// empty cache and then warm; then the code of one function of each tab (Add 1, Find 9 by
// FindFirst, Loop 14 exporting to CSV, Recordset 21, Query 25, UDT 29, Class 31) written by the
// tab's generator and put together as the generated-code page does. Printed per object and in
// total: cold against warm (with the rows the query cache gained: one for each query the cold
// pass opened as a dynaset to learn whether it can be updated; none on the warm pass), generation against schema
// reading, and `mdb-schema` on the same file as a reference when it is installed: each object's
// cold read beside its time for the whole file (the median of three runs), flagged "over" when
// it takes longer (the first object, which opens the file, when it takes more than twice that).
//
// Then both code wizards side by side on the same file: every function each chooser offers for
// every table, generated as the user gets it (Next from the function page with every page's
// defaults to the code page), the DAO wizard also on every saved query; printed per function
// (tab and option) as the mean over the objects that offer it, DAO beside ADO with their ratio,
// and the DAO wizard's read of a saved query (leaving the object page) beside that of a table.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "AdoWizardDriver.h"
#include "BenchClock.h"
#include "DaoWizardDriver.h"
#include "BenchScale.h"
#include "codegen/CodeAssembly.h"
#include "daowizard/DaoGenerators.h"
#include "daowizard/QueryCache.h"
#include "daowizard/frmCodeWizardDAO.h"
#include "datasource/ctlDAOConnection.h"
#include "datasource/ctlDAORecordset.h"
#include "datasource/ctlField.h"
#include "host/Connect.h"
#include "host/basMain.h"
#include "host/ctlBrowse.h"
#include "naming/basNaming.h"
#include "naming/clsRecordset.h"
#include "platform/dao/DBEngine.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/registry/Settings.h"
#include "platform/ui/ListItem.h"
#include "platform/ui/ListView.h"
#include "platform/vb/Error.h"
#include "platform/vbide/VBE.h"

namespace {

namespace fs = std::filesystem;
using bench::Clock;
using bench::Milliseconds;
using Wizard = bench::DaoWizard;

struct Function {
    const char* tab;
    int code;
    bool forTables;
    bool forQueries;
};

const Function kFunctions[] = {
    {"Add", 1, true, false},     {"Find", 9, true, false},     {"Loop", 14, true, true}, {"Recordset", 21, true, true},
    {"Query", 25, false, true},  {"UDT", 29, true, true},      {"Class", 31, true, true},
};

struct Figures {
    double cold = 0;
    double warm = 0;
    double generation = 0;
    int functions = 0;
    long characters = 0;
};

// The queries whose updatability the settings database's query cache holds; 0 before the cache
// table is made (when the first query is learnt).
long CachedQueries() try {
    auto db = dao::DBEngine().OpenDatabase(qv::basMain::DatabasePath);
    auto rs = db->OpenRecordset(std::string("SELECT COUNT(*) FROM ") + qv::QueryCache::Step, dao::dbOpenSnapshot);
    const long count = static_cast<long>(rs->Fields(0L).GetValue().AsLong());
    rs->Close();
    db->Close();
    return count;
} catch (const vb::Error&) {
    return 0;
}

double Generate(Wizard& wizard, const std::string& name, int& functions, long& characters) {
    wizard.Choose(name);
    wizard.FieldsRead();
    const bool query = [&] {
        wizard.Choices(0);
        return wizard.IsQuery();
    }();
    const auto start = Clock::now();
    for (const Function& f : kFunctions) {
        if (query ? !f.forQueries : !f.forTables) continue;
        qv::DaoGeneratorChoices choices = wizard.Choices(f.code);
        qv::CodeSections sections;
        const std::string body = (*qv::DaoGenerators::For(f.tab))(choices, f.code, sections);
        const auto text = qv::CodeAssembly::Assemble(body, sections, choices.options);
        characters += text ? static_cast<long>(text->size()) : 0;
        ++functions;
    }
    return Milliseconds(start);
}

struct Times {
    std::vector<double> ms;
    void Add(double value) { ms.push_back(value); }
    double Mean() const {
        double sum = 0;
        for (double value : ms) sum += value;
        return ms.empty() ? 0 : sum / static_cast<double>(ms.size());
    }
    double Median() const {
        if (ms.empty()) return 0;
        std::vector<double> sorted = ms;
        std::sort(sorted.begin(), sorted.end());
        return sorted[sorted.size() / 2];
    }
};

double Ratio(double a, double b) { return b > 0 ? a / b : 0; }

// Every function of both wizards on the tables (and, DAO only, the saved queries) of `database`,
// per function; the DAO wizard's reads of tables and of saved queries.
void SideBySide(const std::string& database, bool shortRun) {
    std::map<std::string, Times> dao, ado, daoQueries;
    Times daoAll, adoAll, daoQueryAll, tableReads, queryReads;
    long adoErrors = 0, daoErrors = 0;
    int daoNotShown = 0;
    std::vector<std::string> tables, queries;
    {
        Wizard wizard(database);
        for (const std::string& name : wizard.Objects()) {
            wizard.Choose(name);
            wizard.Choices(0);
            (wizard.IsQuery() ? queries : tables).push_back(name);
        }
        if (shortRun) {
            tables.resize(std::min<std::size_t>(tables.size(), 2));
            queries.resize(std::min<std::size_t>(queries.size(), 2));
        }
        for (const std::string& name : tables) tableReads.Add(wizard.Choose(name));
        for (const std::string& name : queries) queryReads.Add(wizard.Choose(name));
        for (const bool query : {false, true}) {
            for (const std::string& name : query ? queries : tables) {
                for (const bench::DaoFunctionTime& t : wizard.GenerateAll(name)) {
                    const std::string function = t.tab + " " + std::to_string(t.index);
                    (query ? daoQueries : dao)[function].Add(t.ms);
                    (query ? daoQueryAll : daoAll).Add(t.ms);
                    if (!t.shown) ++daoNotShown;
                }
            }
        }
        daoErrors = wizard.Errors();
    }
    {
        bench::AdoWizard wizard("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + database, adoErrors);
        if (wizard.Open()) {
            for (const std::string& table : tables) {
                bench::AdoFigures figures;
                if (wizard.Read(table) < 0) continue;
                wizard.GenerateAll(figures);
                for (const auto& [function, ms] : figures.each) {
                    ado[function].Add(ms);
                    adoAll.Add(ms);
                }
            }
        }
    }
    std::printf("\n-- both wizards on the same file, per function (ms from the function page to the code page)\n");
    std::printf("%-14s %10s %10s %8s %12s\n", "function", "DAO table", "ADO table", "DAO/ADO", "DAO query");
    std::map<std::string, bool> functions;
    for (const auto& [function, times] : dao) functions[function] = true;
    for (const auto& [function, times] : ado) functions[function] = true;
    for (const auto& [function, times] : daoQueries) functions[function] = true;
    for (const auto& [function, unused] : functions) {
        const double d = dao.count(function) ? dao[function].Mean() : 0;
        const double a = ado.count(function) ? ado[function].Mean() : 0;
        const double q = daoQueries.count(function) ? daoQueries[function].Mean() : 0;
        std::printf("%-14s %10.3f %10.3f %8.2f %12.3f\n", function.c_str(), d, a, Ratio(d, a), q);
    }
    std::printf("%-14s %10.3f %10.3f %8.2f %12.3f   (mean of %zu, %zu, %zu functions)\n", "all (mean)",
                daoAll.Mean(), adoAll.Mean(), Ratio(daoAll.Mean(), adoAll.Mean()), daoQueryAll.Mean(),
                daoAll.ms.size(), adoAll.ms.size(), daoQueryAll.ms.size());
    std::printf("%-14s %10.3f %10.3f %8.2f %12.3f\n", "all (median)", daoAll.Median(), adoAll.Median(),
                Ratio(daoAll.Median(), adoAll.Median()), daoQueryAll.Median());
    std::printf("DAO functions not reaching the code page: %d; error reports: DAO %ld, ADO %ld\n", daoNotShown,
                daoErrors, adoErrors);
    std::printf("DAO object page left (warm): %zu tables %.2f ms mean, %zu saved queries %.2f ms mean "
                "(query/table %.2f)\n",
                tableReads.ms.size(), tableReads.Mean(), queryReads.ms.size(), queryReads.Mean(),
                Ratio(queryReads.Mean(), tableReads.Mean()));
}

double MdbSchemaOnce(const std::string& path) {
    const auto start = Clock::now();
    const int status = std::system(("mdb-schema '" + path + "' >/dev/null 2>&1").c_str());
    return status == 0 ? Milliseconds(start) : -1;
}

// `mdb-schema` of the whole file: the median of three runs; -1 when it is not installed or fails.
double MdbSchema(const std::string& path) {
    if (std::system("command -v mdb-schema >/dev/null 2>&1") != 0) return -1;
    Times runs;
    for (int i = 0; i < 3; ++i) {
        const double ms = MdbSchemaOnce(path);
        if (ms < 0) return -1;
        runs.Add(ms);
    }
    return runs.Median();
}

// The aim for an object's cold read: the reference's time, twice that for the first object.
const char* OverMark(double cold, double reference, bool first) {
    if (reference <= 0) return "";
    return cold > reference * (first ? 2 : 1) ? "over" : "";
}

}  // namespace

int main(int argc, char** argv) {
    const bool shortRun = bench::ShortRun(argc, argv);
    const char* shared = std::getenv("QV_SHARED_DATA");
    const fs::path source = fs::path(shared ? shared : "../shared/data") / "jet" / "northwind.mdb";
    if (!fs::exists(source)) {
        std::printf("no Northwind sample at %s: nothing measured\n", source.string().c_str());
        return 0;
    }
    const fs::path folder = fs::temp_directory_path() / "qv-daowizard-bench";
    fs::remove_all(folder);
    fs::create_directories(folder / "registry");
    setenv("QUORVANTA_REGISTRY_DIR", (folder / "registry").string().c_str(), 1);
    qv::basMain::DatabasePath = (folder / "Quorvanta.mdb").string();
    const std::string database = (folder / "northwind.mdb").string();
    fs::copy_file(source, database);
    qv::basNaming::NamingLoadDefault();

    const double schema = MdbSchema(database);
    {
        Wizard wizard(database);
        std::vector<std::string> objects = wizard.Objects();
        if (shortRun && objects.size() > 4) objects = {objects[0], objects[1], objects[objects.size() - 2], objects.back()};

        std::vector<Figures> figures(objects.size());
        for (std::size_t i = 0; i < objects.size(); ++i) figures[i].cold = wizard.Choose(objects[i]);
        const long learntCold = CachedQueries();
        for (std::size_t i = 0; i < objects.size(); ++i) figures[i].warm = wizard.Choose(objects[i]);
        const long learntWarm = CachedQueries() - learntCold;
        for (std::size_t i = 0; i < objects.size(); ++i)
            figures[i].generation = Generate(wizard, objects[i], figures[i].functions, figures[i].characters);

        Figures total;
        int over = 0;
        std::printf("%-36s %9s %11s %9s %11s %5s %7s\n", "object", "cold ms", "/mdb-schema", "warm ms", "generate ms",
                    "codes", "chars");
        for (std::size_t i = 0; i < objects.size(); ++i) {
            const Figures& f = figures[i];
            const char* mark = OverMark(f.cold, schema, i == 0);
            over += *mark != 0;
            std::printf("%-36s %9.2f %11.2f %9.2f %11.2f %5d %7ld %s\n", objects[i].c_str(), f.cold,
                        Ratio(f.cold, schema), f.warm, f.generation, f.functions, f.characters, mark);
            total.cold += f.cold;
            total.warm += f.warm;
            total.generation += f.generation;
            total.functions += f.functions;
            total.characters += f.characters;
        }
        std::printf("%-36s %9.2f %11s %9.2f %11.2f %5d %7ld\n", "total", total.cold, "", total.warm, total.generation,
                    total.functions, total.characters);
        std::printf("%zu objects; queries opened as a dynaset to learn their updatability (query-cache rows "
                    "added): %ld cold, %ld warm\n",
                    objects.size(), learntCold, learntWarm);
        std::printf("cold/warm %.2f; generation/schema read (warm) %.2f\n", total.warm > 0 ? total.cold / total.warm : 0,
                    total.warm > 0 ? total.generation / total.warm : 0);
        if (schema >= 0)
            std::printf("mdb-schema on the same file: %.2f ms (median of 3); cold reads over it: %d of %zu "
                        "(the first object against twice it)\n",
                        schema, over, objects.size());
        else std::printf("mdb-schema not installed: no reference time\n");
    }
    SideBySide(database, shortRun);
    fs::remove_all(folder);
    return 0;
}
