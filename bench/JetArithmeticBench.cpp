// Figures for arithmetic and functions in Jet SQL through DAO and the Jet provider, at 100,000
// rows (1,000 in a short run): a Sum of a quotient (by a field and by a number), a WHERE on a
// quotient, a Sum of a product (which takes no function of Jet's), a Sum of a VBA function, and
// a loop of small recordsets, each a statement with functions and a division looked up by its
// key, as a form reads one record at a time. Each figure is the median of five runs, in
// milliseconds.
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

using bench::Clock;
using bench::Milliseconds;

std::string ScratchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "qvarith-bench-XXXXXX").string();
    return mkdtemp(pattern.data());
}

// Table Sales of `rows` rows (ID keyed, Name, Price, Qty of 1 to 7), the rows written straight
// into the file.
void MakeFile(const std::string& path, int rows) {
    {
        auto db = dao::DBEngine().CreateDatabase(path);
        db->Execute("CREATE TABLE Sales (ID LONG CONSTRAINT pk PRIMARY KEY, Name TEXT(40), Price DOUBLE, Qty LONG)");
        db->Close();
    }
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    const std::string fill = "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " +
                             std::to_string(rows) + ") INSERT INTO Sales SELECT i, 'item ' || i, i * 0.25, 1 + i % 7 FROM n";
    sqlite3_exec(db, fill.c_str(), nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

void Figures(const std::string& path, int rows, int lookups) {
    auto db = dao::DBEngine().OpenDatabase(path);
    auto provider = ado::Connection::Create();
    provider->Open("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + path);
    auto daoValue = [&](const std::string& sql) { db->OpenRecordset(sql)->Fields(0).GetValue(); };
    auto providerValue = [&](const std::string& sql) { provider->Execute(sql)->Fields()(0).Value(); };
    const std::vector<std::pair<const char*, std::string>> statements = {
        {"Sum of a quotient", "SELECT Sum(Price / Qty) AS R FROM Sales"},
        {"Sum of a quotient by a number", "SELECT Sum(Price / 4) AS R FROM Sales"},
        {"WHERE on a quotient", "SELECT Count(*) AS R FROM Sales WHERE Price / Qty > 100"},
        {"Sum of a product", "SELECT Sum(Price * Qty) AS R FROM Sales"},
        {"Sum of Int()", "SELECT Sum(Int(Price)) AS R FROM Sales"},
    };
    for (const auto& [what, sql] : statements) {
        std::printf("%s, %d rows: DAO %.1f ms, provider %.1f ms\n", what, rows, bench::MedianOfFive([&] { daoValue(sql); }),
                    bench::MedianOfFive([&] { providerValue(sql); }));
    }
    auto lookup = [&](const std::function<void(const std::string&)>& value) {
        for (int i = 1; i <= lookups; ++i)
            value("SELECT UCase(Name) AS U, Price / Qty AS Each, Round(Price, 1) AS P FROM Sales WHERE ID = " +
                  std::to_string(1 + (i * 7919) % rows));
    };
    std::printf("%d small recordsets by key: DAO %.1f ms, provider %.1f ms\n", lookups,
                bench::MedianOfFive([&] { lookup(daoValue); }), bench::MedianOfFive([&] { lookup(providerValue); }));
}

}  // namespace

int main(int argc, char** argv) {
    const bool shortRun = bench::ShortRun(argc, argv);
    const std::string folder = ScratchFolder();
    const int rows = bench::Sized(shortRun, 100000, 1000);
    MakeFile(folder + "/sales.mdb", rows);
    Figures(folder + "/sales.mdb", rows, bench::Sized(shortRun, 2000, 50));
    std::filesystem::remove_all(folder);
    return 0;
}
