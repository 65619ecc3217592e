// Figures for the waits of a program whose SQLite file another process holds locked: how long
// each step waited before it was refused, against the connection's busy bound, on every road the
// program reaches SQLite by: ADO through the SQLite ODBC driver (stepping through rows and reading
// whole; the bound in the connection string, or in the odbc.ini entry of a data source the
// connection string names), ADO through our own provider, and DAO. The steps: reads while the
// other process commits (its lock keeps readers out): forward-only, static (of a SELECT and of a
// table by its name), keyset to edit, a Command's with a parameter, a static open on a connection
// opened under the lock, a SELECT by Execute; and an UPDATE by Execute while it reads. Each line
// prints the bound and the wait in milliseconds, their ratio, and whether the step was refused; a
// short run skips the longer bounds.
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "BenchClock.h"
#include "BenchScale.h"
#include "platform/ado/Command.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Constants.h"
#include "platform/ado/Field.h"
#include "platform/ado/Recordset.h"
#include "platform/dao/DBEngine.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/vb/Error.h"

namespace {

namespace fs = std::filesystem;

// Another process holding the file's lock from its `begin` until it is let go: a child that opens
// the file with SQLite itself.
class LockingProgram {
public:
    LockingProgram(const std::string& path, const std::string& begin) {
        int held[2], letGo[2];
        if (::pipe(held) != 0 || ::pipe(letGo) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(held[0]);
            ::close(letGo[1]);
            sqlite3* db = nullptr;
            sqlite3_open(path.c_str(), &db);
            const int rc = sqlite3_exec(db, (begin + " SELECT count(*) FROM items;").c_str(), nullptr, nullptr, nullptr);
            (void)!::write(held[1], rc == SQLITE_OK ? "y" : "n", 1);
            char c = 0;
            (void)!::read(letGo[0], &c, 1);  // until the parent closes its end
            sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
            sqlite3_close(db);
            ::_exit(0);
        }
        ::close(held[1]);
        ::close(letGo[0]);
        letGo_ = letGo[1];
        char answer = 0;
        held_ = ::read(held[0], &answer, 1) == 1 && answer == 'y';
        ::close(held[0]);
    }
    ~LockingProgram() {
        if (pid_ <= 0) return;
        ::close(letGo_);
        ::waitpid(pid_, nullptr, 0);
    }
    LockingProgram(const LockingProgram&) = delete;
    LockingProgram& operator=(const LockingProgram&) = delete;

