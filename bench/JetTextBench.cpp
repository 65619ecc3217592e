// Figures for text under the engine's comparison against plain SQLite on the same file: a lookup
// by an indexed text key, SELECT DISTINCT (on few and on all different values, and on ten cities
// written with accents and letters beyond Latin-1 in case and trailing-blank variants), Max and
// Min of the indexed text (alone, under a WHERE on another field, under a WHERE on an indexed
// number that no, few and many rows meet, the same read from the rows as where no index serves,
// and by groups of another field, under a WHERE on an indexed city a tenth of the rows have),
// ORDER BY and GROUP BY on text, and joins on text (to the indexed key by keys none and 500 of
// its rows meet, and to a column without an index), through DAO SQL and the Jet provider, at
// 10,000 and 100,000 rows (1,000 and 10,000 in a short run), and Max and Min at 1,000,000 rows
// (not in a short run). Each is printed in milliseconds with its ratio to the same statement run
// by SQLite itself, which compares text by its NOCASE order; the lookup is the mean of many, the
// others the median of three. A lookup that scans instead of searching the index shows as a ratio
// that grows tenfold with the rows. With --lookups, only the everyday lookups by a text through
// DAO (MeasureLookups), at 10,000 and 100,000 rows.
#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "BenchClock.h"
#include "BenchScale.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/dao/DBEngine.h"
#include "platform/dao/Database.h"
#include "platform/dao/Parameter.h"
#include "platform/dao/QueryDef.h"
#include "platform/dao/Recordset.h"
#include "platform/vb/CodePage.h"

