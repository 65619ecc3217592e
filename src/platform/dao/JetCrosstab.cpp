#include "platform/dao/JetCrosstab.h"

#include <string>

namespace dao {

namespace {

using Type = JetToken::Type;

// The text of a literal for a heading value: a number as it is, a truth as True or False,
// anything else quoted.
std::string Literal(const Value& value) {
    if (value.GetKind() == Value::Kind::Boolean) return value.AsBoolean() ? "True" : "False";
    if (value.IsNumeric()) return value.Text();
    return DoubleQuoted(value.Text());
}

// A name in brackets, as a column alias.
std::string InBrackets(const std::string& name) { return "[" + name + "]"; }

}  // namespace

std::optional<JetCrosstab> JetCrosstab::Parse(const std::string& jetSql) {
    auto maybe = JetLexer::Tokenize(jetSql);
    if (!maybe) return std::nullopt;
    JetCrosstab c;
    c.tokens_ = std::move(*maybe);
    const auto& t = c.tokens_;
    size_t start = 0;
    if (t[0].IsWord("PARAMETERS")) {
        while (start < t.size() && !t[start].IsOperator(";")) ++start;
        c.prefix_ = c.Text(0, start + 1) + " ";
        ++start;
    }
    if (!t[start].IsWord("TRANSFORM")) return std::nullopt;
    int depth = 0;
    for (size_t i = start + 1; i < t.size(); ++i) {
        if (t[i].IsOperator("(")) ++depth;
        else if (t[i].IsOperator(")")) --depth;
        if (depth != 0) continue;
        if (t[i].IsWord("SELECT") && !c.select_) c.select_ = i;
        else if (t[i].IsWord("FROM") && c.select_ && !c.from_) c.from_ = i;
        else if (t[i].IsWord("GROUP") && c.from_ && !c.groupBy_) c.groupBy_ = i;
        else if (t[i].IsWord("PIVOT")) c.pivot_ = i;
    }
    if (!c.select_ || !c.from_ || !c.pivot_) return std::nullopt;
    if (!c.groupBy_) c.groupBy_ = c.pivot_;
    c.valueFirst_ = start + 1;
    c.valueEnd_ = c.select_;
    if (c.valueEnd_ - c.valueFirst_ > 2 && t[c.valueEnd_ - 2].IsWord("AS")) {
        c.valueAlias_ = t[c.valueEnd_ - 1].text;
        c.valueEnd_ -= 2;
    }
    c.headingEnd_ = c.pivot_ + 1;
    depth = 0;
    for (; c.headingEnd_ < t.size() && !t[c.headingEnd_].Is(Type::End) && !t[c.headingEnd_].IsOperator(";"); ++c.headingEnd_) {
        if (t[c.headingEnd_].IsOperator("(")) ++depth;
        else if (t[c.headingEnd_].IsOperator(")")) --depth;
        else if (depth == 0 && t[c.headingEnd_].IsWord("IN")) break;
    }
    if (t[c.headingEnd_].IsWord("IN")) {
        for (size_t i = c.headingEnd_ + 1; i < t.size() && !t[i].IsOperator(")"); ++i) {
            const bool negative = t[i].IsOperator("-") && t[i + 1].Is(Type::Number);
            if (negative) ++i;
            if (t[i].Is(Type::Text)) c.fixed_.push_back(Value(t[i].text));
            else if (t[i].Is(Type::Number)) c.fixed_.push_back(Value((negative ? -1 : 1) * std::stod(t[i].text)));
        }
    }
    return c;
}

std::string JetCrosstab::Text(size_t first, size_t end) const { return JetLexer::Text(tokens_, first, end); }

std::string JetCrosstab::HeadingsSql() const {
    std::string heading = Text(pivot_ + 1, headingEnd_);
    return prefix_ + "SELECT DISTINCT " + heading + " " + Text(from_, groupBy_) + " ORDER BY " + heading;
}

std::string JetCrosstab::Cell(const std::string& test) const {
    // Each aggregate counts only the rows of the heading, and a heading without rows has no
    // value (Null, not Count's 0): Nz(Count(x), 0) is how a crosstab shows 0 there.
    std::string cell;
    size_t cursor = valueFirst_;
    for (size_t i = valueFirst_; i < valueEnd_; ++i) {
        if (!IsAggregateName(tokens_[i]) || !tokens_[i + 1].IsOperator("(")) continue;
        size_t close = i + 2;
        for (int depth = 1; close < valueEnd_; ++close) {
            if (tokens_[close].IsOperator("(")) ++depth;
            else if (tokens_[close].IsOperator(")") && --depth == 0) break;
        }
        const bool star = close == i + 3 && tokens_[i + 2].IsOperator("*");
        const std::string argument = star ? "1" : Text(i + 2, close);
        const std::string& name = tokens_[i].text;
        // First and Last keep the first or last row of the heading's, whatever its value.
        const bool keepsRow = tokens_[i].IsWord("FIRST") || tokens_[i].IsWord("LAST");
        const std::string call = keepsRow ? name + "(" + argument + ", " + test + ")"
                                          : name + "(IIf(" + test + ", " + argument + ", Null))";
        cell += Text(cursor, i) + " IIf(Count(IIf(" + test + ", 1, Null)) > 0, " + call + ", Null) ";
        cursor = close + 1;
        i = close;
    }
    if (cursor == valueFirst_) return "IIf(" + test + ", " + Text(valueFirst_, valueEnd_) + ", Null)";
    return cell + Text(cursor, valueEnd_);
}

std::string JetCrosstab::SelectSql(const std::vector<Value>& headings) const {
    // In parentheses, so that a heading of several operators (Qty > 2 And Yr > 2001) is
    // compared with each value whole.
    std::string heading = "(" + Text(pivot_ + 1, headingEnd_) + ")";
    std::string sql = prefix_ + Text(select_, from_);
    for (const Value& value : headings) {
        std::string test = value.IsNull() ? heading + " Is Null" : heading + " = " + Literal(value);
        sql += ", " + Cell(test) + " AS " + InBrackets(value.IsNull() ? "<>" : value.Text());
    }
    return sql + " " + Text(from_, pivot_);
}

}  // namespace dao
