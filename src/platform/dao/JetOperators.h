#pragma once
// The arithmetic operators of Jet SQL that SQLite has not, or has with another meaning, written
// as SQLite can run them. Jet binds them as VBA does, tightest first:
//     ^    unary -    * /    \    Mod    + -    &    comparisons ...
// so that 2 * 3 ^ 2 is 18, 7 \ 2 * 3 is 1 and 10 - 7 Mod 4 is 7. a ^ b, a \ b and a Mod b
// become calls of the functions of JetNumberFunctions (JetPower(a, b), ...) around the operands
// those rules give; a / b divides as numbers (SQLite's / of two whole numbers would drop the
// fraction), written a * 1.0 / b.
#include <vector>

#include "platform/dao/JetConcat.h"
#include "platform/dao/JetLexer.h"

namespace dao {

class JetOperators {
public:
    // `pieces[i]` is what `tokens[i]` became; the calls are written into the pieces of their
    // operands' first and last tokens and of the operator.
    static void Rewrite(const std::vector<JetToken>& tokens, std::vector<SqlPiece>& pieces);
};

}  // namespace dao
