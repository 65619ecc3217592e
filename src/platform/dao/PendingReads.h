#pragma once
// Recordsets read their rows as they are asked for, so an SQLite statement may stay open while a
// recordset sits unread, holding its file's read lock. A connection of this process that waits for
// that lock (to write) has every other connection's open statements read the rest of their rows
// into memory first, which lets the lock go; the recordsets keep the rows they had when opened.
#include <cstddef>
#include <memory>

struct sqlite3;

namespace dao {

// The rows a recordset reads at once when it opens: a small result is read whole and lets go of
// its file at once, a large one holds no more than these in memory until more are asked for.
inline constexpr size_t kReadAhead = 100;

// A statement whose remaining rows can be read into memory at once.
class PendingRead {
public:
    virtual ~PendingRead() = default;
    virtual sqlite3* Connection() const = 0;
    virtual void Drain() = 0;
};

namespace PendingReads {

// Keeps `read` (weakly) until it is gone.
void Add(const std::shared_ptr<PendingRead>& read);
// Drains every pending read of a connection other than `waiting`; every one when `waiting` is
// null (a connection the process reaches through a driver, which cannot be told apart).
void DrainOthers(sqlite3* waiting);

}  // namespace PendingReads

// The busy handler of one connection: drains the other connections' pending reads, then waits
// for the lock up to `milliseconds`, as sqlite3_busy_timeout would.
class BusyWait {
public:
    void Install(sqlite3* db, int milliseconds);

private:
    static int OnBusy(void* self, int count);
    sqlite3* db_ = nullptr;
    int milliseconds_ = 0;
};

}  // namespace dao