namespace {

namespace fs = std::filesystem;
using bench::Clock;
using bench::Milliseconds;

constexpr int kGroups = 1000;

// Ten cities, each written four ways in turn: as it is, in capitals, in small letters and with a
// blank after it.
constexpr const char* kCities[] = {"Köln", "Århus", "Gdańsk", "Łódź", "São Paulo",
                                   "Zürich", "Malmö", "Plzeň", "Kraków", "Besançon"};

std::string CityValues() {
    std::string values;
    for (const char* city : kCities)
        for (const char* form : {"%s", "upper(%s)", "lower(%s)", "%s || ' '"}) {
            char written[64];
            std::snprintf(written, sizeof written, form, (std::string("'") + city + "'").c_str());
            values += std::string(values.empty() ? "" : ", ") + "(" + written + ")";
        }
    return values;
}

// Table Big of `rows` rows (id, name indexed, grp of 1,000 values, city of the ten cities indexed,
// owner indexed: 0-9 in turn, 20 on every 997th row, no row 5000), table Keys of the 1,000 group
// names, tables Names and Picks of 1,000 and 500 names of Big in capitals, and the
// saved query ByName of Big's rows by a name, made by DAO; the rows written straight into the file.
void MakeFile(const std::string& path, int rows) {
    fs::remove(path);
    {
        auto db = dao::DBEngine().CreateDatabase(path);
        db->Execute("CREATE TABLE Big (id LONG, name TEXT(40), grp TEXT(20), city TEXT(20), owner LONG)");
        db->Execute("CREATE INDEX ByName ON Big (name)");
        db->Execute("CREATE INDEX ByOwner ON Big (owner)");
        db->Execute("CREATE INDEX ByCity ON Big (city)");
        db->Execute("CREATE TABLE Keys (k TEXT(20))");
        db->Execute("CREATE TABLE Names (k TEXT(40))");
        db->Execute("CREATE TABLE Picks (k TEXT(40))");
        db->CreateQueryDef("ByName", "PARAMETERS [Which] Text; SELECT id FROM Big WHERE name = [Which]");
        db->Close();
    }
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    // SQLite's upper() and lower() change ASCII letters only: the cities' other letters keep their case.
    const std::string fill = "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < " +
                             std::to_string(rows - 1) + "), c(city) AS (VALUES " + CityValues() +
                             "), cs AS (SELECT row_number() OVER () - 1 AS k, city FROM c) "
                             "INSERT INTO Big SELECT i, 'name_' || i, 'group_' || (i % " + std::to_string(kGroups) +
                             "), cs.city, CASE WHEN i % 997 = 0 THEN 20 ELSE i % 10 END FROM n JOIN cs ON cs.k = i % 40";
    sqlite3_exec(db, fill.c_str(), nullptr, nullptr, nullptr);
    const std::string keys = "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < " +
                             std::to_string(kGroups - 1) + ") INSERT INTO Keys SELECT 'GROUP_' || i || ' ' FROM n";
    sqlite3_exec(db, keys.c_str(), nullptr, nullptr, nullptr);
    const std::string names = "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < " +
                              std::to_string(kGroups - 1) + ") INSERT INTO Names SELECT 'NAME_' || (i * 97 % " +
                              std::to_string(rows) + ") FROM n";
    sqlite3_exec(db, names.c_str(), nullptr, nullptr, nullptr);
    const std::string picks = "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 499) "
                              "INSERT INTO Picks SELECT 'NAME_' || (i * 89 % " + std::to_string(rows) + ") FROM n";
    sqlite3_exec(db, picks.c_str(), nullptr, nullptr, nullptr);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

double Median(const std::function<void()>& run, int times) {
    std::vector<double> ms;
    for (int i = 0; i < times; ++i) {
        const auto start = Clock::now();
        run();
        ms.push_back(Milliseconds(start));
    }
    std::sort(ms.begin(), ms.end());
    return ms[ms.size() / 2];
}

double Mean(const std::function<void()>& run, int times) {
    const auto start = Clock::now();
    for (int i = 0; i < times; ++i) run();
    return Milliseconds(start) / times;
}

struct Engines {
    sqlite3* plain = nullptr;
    std::shared_ptr<dao::Database> dao;
    std::shared_ptr<ado::Connection> provider;
    long rowsRead = 0;

    void Plain(const std::string& sql) {
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(plain, sql.c_str(), -1, &stmt, nullptr);
        while (sqlite3_step(stmt) == SQLITE_ROW) rowsRead += sqlite3_column_bytes(stmt, 0) > 0;
        sqlite3_finalize(stmt);
    }
    void Dao(const std::string& sql) {
        // A Max or Min where no row matches is Null, read as no text.
        for (auto rs = dao->OpenRecordset(sql, dao::dbOpenSnapshot); !rs->Eof(); rs->MoveNext()) {
            const dao::Value value = rs->Fields(0L).GetValue();
            rowsRead += !value.IsNull() && !value.Text().empty();
        }
    }
    void Provider(const std::string& sql) {
        for (auto rs = provider->Execute(sql); !rs->Eof(); rs->MoveNext()) {
            const ado::Variant value = rs->Fields()(0L).Value();
            rowsRead += !value.IsNull() && !value.ToString().empty();
        }
    }
};

void Row(const char* what, double plain, double dao, double provider) {
    std::printf("  %-34s sqlite3 %9.3f | DAO %9.3f (%6.1fx) | Jet provider %9.3f (%6.1fx)\n", what, plain, dao,
                dao / plain, provider, provider / plain);
}

// The everyday lookups by a text through DAO, each the mean of many: by a literal and by a saved
// query's parameter, UPDATE and DELETE by the key, FindFirst, Max and Min under the
// key, Seek on the table's index, `=` on a text no index serves, and a join of 1,000 keys to the
// indexed text.
void MeasureLookups(Engines& e, int rows) {
    auto timed = [](const char* what, int times, const std::function<void(int)>& run) {
        const auto start = Clock::now();
        for (int i = 0; i < times; ++i) run(i);
        std::printf("  %-40s DAO %9.4f ms\n", what, Milliseconds(start) / times);
    };
    auto name = [rows](int i) { return "NAME_" + std::to_string(i * 7919 % rows); };
    timed("= literal, indexed", 500, [&](int i) { e.Dao("SELECT id FROM Big WHERE name = '" + name(i) + "'"); });
    dao::QueryDef& byName = e.dao->QueryDefs()("ByName");
    timed("saved query with a parameter", 500, [&](int i) {
        byName.Parameters()("Which") = dao::Value(name(i));
        for (auto rs = byName.OpenRecordset(dao::dbOpenSnapshot); !rs->Eof(); rs->MoveNext()) ++e.rowsRead;
    });
    timed("UPDATE WHERE key =", 300, [&](int i) {
        e.dao->Execute("UPDATE Big SET owner = owner WHERE name = '" + name(i) + "'");
    });
    timed("DELETE WHERE key = (no row)", 300, [&](int i) {
        e.dao->Execute("DELETE FROM Big WHERE name = 'none_" + std::to_string(i) + "'");
    });
    timed("Max(grp) WHERE key =", 300, [&](int i) { e.Dao("SELECT Max(grp) FROM Big WHERE name = '" + name(i) + "'"); });
    timed("Min(name) WHERE key =", 300, [&](int i) { e.Dao("SELECT Min(name) FROM Big WHERE name = '" + name(i) + "'"); });
    auto few = e.dao->OpenRecordset("SELECT * FROM Big WHERE owner = 20", dao::dbOpenDynaset);
    timed("FindFirst on a text", 50, [&](int i) { few->FindFirst("name = '" + name(i * 997) + "'"); });
    auto table = e.dao->OpenRecordset("Big", dao::dbOpenTable);
    table->SetIndex("ByName");
    timed("Seek = on the index", rows >= 100000 ? 100 : 1000, [&](int i) { table->Seek("=", {dao::Value(name(i))}); });
    timed("= literal, no index", 20, [&](int i) { e.Dao("SELECT id FROM Big WHERE grp = 'GROUP_" + std::to_string(i) + "'"); });
    timed("join 1,000 keys to the indexed text", 20,
          [&](int) { e.Dao("SELECT Big.id FROM Names INNER JOIN Big ON Names.k = Big.name"); });
}

// Every statement, or Max and Min alone (`extremesOnly`, where the others would take too long).
void Measure(const std::string& path, int rows, bool extremesOnly, bool lookupsOnly = false) {
    MakeFile(path, rows);
    Engines e;
    sqlite3_open_v2(path.c_str(), &e.plain, SQLITE_OPEN_READONLY, nullptr);
    e.dao = dao::DBEngine().OpenDatabase(path);
    e.provider = ado::Connection::Create();
    e.provider->Open("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + path);
    std::printf("%d rows (ms)\n", rows);
    if (lookupsOnly) {
        MeasureLookups(e, rows);
        e.provider->Close();
        e.dao->Close();
        sqlite3_close(e.plain);
        return;
    }

    const std::string lookup = "SELECT id FROM Big WHERE name = 'name_4242'";
    const int lookups = 200;
    if (!extremesOnly)
        Row("indexed lookup by name", Mean([&] { e.Plain(lookup); }, lookups), Mean([&] { e.Dao(lookup); }, lookups),
            Mean([&] { e.Provider(lookup); }, lookups));
    struct Statement {
        const char* what;
        const char* sql;
        bool extreme = false;  // measured at every size
    } statements[] = {
        {"SELECT DISTINCT on text", "SELECT DISTINCT grp FROM Big"},
        {"SELECT DISTINCT, texts all different", "SELECT DISTINCT name FROM Big"},
        {"SELECT DISTINCT on accented cities", "SELECT DISTINCT city FROM Big"},
        {"Max of the indexed text", "SELECT Max(name) FROM Big", true},
        {"Min of the indexed text", "SELECT Min(name) FROM Big", true},
        {"Max of it WHERE another field", "SELECT Max(name) FROM Big WHERE grp = 'group_7'", true},
        {"Min of it WHERE another field", "SELECT Min(name) FROM Big WHERE grp = 'group_7'", true},
        {"Max WHERE an owner no row has", "SELECT Max(name) FROM Big WHERE owner = 5000", true},
        {"Min WHERE an owner no row has", "SELECT Min(name) FROM Big WHERE owner = 5000", true},
        {"Max WHERE an owner of few rows", "SELECT Max(name) FROM Big WHERE owner = 20", true},
        {"Min WHERE an owner of few rows", "SELECT Min(name) FROM Big WHERE owner = 20", true},
        {"Max WHERE an owner of many rows", "SELECT Max(name) FROM Big WHERE owner = 3", true},
        {"Min WHERE an owner of many rows", "SELECT Min(name) FROM Big WHERE owner = 3", true},
        // The same read from the rows, as where no index serves (the argument is no field).
        {"Max of Trim(it) WHERE no row", "SELECT Max(Trim(name)) FROM Big WHERE owner = 5000", true},
        {"Max of Trim(it) WHERE few rows", "SELECT Max(Trim(name)) FROM Big WHERE owner = 20", true},
        {"Min of it GROUP BY another field", "SELECT city, Min(name) AS m FROM Big GROUP BY city", true},
        {"ORDER BY text", "SELECT name FROM Big ORDER BY name"},
        {"GROUP BY text", "SELECT grp, Count(*) AS n FROM Big GROUP BY grp"},
        {"GROUP BY accented cities", "SELECT city, Count(*) AS n FROM Big GROUP BY city"},
        {"join on the indexed text key", "SELECT Big.id FROM Keys INNER JOIN Big ON Keys.k = Big.name"},
        {"join of 500 keys that meet it", "SELECT Big.id FROM Picks INNER JOIN Big ON Picks.k = Big.name"},
        {"Max of it WHERE an indexed city", "SELECT Max(name) FROM Big WHERE city = 'Malmö'", true},
        {"join on text without an index", "SELECT Big.id FROM Keys INNER JOIN Big ON Keys.k = Big.grp"},
    };
    for (const auto& s : statements) {
        if (extremesOnly && !s.extreme) continue;
        const std::string ansi = vb::Utf8ToAnsi(s.sql);  // as a program in the machine's code page writes it
        Row(s.what, Median([&] { e.Plain(s.sql); }, 3), Median([&] { e.Dao(ansi); }, 3),
            Median([&] { e.Provider(ansi); }, 3));
    }
    e.provider->Close();
    e.dao->Close();
    sqlite3_close(e.plain);
    if (e.rowsRead < 0) std::printf("(no rows)\n");
}

}  // namespace

int main(int argc, char** argv) {
    const bool shortRun = bench::ShortRun(argc, argv);
    // --lookups: the everyday lookups by a text alone, at 10,000 and 100,000 rows.
    bool lookupsOnly = false;
    for (int i = 1; i < argc; ++i) lookupsOnly = lookupsOnly || std::string(argv[i]) == "--lookups";
    const fs::path folder = fs::temp_directory_path() / "qv-jettext-bench";
    fs::remove_all(folder);
    fs::create_directories(folder);
    for (int rows : {bench::Sized(shortRun, 10000, 1000), bench::Sized(shortRun, 100000, 10000)})
        Measure((folder / ("text" + std::to_string(rows) + ".mdb")).string(), rows, false, lookupsOnly);
    if (!shortRun && !lookupsOnly) Measure((folder / "text1000000.mdb").string(), 1000000, true);
    fs::remove_all(folder);
    return 0;
}
