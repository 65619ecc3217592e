// Figures for comparisons of dates at 10,000 and 100,000 rows (1,000 and 10,000 in a short run):
// the Jet provider's Find of a date (every row compared) and of a number; DAO's FindFirst of a
// date on a table (answered by SQL) and on a query's rows (in memory); 100 DAO lookups of an
// indexed date by a #literal#, by a date's text and of a number by =; 200 INSERTs of a date, one
// statement a row. Each is the median of five runs, in milliseconds.
#include <sqlite3.h>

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
#include "platform/dao/Recordset.h"

namespace {

namespace fs = std::filesystem;
using bench::MedianOfFive;

// Table Moments (id, d indexed: one day a row from 1 Jan 1900 on, at 10:30), written straight
// into the file.
std::string MakeFile(const fs::path& folder, int rows) {
    const std::string path = (folder / ("dates" + std::to_string(rows) + ".mdb")).string();
    fs::remove(path);
    {
        auto db = dao::DBEngine().CreateDatabase(path);
        db->Execute("CREATE TABLE Moments (id LONG, d DATETIME)");
        db->Execute("CREATE INDEX ByDay ON Moments (d)");
    }
    sqlite3* raw = nullptr;
    sqlite3_open(path.c_str(), &raw);
    const std::string fill = "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " + std::to_string(rows)
                             + ") INSERT INTO Moments SELECT i, datetime('1900-01-01 10:30:00', '+' || (i - 1) || ' days') FROM n;";
    sqlite3_exec(raw, fill.c_str(), nullptr, nullptr, nullptr);
    sqlite3_close(raw);
    return path;
}

// The m/d/yyyy of the day `days` after 1 Jan 1900.
std::string DayText(dao::Database& db, int days) {
    auto rs = db.OpenRecordset("SELECT Format(DateAdd('d', " + std::to_string(days) + ", #1/1/1900#), 'm/d/yyyy') FROM Moments WHERE id = 1");
    return rs->Fields(0L).GetValue().Text();
}

}  // namespace

int main(int argc, char** argv) {
    const bool shortRun = bench::ShortRun(argc, argv);
    const fs::path folder = fs::temp_directory_path() / "qv-jet-date-bench";
    fs::create_directories(folder);
    for (int rows : {bench::Sized(shortRun, 10000, 1000), bench::Sized(shortRun, 100000, 10000)}) {
        const std::string path = MakeFile(folder, rows);
        auto db = dao::DBEngine().OpenDatabase(path);
        const std::string last = DayText(*db, rows - 1) + " 10:30";
        auto provider = ado::Connection::Create();
        provider->Open("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + path);
        auto rs = ado::Recordset::Create();
        rs->Open("SELECT id, d FROM Moments", provider, ado::adOpenStatic, ado::adLockReadOnly, ado::adCmdText);
        auto find = [&](const std::string& criteria) {
            return MedianOfFive([&] {
                rs->MoveFirst();
                rs->Find(criteria);
            });
        };
        std::printf("%d rows: provider Find d = last %.2f ms, id = last %.2f ms\n", rows, find("d = #" + last + "#"),
                    find("id = " + std::to_string(rows)));
        auto table = db->OpenRecordset("Moments", dao::dbOpenDynaset);
        auto queried = db->OpenRecordset("SELECT * FROM (SELECT id, d FROM Moments) AS q", dao::dbOpenDynaset);
        table->MoveLast();
        queried->MoveLast();
        const double onTable = MedianOfFive([&] { table->FindFirst("d = #" + last + "#"); });
        const double onQuery = MedianOfFive([&] { queried->FindFirst("d = #" + last + "#"); });
        std::printf("%d rows: DAO FindFirst d = last on the table %.2f ms, on a query's rows %.2f ms\n", rows, onTable, onQuery);
        std::vector<std::string> days;
        for (int k = 0; k < 100; ++k) days.push_back(DayText(*db, (k * 97) % rows));
        auto lookups = [&](const std::function<std::string(int)>& where) {
            return MedianOfFive([&] {
                for (int k = 0; k < 100; ++k) db->OpenRecordset("SELECT id FROM Moments WHERE " + where(k))->Eof();
            });
        };
        const double byLiteral = lookups([&](int k) { return "d = #" + days[static_cast<size_t>(k)] + " 10:30#"; });
        const double byText = lookups([&](int k) { return "d >= '" + days[static_cast<size_t>(k)] + "' AND id < 50"; });
        const double byNumber = lookups([&](int k) { return "id = " + std::to_string(k * 97 + 1); });
        std::printf("%d rows: 100 DAO lookups d = #date# %.2f ms, d >= 'date' %.2f ms, id = n %.2f ms\n", rows, byLiteral,
                    byText, byNumber);
        int next = rows;
        const double inserts = MedianOfFive([&] {
            for (int k = 0; k < 200; ++k)
                db->Execute("INSERT INTO Moments (id, d) VALUES (" + std::to_string(++next) + ", #" + days[static_cast<size_t>(k % 100)] + " 10:30#)");
        });
        std::printf("%d rows: 200 INSERTs of a date, one statement a row, %.2f ms\n", rows, inserts);
        rs->Close();
        provider->Close();
    }
    fs::remove_all(folder);
}
