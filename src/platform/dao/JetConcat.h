#pragma once
// Jet's & joins its operands as text, and a Null operand counts as an empty string unless both
// are Null ("a" & Null is "a", Null & Null is Null); SQLite's || gives Null for any Null operand
// and binds tighter than arithmetic, where & binds looser. This puts translated Jet SQL back
// together with every chain of & written as one call of JetJoin(x, y, z, ...), which joins the
// texts of its arguments and is Null only when all of them are. A chain is one call however long
// (a label built of fifty pieces), so that its length does not nest the statement deeper: SQLite
// refuses a statement nested a few dozen calls deep. A call takes at most kMostArguments; a
// longer chain is a call whose first argument is the call of the pieces before. A date operand
// (by its type) is written as CStr writes it ('7/14/2004', not its stored form), through
// JetDateText around it.
#include <string>
#include <vector>

struct sqlite3;

#include "platform/dao/JetLexer.h"

namespace dao {

// The SQLite text one Jet token became (empty when it was dropped).
struct SqlPiece {
    std::string text;
    bool spaceBefore = false;
};

class JetConcat {
public:
    static constexpr const char* kJoin = "JetJoin";
    static constexpr const char* kDateText = "JetDateText";
    static constexpr size_t kMostArguments = 100;  // SQLite takes 127 at most

    static void Register(sqlite3* db);

    // `pieces[i]` is what `tokens[i]` became; the result is the whole SQLite text.
    static std::string Join(const std::vector<JetToken>& tokens, const std::vector<SqlPiece>& pieces);
    // The SQLite text of the tokens [first, last) alone: a clause or a list, which holds every
    // chain of & it has.
    static std::string Join(const std::vector<JetToken>& tokens, const std::vector<SqlPiece>& pieces,
                            size_t first, size_t last);
};

}  // namespace dao
