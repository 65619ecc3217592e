// Figures for rows added through a keyset recordset over ODBC to PostgreSQL: a loop of AddNew and
// Update into a table with a key, one without a key, and one without a key whose BEFORE INSERT
// trigger stores each row in a child table (partitioning by inheritance), the child already
// holding 100,000 rows (1,000 in a short run) of another label. Each figure is the whole loop's
// time, in milliseconds; beside it the rows the table holds afterwards and the Updates reported
// refused. The server is
// the one QV_PG_PORT names; without it the benchmark says so and stops.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "BenchClock.h"
#include "BenchScale.h"
#include "PostgresBenchDatabase.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Constants.h"
#include "platform/ado/Field.h"
#include "platform/ado/Recordset.h"
#include "platform/vb/Error.h"

namespace {

constexpr const char* kDatabase = "qv_bench_addnew";

void MakeDatabase(const std::string& port, int childRows) {
    auto db = bench::FreshPostgresDatabase(port, kDatabase);
    db->Execute("CREATE TABLE keyed (id serial PRIMARY KEY, label varchar(40), qty integer)");
    db->Execute("CREATE TABLE keyless (id serial, label varchar(40), qty integer)");
    db->Execute("CREATE TABLE parted (id serial, label varchar(40), qty integer)");
    db->Execute("CREATE TABLE parted_child () INHERITS (parted)");
    db->Execute("CREATE INDEX ON parted_child (label)");
    db->Execute("CREATE FUNCTION parted_in() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
                "INSERT INTO parted_child VALUES (NEW.*); RETURN NULL; END $$");
    db->Execute("CREATE TRIGGER parted_in BEFORE INSERT ON parted FOR EACH ROW EXECUTE FUNCTION parted_in()");
    db->Execute("INSERT INTO parted (label, qty) SELECT 'old row ' || i, i FROM generate_series(1, " +
                std::to_string(childRows) + ") AS i");
    db->Close();
}

void AddRows(const std::shared_ptr<ado::Connection>& db, const std::string& table, int count) {
    const auto start = bench::Clock::now();
    auto rs = ado::Recordset::Create();
    rs->Open(table, db, ado::adOpenKeyset, ado::adLockOptimistic, ado::adCmdTable);
    int refused = 0;
    for (int i = 0; i < count; ++i) {
        rs->AddNew();
        rs->Fields()("label").SetValue(ado::Variant("added " + std::to_string(i)));
        rs->Fields()("qty").SetValue(ado::Variant(static_cast<long long>(i)));
        try {
            rs->Update();
        } catch (const vb::Error&) {
            ++refused;
            rs->CancelUpdate();
        }
    }
    rs->Close();
    const double ms = bench::Milliseconds(start);
    auto counted = db->Execute("SELECT count(*) FROM " + table + " WHERE label LIKE 'added %'");
    std::printf("%-44s %10.1f %8s %8d\n", (std::to_string(count) + " AddNew+Update into " + table).c_str(), ms,
                counted->Fields()(0L).Value().ToString().c_str(), refused);
}

}  // namespace

int main(int argc, char** argv) {
    const char* port = bench::PostgresPort("PostgresAddNewBench");
    if (!port) return 0;
    const bool shortRun = bench::ShortRun(argc, argv);
    const int count = bench::Sized(shortRun, 1000, 100);
    MakeDatabase(port, bench::Sized(shortRun, 100000, 1000));
    auto db = ado::Connection::Create();
    db->Open(bench::PostgresConnectionString(port, kDatabase));
    std::printf("%-44s %10s %8s %8s\n", "step", "ms", "stored", "refused");
    for (const char* table : {"keyed", "keyless", "parted"}) AddRows(db, table, count);
    db->Close();
    return 0;
}
