// Builds a schema of 200 keyed tables through DAO, a row written after each table, as a program
// making its database on first run does: each table's CREATE TABLE with a text primary key, a
// unique text index and one INSERT. The cost of a schema change follows what changed, not the
// size of the file.
#include <cstdio>
#include <filesystem>
#include <string>

#include "BenchClock.h"
#include "BenchScale.h"
#include "platform/dao/DBEngine.h"

int main(int argc, char** argv) {
    const bool shortRun = bench::ShortRun(argc, argv);
    const int tables = bench::Sized(shortRun, 200, 20);
    std::string pattern = (std::filesystem::temp_directory_path() / "qvschema-bench-XXXXXX").string();
    const std::string folder = mkdtemp(pattern.data());
    for (int run = 0; run < bench::Sized(shortRun, 3, 1); ++run) {
        auto db = dao::DBEngine().CreateDatabase(folder + "/s" + std::to_string(run) + ".mdb");
        auto start = bench::Clock::now();
        for (int i = 0; i < tables; ++i) {
            const std::string t = "T" + std::to_string(i);
            db->Execute("CREATE TABLE " + t + " (Code TEXT(20) CONSTRAINT pk" + t + " PRIMARY KEY, Name TEXT(50))");
            db->Execute("CREATE UNIQUE INDEX byName ON " + t + " (Name)");
            db->Execute("INSERT INTO " + t + " VALUES ('a', 'b')");
        }
        std::printf("%d tables made and written: %.1f ms\n", tables, bench::Milliseconds(start));
    }
    std::filesystem::remove_all(folder);
}
