// Writes by SQL through DAO, each value converted and checked against its field: single-row
// INSERTs and UPDATEs as a program's loop writes them (each its own commit, and all in one
// transaction, which leaves the engine's own work without the disk's), UPDATEs over a join keyed
// on the other table, a 100,000-row INSERT ... SELECT, and ALTER TABLE ... ADD COLUMN (with and
// without NOT NULL) on the table that holds those rows; single-row INSERT ... SELECTs of computed
// values, parameter INSERTs and UPDATEs of a text by an expression, each loop in one
// transaction. A step the engine refuses prints its error.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

#include "BenchScale.h"
#include "platform/dao/DBEngine.h"
#include "platform/dao/Parameter.h"
#include "platform/dao/QueryDef.h"
#include "platform/vb/Error.h"

using Clock = std::chrono::steady_clock;

namespace {

double Ms(Clock::time_point from) { return std::chrono::duration<double, std::milli>(Clock::now() - from).count(); }

// mkdtemp creates the folder and writes its unique letters over the six X's in the string's own
// buffer, so the pattern has to be a modifiable local rather than a literal.
std::string ScratchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "qvwrites-bench-XXXXXX").string();
    return mkdtemp(pattern.data());
}

// Runs `step` and prints how long it took (or the error that refused it).
void Timed(const char* what, int count, const std::function<void()>& step) {
    // `count` only divides the total for the second figure; the step does its own looping. 2,000
    // statements in 500 ms print as 0.2500 ms each.
    const auto start = Clock::now();
    // A vb::Error ends this step alone: the rest of its loop is skipped and the caller goes on to
    // the next step. Other exceptions pass through.
    try {
        step();
    } catch (const vb::Error& error) {
        std::printf("%s: refused %ld\n", what, error.Number());
        return;
    }
    const double ms = Ms(start);
    std::printf("%s: %.1f ms (%.4f ms each of %d)\n", what, ms, ms / count, count);
}

// Row 1234 gets the name 'Item 1234' and the code 'C234'. GroupID is left out, so it stays Null
// until Figures fills it.
std::string Insert(int i) {
    return "INSERT INTO Items (ID, Name, Code, Price, Added, Notes) VALUES (" + std::to_string(i) + ", 'Item "
           + std::to_string(i) + "', 'C" + std::to_string(i % 1000) + "', 12.5, #7/14/2004#, 'n')";
}

