#pragma once
// Statements that read a file one after another under one read of it. Outside a transaction
// SQLite takes the file's lock for each statement and lets it go when the statement is done, a
// few system calls each time, which many small reads (a table's definitions, its indexes, its
// relationships) pay many times over. Outside a transaction this begins one (deferred: the lock
// is taken at the first read) and ends it when done; inside the program's own it does nothing.
//
// A connection that reads the file cannot wait for its write lock (SQLite refuses at once, as two
// such connections could wait for each other forever): a write in between lets go of the read
// first (Pause) and reads together again after it (Resume).
struct sqlite3;

namespace dao {

class SqliteReading {
public:
    explicit SqliteReading(sqlite3* db);
    // Ends the transaction it began. It wrote nothing to the file; what it made in the
    // connection's temporary schema is kept, as each statement's would be outside it.
    ~SqliteReading();
    SqliteReading(const SqliteReading&) = delete;
    SqliteReading& operator=(const SqliteReading&) = delete;

    // Ends the transaction it began (its reads let go of the file); Resume begins one again.
    void Pause();
    void Resume();

private:
    sqlite3* db_;
    bool ours_ = false;  // the connection was in no transaction: the reading's transaction is its own
    bool open_ = false;
};

}  // namespace dao
