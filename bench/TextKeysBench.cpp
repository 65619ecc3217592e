// Writes to tables whose keys are texts, as a program's loops make them: 2,000 single-row INSERTs
// into a table with a text primary key and a unique text index, 2,000 single-row UPDATEs of the
// key, 2,000 DAO AddNew, 2,000 children of a relationship on a text key, a 100,000-row
// INSERT ... SELECT into an empty keyed table and into one holding as many rows, a unique index
// made on the 200,000 rows; 1,000 keyed INSERTs into tables of 10,000 and 100,000
// rows (a key check is an index lookup: the two must not differ by the size); opening a file of 3
// and of 300 tables (a text key, a unique index and a relationship each) and its first write;
// making 300 such tables with a row written after each.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "BenchClock.h"
#include "BenchScale.h"
#include "platform/dao/DBEngine.h"

namespace {

using bench::Clock;
using bench::Milliseconds;

std::string ScratchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "qvkeys-bench-XXXXXX").string();
    return mkdtemp(pattern.data());
}

std::string Name(int i) { return "S\xe3o Cliente " + std::to_string(i); }

void LoopFigures(const std::string& folder, int statements) {
    auto db = dao::DBEngine().CreateDatabase(folder + "/loops.mdb");
    db->Execute("CREATE TABLE Customers (Code TEXT(20) CONSTRAINT pk PRIMARY KEY, Name TEXT(50), City TEXT(30))");
    db->Execute("CREATE UNIQUE INDEX byName ON Customers (Name)");
    db->Execute("CREATE TABLE Orders (ID COUNTER, Code TEXT(20), Amount CURRENCY, "
                "CONSTRAINT toCustomer FOREIGN KEY (Code) REFERENCES Customers (Code))");
    auto start = Clock::now();
    for (int i = 0; i < statements; ++i)
        db->Execute("INSERT INTO Customers (Code, Name, City) VALUES ('C" + std::to_string(i) + "', '" + Name(i)
                        + "', 'Lisboa')",
                    dao::dbFailOnError);
    const double inserts = Milliseconds(start);
    start = Clock::now();
    for (int i = 0; i < statements; ++i)
        db->Execute("UPDATE Customers SET Name = 'Outro " + std::to_string(i) + "' WHERE Code = 'C" + std::to_string(i)
                        + "'",
                    dao::dbFailOnError);
    const double updates = Milliseconds(start);
    start = Clock::now();
    for (int i = 0; i < statements; ++i)
        db->Execute("INSERT INTO Orders (Code, Amount) VALUES ('c" + std::to_string(i) + "', 10)", dao::dbFailOnError);
    const double children = Milliseconds(start);
    start = Clock::now();
    {
        auto rs = db->OpenRecordset("Customers", dao::dbOpenTable);
        for (int i = 0; i < statements; ++i) {
            rs->AddNew();
            rs->Fields("Code") = "N" + std::to_string(i);
            rs->Fields("Name") = "Novo " + Name(i);
            rs->Update();
        }
    }
    const double addNew = Milliseconds(start);
    std::printf("text keys: %d INSERTs %.1f ms (%.3f ms each), %d UPDATEs %.1f ms, %d children %.1f ms, "
                "%d AddNew %.1f ms\n",
                statements, inserts, inserts / statements, statements, updates, statements, children, statements, addNew);
}

void CopyFigures(const std::string& folder, int rows) {
    auto db = dao::DBEngine().CreateDatabase(folder + "/copy.mdb");
    db->Execute("CREATE TABLE Src (Code TEXT(20), Name TEXT(50))");
    db->Execute("CREATE TABLE Dst (Code TEXT(20) CONSTRAINT pk PRIMARY KEY, Name TEXT(50))");
    db->BeginTrans();
    for (int i = 0; i < rows; ++i)
        db->Execute("INSERT INTO Src (Code, Name) VALUES ('K" + std::to_string(i) + "', '" + Name(i) + "')");
    db->CommitTrans();
    auto start = Clock::now();
    db->Execute("INSERT INTO Dst (Code, Name) SELECT Code, Name FROM Src", dao::dbFailOnError);
    const double intoEmpty = Milliseconds(start);
    start = Clock::now();
    db->Execute("INSERT INTO Dst (Code, Name) SELECT Code & '+', Name FROM Src", dao::dbFailOnError);
    const double intoHeld = Milliseconds(start);
    start = Clock::now();
    db->Execute("CREATE UNIQUE INDEX byName ON Dst (Code, Name)", dao::dbFailOnError);
    std::printf("text keys: INSERT ... SELECT of %d rows into an empty keyed table %.1f ms, into one holding as many "
                "%.1f ms; a unique index made on the rows %.1f ms\n",
                rows, intoEmpty, intoHeld, Milliseconds(start));
}

void SizeFigures(const std::string& folder, int rows, int inserts) {
    auto db = dao::DBEngine().CreateDatabase(folder + "/size" + std::to_string(rows) + ".mdb");
    db->Execute("CREATE TABLE Src (Name TEXT(50))");
    db->Execute("CREATE TABLE T (Name TEXT(50) CONSTRAINT pk PRIMARY KEY)");
    db->BeginTrans();
    for (int i = 0; i < rows; ++i) db->Execute("INSERT INTO Src (Name) VALUES ('" + Name(i) + "')");
    db->CommitTrans();
    db->Execute("INSERT INTO T SELECT Name FROM Src", dao::dbFailOnError);
    auto start = Clock::now();
    for (int i = 0; i < inserts; ++i)
        db->Execute("INSERT INTO T (Name) VALUES ('\xd1ovo " + Name(i) + "')", dao::dbFailOnError);
    const double ms = Milliseconds(start);
    std::printf("text keys: %d INSERTs into a table of %d rows %.1f ms (%.3f ms each)\n", inserts, rows, ms, ms / inserts);
}

