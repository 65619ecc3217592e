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

bool IsComparisonSign(const JetToken& t) {
    for (const char* op : {"=", "<>", "<", ">", "<=", ">="})
        if (t.IsOperator(op)) return true;
    return false;
}

// The tokens of `text`, which the rewrite writes itself, without their End.
TokenList WrittenTokens(const std::string& text) {
    auto tokens = JetLexer::Tokenize(text);
    if (!tokens) RaiseJet(err::SyntaxInQueryExpression, text);
    tokens->pop_back();
    tokens->front().spaceBefore = true;
    return *tokens;
}

void AppendRange(TokenList& out, const TokenList& tokens, size_t first, size_t end) {
    out.insert(out.end(), tokens.begin() + static_cast<long>(first), tokens.begin() + static_cast<long>(end));
}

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
    const std::string value = std::string("[") + kRows + "].[" + kValue + "]";
    TokenList out(tokens.begin(), tokens.begin() + static_cast<long>(first));
    const TokenList opening = WrittenTokens(std::string(all ? "NOT EXISTS" : "EXISTS") + " (SELECT * FROM (");
    AppendRange(out, opening, 0, opening.size());
    AppendRange(out, *subquery, 0, subquery->size());
    const TokenList where = WrittenTokens(std::string(") AS [") + kRows + "] WHERE" + (all ? " IIf(" : ""));
    AppendRange(out, where, 0, where.size());
    AppendRange(out, tokens, first, op + 1);
    const TokenList rest = WrittenTokens(value + (all ? ", False, True))" : ")"));
    AppendRange(out, rest, 0, rest.size());
    AppendRange(out, tokens, close + 1, tokens.size());
    tokens = std::move(out);
    return true;
}

}  // namespace

void JetQuantifiedComparison::Rewrite(TokenList& tokens, size_t start) {
    for (size_t i = start + 1; i + 2 < tokens.size(); ++i) {
        const bool quantifier = tokens[i].IsWord("ANY") || tokens[i].IsWord("SOME") || tokens[i].IsWord("ALL");
        if (quantifier && IsComparisonSign(tokens[i - 1]) && tokens[i + 1].IsOperator("(") && tokens[i + 2].IsWord("SELECT"))
            RewriteOne(tokens, i);
    }
}

}  // namespace dao
