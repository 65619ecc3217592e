#include "platform/dao/JetQuantifiedComparison.h"

#include <optional>
#include <string>

#include "platform/dao/JetComparisons.h"
#include "platform/dao/JetError.h"
#include "platform/dao/JetSelect.h"

namespace dao {

namespace {

using TokenList = std::vector<JetToken>;

constexpr const char* kRows = "qv_rows";
constexpr const char* kValue = "qv_value";

void AppendRange(TokenList& out, const TokenList& more) { out.insert(out.end(), more.begin(), more.end()); }

// The subquery [select, close) with its first column named qv_value; nothing when its list is a
// star.
std::optional<TokenList> WithValueColumn(const TokenList& tokens, size_t select, size_t close) {
    TokenList subquery(tokens.begin() + static_cast<long>(select), tokens.begin() + static_cast<long>(close));
    subquery.push_back(JetToken::Made(JetToken::Type::End, "", false));
    const JetSelect shape(subquery, 0);
    if (shape.Items().empty() || shape.Items().front().star) return std::nullopt;
    const SelectItem& item = shape.Items().front();
    const JetToken name = JetToken::Made(JetToken::Type::Name, kValue, true);
    if (!item.alias.empty()) {
        subquery[item.end + 1] = name;  // the alias after AS
    } else {
        subquery.insert(subquery.begin() + static_cast<long>(item.end), name);
        subquery.insert(subquery.begin() + static_cast<long>(item.end), JetToken::Made(JetToken::Type::Word, "AS", true));
    }
    subquery.pop_back();
    return subquery;
}

bool HoldsAggregate(const TokenList& tokens, size_t first, size_t end) {
    for (size_t k = first; k + 1 < end; ++k)
        if (IsAggregateName(tokens[k]) && tokens[k + 1].IsOperator("(")) return true;
    return false;
}

// The comparison written in SQLite's terms: `form` with {L} standing for the left operand, {op}
// for the operator, {S} for the subquery with its column named [qv_value] (read as the rows
// [qv_rows]), {ext} for `extreme`.
TokenList QuantifiedForm(const std::string& form, const TokenList& left, const JetToken& op, const TokenList& subquery,
                  const std::string& extreme) {
    TokenList out;
    std::string text;
    auto flush = [&] {
        if (text.find_first_not_of(' ') != std::string::npos) AppendRange(out, WrittenTokens(text));
        text.clear();
    };
    for (size_t k = 0; k < form.size(); ++k) {
        if (form[k] != '{') {
            text += form[k];
            continue;
        }
        const size_t close = form.find('}', k);
        const std::string name = form.substr(k + 1, close - k - 1);
        k = close;
        if (name == "ext") {
            text += extreme;
            continue;
        }
        flush();
        if (name == "L") AppendRange(out, left);
        else if (name == "S") AppendRange(out, subquery);
        else out.push_back(op);
        out.back().spaceBefore = true;
    }
    flush();
    return out;
}

// The form of `x op ANY (S)` (or ALL). An aggregate in x (in HAVING) cannot stand inside the
// subquery, so there the rows are read by their least or greatest value.
std::string FormOf(bool all, const JetToken& op, bool aggregate) {
    const std::string rows = " FROM ({S}) AS [qv_rows])";
    const std::string count = "(SELECT Count(*)" + rows;
    const std::string counted = "(SELECT Count([qv_rows].[qv_value])" + rows;  // the rows not Null
    const std::string least = "(SELECT Min([qv_rows].[qv_value])" + rows;
    const std::string most = "(SELECT Max([qv_rows].[qv_value])" + rows;
    if (!aggregate) {
        const std::string where = " (SELECT * FROM ({S}) AS [qv_rows] WHERE ";
        return all ? "NOT EXISTS" + where + "IIf({L} {op} [qv_rows].[qv_value], False, True))"
                   : "EXISTS" + where + "{L} {op} [qv_rows].[qv_value])";
    }
    // ALL holds over no rows, and not where a row is Null.
    const std::string everyRow = "(" + count + " = 0 OR (" + count + " = " + counted + " AND ";
    const std::string same = "({L} = " + least + " AND " + least + " = " + most + ")";
    if (op.IsOperator("=")) return everyRow + same + "))";  // = ALL
    if (op.IsOperator("<>")) return "(" + counted + " > 0 AND NOT " + same + ")";  // <> ANY
    const std::string extreme = "(SELECT {ext}([qv_rows].[qv_value])" + rows;
    return all ? everyRow + "{L} {op} " + extreme + "))" : "{L} {op} " + extreme;
}

// Rewrites the comparison whose ANY, SOME or ALL is token `word`; false when it is left as it is.
bool RewriteOne(TokenList& tokens, size_t word) {
    const size_t op = word - 1, open = word + 1;
    const bool all = tokens[word].IsWord("ALL");
    if (tokens[op].IsOperator(all ? "<>" : "=")) {
        TokenList in = WrittenTokens(all ? "NOT IN" : "IN");
        in.front().spaceBefore = tokens[op].spaceBefore;
        tokens.erase(tokens.begin() + static_cast<long>(op), tokens.begin() + static_cast<long>(open));
        tokens.insert(tokens.begin() + static_cast<long>(op), in.begin(), in.end());
        return true;
    }
    const size_t close = JetSelect::SubqueryEnd(tokens, open);
    const auto subquery = WithValueColumn(tokens, open + 1, close);
    if (!subquery) return false;
    const size_t first = JetComparisons::OperandStart(tokens, op);
    const TokenList left(tokens.begin() + static_cast<long>(first), tokens.begin() + static_cast<long>(op));
    // x > ANY holds past the least value, x > ALL past the greatest; < the other way round.
    const bool above = tokens[op].IsOperator(">") || tokens[op].IsOperator(">=");
    const std::string extreme = above != all ? "Min" : "Max";
    const std::string form = FormOf(all, tokens[op], HoldsAggregate(tokens, first, op));
    TokenList out(tokens.begin(), tokens.begin() + static_cast<long>(first));
    AppendRange(out, QuantifiedForm(form, left, tokens[op], *subquery, extreme));
    AppendRange(out, TokenList(tokens.begin() + static_cast<long>(close) + 1, tokens.end()));
    tokens = std::move(out);
    return true;
}

}  // namespace

void JetQuantifiedComparison::Rewrite(TokenList& tokens, size_t start) {
    for (size_t i = start + 1; i + 2 < tokens.size(); ++i) {
        const bool quantifier = tokens[i].IsWord("ANY") || tokens[i].IsWord("SOME") || tokens[i].IsWord("ALL");
        if (quantifier && IsComparisonOperator(tokens[i - 1]) && tokens[i + 1].IsOperator("(") && tokens[i + 2].IsWord("SELECT"))
            RewriteOne(tokens, i);
    }
}

}  // namespace dao
