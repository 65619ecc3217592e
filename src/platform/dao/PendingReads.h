#pragma once
// Recordsets read their rows as they are asked for, so an SQLite statement may stay open while a
// recordset sits unread, holding its file's read lock. A connection of this process that waits for
// that lock (to write) has every other connection's open statements read the rest of their rows
// into memory first, which lets the lock go; the recordsets keep the rows they had when opened.
#include <chrono>
#include <cstddef>
#include <memory>
#include <optional>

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
// for the lock until `milliseconds` have passed by the clock (not by the count of its naps, which
// a loaded machine stretches).
//
// A write the program asks for as one step may wait for a lock more than once: to begin (another
// program writes) and again to commit (other programs still read). An `Operation` held around
// such a step makes every wait inside it share one bound, counted from the step's start, so the
// step is refused once its bound has passed rather than after a bound for each lock. Outside an
// operation each wait has the bound to itself.
//
// A connection SQLite is reached through a driver for (ODBC) has no handler of ours: the driver
// is told to give up at once, and its caller waits by Begin and Nap between its attempts.
class BusyWait {
public:
    void Install(sqlite3* db, int milliseconds);
    // The bound alone, for a caller that waits by Begin and Nap.
    void SetBound(int milliseconds);
    // A wait for the lock begins: its bound counts from now (or from its operation's start).
    void Begin();
    // Sleeps a moment before the lock is tried again; false, without sleeping, once the bound
    // has passed.
    bool Nap();

    class Operation {
    public:
        explicit Operation(BusyWait& wait);
        ~Operation();
        Operation(const Operation&) = delete;
        Operation& operator=(const Operation&) = delete;

    private:
        BusyWait& wait_;
        bool outermost_;
    };

private:
    using Clock = std::chrono::steady_clock;
    static int OnBusy(void* self, int count);
    sqlite3* db_ = nullptr;
    Clock::duration bound_{};
    std::optional<Clock::time_point> operationDeadline_;
    Clock::time_point waitDeadline_{};
};

}  // namespace dao
