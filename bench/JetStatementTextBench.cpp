// Figures for the cost of reading Jet SQL text: each statement run once, its text new each time
// (a literal changes), so that every run reads and translates its text afresh. On a file of one
// table of 1,000 rows: an UPDATE of one row by its key through DAO's Execute inside a
// transaction, written with blanks and without; a SELECT of a few rows under a WHERE of several
// operators, read to its end, through DAO and through the Jet provider, with blanks and without;
// and saving queries (CreateQueryDef reads each text for its kind and parameters). Printed as microseconds a statement, the median
// of three rounds.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "BenchClock.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/dao/DBEngine.h"
#include "platform/dao/Database.h"
#include "platform/dao/QueryDef.h"
#include "platform/dao/Recordset.h"

namespace {

namespace fs = std::filesystem;
using bench::Clock;
using bench::Milliseconds;

constexpr int kRows = 1000;
constexpr int kStatements = 2000;

// Microseconds a statement: the median of three rounds of `count` runs of `step(i)`.
double PerStatement(int count, const std::function<void(int)>& step) {
    std::vector<double> rounds;
    for (int round = 0; round < 3; ++round) {
        const auto start = Clock::now();
        for (int i = 0; i < count; ++i) step(round * count + i);
        rounds.push_back(Milliseconds(start) * 1000.0 / count);
    }
    std::sort(rounds.begin(), rounds.end());
    return rounds[1];
}

std::string Code(int i) {
    char code[16];
    std::snprintf(code, sizeof code, "E%05d", i % kRows);
    return code;
}

}  // namespace

int main() {
    const fs::path folder = fs::temp_directory_path() / "qv-jet-statement-text-bench";
    fs::remove_all(folder);
    fs::create_directories(folder);
    const std::string path = (folder / "statements.mdb").string();
    auto db = dao::DBEngine().CreateDatabase(path);
    db->Execute("CREATE TABLE Employees (EmpCode TEXT(10) CONSTRAINT pk PRIMARY KEY, Name TEXT(20), Salary LONG, "
                "Hired DATETIME)");
    db->BeginTrans();
    for (int i = 0; i < kRows; ++i)
        db->Execute("INSERT INTO Employees VALUES ('" + Code(i) + "', 'N" + std::to_string(i) + "', "
                    + std::to_string(i * 10) + ", #1/2/2001#)");
    db->CommitTrans();
    auto provider = ado::Connection::Create();
    provider->Open("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + path);

    std::printf("Jet statement text, %d rows, microseconds a statement (median of 3 rounds of %d)\n", kRows,
                kStatements);
    // Inside a transaction, so that a commit to disk a statement does not hide its reading.
    db->BeginTrans();
    const double updateSpaced = PerStatement(kStatements, [&](int i) {
        db->Execute("UPDATE Employees SET Salary = Salary + " + std::to_string(i % 7) + ", Name = Name & '' WHERE EmpCode = '"
                    + Code(i) + "'");
    });
    const double updateTight = PerStatement(kStatements, [&](int i) {
        db->Execute("UPDATE Employees SET Salary=Salary+" + std::to_string(i % 7) + ",Name=Name&''WHERE EmpCode='" + Code(i)
                    + "'");
    });
    db->CommitTrans();
    std::printf("  DAO Execute UPDATE by key, blanks     %8.1f\n", updateSpaced);
    std::printf("  DAO Execute UPDATE by key, no blanks  %8.1f\n", updateTight);
    auto select = [](int i, bool tight) {
        const std::string n = std::to_string(i % kRows * 10);
        return tight ? "SELECT EmpCode,Salary*2 AS d FROM Employees WHERE(Salary>=" + n + ")AND(Salary<" + n
                           + "+50)OR Hired=#1/1/1990#ORDER BY EmpCode"
                     : "SELECT EmpCode, Salary * 2 AS d FROM Employees WHERE (Salary >= " + n + " AND Salary < " + n
                           + " + 50) OR Hired = #1/1/1990# ORDER BY EmpCode";
    };
    for (bool tight : {false, true}) {
        const double dao = PerStatement(kStatements, [&](int i) {
            auto rs = db->OpenRecordset(select(i, tight), dao::dbOpenSnapshot);
            while (!rs->Eof()) rs->MoveNext();
        });
        const double ado = PerStatement(kStatements, [&](int i) {
            auto rs = ado::Recordset::Create();
            rs->Open(select(i, tight), provider, ado::adOpenForwardOnly, ado::adLockReadOnly, ado::adCmdText);
            while (!rs->Eof()) rs->MoveNext();
        });
        std::printf("  DAO OpenRecordset SELECT, %-10s  %8.1f\n", tight ? "no blanks" : "blanks", dao);
        std::printf("  provider SELECT, %-10s           %8.1f\n", tight ? "no blanks" : "blanks", ado);
    }
    const double saved = PerStatement(200, [&](int i) {
        db->CreateQueryDef("q" + std::to_string(i), select(i, false));
    });
    std::printf("  CreateQueryDef                        %8.1f\n", saved);
    provider->Close();
    db->Close();
    fs::remove_all(folder);
    return 0;
}
