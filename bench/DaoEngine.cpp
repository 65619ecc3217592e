// The DAO engine's figures: FindFirst over a 10,000-row table (answered by SQL and in memory),
// writes by SQL (a loop of 2,000 single-row INSERTs and of 2,000 single-row UPDATEs, each value
// converted and checked against its field, and a 100,000-row INSERT ... SELECT), opening a
// 500-table database and listing its TableDefs and QueryDefs, and reading the schema of a real
// Jet file (northwind.mdb from the shared sample data, when present).
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "BenchScale.h"
#include "platform/dao/DBEngine.h"

using Clock = std::chrono::steady_clock;

namespace {

// Reads the clock at the moment of the call, so each caller must store or print the result before
// doing more work. The steady clock never jumps with the system time, and the double keeps
// fractions of a millisecond.
double Ms(Clock::time_point from) {
    return std::chrono::duration<double, std::milli>(Clock::now() - from).count();
}

std::string ScratchFolder() {
    // mkdtemp overwrites the six trailing X characters in place, so the pattern must be a writable
    // string that ends with them. The returned pointer is into that buffer and is copied into the
    // result before the buffer goes away.
    std::string pattern = (std::filesystem::temp_directory_path() / "qvdao-bench-XXXXXX").string();
    return mkdtemp(pattern.data());
}

void FindFirstFigures(const std::string& folder, int rows) {
    auto db = dao::DBEngine().CreateDatabase(folder + "/find.mdb");
    db->Execute("CREATE TABLE Items (ID COUNTER, Name TEXT(50), Price CURRENCY, Added DATETIME)");
    // The fill runs in one transaction and before any timer starts, so it does not count in the
    // figures.
    db->BeginTrans();
    auto rs = db->OpenRecordset("Items", dao::dbOpenDynaset);
    for (int i = 0; i < rows; ++i) {
        rs->AddNew();
        rs->Fields("Name") = "Item " + std::to_string(i);
        // Prices start at 0 and only rise, so the later test Price >= 0 holds for every row and
        // the name alone decides the match.
        rs->Fields("Price") = i * 0.25;
        rs->Update();
    }
    db->CommitTrans();
    rs->Close();

    const int finds = 50;
    struct Case {
        const char* what;
        const char* source;
    } cases[] = {{"dynaset on the table (SQL)", "Items"},
                 {"dynaset on an expression query (in memory)", "SELECT *, 1 AS One FROM Items"}};
    for (const auto& c : cases) {
        auto start = Clock::now();
        // Opening is timed apart from searching, since the two sources may do their work at
        // different moments.
        auto set = db->OpenRecordset(c.source, dao::dbOpenDynaset);
        double open = Ms(start);
        start = Clock::now();
        for (int i = 0; i < finds; ++i) {
            // i * 97 % rows lies between 0 and rows - 1, so the index always names an existing
            // row. With 10,000 rows the finds ask for 9999, 9902, 9805 and so on down to 5246:
            // different rows, all in the second half of the table.
            set->FindFirst("[Name] = 'item " + std::to_string((rows - 1 - i * 97 % rows + rows) % rows) +
                           "' AND Price >= 0");
            // The criterion says 'item' while the rows hold 'Item', so a find succeeds only if
            // text comparison ignores case. A miss ends the whole run rather than letting a failed
            // search into the average.
            if (set->NoMatch()) std::abort();
        }
        std::printf("FindFirst over %d rows, %s: open %.1f ms, %.2f ms a find\n", rows, c.what, open,
                    Ms(start) / finds);
    }
    db->Close();
}

// One statement a row, as a program's loop writes them, then one statement for many rows.
void WriteFigures(const std::string& folder, int statements, int copied) {
    auto db = dao::DBEngine().CreateDatabase(folder + "/writes.mdb");
    db->Execute("CREATE TABLE Items (ID LONG CONSTRAINT pk PRIMARY KEY, Name TEXT(50), Code TEXT(10), "
                "Price CURRENCY, Added DATETIME, Notes MEMO)");
    db->Execute("CREATE TABLE Copies (ID LONG, Name TEXT(50), Code TEXT(10), Price CURRENCY, Added DATETIME, "
                "Notes MEMO)");
    auto start = Clock::now();
    // Each INSERT runs outside any explicit transaction. The IDs 0 to statements - 1 form the base
    // block that the updates and the later copying rely on.
    for (int i = 0; i < statements; ++i)
        db->Execute("INSERT INTO Items (ID, Name, Code, Price, Added, Notes) VALUES (" + std::to_string(i)
                        + ", 'Item " + std::to_string(i) + "', 'C" + std::to_string(i % 1000) + "', 12.5, #7/14/2004#, 'n')",
                    dao::dbFailOnError);
    const double inserts = Ms(start);
    start = Clock::now();
    // Every ID from the insert loop is used once, so each UPDATE finds exactly one row through the
    // key.
    for (int i = 0; i < statements; ++i)
        db->Execute("UPDATE Items SET Name = 'Changed " + std::to_string(i) + "', Price = 7 WHERE ID = " + std::to_string(i),
                    dao::dbFailOnError);
    const double updates = Ms(start);
    db->BeginTrans();
    // Grows Items, untimed, by copying the base block with shifted IDs. With 2000 and 100,000, i
    // runs from 2000 to 98,000: 49 copies, ending at ID 99,999. Stepping by the block size and
    // reading only IDs below it keeps the primary key free of duplicates.
    for (int i = statements; i < copied; i += statements)
        db->Execute("INSERT INTO Items SELECT ID + " + std::to_string(i) + " AS ID, Name, Code, Price, Added, Notes "
                    "FROM Items WHERE ID < " + std::to_string(statements),
                    dao::dbFailOnError);
    db->CommitTrans();
    start = Clock::now();
    db->Execute("INSERT INTO Copies (ID, Name, Code, Price, Added, Notes) "
                "SELECT ID, Name, Code, Price, Added, Notes FROM Items", dao::dbFailOnError);
    const double copy = Ms(start);
    // The count belongs to the last Execute, so it must be read before another statement runs.
    const long rows = db->RecordsAffected();
    std::printf("writes by SQL: %d single-row INSERTs %.1f ms (%.3f ms each), %d single-row UPDATEs %.1f ms "
                "(%.3f ms each), INSERT ... SELECT of %ld rows %.1f ms\n",
                statements, inserts, inserts / statements, statements, updates, updates / statements, rows, copy);
    db->Close();
}

void SchemaFigures(const std::string& folder, int count) {
    std::string path = folder + "/wide.mdb";
    {
        // The inner scope closes and releases the creating handle, so the timed open below starts
        // from a new one.
        auto db = dao::DBEngine().CreateDatabase(path);
        db->BeginTrans();
        for (int i = 0; i < count; ++i) {
            std::string t = "tbl" + std::to_string(i);
            db->Execute("CREATE TABLE " + t + " (ID COUNTER, Name TEXT(50), Amount CURRENCY, "
                        "Stamp DATETIME, Flag YESNO)");
            // Index names need to be unique only within their table, so every table can use the
            // same one.
            db->Execute("CREATE INDEX Name ON " + t + " (Name)");
            db->CreateQueryDef("qry" + std::to_string(i), "SELECT * FROM " + t + " WHERE Flag = True");
        }
        db->CommitTrans();
        db->Close();
    }
    auto start = Clock::now();
    auto db = dao::DBEngine().OpenDatabase(path);
    long tables = db->TableDefs().Count(), queries = db->QueryDefs().Count();
    double listed = Ms(start);
    // The second timer covers only the walk through fields and indexes, apart from the cost of
    // opening and listing.
    start = Clock::now();
    long fields = 0, indexes = 0;
    for (const auto& t : db->TableDefs()) {
        fields += t->Fields().Count();
        indexes += t->Indexes().Count();
    }
    double described = Ms(start);
    std::printf("%d-table database: open and list %ld TableDefs and %ld QueryDefs %.1f ms; "
                "fields and indexes of all (%ld, %ld) %.1f ms\n",
                count, tables, queries, listed, fields, indexes, described);
    db->Close();
}

void NorthwindFigures() {
    // Run from the repository (scripts/bench.sh does): the shared data lies beside it.
    const char* shared = std::getenv("QV_SHARED_DATA");
    std::string path = std::string(shared ? shared : "../shared/data") + "/jet/northwind.mdb";
    // A missing sample is reported and skipped, so the run still finishes with status 0.
    if (!std::filesystem::exists(path)) {
        std::printf("northwind.mdb: not found at %s, skipped\n", path.c_str());
        return;
    }
    auto start = Clock::now();
    auto db = dao::DBEngine().OpenDatabase(path);
    long fields = 0, indexes = 0, queryFields = 0;
    for (const auto& t : db->TableDefs()) {
        fields += t->Fields().Count();
        indexes += t->Indexes().Count();
    }
    for (const auto& q : db->QueryDefs()) queryFields += q->Fields().Count();
    std::printf("northwind.mdb schema: %ld tables (%ld fields, %ld indexes), %ld queries "
                "(%ld fields) in %.1f ms\n",
                db->TableDefs().Count(), fields, indexes, db->QueryDefs().Count(), queryFields,
                Ms(start));
    start = Clock::now();
    // Only opening the recordset is timed; no rows are walked. The brackets are needed because the
    // table name contains a space.
    auto rs = db->OpenRecordset("SELECT * FROM [Order Details] WHERE Quantity > 10");
    std::printf("northwind.mdb a Jet SQL query over the tables copied once: %.1f ms\n", Ms(start));
    db->Close();
}

}  // namespace

int main(int argc, char** argv) {
    const bool shortRun = bench::ShortRun(argc, argv);
    std::string folder = ScratchFolder();
    FindFirstFigures(folder, bench::Sized(shortRun, 10000, 500));
    // In both sizes the third argument is a multiple of the second (100,000 of 2000, 1000 of 100),
    // so the block copying ends exactly on the row count asked for.
    WriteFigures(folder, bench::Sized(shortRun, 2000, 100), bench::Sized(shortRun, 100000, 1000));
    SchemaFigures(folder, bench::Sized(shortRun, 500, 20));
    NorthwindFigures();
    // Runs after each function has closed its database in this folder.
    std::filesystem::remove_all(folder);
    return 0;
}