// The steps build on one another's rows, so their order matters: the two INSERT loops supply the
// rows that are updated, joined and multiplied, and Copies is filled from the result before its
// columns are added.
void Figures(const std::string& folder, int statements, int copied) {
    auto db = dao::DBEngine().CreateDatabase(folder + "/writes.mdb");
    db->Execute("CREATE TABLE Groups (ID LONG CONSTRAINT gpk PRIMARY KEY, Code TEXT(10), Label TEXT(20))");
    db->Execute("CREATE TABLE Items (ID LONG CONSTRAINT pk PRIMARY KEY, Name TEXT(50), Code TEXT(10), "
                "Price CURRENCY, Added DATETIME, Notes MEMO, GroupID LONG)");
    // Made while Items is empty, so the timed INSERTs also pay for keeping this index up.
    db->Execute("CREATE INDEX byGroup ON Items (GroupID)");
    db->Execute("CREATE TABLE Copies (ID LONG, Name TEXT(50), Code TEXT(10), Price CURRENCY, Added DATETIME, Notes MEMO)");
    for (int g = 0; g < 100; ++g)
        db->Execute("INSERT INTO Groups VALUES (" + std::to_string(g) + ", 'G" + std::to_string(g) + "', 'Group')");
    Timed("single-row INSERTs, each committed", statements, [&] {
        // dbFailOnError turns a refused statement into an error, which Timed can then print in
        // place of a time.
        for (int i = 0; i < statements; ++i) db->Execute(Insert(i), dao::dbFailOnError);
    });
    Timed("single-row INSERTs in one transaction", statements, [&] {
        db->BeginTrans();
        // The first loop used IDs 0 to statements - 1, and ID is the primary key, so this one
        // starts where that ended.
        for (int i = statements; i < 2 * statements; ++i) db->Execute(Insert(i), dao::dbFailOnError);
        db->CommitTrans();
    });
    // Spreads the rows evenly over groups 0 to 99 for the join below: 4,000 rows give 40 to a
    // group, the 200 of a short run give 2.
    db->Execute("UPDATE Items SET GroupID = ID Mod 100", dao::dbFailOnError);
    Timed("single-row UPDATEs, each committed", statements, [&] {
        for (int i = 0; i < statements; ++i)
            db->Execute("UPDATE Items SET Name = 'Changed " + std::to_string(i) + "', Price = 7 WHERE ID = " + std::to_string(i),
                        dao::dbFailOnError);
    });
    Timed("single-row UPDATEs in one transaction", statements, [&] {
        db->BeginTrans();
        for (int i = 0; i < statements; ++i)
            db->Execute("UPDATE Items SET Name = 'Again " + std::to_string(i) + "', Price = 8 WHERE ID = " + std::to_string(i),
                        dao::dbFailOnError);
        db->CommitTrans();
    });
    Timed("UPDATEs over a join, a group each, in one transaction", 100, [&] {
        db->BeginTrans();
        for (int g = 0; g < 100; ++g)
            db->Execute("UPDATE Items INNER JOIN Groups ON Items.GroupID = Groups.ID SET Items.Code = Groups.Code "
                        "WHERE Groups.ID = " + std::to_string(g),
                        dao::dbFailOnError);
        db->CommitTrans();
    });
    // Untimed filling of Items up to `copied` rows. Each pass copies the first 2 * statements rows
    // with their IDs raised by i; the WHERE keeps earlier copies out of the source, so no key
    // repeats. With 2,000 statements, i runs from 4,000 to 96,000 in 24 passes and ends at 100,000
    // rows.
    db->BeginTrans();
    for (int i = 2 * statements; i < copied; i += 2 * statements)
        db->Execute("INSERT INTO Items SELECT ID + " + std::to_string(i) + " AS ID, Name, Code, Price, Added, Notes, GroupID "
                    "FROM Items WHERE ID < " + std::to_string(2 * statements),
                    dao::dbFailOnError);
    db->CommitTrans();
    Timed("INSERT ... SELECT of every row", copied, [&] {
        db->Execute("INSERT INTO Copies (ID, Name, Code, Price, Added, Notes) "
                    "SELECT ID, Name, Code, Price, Added, Notes FROM Items", dao::dbFailOnError);
    });
    // IDs from 0 occur in Copies already, which is accepted because that table has no key. Each
    // WHERE meets one group, so one row goes in: group 7 gives the code 'G7c'.
    Timed("single-row INSERT ... SELECTs of computed values in one transaction", statements, [&] {
        db->BeginTrans();
        for (int i = 0; i < statements; ++i)
            db->Execute("INSERT INTO Copies (ID, Name, Code, Price, Added, Notes) SELECT " + std::to_string(i)
                            + ", 'Copy', Code & 'c', 5, #7/14/2004#, Label FROM Groups WHERE ID = " + std::to_string(i % 100),
                        dao::dbFailOnError);
        db->CommitTrans();
    });
    Timed("single-row parameter INSERTs in one transaction", statements, [&] {
        // An empty name makes a temporary query that is not saved in the database. It is created
        // once, inside the timed step, and only its parameters change from row to row.
        auto query = db->CreateQueryDef("", "PARAMETERS pID Long, pName Text, pAdded DateTime; "
                                            "INSERT INTO Copies (ID, Name, Added, Notes) VALUES (pID, pName, pAdded, pName)");
        db->BeginTrans();
        for (int i = 0; i < statements; ++i) {
            query->Parameters()("pID") = dao::Value(i);
            query->Parameters()("pName") = dao::Value("Param " + std::to_string(i));
            query->Parameters()("pAdded") = dao::Value::Date(38182 + i);
            query->Execute(dao::dbFailOnError);
        }
        db->CommitTrans();
    });
    // Reads what earlier steps left: row 7 holds the name 'Again 7' and, from the join, the code
    // 'G7'. Left(Name, 5) gives 'Again', which fits Code's ten characters.
    Timed("single-row UPDATEs of a text by an expression in one transaction", statements, [&] {
        db->BeginTrans();
        for (int i = 0; i < statements; ++i)
            db->Execute("UPDATE Items SET Notes = Name & ' ' & Code, Code = Left(Name, 5) WHERE ID = " + std::to_string(i),
                        dao::dbFailOnError);
        db->CommitTrans();
    });
    Timed("ALTER TABLE ADD COLUMN", copied, [&] { db->Execute("ALTER TABLE Copies ADD COLUMN Extra TEXT(10)", dao::dbFailOnError); });
    // Needs the Extra column added just before. The parameter INSERTs set no Code, so Extra stays
    // Null in their rows.
    Timed("UPDATE of every row", copied, [&] { db->Execute("UPDATE Copies SET Extra = Code, Name = 'n'", dao::dbFailOnError); });
    // The table has rows and the new column no default, so the engine decides whether this is
    // allowed; Timed prints a time or the error number accordingly.
    Timed("ALTER TABLE ADD COLUMN NOT NULL", copied,
          [&] { db->Execute("ALTER TABLE Copies ADD COLUMN Needed TEXT(10) NOT NULL", dao::dbFailOnError); });
    db->Close();
}

}  // namespace

int main(int argc, char** argv) {
    const bool shortRun = bench::ShortRun(argc, argv);
    const std::string folder = ScratchFolder();
    // Keep `copied` a multiple of twice `statements` (100,000 of 4,000, and 1,000 of 200), or the
    // last filling pass in Figures goes beyond it.
    Figures(folder, bench::Sized(shortRun, 2000, 100), bench::Sized(shortRun, 100000, 1000));
    std::filesystem::remove_all(folder);
    return 0;
}
