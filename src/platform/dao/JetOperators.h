#pragma once
// The arithmetic operators of Jet SQL that SQLite has not, or has with another meaning, written
// as SQLite can run them. Jet binds them as VBA does, tightest first:
//     ^    unary -    * /    \    Mod    + -    &    comparisons ...
// so that 2 * 3 ^ 2 is 18, 7 \ 2 * 3 is 1 and 10 - 7 Mod 4 is 7. a ^ b, a / b, a \ b and a Mod b
// become calls of the functions of JetNumberFunctions (JetPower(a, b), ...) around the operands
// those rules give; a / b so that it divides as numbers (SQLite's / of two whole numbers would
// drop the fraction) and a divisor of 0 fails as VB's does (SQLite's gives Null), as does a
// quotient past a Double's range. A divisor that is a number of 1 or more (Price / 100) makes
// neither: that division is written a * 1.0 / b, which the engine runs itself at the cost it had.
#include <cstddef>
#include <functional>
#include <vector>

#include "platform/dao/JetConcat.h"
#include "platform/dao/JetLexer.h"

namespace dao {

class JetOperators {
public:
    // `pieces[i]` is what `tokens[i]` became; the calls are written into the pieces of their
    // operands' first and last tokens and of the operator.
    static void Rewrite(const std::vector<JetToken>& tokens, std::vector<SqlPiece>& pieces);

    // Calls `visit(first, op, end)` for every binary arithmetic operator of `tokens` (^ * / \ Mod
    // + -) and every & at token `op` between its operands [first, op) and [op + 1, end), as the
    // rules above bind them, and for every sign (unary - or +) at `op` before its operand [op + 1, end), with
    // `first` equal to `op`; an operator that is part of another's operand is visited before that
    // one.
    using OperatorVisit = std::function<void(size_t first, size_t op, size_t end)>;
    static void ForEachOperator(const std::vector<JetToken>& tokens, const OperatorVisit& visit);
};

}  // namespace dao
