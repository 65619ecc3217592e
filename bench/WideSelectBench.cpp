// Opening a recordset over a SELECT that names every field of its table, at 25 and at 250 fields
// (Jet tables reach 255), through DAO and through the Jet provider, and the translation of that
// SELECT alone. The statement at 250 fields is ten times as long as at 25: a translation linear in
// the statement's length costs about ten times as much, not a hundred. Printed as means in
// milliseconds with the ratio 250/25, and the same statement prepared by SQLite itself on the
// same file, for scale.
#include <sqlite3.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "BenchClock.h"
#include "BenchScale.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/dao/DBEngine.h"
#include "platform/dao/Database.h"
#include "platform/dao/JetSql.h"
#include "platform/dao/Recordset.h"

namespace {

using bench::Clock;

std::string ScratchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "qv-wide-bench-XXXXXX").string();
    return mkdtemp(pattern.data());
}

// "SELECT [Field 1], ..., [Field n] FROM [Wide n]" over a table of n fields (texts, numbers and
// dates in turn) and `rows` rows, made in `db`.
std::string MakeWideTable(dao::Database& db, int fields, int rows) {
    const std::string table = "[Wide " + std::to_string(fields) + "]";
    std::string definition, list, values;
    const char* types[] = {"TEXT(20)", "LONG", "DATETIME", "CURRENCY"};
    const char* samples[] = {"'text'", "42", "#2/7/2022#", "1.5"};
    for (int f = 1; f <= fields; ++f) {
        const std::string name = "[Field " + std::to_string(f) + "]";
        definition += (f > 1 ? ", " : "") + name + " " + types[f % 4];
        list += (f > 1 ? ", " : "") + table + "." + name;
        values += std::string(f > 1 ? ", " : "") + samples[f % 4];
    }
    db.Execute("CREATE TABLE " + table + " (" + definition + ")");
    db.BeginTrans();
    for (int r = 0; r < rows; ++r) db.Execute("INSERT INTO " + table + " VALUES (" + values + ")");
    db.CommitTrans();
    return "SELECT " + list + " FROM " + table;
}

struct Figures {
    double translate = 0, dao = 0, ado = 0, sqlite = 0;
};

template <class Step>
double Mean(int times, Step&& step) {
    const auto start = Clock::now();
    for (int i = 0; i < times; ++i) step();
    return bench::Milliseconds(start) / times;
}

Figures Measure(const std::string& path, const std::string& sql, int times) {
    Figures f;
    f.translate = Mean(times, [&] { dao::JetSql::Translate(sql); });
    {
        auto db = dao::DBEngine().OpenDatabase(path);
        f.dao = Mean(times, [&] {
            auto rs = db->OpenRecordset(sql, dao::dbOpenDynaset);
            rs->MoveLast();
        });
    }
    {
        auto connection = ado::Connection::Create();
        connection->Open("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + path);
        f.ado = Mean(times, [&] {
            auto rs = ado::Recordset::Create();
            rs->Open(sql, connection, ado::adOpenKeyset, ado::adLockOptimistic, ado::adCmdText);
            rs->MoveLast();
            rs->Close();
        });
    }
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    const std::string plain = dao::JetSql::Translate(sql).sql;
    f.sqlite = Mean(times, [&] {
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db, plain.c_str(), -1, &stmt, nullptr);
        while (sqlite3_step(stmt) == SQLITE_ROW) {
        }
        sqlite3_finalize(stmt);
    });
    sqlite3_close(db);
    return f;
}

}  // namespace

int main(int argc, char** argv) {
    const bool shortRun = bench::ShortRun(argc, argv);
    const int rows = bench::Sized(shortRun, 200, 20);
    const int times = bench::Sized(shortRun, 40, 3);
    const std::string folder = ScratchFolder();
    const std::string path = folder + "/wide.mdb";
    std::string narrow, wide;
    {
        auto db = dao::DBEngine().CreateDatabase(path);
        narrow = MakeWideTable(*db, 25, rows);
        wide = MakeWideTable(*db, 250, rows);
    }
    const Figures a = Measure(path, narrow, times), b = Measure(path, wide, times);
    std::printf("SELECT naming every field, %d rows (statement %zu and %zu characters):\n", rows, narrow.size(), wide.size());
    auto line = [](const char* what, double at25, double at250) {
        std::printf("  %-32s 25 fields %8.3f ms, 250 fields %8.3f ms, ratio %.1f\n", what, at25, at250, at250 / at25);
    };
    line("translation", a.translate, b.translate);
    line("DAO dynaset, opened and read", a.dao, b.dao);
    line("Jet provider keyset, opened", a.ado, b.ado);
    line("sqlite3 on the same file", a.sqlite, b.sqlite);
    std::filesystem::remove_all(folder);
    return 0;
}
