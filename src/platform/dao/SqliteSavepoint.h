#pragma once
// A savepoint around work that reads a file before it writes it (a row counter, a row changed
// only when it is still there, a transaction of the program's own). Outside a transaction it
// takes the file's write lock first (BEGIN IMMEDIATE), waiting while another program writes as a
// single statement waits: SQLite cannot let a connection that already reads the file wait to
// write it (two such connections could wait for each other forever), so a write that comes after
// a read would be refused at once, which Jet reports as 3218 "currently locked". The caller lets
// go of its own statements' reads first (they would hold the read that makes the wait impossible).
#include <string>

struct sqlite3;

namespace dao {

class SqliteSavepoint {
public:
    // Opens the savepoint `name` on `db`; raises the engine's error (3218 when the other
    // programs' writes outlast the connection's wait).
    SqliteSavepoint(sqlite3* db, std::string name);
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
    bool began_ = false;  // the savepoint began the transaction (BEGIN IMMEDIATE)
    bool open_ = false;
};

}  // namespace dao