    bool Held() const { return held_; }

private:
    pid_t pid_ = -1;
    int letGo_ = -1;
    bool held_ = false;
};

// A step the other program's lock refuses: a read while it commits, or a write while it reads.
struct Step {
    const char* name;
    const char* begin;  // how the other program takes its lock
    std::function<void()> act;
};

// Times `step` under the lock on the file at `path` and prints it against `boundMs`.
void Print(const std::string& road, const std::string& path, int boundMs, const Step& step) {
    LockingProgram other(path, step.begin);
    if (!other.Held()) {
        std::printf("%-34s %-26s the other program did not take the lock\n", road.c_str(), step.name);
        return;
    }
    const auto start = bench::Clock::now();
    std::string outcome = "stored";
    try {
        step.act();
    } catch (const vb::Error&) {
        outcome = "refused";
    }
    const double waited = bench::Milliseconds(start);
    std::printf("%-34s %-26s %8d %9.0f %6.2f  %s\n", road.c_str(), step.name, boundMs, waited, waited / boundMs,
                outcome.c_str());
}

void ReadWhole(const std::shared_ptr<ado::Connection>& db, long cursorType,
               const std::string& source = "SELECT id, name FROM items ORDER BY id") {
    auto rs = ado::Recordset::Create();
    rs->Open(source, db, cursorType, ado::adLockReadOnly);
    for (; !rs->Eof(); rs->MoveNext()) rs->Fields()("name").Value();
    rs->Close();
}

void AdoSteps(const std::string& road, const std::string& path, const std::string& connectionString, int boundMs) {
    auto db = ado::Connection::Create();
    db->Open(connectionString);
    ReadWhole(db, ado::adOpenForwardOnly);  // as a program that has read the file before
    const std::vector<Step> steps = {
        {"forward-only read", "BEGIN EXCLUSIVE;", [&] { ReadWhole(db, ado::adOpenForwardOnly); }},
        {"static open", "BEGIN EXCLUSIVE;", [&] { ReadWhole(db, ado::adOpenStatic); }},
        {"static open, table name", "BEGIN EXCLUSIVE;", [&] { ReadWhole(db, ado::adOpenStatic, "items"); }},
        {"keyset open to edit", "BEGIN EXCLUSIVE;",
         [&] {
             auto rs = ado::Recordset::Create();
             rs->Open("SELECT id, name FROM items", db, ado::adOpenKeyset, ado::adLockOptimistic);
             for (; !rs->Eof(); rs->MoveNext()) rs->Fields()("name").Value();
         }},
        {"Command with a parameter", "BEGIN EXCLUSIVE;",
         [&] {
             auto command = ado::Command::Create();
             command->SetActiveConnection(db);
             command->SetCommandText("SELECT id, name FROM items WHERE id > ?");
             for (auto rs = command->Execute(nullptr, {ado::Variant(0LL)}); !rs->Eof(); rs->MoveNext())
                 rs->Fields()("name").Value();
         }},
        {"connect, then static open", "BEGIN EXCLUSIVE;",
         [&] {
             auto fresh = ado::Connection::Create();
             fresh->Open(connectionString);
             ReadWhole(fresh, ado::adOpenStatic);
         }},
        {"SELECT by Execute", "BEGIN EXCLUSIVE;",
         [&] {
             for (auto rs = db->Execute("SELECT id, name FROM items"); !rs->Eof(); rs->MoveNext())
                 rs->Fields()("name").Value();
         }},
        {"UPDATE by Execute", "BEGIN;", [&] { db->Execute("UPDATE items SET qty = qty + 1 WHERE id = 1"); }},
    };
    for (const Step& step : steps) Print(road, path, boundMs, step);
    db->Close();
}

void DaoSteps(const std::string& path) {
    auto db = dao::DBEngine().OpenDatabase(path);
    const std::vector<Step> steps = {
        {"snapshot read", "BEGIN EXCLUSIVE;",
         [&] {
             auto rs = db->OpenRecordset("SELECT id, name FROM items ORDER BY id", dao::dbOpenSnapshot);
             for (; !rs->Eof(); rs->MoveNext()) rs->Fields("name");
         }},
        {"UPDATE by Execute", "BEGIN;", [&] { db->Execute("UPDATE items SET qty = qty + 1 WHERE id = 1"); }},
    };
    for (const Step& step : steps) Print("DAO", path, 2000, step);
    db->Close();
}

// A data source named `name` in the odbc.ini file at `ini`, of the SQLite driver, on `path`.
void WriteDataSource(const fs::path& ini, const std::string& name, const std::string& path, int timeoutMs) {
    std::ofstream out(ini, std::ios::app);
    out << "[" << name << "]\nDriver=SQLite3\nDatabase=" << path << "\nTimeout=" << timeoutMs << "\n\n";
}

}  // namespace

int main(int argc, char** argv) {
    const bool shortRun = bench::ShortRun(argc, argv);
    const fs::path folder = fs::temp_directory_path() / ("qv-sqlite-waits-bench-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    const std::string path = (folder / "waits.db").string();
    const std::string make = "sqlite3 -batch '" + path +
                             "' \"CREATE TABLE items (id integer PRIMARY KEY, name varchar(50), qty integer); "
                             "INSERT INTO items (name, qty) VALUES ('one', 1), ('two', 2);\"";
    if (std::system(make.c_str()) != 0) return 1;
    const fs::path ini = folder / "odbc.ini";
    ::setenv("ODBCINI", ini.c_str(), 1);
    const std::vector<int> bounds = shortRun ? std::vector<int>{500} : std::vector<int>{500, 1500, 3000};
    for (int bound : bounds) WriteDataSource(ini, "QvWaits" + std::to_string(bound), path, bound);

    std::printf("%-34s %-26s %8s %9s %6s\n", "road", "step", "bound", "waited", "ratio");
    for (int bound : bounds) {
        const std::string timeout = std::to_string(bound);
        AdoSteps("ODBC driver, Timeout=" + timeout, path, "Driver={SQLite3};Database=" + path + ";Timeout=" + timeout, bound);
        AdoSteps("ODBC driver StepAPI=0, Timeout=" + timeout, path,
                 "Driver={SQLite3};Database=" + path + ";StepAPI=0;Timeout=" + timeout, bound);
        AdoSteps("ODBC data source, Timeout=" + timeout, path, "DSN=QvWaits" + timeout, bound);
    }
    AdoSteps("own provider", path, "Provider=Quorvanta.SQLite;Data Source=" + path, 5000);
    DaoSteps(path);
    fs::remove_all(folder);
    return 0;
}
