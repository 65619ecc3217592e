#include "platform/dao/JetOperators.h"

#include <cmath>
#include <cstdlib>

#include "platform/dao/JetNumberFunctions.h"

namespace dao {

namespace {

using Type = JetToken::Type;
using Tokens = std::vector<JetToken>;

constexpr int kUnary = 5;  // a sign binds looser than ^ and tighter than * and /

// How tightly a binary arithmetic operator or & binds; -1 for any other token.
int Precedence(const JetToken& t) {
    if (t.IsOperator("^")) return 6;
    if (t.IsOperator("*") || t.IsOperator("/")) return 4;
    if (t.IsOperator("\\")) return 3;
    if (t.IsWord("MOD")) return 2;
    if (t.IsOperator("+") || t.IsOperator("-")) return 1;
    if (t.IsOperator("&")) return 0;
    return -1;
}

// The function an operator becomes; nullptr when it stays an operator.
const char* FunctionOf(const JetToken& t) {
    if (t.IsOperator("^")) return JetNumberFunctions::kPower;
    if (t.IsOperator("/")) return JetNumberFunctions::kDivide;
    if (t.IsOperator("\\")) return JetNumberFunctions::kIntegerDivide;
    if (t.IsWord("MOD")) return JetNumberFunctions::kMod;
    return nullptr;
}

class OperandReader {
public:
    OperandReader(const Tokens& tokens, const JetOperators::OperatorVisit& visit) : t_(tokens), visit_(visit) {}

    // Every expression in tokens [first, last), which may hold several (a statement, the
    // arguments of a call).
    void Level(size_t first, size_t last) {
        size_t i = first;
        while (i < last) {
            size_t end = Expression(i, last, 0);
            i = end > i ? end : i + 1;
        }
    }

private:
    // The end of the operand at `start` made of operators binding at least as tightly as
    // `minimum`; `start` when no operand begins there.
    size_t Expression(size_t start, size_t last, int minimum) {
        size_t end = Unary(start, last);
        if (end == start) return start;
        while (end < last) {
            const JetToken& op = t_[end];
            int precedence = Precedence(op);
            if (precedence < minimum) break;
            size_t right = Expression(end + 1, last, precedence + 1);
            if (right == end + 1) break;
            visit_(start, end, right);
            end = right;
        }
        return end;
    }

    size_t Unary(size_t i, size_t last) {
        if (i < last && IsSign(t_[i])) {
            size_t end = Expression(i + 1, last, kUnary + 1);
            if (end == i + 1) return i;
            visit_(i, i, end);
            return end;
        }
        return Primary(i, last);
    }

    // A literal or a name (with its qualifiers), a call, or an expression in parentheses.
    size_t Primary(size_t i, size_t last) {
        if (i >= last) return i;
        size_t open = i;
        if (IsValueToken(t_[i]) || t_[i].IsWord("LEFT") || t_[i].IsWord("RIGHT")) {
            if (i + 1 < last && t_[i + 1].IsOperator("(")) open = i + 1;  // a call
        }
        if (t_[open].IsOperator("(")) {
            size_t close = ClosingParenthesis(t_, open, last);
            Level(open + 1, close);
            return close < last ? close + 1 : last;
        }
        if (!IsValueToken(t_[i])) return i;
        size_t end = i + 1;
        while (end + 1 < last && IsQualifier(t_[end]) && IsValueToken(t_[end + 1])) end += 2;
        return end;
    }

    const Tokens& t_;
    const JetOperators::OperatorVisit& visit_;
};

// Whether tokens [first, end) are one number of 1 or more (the divisor of Price / 100), by which
// no number divides to 0's error or past a Double's range.
bool IsDivisorOfOneOrMore(const Tokens& t, size_t first, size_t end) {
    return end == first + 1 && t[first].Is(Type::Number) && std::fabs(std::strtod(t[first].text.c_str(), nullptr)) >= 1;
}

// The operator at `op` between the operands [start, op) and [op + 1, end) written as SQLite
// runs it.
void WriteOperator(const Tokens& t, std::vector<SqlPiece>& pieces, size_t start, size_t op, size_t end) {
    if (t[op].IsOperator("/") && IsDivisorOfOneOrMore(t, op + 1, end)) {
        pieces[op].text = "* 1.0 /";  // nothing to refuse: the engine's own division
        return;
    }
    const char* function = FunctionOf(t[op]);
    if (!function) return;
    pieces[start].text = std::string(function) + "(" + pieces[start].text;
    pieces[op].text = ",";
    pieces[op].spaceBefore = false;
    pieces[end - 1].text += ")";
}

}  // namespace

void JetOperators::Rewrite(const Tokens& tokens, std::vector<SqlPiece>& pieces) {
    ForEachOperator(tokens, [&](size_t first, size_t op, size_t end) {
        if (first < op) WriteOperator(tokens, pieces, first, op, end);
    });
}

void JetOperators::ForEachOperator(const Tokens& tokens, const OperatorVisit& visit) {
    OperandReader(tokens, visit).Level(0, tokens.size());
}

}  // namespace dao
