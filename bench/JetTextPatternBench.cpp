// Figures for ordering and matching text with accents: ORDER BY and LIKE (a beginning, a letter
// inside) over 100,000 rows (10,000 in a short run), through DAO SQL and the Jet provider, on
// two tables: names whose accented letters the code page (1252) holds, and names with letters it
// lacks (Polish, Czech, Greek and Cyrillic ones), each written in capitals, small letters and as
// it is. Each figure is the median of five runs, in milliseconds; run it on the commit before a
// change and after it, in one run, to compare.
#include <sqlite3.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "BenchClock.h"
#include "BenchScale.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/dao/DBEngine.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/vb/CodePage.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kInPage[] = {"Köln", "Århus", "São Paulo", "Zürich", "Malmö", "Besançon", "Ærøskøbing", "Ñandú"};
constexpr const char* kBeyondPage[] = {"Gdańsk", "Łódź", "Plzeň", "Αθήνα", "Москва", "Ωμέγα", "Žilina", "Київ"};

// Table `table` of `rows` rows: id and name, the names of `names` in turn, each with its row's
// number after it, in three writings (as it is, and, by SQLite's upper and lower, its ASCII
// letters in capitals and in small letters), written straight into the file.
template <size_t N>
void Fill(sqlite3* db, const char* table, const char* const (&names)[N], int rows) {
    std::string values;
    for (const char* name : names)
        for (const char* form : {"%s", "upper(%s)", "lower(%s)"}) {
            char written[96];
            std::snprintf(written, sizeof written, form, (std::string("'") + name + "'").c_str());
            values += std::string(values.empty() ? "" : ", ") + "(" + written + ")";
        }
    const std::string fill = "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < "
                             + std::to_string(rows - 1) + "), w(name) AS (VALUES " + values
                             + "), ws AS (SELECT row_number() OVER () - 1 AS k, name FROM w) INSERT INTO " + table
                             + " SELECT i, ws.name || ' ' || (i * 7919 % " + std::to_string(rows) + ") FROM n JOIN ws ON ws.k = i % "
                             + std::to_string(3 * N);
    sqlite3_exec(db, fill.c_str(), nullptr, nullptr, nullptr);
}

void MakeFile(const std::string& path, int rows) {
    fs::remove(path);
    {
        auto db = dao::DBEngine().CreateDatabase(path);
        db->Execute("CREATE TABLE InPage (id LONG, name TEXT(40))");
        db->Execute("CREATE TABLE Beyond (id LONG, name TEXT(40))");
        db->Close();
    }
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    Fill(db, "InPage", kInPage, rows);
    Fill(db, "Beyond", kBeyondPage, rows);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

struct Engines {
    std::shared_ptr<dao::Database> dao;
    std::shared_ptr<ado::Connection> provider;
    long rowsRead = 0;

    void Dao(const std::string& sql) {
        for (auto rs = dao->OpenRecordset(sql, dao::dbOpenForwardOnly); !rs->Eof(); rs->MoveNext()) ++rowsRead;
    }
    void Provider(const std::string& sql) {
        for (auto rs = provider->Execute(sql); !rs->Eof(); rs->MoveNext()) ++rowsRead;
    }
};

void Measure(const std::string& path, int rows) {
    MakeFile(path, rows);
    Engines e;
    e.dao = dao::DBEngine().OpenDatabase(path);
    e.provider = ado::Connection::Create();
    e.provider->Open("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + path);
    std::printf("%d rows                                  DAO ms   provider ms\n", rows);
    struct Statement {
        const char* what;
        const char* dao;
        const char* provider;
    } statements[] = {
        {"ORDER BY, accents in the page", "SELECT name FROM InPage ORDER BY name", "SELECT name FROM InPage ORDER BY name"},
        {"ORDER BY, letters beyond it", "SELECT name FROM Beyond ORDER BY name", "SELECT name FROM Beyond ORDER BY name"},
        {"LIKE a beginning, in the page", "SELECT id FROM InPage WHERE name LIKE 'm*'",
         "SELECT id FROM InPage WHERE name LIKE 'm%'"},
        {"LIKE a letter inside, in the page", "SELECT id FROM InPage WHERE name LIKE '*ö*'",
         "SELECT id FROM InPage WHERE name LIKE '%ö%'"},
        {"LIKE a beginning, beyond it", "SELECT id FROM Beyond WHERE name LIKE 'p*'",
         "SELECT id FROM Beyond WHERE name LIKE 'p%'"},
        {"LIKE a letter inside, beyond it", "SELECT id FROM Beyond WHERE name LIKE '*ó*'",
         "SELECT id FROM Beyond WHERE name LIKE '%ó%'"},
    };
    for (const Statement& s : statements) {
        // As a program in the machine's code page writes it.
        const std::string dao = vb::Utf8ToAnsi(s.dao), provider = vb::Utf8ToAnsi(s.provider);
        const double byDao = bench::MedianOfFive([&] { e.Dao(dao); });
        const double byProvider = bench::MedianOfFive([&] { e.Provider(provider); });
        std::printf("  %-36s %8.1f %10.1f\n", s.what, byDao, byProvider);
    }
    e.provider->Close();
    e.dao->Close();
    if (e.rowsRead < 0) std::printf("(no rows)\n");
}

}  // namespace

int main(int argc, char** argv) {
    const bool shortRun = bench::ShortRun(argc, argv);
    vb::ScopedMachineCodePage page(1252);
    const fs::path folder = fs::temp_directory_path() / "qv-jettextpattern-bench";
    fs::remove_all(folder);
    fs::create_directories(folder);
    const int rows = bench::Sized(shortRun, 100000, 10000);
    Measure((folder / "patterns.mdb").string(), rows);
    fs::remove_all(folder);
    return 0;
}
