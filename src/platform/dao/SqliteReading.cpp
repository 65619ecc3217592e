#include "platform/dao/SqliteReading.h"

#include <sqlite3.h>

#include "platform/dao/JetTextRange.h"
#include "platform/dao/SqliteWriteGuard.h"

namespace dao {

SqliteReading::SqliteReading(sqlite3* db) : db_(db), ours_(sqlite3_get_autocommit(db) != 0) { Resume(); }

SqliteReading::~SqliteReading() { Pause(); }

void SqliteReading::Resume() {
    // Left in autocommit when it cannot begin: each statement then reads on its own, as without it.
    if (ours_ && !open_ && sqlite3_get_autocommit(db_)) open_ = sqlite3_exec(db_, "BEGIN", nullptr, nullptr, nullptr) == SQLITE_OK;
}

void SqliteReading::Pause() {
    if (!open_) return;
    open_ = false;
    if (sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK) return;
    // Nothing of the file's is held: what cannot be committed is taken back, and the connection
    // forgets what it made inside.
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    JetTextRange::TakenBack(db_);
    SqliteWriteGuard::TakenBackOn(db_);
}

}  // namespace dao
