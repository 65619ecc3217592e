#pragma once
// What a connection asks before each statement that writes: SqliteStatement tells the guard of its
// connection once such a statement is prepared, and before it runs, so that the guard can make
// what the write needs (the key checks of the tables it writes, SqliteTextKeys) on every road a
// write takes, SQL or recordset, without each road asking. A savepoint taken back tells it too:
// what it made inside went with it.
struct sqlite3;

namespace dao {

class SqliteWriteGuard {
public:
    virtual ~SqliteWriteGuard() = default;

    // A statement that writes was prepared on the guard's connection; true when the guard changed
    // the schema, and the statement is prepared again.
    virtual bool Prepared() = 0;
    // A transaction or savepoint of the connection was taken back.
    virtual void TakenBack() = 0;

    // Makes `guard` the guard of `db` (nullptr: none).
    static void Watch(sqlite3* db, SqliteWriteGuard* guard);
    // Asks the guard of `db`, when it has one; false when there is none.
    static bool PreparedOn(sqlite3* db);
    static void TakenBackOn(sqlite3* db);
};

}  // namespace dao
