// Figures for the everyday statements of one connection through the SQLite ODBC driver, on a file
// of 1,000 rows nobody else holds: 1,000 small recordsets opened, read and closed (forward-only
// and static), a loop of one UPDATE a row by the connection's Execute, and a loop of recordset
// edits (one Update a row through a keyset recordset). Each figure is the whole loop's time, in
// milliseconds; a short run makes 100 of each.
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "BenchClock.h"
#include "BenchScale.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Constants.h"
#include "platform/ado/Field.h"
#include "platform/ado/Recordset.h"

namespace {

namespace fs = std::filesystem;

void Print(const std::string& step, const std::function<void()>& loop) {
    const auto start = bench::Clock::now();
    loop();
    std::printf("%-52s %10.1f\n", step.c_str(), bench::Milliseconds(start));
}

void ReadSmallRecordsets(const std::shared_ptr<ado::Connection>& db, int count, long cursorType) {
    for (int i = 0; i < count; ++i) {
        auto rs = ado::Recordset::Create();
        rs->Open("SELECT id, name, qty FROM items WHERE id = " + std::to_string(i % 1000 + 1), db, cursorType,
                 ado::adLockReadOnly);
        for (; !rs->Eof(); rs->MoveNext()) rs->Fields()("name").Value();
        rs->Close();
    }
}

}  // namespace

int main(int argc, char** argv) {
    const int count = bench::Sized(bench::ShortRun(argc, argv), 1000, 100);
    const fs::path folder = fs::temp_directory_path() / "qv-odbcsqlite-writes-bench";
    fs::remove_all(folder);
    fs::create_directories(folder);
    auto db = ado::Connection::Create();
    db->Open("Driver={SQLite3};Database=" + (folder / "writes.db").string() + ";");
    db->Execute("CREATE TABLE items (id integer PRIMARY KEY, name varchar(50), qty integer)");
    db->Execute("INSERT INTO items WITH RECURSIVE s(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM s WHERE i < 1000) "
                "SELECT i, 'Item ' || i, i % 10 FROM s");
    const std::string n = std::to_string(count);
    std::printf("%-52s %10s\n", "step", "ms");
    Print(n + " small recordsets, forward-only", [&] { ReadSmallRecordsets(db, count, ado::adOpenForwardOnly); });
    Print(n + " small recordsets, static", [&] { ReadSmallRecordsets(db, count, ado::adOpenStatic); });
    Print(n + " UPDATEs of one row by Execute", [&] {
        for (int i = 0; i < count; ++i)
            db->Execute("UPDATE items SET qty = qty + 1 WHERE id = " + std::to_string(i % 1000 + 1));
    });
    Print(n + " recordset Updates of one row (keyset)", [&] {
        auto rs = ado::Recordset::Create();
        rs->Open("SELECT id, name, qty FROM items ORDER BY id", db, ado::adOpenKeyset, ado::adLockOptimistic);
        for (int i = 0; i < count && !rs->Eof(); ++i, rs->MoveNext()) {
            rs->Fields()("qty").SetValue(ado::Variant(static_cast<long long>(i)));
            rs->Update();
        }
        rs->Close();
    });
    db->Close();
    fs::remove_all(folder);
    return 0;
}
