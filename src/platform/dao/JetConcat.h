#pragma once
// Jet's & joins its operands as text, and a Null operand counts as an empty string unless both
// are Null ("a" & Null is "a", Null & Null is Null); SQLite's || gives Null for any Null operand
// and binds tighter than arithmetic, where & binds looser. This puts translated Jet SQL back
// together with every chain of & written as
//     coalesce(x || ifnull(y, ''), y || '')
// folded from the left, each operand in parentheses when it is more than one token.
#include <string>
#include <vector>

#include "platform/dao/JetLexer.h"

namespace dao {

// The SQLite text one Jet token became (empty when it was dropped).
struct SqlPiece {
    std::string text;
    bool spaceBefore = false;
};

class JetConcat {
public:
    // `pieces[i]` is what `tokens[i]` became; the result is the whole SQLite text.
    static std::string Join(const std::vector<JetToken>& tokens, const std::vector<SqlPiece>& pieces);
    // The SQLite text of the tokens [first, last) alone: a clause or a list, which holds every
    // chain of & it has.
    static std::string Join(const std::vector<JetToken>& tokens, const std::vector<SqlPiece>& pieces,
                            size_t first, size_t last);
};

}  // namespace dao
