// Figures for the ADO object list: Refresh, then each of the four tabs, on an SQLite database of
// 2,000 to 20,000 tables (a view for every tenth), read through the SQLite provider (schema
// rowsets) and through the Jet provider (the catalog, then the Jet file for the attributes). Each
// object's mark is looked up once and the Jet file's definitions are put in maps in one pass, so
// the cost should grow in step with the number of objects.
#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "datasource/ctlADORecordset.h"
#include "host/basMain.h"
#include "naming/basNaming.h"
#include "platform/ado/Connection.h"
#include "platform/ui/Form.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

void Exec(sqlite3* db, const std::string& sql) { sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr); }

std::string Database(const fs::path& folder, int tables) {
    std::string path = (folder / ("objects-" + std::to_string(tables) + ".mdb")).string();
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    Exec(db, "BEGIN");
    for (int i = 0; i < tables; ++i) {
        std::string name = "Table" + std::to_string(i);
        Exec(db, "CREATE TABLE " + name + " (ID INTEGER PRIMARY KEY, Name TEXT)");
        if (i % 10 == 0) Exec(db, "CREATE VIEW View" + std::to_string(i) + " AS SELECT * FROM " + name);
    }
    Exec(db, "COMMIT");
    sqlite3_close(db);
    return path;
}

double Seconds(Clock::time_point since) {
    return std::chrono::duration<double>(Clock::now() - since).count();
}

void Measure(const char* provider, const std::string& path, int tables) {
    ui::Form form("frmBench");
    auto& list = form.Add<qv::ctlADORecordset>("ctlADORecordset1");
    auto connection = ado::Connection::Create();
    connection->Open(std::string("Provider=") + provider + ";Data Source=" + path);
    list.SetConnection(connection);
    auto start = Clock::now();
    list.Refresh();
    double refresh = Seconds(start);
    start = Clock::now();
    for (int tab = 1; tab <= 4; ++tab)
        list.tabRecordset.SetSelectedItem(&list.tabRecordset.Tabs().Item(tab));
    double tabs = Seconds(start);
    std::printf("%-26s %6d tables: Refresh %7.3f s, four tabs %7.3f s, %zu objects\n", provider, tables,
                refresh, tabs, list.Objects() ? list.Objects()->size() : 0);
}

}  // namespace

int main() {
    fs::path folder = fs::temp_directory_path() / "qv-objectlist-bench";
    fs::remove_all(folder);
    fs::create_directories(folder);
    qv::basMain::DatabasePath = (folder / "Quorvanta.mdb").string();
    qv::basNaming::NamingLoadDefault();
    for (int tables : {2000, 5000, 10000, 20000}) {
        std::string path = Database(folder, tables);
        Measure("Quorvanta.SQLite", path, tables);
        Measure("Microsoft.Jet.OLEDB.4.0", path, tables);
    }
    fs::remove_all(folder);
    return 0;
}
