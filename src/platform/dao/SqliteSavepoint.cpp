/*
 * Holds a named savepoint on a connection, inside a transaction of its own when none was open. The
 * constructor opens both, Release keeps the work, and Undo, which the destructor also calls, takes
 * it back. open_ tells whether anything is left to end, so Undo does nothing after a release, an
 * earlier undo or a move.
 */
#include "platform/dao/SqliteSavepoint.h"

#include <sqlite3.h>

#include <utility>

#include "platform/dao/JetTextRange.h"
#include "platform/dao/SqliteStatement.h"
#include "platform/dao/SqliteWriteGuard.h"

namespace dao {

SqliteSavepoint::SqliteSavepoint(sqlite3* db, std::string name, BusyWait* step, Failure failure)
    : db_(db), name_(std::move(name)), failure_(failure ? failure : &SqliteStatement::Fail) {
    // Autocommit is on only while no transaction is open, so nonzero means this object must begin
    // one and later end it.
    began_ = sqlite3_get_autocommit(db_) != 0;
    if (began_ && step) step_ = std::make_unique<BusyWait::Operation>(*step);
    if (began_) Run("BEGIN IMMEDIATE");
    try {
        Run("SAVEPOINT " + name_);
    } catch (...) {
        // A constructor that throws gets no destructor call, so the transaction is ended here.
        if (began_) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
    open_ = true;
}

SqliteSavepoint::SqliteSavepoint(SqliteSavepoint&& other) noexcept
    : db_(other.db_), name_(std::move(other.name_)), failure_(other.failure_), step_(std::move(other.step_)),
      began_(other.began_), open_(other.open_) {
    other.open_ = false;
}

SqliteSavepoint::~SqliteSavepoint() { Undo(); }

void SqliteSavepoint::Run(const std::string& sql) {
    if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) failure_(db_, sql);
}

void SqliteSavepoint::Release() {
    try {
        Run("RELEASE " + name_);
        if (began_) Run("COMMIT");
    } catch (...) {
        Undo();
        throw;
    }
    open_ = false;
    step_.reset();
}

void SqliteSavepoint::Undo() {
    if (!open_) return;
    open_ = false;
    // A failed COMMIT has released the savepoint already: the ROLLBACK still ends the transaction.
    sqlite3_exec(db_, ("ROLLBACK TO " + name_ + "; RELEASE " + name_).c_str(), nullptr, nullptr, nullptr);
    if (began_) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    JetTextRange::TakenBack(db_);
    SqliteWriteGuard::TakenBackOn(db_);
    step_.reset();
}

}  // namespace dao
