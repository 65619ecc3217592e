/*
 * Routes notices about a SQLite connection to the guard registered for it, through one
 * process-wide map protected by a mutex.
 */
#include "platform/dao/SqliteWriteGuard.h"

#include <mutex>
#include <unordered_map>

namespace dao {

namespace {

// The guard of each connection. Never destroyed: a connection may close as the program ends.
struct Guards {
    std::mutex lock;
    std::unordered_map<sqlite3*, SqliteWriteGuard*> of;
};

Guards& GuardsOfConnections() {
    static auto* guards = new Guards;
    return *guards;
}

SqliteWriteGuard* GuardOf(sqlite3* db) {
    Guards& guards = GuardsOfConnections();
    // Held for the lookup only: the guard is called after the release, so it can prepare
    // statements of its own and come back here without deadlock.
    std::lock_guard<std::mutex> hold(guards.lock);
    auto found = guards.of.find(db);
    return found == guards.of.end() ? nullptr : found->second;
}

}  // namespace

// The map keeps a bare pointer and owns nothing, so a guard must be taken out with nullptr before
// it is destroyed.
void SqliteWriteGuard::Watch(sqlite3* db, SqliteWriteGuard* guard) {
    Guards& guards = GuardsOfConnections();
    std::lock_guard<std::mutex> hold(guards.lock);
    if (guard) guards.of[db] = guard;
    else guards.of.erase(db);
}

bool SqliteWriteGuard::PreparedOn(sqlite3* db) {
    SqliteWriteGuard* guard = GuardOf(db);
    return guard && guard->Prepared();
}

void SqliteWriteGuard::TakenBackOn(sqlite3* db) {
    if (SqliteWriteGuard* guard = GuardOf(db)) guard->TakenBack();
}

}  // namespace dao