// The statements making table `i` of a file of keyed tables: a text key, a unique index, and a
// relationship to the table before.
std::vector<std::string> KeyedTable(int i) {
    const std::string name = "t" + std::to_string(i);
    std::string sql = "CREATE TABLE " + name + " (Code TEXT(20) CONSTRAINT pk PRIMARY KEY, Name TEXT(50), Parent TEXT(20)";
    if (i > 0) sql += ", CONSTRAINT to" + name + " FOREIGN KEY (Parent) REFERENCES t" + std::to_string(i - 1) + " (Code)";
    return {sql + ")", "CREATE UNIQUE INDEX byName ON " + name + " (Name)"};
}

std::string RowOf(int i) {
    return "INSERT INTO t" + std::to_string(i) + " (Code, Name, Parent) VALUES ('a', '" + Name(i) + "', "
           + (i > 0 ? "'A'" : "Null") + ")";
}

// Opening a file of keyed tables and its first write: a row, an UPDATE that changes nothing, and
// a row written by a connection opened for that one statement, as programs that open the file for
// each statement do.
void OpenFigures(const std::string& folder, int tables) {
    const std::string path = folder + "/wide" + std::to_string(tables) + ".mdb";
    {
        auto db = dao::DBEngine().CreateDatabase(path);
        db->BeginTrans();
        for (int i = 0; i < tables; ++i)
            for (const std::string& sql : KeyedTable(i)) db->Execute(sql, dao::dbFailOnError);
        db->Execute(RowOf(0), dao::dbFailOnError);
        db->CommitTrans();
    }
    const std::string last = "t" + std::to_string(tables - 1);
    auto start = Clock::now();
    auto db = dao::DBEngine().OpenDatabase(path);
    const double opened = Milliseconds(start);
    start = Clock::now();
    db->Execute("UPDATE " + last + " SET Name = Name WHERE Code = 'none'", dao::dbFailOnError);
    const double unchanged = Milliseconds(start);
    db->Close();
    db = dao::DBEngine().OpenDatabase(path);
    start = Clock::now();
    db->Execute("INSERT INTO t0 (Code, Name) VALUES ('b', 'b')", dao::dbFailOnError);
    const double first = Milliseconds(start);
    db->Close();
    constexpr int kStatements = 20;
    start = Clock::now();
    for (int i = 0; i < kStatements; ++i) {
        auto each = dao::DBEngine().OpenDatabase(path);
        each->Execute("INSERT INTO t0 (Code, Name) VALUES ('c" + std::to_string(i) + "', 'c" + std::to_string(i) + "')",
                      dao::dbFailOnError);
    }
    std::printf("text keys: a file of %d keyed tables (key, unique index, relationship): opened %.1f ms, first write "
                "an UPDATE changing nothing %.1f ms, first write a row %.1f ms; opened for each of %d rows %.2f ms "
                "each\n",
                tables, opened, unchanged, first, kStatements, Milliseconds(start) / kStatements);
}

// Making keyed tables one by one, each followed by a row written into it, as a program setting
// up its file does; then opening the file again and writing a row.
void MakeFigures(const std::string& folder, int tables) {
    const std::string path = folder + "/made" + std::to_string(tables) + ".mdb";
    auto start = Clock::now();
    double lastFifty = 0;
    {
        auto db = dao::DBEngine().CreateDatabase(path);
        for (int i = 0; i < tables; ++i) {
            if (i == tables - 50) lastFifty = Milliseconds(start);
            for (const std::string& sql : KeyedTable(i)) db->Execute(sql, dao::dbFailOnError);
            db->Execute(RowOf(i), dao::dbFailOnError);
        }
    }
    const double made = Milliseconds(start);
    start = Clock::now();
    auto db = dao::DBEngine().OpenDatabase(path);
    db->Execute("INSERT INTO t0 (Code, Name) VALUES ('b', 'b')", dao::dbFailOnError);
    std::printf("text keys: making %d keyed tables with a row after each %.1f ms (the last 50 %.1f ms); opening "
                "and a row %.1f ms\n",
                tables, made, made - lastFifty, Milliseconds(start));
}

}  // namespace

int main(int argc, char** argv) {
    const bool shortRun = bench::ShortRun(argc, argv);
    const std::string folder = ScratchFolder();
    LoopFigures(folder, bench::Sized(shortRun, 2000, 100));
    CopyFigures(folder, bench::Sized(shortRun, 100000, 1000));
    SizeFigures(folder, bench::Sized(shortRun, 10000, 500), bench::Sized(shortRun, 1000, 50));
    SizeFigures(folder, bench::Sized(shortRun, 100000, 1000), bench::Sized(shortRun, 1000, 50));
    OpenFigures(folder, 3);
    OpenFigures(folder, bench::Sized(shortRun, 300, 10));
    MakeFigures(folder, bench::Sized(shortRun, 300, 60));
    std::filesystem::remove_all(folder);
    return 0;
}
