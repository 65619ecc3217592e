#pragma once
// The program's transaction on PostgreSQL (BeginTrans to CommitTrans or RollbackTrans), kept so
// that whatever refuses a statement (the server's parser, a parameter's value, the planner, the
// statement as it runs) undoes that statement alone, as psql with ON_ERROR_ROLLBACK does.
//
// - A savepoint of the session's own (qv_statement) is set again after each statement that
//   succeeds, in the same round trip as the statement, sent after it: a statement the parser
//   refuses runs nothing of the text it came in, so the savepoint set after the statement before
//   is there to roll back to. A statement that fails is undone by rolling back to it.
// - The first statement of the transaction sets it; one that fails before it is set leaves
//   nothing to keep, and the transaction is rolled back whole and begins again.
// - The program's own SAVEPOINT, RELEASE SAVEPOINT and ROLLBACK TO SAVEPOINT are followed by the
//   session's savepoint, which stays the innermost one; they are counted, so that what a rollback
//   to one of them closes (the cursors declared since it was set) is known.
// - A transaction the server ended anyway (the session's savepoint is gone: a lost connection,
//   the program's own COMMIT or ROLLBACK) stays ended for the program: every later statement of
//   it, and CommitTrans, fails with the reason, until the program ends it.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "platform/ado/SqlDialect.h"

namespace ado {

class PostgresTransaction {
public:
    // What undoes a statement that failed once the session's savepoint is set.
    static constexpr const char* kUndo = "ROLLBACK TO SAVEPOINT qv_statement";

    // A statement as it is sent: its text, and how many results of the session's own statements
    // follow those of the program's.
    struct Sent {
        std::string text;
        int ownResults = 0;
    };

    void Begin();
    void End();
    bool Open() const { return open_; }
    // Whether the session's savepoint is there to roll a failed statement back to.
    bool SavepointSet() const { return savepointSet_; }

    // `text` as it is sent inside the transaction.
    Sent Wrap(const std::string& text) const;
    // `text` succeeded.
    void Succeeded(const std::string& text);
    // A statement failed before the savepoint was set: the transaction was rolled back whole.
    void BegunAgain() { savepoints_.clear(); }

    // The server ended the transaction (`reason`).
    void EndedBy(const std::string& reason);
    const std::optional<std::string>& Ended() const { return ended_; }

    // How many of the program's savepoints are set.
    std::size_t Depth() const { return savepoints_.size(); }
    // The depth a ROLLBACK TO `text` returns to: the cursors declared deeper are closed by it.
    // None when `text` rolls back the whole transaction, or names no savepoint known.
    std::optional<std::size_t> RolledBackTo(const std::string& text) const;
    // The depth a RELEASE `text` returns to: the cursors declared deeper belong to it after.
    std::optional<std::size_t> ReleasedTo(const std::string& text) const;

private:
    // The savepoint `text` sets, releases or rolls back to (its name as the server folds it).
    enum class Kind { None, Set, Release, RollbackTo, EndsTransaction };
    Kind KindOf(const std::string& text, std::string& name) const;
    // Where the innermost savepoint `name` is in the stack.
    std::optional<std::size_t> Find(const std::string& name) const;

    SqlDialect dialect_ = SqlDialect::Postgres();
    bool open_ = false;
    bool savepointSet_ = false;
    std::optional<std::string> ended_;
    std::vector<std::string> savepoints_;  // the program's, outermost first
};

}  // namespace ado
