#include "platform/dao/JetExpressionType.h"

#include <algorithm>
#include <cstdlib>

#include "platform/dao/Constants.h"

namespace dao {

namespace {

using Type = JetToken::Type;
using Tokens = std::vector<JetToken>;


int Rank(int type) {
    switch (type) {
    case dbBoolean: return 0;
    case dbByte: return 1;
    case dbInteger: return 2;
    case dbLong: return 3;
    case dbSingle: return 4;
    case dbDouble: return 5;
    case dbCurrency: return 6;
    case dbDecimal: case dbNumeric: return 7;
    default: return -1;
    }
}

bool IsTextType(int type) { return type == dbText || type == dbMemo; }

// The type of a sum or product of whole numbers of `type` and narrower: a Long for Yes/No,
// Byte and Integer, whose sums and products leave their range (a Byte's 200 + 100, an
// Integer's 16 * 3000) and always fit a Long (32768 * 32768 is 2^30).
int HoldingWholeResults(int type) { return Rank(type) >= 0 && Rank(type) <= Rank(dbInteger) ? dbLong : type; }

// A Sum adds any number of rows: a Long's total leaves a Long's range long before the rows run
// out, so it is a Double, as a product of Longs is; so is a Sum of texts, read as numbers.
int SumType(int type) { return type == dbLong || IsTextType(type) ? dbDouble : HoldingWholeResults(type); }

enum class Operation { Add, Subtract, Multiply };

// The result of + - * on two operand types.
int Arithmetic(int a, int b, Operation operation) {
    if (operation == Operation::Add && IsTextType(a) && IsTextType(b))
        return a == dbMemo || b == dbMemo ? dbMemo : dbText;
    // A date added to or less a number is a date; multiplied, the Double of its days.
    if (a == dbDate || b == dbDate) return operation == Operation::Multiply ? dbDouble : dbDate;
    int ra = Rank(a), rb = Rank(b);
    if (ra < 0 || rb < 0) return dbDouble;  // text as a number
    int type = ra >= rb ? a : b;
    // VBA widens a Single met with a Long to a Double.
    if ((a == dbSingle && b == dbLong) || (a == dbLong && b == dbSingle)) return dbDouble;
    // A product of two Longs leaves a Long's range at a few tens of thousands each way
    // (50000 * 50000); a Double holds it.
    if (operation == Operation::Multiply && a == dbLong && b == dbLong) return dbDouble;
    return HoldingWholeResults(type);
}


struct FunctionType {
    const char* name;
    // 0: the type of the first argument, -1 of the second, -2 Avg's, -3 Sum's, -4 the first
    // argument's as a number (a text is read as a Double, a truth as an Integer: Abs(True) is 1)
    int type;
};

constexpr FunctionType kFunctions[] = {
    {"CCUR", dbCurrency}, {"CDBL", dbDouble}, {"CSNG", dbSingle}, {"CLNG", dbLong},
    {"CINT", dbInteger}, {"CBYTE", dbByte}, {"CBOOL", dbBoolean}, {"CDATE", dbDate},
    {"CVDATE", dbDate}, {"CSTR", dbText}, {"CDEC", dbDecimal}, {"VAL", dbDouble},
    {"FORMAT", dbText}, {"LEFT", dbText}, {"RIGHT", dbText}, {"MID", dbText}, {"TRIM", dbText},
    {"LTRIM", dbText}, {"RTRIM", dbText}, {"UCASE", dbText}, {"LCASE", dbText}, {"STR", dbText},
    {"CHR", dbText}, {"SPACE", dbText}, {"STRING", dbText}, {"REPLACE", dbText}, {"HEX", dbText},
    {"OCT", dbText}, {"MONTHNAME", dbText}, {"WEEKDAYNAME", dbText},
    {"LEN", dbLong}, {"INSTR", dbLong}, {"INSTRREV", dbLong}, {"COUNT", dbLong}, {"DATEDIFF", dbLong},
    {"YEAR", dbInteger}, {"MONTH", dbInteger}, {"DAY", dbInteger}, {"WEEKDAY", dbInteger},
    {"HOUR", dbInteger}, {"MINUTE", dbInteger}, {"SECOND", dbInteger}, {"DATEPART", dbInteger},
    {"ASC", dbInteger}, {"SGN", dbInteger}, {"NOW", dbDate}, {"DATE", dbDate}, {"TIME", dbDate},
    {"DATESERIAL", dbDate}, {"DATEADD", dbDate}, {"DATEVALUE", dbDate}, {"TIMESERIAL", dbDate},
    {"TIMEVALUE", dbDate}, {"SQR", dbDouble}, {"EXP", dbDouble}, {"LOG", dbDouble},
    {"SIN", dbDouble}, {"COS", dbDouble}, {"TAN", dbDouble}, {"ATN", dbDouble},
    {"RND", dbSingle}, {"STDEV", dbDouble}, {"STDEVP", dbDouble}, {"VAR", dbDouble},
    {"VARP", dbDouble}, {"SUM", -3}, {"MIN", 0}, {"MAX", 0}, {"FIRST", 0}, {"LAST", 0},
    {"ABS", -4}, {"INT", -4}, {"FIX", -4}, {"ROUND", -4}, {"NZ", 0}, {"IIF", -1}, {"AVG", -2},
    {"SWITCH", -1}, {"CHOOSE", -1}, {"ISNULL", dbBoolean}, {"ISNUMERIC", dbBoolean},
    {"ISDATE", dbBoolean}, {"STRCOMP", dbInteger},
};

class Reader {
public:
    // `sourceColumnType`, when given, types the columns a subquery names over its own sources.
    Reader(const Tokens& tokens, size_t first, size_t end, const JetExpressionType::ColumnType& columnType,
           const JetExpressionType::SourceColumnType* sourceColumnType = nullptr)
        : t_(tokens), i_(first), end_(end), columnType_(columnType), sourceColumnType_(sourceColumnType) {}

