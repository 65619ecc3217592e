#pragma once
// A savepoint around work that reads a file before it writes it (a row counter, a row changed
// only when it is still there, a transaction of the program's own). Outside a transaction it
// takes the file's write lock first (BEGIN IMMEDIATE), waiting while another program writes as a
// single statement waits: SQLite cannot let a connection that already reads the file wait to
// write it (two such connections could wait for each other forever), so a write that comes after
// a read would be refused at once, which Jet reports as 3218 "currently locked". The caller lets
// go of its own statements' reads first (they would hold the read that makes the wait impossible).
//
// A refused commit takes everything back and ends the transaction the savepoint began: SQLite
// would keep it open for a retry, and every later write of the connection would then be held in
// a transaction nobody commits, reported done and lost when the program ends.
#include <memory>
#include <string>

#include "platform/dao/PendingReads.h"

struct sqlite3;

namespace dao {

class SqliteSavepoint {
public:
    // Raises the engine's error of the last statement of `db`, `sql` being that statement.
    using Failure = void (*)(sqlite3* db, const std::string& sql);

    // Opens the savepoint `name` on `db`; raises the engine's error through `failure` (DAO's:
    // 3218 when the other programs' writes outlast the connection's wait). With `step`, a
    // savepoint that begins the transaction is one step of the program: its waits to begin and
    // to commit share the one bound of `step`.
    SqliteSavepoint(sqlite3* db, std::string name, BusyWait* step = nullptr, Failure failure = nullptr);
    // Takes back what the savepoint holds unless it was released.
    ~SqliteSavepoint();
    SqliteSavepoint(SqliteSavepoint&& other) noexcept;
    SqliteSavepoint(const SqliteSavepoint&) = delete;
    SqliteSavepoint& operator=(const SqliteSavepoint&) = delete;
    SqliteSavepoint& operator=(SqliteSavepoint&&) = delete;

    // Keeps what the savepoint holds, committing it when the savepoint began the transaction.
    // On failure everything the savepoint held is taken back and the error raised.
    void Release();
    // Takes back what the savepoint holds now (also when it began no transaction).
    void Undo();

private:
    void Run(const std::string& sql);

    sqlite3* db_;
    std::string name_;
    Failure failure_;
    std::unique_ptr<BusyWait::Operation> step_;  // while a savepoint that began the transaction is open
    bool began_ = false;  // the savepoint began the transaction (BEGIN IMMEDIATE)
    bool open_ = false;
};

}  // namespace dao
