// Writes to tables whose keys are texts, as a program's loops make them: 2,000 single-row INSERTs
// into a table with a text primary key and a unique text index, 2,000 single-row UPDATEs of the
// key, 2,000 DAO AddNew, 2,000 children of a relationship on a text key, a 100,000-row
// INSERT ... SELECT into an empty keyed table and into one holding as many rows, a unique index
// made on the 200,000 rows; 1,000 keyed INSERTs into tables of 10,000 and 100,000
// rows (a key check is an index lookup: the two must not differ by the size); and opening a
// 200-table file with text keys and writing its first row.
#include <cstdio>
#include <filesystem>
#include <string>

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

void OpenFigures(const std::string& folder, int tables) {
    const std::string path = folder + "/wide.mdb";
    {
        auto db = dao::DBEngine().CreateDatabase(path);
        db->BeginTrans();
        for (int i = 0; i < tables; ++i)
            db->Execute("CREATE TABLE t" + std::to_string(i) + " (Code TEXT(20) CONSTRAINT pk PRIMARY KEY, Name TEXT(50))");
        db->CommitTrans();
    }
    auto start = Clock::now();
    auto db = dao::DBEngine().OpenDatabase(path);
    const double opened = Milliseconds(start);
    start = Clock::now();
    db->Execute("INSERT INTO t0 (Code, Name) VALUES ('a', 'b')", dao::dbFailOnError);
    std::printf("text keys: opening a file of %d keyed tables %.1f ms, its first write %.1f ms\n", tables, opened,
                Milliseconds(start));
}

}  // namespace

int main(int argc, char** argv) {
    const bool shortRun = bench::ShortRun(argc, argv);
    const std::string folder = ScratchFolder();
    LoopFigures(folder, bench::Sized(shortRun, 2000, 100));
    CopyFigures(folder, bench::Sized(shortRun, 100000, 1000));
    SizeFigures(folder, bench::Sized(shortRun, 10000, 500), bench::Sized(shortRun, 1000, 50));
    SizeFigures(folder, bench::Sized(shortRun, 100000, 1000), bench::Sized(shortRun, 1000, 50));
    OpenFigures(folder, bench::Sized(shortRun, 200, 10));
    std::filesystem::remove_all(folder);
    return 0;
}