    int Expression() {
        int type = Concatenation();
        while (At() && IsComparison()) {
            const bool list = Peek().IsWord("IN") && i_ + 1 < end_ && t_[i_ + 1].IsOperator("(");
            Skip();
            if (list) Arguments();  // IN (a, b, ...)
            else Concatenation();
            type = dbBoolean;
        }
        return type;
    }

private:
    bool At() const { return i_ < end_ && !t_[i_].Is(Type::End); }
    const JetToken& Peek() const { return t_[i_]; }
    void Skip() { ++i_; }

    bool IsComparison() const {
        const JetToken& t = Peek();
        for (const char* op : {"=", "<", ">", "<=", ">=", "<>"})
            if (t.IsOperator(op)) return true;
        for (const char* w : {"AND", "OR", "NOT", "XOR", "EQV", "IMP", "LIKE", "IS", "BETWEEN", "IN"})
            if (t.IsWord(w)) return true;
        return false;
    }

    int Concatenation() {
        int type = Sum();
        while (At() && Peek().IsOperator("&")) {
            Skip();
            int other = Sum();
            type = type == dbMemo || other == dbMemo ? dbMemo : dbText;
        }
        return type;
    }

    int Sum() {
        int type = Product();
        while (At() && (Peek().IsOperator("+") || Peek().IsOperator("-"))) {
            const Operation operation = Peek().IsOperator("+") ? Operation::Add : Operation::Subtract;
            Skip();
            int other = Product();
            type = operation == Operation::Subtract && type == dbDate && other == dbDate
                       ? dbDouble
                       : Arithmetic(type, other, operation);
        }
        return type;
    }

    int Product() {
        int type = Power();
        while (At()) {
            const JetToken& t = Peek();
            if (t.IsOperator("*")) {
                Skip();
                type = Arithmetic(type, Power(), Operation::Multiply);
            } else if (t.IsOperator("/")) {
                Skip();
                Power();
                type = dbDouble;
            } else if (t.IsOperator("\\") || t.IsWord("MOD")) {
                Skip();
                Power();
                type = dbLong;
            } else {
                break;
            }
        }
        return type;
    }

    int Power() {
        int type = Unary();
        while (At() && Peek().IsOperator("^")) {
            Skip();
            Unary();
            type = dbDouble;
        }
        return type;
    }

    int Unary() {
        if (At() && (Peek().IsOperator("-") || Peek().IsOperator("+"))) {
            const bool negated = Peek().IsOperator("-");
            Skip();
            const int type = Unary();
            if (negated && IsTextType(type)) return dbDouble;  // -'10' is the number -10
            return negated && type == dbBoolean ? dbInteger : type;  // -True is the number 1
        }
        if (At() && Peek().IsWord("NOT")) {
            Skip();
            Unary();
            return dbBoolean;
        }
        return Primary();
    }

    // Skips a parenthesised list, returning the type of its first item.
    int Arguments() {
        Skip();  // (
        int first = At() && !Peek().IsOperator(")") ? Expression() : dbText;
        int depth = 0;
        while (At()) {
            if (Peek().IsOperator("(")) ++depth;
            else if (Peek().IsOperator(")") && depth-- == 0) break;
            Skip();
        }
        if (At()) Skip();  // )
        return first;
    }

    // IIf(condition, a, b), Switch(condition, a, ...), Choose(index, a, ...): the type of a.
    int SecondArgumentType() {
        Skip();  // (
        Expression();
        if (At() && Peek().IsOperator(",")) Skip();
        int type = Expression();
        int depth = 0;
        while (At()) {
            if (Peek().IsOperator("(")) ++depth;
            else if (Peek().IsOperator(")") && depth-- == 0) break;
            Skip();
        }
        if (At()) Skip();
        return type;
    }

