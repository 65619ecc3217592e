// Figures for the Jet provider's Recordset.Find, which compares text as the engine does, at 10,000
// and 100,000 rows (1,000 and 10,000 in a short run): Find of a text by =, of the last row (every
// row compared), by = with letter case and blanks at the end, by >, by LIKE and of a number; the
// text functions that compare (InStr, Replace, StrComp) in a WHERE over every row; beside them,
// the everyday lookups the same file answers by SQL (an indexed text through DAO and the provider,
// a join on text, SELECT DISTINCT). Each is the median of five runs, in milliseconds.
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
#include "platform/dao/Recordset.h"

namespace {

namespace fs = std::filesystem;
using bench::MedianOfFive;

// Table Big (id, name indexed, city) of `rows` rows, and Cities of ten cities; the rows written
// straight into the file.
std::string MakeFile(const fs::path& folder, int rows) {
    const std::string path = (folder / ("find" + std::to_string(rows) + ".mdb")).string();
    fs::remove(path);
    {
        auto db = dao::DBEngine().CreateDatabase(path);
        db->Execute("CREATE TABLE Big (id LONG, name TEXT(40), city TEXT(40))");
        db->Execute("CREATE INDEX ByName ON Big (name)");
        db->Execute("CREATE TABLE Cities (city TEXT(40))");
    }
    sqlite3* raw = nullptr;
    sqlite3_open(path.c_str(), &raw);
    const std::string fill = "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " + std::to_string(rows)
                             + ") INSERT INTO Big SELECT i, 'Name ' || i, 'City ' || (i % 10) FROM n; "
                               "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 9) "
                               "INSERT INTO Cities SELECT 'CITY ' || i || ' ' FROM n;";
    sqlite3_exec(raw, fill.c_str(), nullptr, nullptr, nullptr);
    sqlite3_close(raw);
    return path;
}

}  // namespace

int main(int argc, char** argv) {
    const bool shortRun = bench::ShortRun(argc, argv);
    const fs::path folder = fs::temp_directory_path() / "qv-provider-find-bench";
    fs::create_directories(folder);
    for (int rows : {bench::Sized(shortRun, 10000, 1000), bench::Sized(shortRun, 100000, 10000)}) {
        const std::string path = MakeFile(folder, rows);
        auto provider = ado::Connection::Create();
        provider->Open("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + path);
        auto rs = ado::Recordset::Create();
        rs->Open("SELECT id, name FROM Big", provider, ado::adOpenStatic, ado::adLockReadOnly, ado::adCmdText);
        const std::string last = std::to_string(rows);
        auto find = [&](const std::string& criteria) {
            return MedianOfFive([&] {
                rs->MoveFirst();
                rs->Find(criteria);
            });
        };
        std::printf("%d rows: provider Find name = last %.2f ms, = in capitals and blanks %.2f ms, name > %.2f ms, id = last %.2f ms\n",
                    rows, find("name = 'Name " + last + "'"), find("name = 'NAME " + last + "   '"), find("name > 'Name 99999'"),
                    find("id = " + last));
        auto db = dao::DBEngine().OpenDatabase(path);
        std::printf("%d rows: provider Find name LIKE 'NAME last*' %.2f ms, LIKE '*AME last*' %.2f ms\n", rows,
                    find("name LIKE 'NAME " + last + "*'"), find("name LIKE '*AME " + last + "*'"));
        auto count = [&](const std::string& where) {
            return MedianOfFive([&] { db->OpenRecordset("SELECT Count(*) FROM Big WHERE " + where)->Fields(0L).GetValue(); });
        };
        std::printf("%d rows: WHERE InStr %.2f ms, InStr by bytes %.2f ms, Replace %.2f ms, StrComp %.2f ms, StrComp comparing text %.2f ms\n",
                    rows, count("InStr(name, 'AME 7') > 0"), count("InStr(1, name, 'me 7', 0) > 0"), count("Replace(name, 'AME', '-') = 'N- 7'"),
                    count("StrComp(name, 'Name 7') = 0"), count("StrComp(name, 'NAME 7', 1) = 0"));
        const double lookup = MedianOfFive([&] {
            for (int k = 0; k < 100; ++k) db->OpenRecordset("SELECT id FROM Big WHERE name = 'NAME " + std::to_string(k * 37 + 1) + "'")->Eof();
        });
        const double providerLookup = MedianOfFive([&] { provider->Execute("SELECT id FROM Big WHERE name = 'Name 77'")->Eof(); });
        const double join = MedianOfFive([&] {
            auto joined = db->OpenRecordset("SELECT Count(*) FROM Big INNER JOIN Cities ON Big.city = Cities.city");
            joined->Fields(0L).GetValue();
        });
        const double distinct = MedianOfFive([&] {
            auto rows = db->OpenRecordset("SELECT DISTINCT city FROM Big");
            rows->MoveLast();
        });
        std::printf("%d rows: 100 DAO indexed lookups %.2f ms, provider indexed lookup %.2f ms, join on text %.2f ms, DISTINCT %.2f ms\n",
                    rows, lookup, providerLookup, join, distinct);
        rs->Close();
        provider->Close();
    }
    fs::remove_all(folder);
}
