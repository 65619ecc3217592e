// Figures for reading rows only when asked: the ADO and the DAO code wizard's object page left with
// a table of an SQLite file chosen (and, in the DAO wizard, a saved query over it, which it opens
// as a dynaset to learn whether it can be updated), on a table of 10 rows and on one of 1,000,000
// (10,000 in a short run). Each step runs in a child process of its own; printed are its time and
// how far it raised the process's peak resident memory (getrusage maxrss), which should not grow
// with the rows.
#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "AdoWizardDriver.h"
#include "BenchClock.h"
#include "BenchScale.h"
#include "ChildFigures.h"
#include "DaoWizardDriver.h"
#include "host/basMain.h"
#include "naming/basNaming.h"
#include "platform/dao/DBEngine.h"
#include "platform/dao/Database.h"

namespace {

namespace fs = std::filesystem;

// An SQLite file with table Big of `rows` rows (a key, text, numbers) and a saved query over it.
void MakeDatabase(const std::string& path, int rows) {
    fs::remove(path);
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_exec(db,
                 "CREATE TABLE Big (Id INTEGER PRIMARY KEY, Name TEXT(50), Qty INTEGER, Price REAL, Note TEXT);"
                 "BEGIN",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO Big (Name, Qty, Price, Note) VALUES (?, ?, ?, ?)", -1, &insert, nullptr);
    for (int i = 0; i < rows; ++i) {
        const std::string name = "Customer number " + std::to_string(i);
        sqlite3_bind_text(insert, 1, name.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int(insert, 2, i % 1000);
        sqlite3_bind_double(insert, 3, i * 0.25);
        sqlite3_bind_text(insert, 4, "a note of some length that a real table might hold", -1, SQLITE_STATIC);
        sqlite3_step(insert);
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    auto dao = dao::DBEngine().OpenDatabase(path);
    dao->CreateQueryDef("qryBig", "SELECT * FROM Big");
    dao->Close();
}

void Measure(const std::string& file, int rows) {
    const std::string size = std::to_string(rows) + " rows";
    bench::InChild("ADO wizard, table Big, " + size, [&] {
        long errors = 0;
        bench::AdoWizard wizard("Provider=Quorvanta.SQLite;Data Source=" + file, errors);
        wizard.Tables();
        return wizard.Read("Big");
    });
    bench::InChild("DAO wizard, table Big, " + size, [&] {
        bench::DaoWizard wizard(file);
        wizard.Objects();
        return wizard.Choose("Big");
    });
    bench::InChild("DAO wizard, query qryBig, " + size, [&] {
        bench::DaoWizard wizard(file);
        wizard.Objects();
        return wizard.Choose("qryBig");
    });
}

}  // namespace

int main(int argc, char** argv) {
    const bool shortRun = bench::ShortRun(argc, argv);
    const int big = bench::Sized(shortRun, 1000000, 10000);
    const fs::path folder = fs::temp_directory_path() / "qv-lazyrows-bench";
    fs::remove_all(folder);
    fs::create_directories(folder / "registry");
    setenv("QUORVANTA_REGISTRY_DIR", (folder / "registry").string().c_str(), 1);
    qv::basMain::DatabasePath = (folder / "Quorvanta.mdb").string();
    qv::basNaming::NamingLoadDefault();

    std::printf("%-44s %10s %12s\n", "object page left with", "ms", "peak +KB");
    for (int rows : {10, big}) {
        const std::string file = (folder / ("rows" + std::to_string(rows) + ".sqlite")).string();
        MakeDatabase(file, rows);
        Measure(file, rows);
    }
    fs::remove_all(folder);
    return 0;
}