    int Primary() {
        if (!At()) return dbText;
        const JetToken t = Peek();
        switch (t.type) {
        case Type::Text: Skip(); return dbText;
        case Type::Date: Skip(); return dbDate;
        case Type::Number: {
            Skip();
            if (t.text.find_first_of(".eE") != std::string::npos) return dbDouble;
            long long n = std::atoll(t.text.c_str());
            return n >= -32768 && n <= 32767 ? dbInteger : n <= 2147483647LL ? dbLong : dbDouble;
        }
        case Type::Operator:
            if (t.IsOperator("(") && i_ + 1 < end_ && t_[i_ + 1].IsWord("SELECT")) return Subquery();
            if (t.IsOperator("(")) {
                Skip();
                int type = Expression();
                if (At() && Peek().IsOperator(")")) Skip();
                return type;
            }
            Skip();
            return dbText;
        default: break;
        }
        if (t.IsWord("TRUE") || t.IsWord("FALSE") || t.IsWord("YES") || t.IsWord("NO")) {
            Skip();
            return dbBoolean;
        }
        if (t.IsWord("NULL")) {
            Skip();
            return dbText;
        }
        if (i_ + 1 < end_ && t_[i_ + 1].IsOperator("(")) return Call();
        return Column();
    }

    // A function's type; the "$" of a String form (Mid$, Format$) names the same function.
    int Call() {
        const JetToken& token = Peek();
        const std::string name = FunctionName(token);
        for (const FunctionType& f : kFunctions) {
            if (!token.Is(Type::Word) || token.nameOnly || !EqualsNoCase(name, f.name)) continue;
            Skip();
            if (f.type == -1) return SecondArgumentType();
            int argument = Arguments();
            if (f.type == -2) return argument == dbCurrency ? dbCurrency : dbDouble;
            if (f.type == -3) return SumType(argument);
            if (f.type == -4) return IsTextType(argument) ? dbDouble : argument == dbBoolean ? dbInteger : argument;
            return f.type ? f.type : argument;
        }
        Skip();
        Arguments();
        return dbText;
    }

    // (SELECT item FROM ...): the type of its one item, whose columns are those of the
    // subquery's sources, or the outer query's (a correlated reference); text when it is not
    // known how to type them.
    int Subquery() {
        const size_t close = JetSelect::SubqueryEnd(t_, i_);
        const JetSelect inner(t_, i_ + 1);
        i_ = std::min(close + 1, end_);
        const std::vector<SelectItem>& items = inner.Items();
        if (!sourceColumnType_ || items.size() != 1 || items[0].star) return dbText;
        const JetExpressionType::ColumnType innerType = [&](const std::string& source, const std::string& column) {
            if (auto type = (*sourceColumnType_)(inner.Sources(), source, column)) return type;
            return columnType_(source, column);
        };
        return Reader(t_, items[0].first, items[0].end, innerType, sourceColumnType_).Expression();
    }

    int Column() {
        std::vector<std::string> parts{Peek().text};
        Skip();
        while (At() && (Peek().IsOperator(".") || Peek().IsOperator("!")) && i_ + 1 < end_ && IsName(t_[i_ + 1])) {
            parts.push_back(t_[i_ + 1].text);
            i_ += 2;
        }
        std::optional<int> type;
        if (parts.size() == 1) type = columnType_({}, parts[0]);
        else if (parts.size() == 2) type = columnType_(parts[0], parts[1]);
        return type.value_or(dbText);
    }

    const Tokens& t_;
    size_t i_;
    size_t end_;
    const JetExpressionType::ColumnType& columnType_;
    const JetExpressionType::SourceColumnType* sourceColumnType_;
};

}  // namespace

int JetExpressionType::Of(const Tokens& tokens, size_t first, size_t end, const ColumnType& columnType) {
    return Reader(tokens, first, end, columnType).Expression();
}

int JetExpressionType::Of(const Tokens& tokens, size_t first, size_t end, const ColumnType& columnType,
                          const SourceColumnType& sourceColumnType) {
    return Reader(tokens, first, end, columnType, &sourceColumnType).Expression();
}

std::optional<int> JetExpressionType::OfSelectColumn(const Tokens& tokens, size_t select, const std::string& column,
                                                     const SourceColumnType& sourceColumnType) {
    const JetSelect shape(tokens, select);
    auto inSources = [&](const std::string& source, const std::string& name) {
        return sourceColumnType(shape.Sources(), source, name);
    };
    bool star = false;
    for (const SelectItem& item : shape.Items()) {
        star = star || item.star;
        if (!item.star && EqualsNoCase(item.name, column)) return Of(tokens, item.first, item.end, inSources, sourceColumnType);
    }
    return star ? inSources({}, column) : std::nullopt;
}

}  // namespace dao
