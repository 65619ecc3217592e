/*
 * Finds a column that a grouping SELECT leaves without one value, working on tokens alone and
 * never on the database. Check tokenizes the statement and hands each SELECT to
 * GroupingCheck::Select, which collects the token ranges to test from the list, HAVING and ORDER
 * BY. CheckExpression then walks each range, jumping over grouped expressions, subqueries and
 * aggregates, and raises the error for a column reference that is left. Ranges are half-open index
 * pairs into the one token vector, so that vector must stay unchanged while a check runs.
 */
#include "platform/dao/JetGrouping.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "platform/dao/JetError.h"
#include "platform/dao/JetLexer.h"
#include "platform/dao/JetSelect.h"
#include "platform/dao/JetSql.h"

namespace dao {

namespace {

using GroupTokens = std::vector<JetToken>;
using TokenRange = std::pair<size_t, size_t>;  // tokens [first, end)

// The ")" that closes the "(" at `open` (the last token when none does).
size_t MatchingClose(const GroupTokens& tokens, size_t open) {
    // The count starts at 0 and the "(" at `open` makes it 1, so `open` must be a "(". The
    // fallback to the last token ends the callers' loops, as their next step passes the end of the
    // range.
    int depth = 0;
    for (size_t k = open; k < tokens.size(); ++k) {
        if (tokens[k].IsOperator("(")) ++depth;
        else if (tokens[k].IsOperator(")") && --depth == 0) return k;
    }
    return tokens.size() - 1;
}

// The clauses of one SELECT after its list, at its own level.
struct SelectClauses {
    // No value means the clause is absent; a range with equal ends means its keywords stand there
    // with nothing after them.
    std::optional<TokenRange> groupBy, having, orderBy;
    bool inUnion = false;
};

// One pass from the end of the list: each clause found closes the one before it, and whatever
// stops the pass closes the last.
SelectClauses ClausesOf(const GroupTokens& tokens, size_t select, size_t listEnd) {
    SelectClauses clauses;
    // A later member of a union is known by the UNION or UNION ALL before it; the first member
    // only by the UNION that the pass below runs into.
    clauses.inUnion = select > 0 && tokens[select - 1].IsWord("UNION");
    clauses.inUnion = clauses.inUnion || (select > 1 && tokens[select - 1].IsWord("ALL") && tokens[select - 2].IsWord("UNION"));
    // The clause whose end is not known yet; `close` fills it in.
    std::optional<TokenRange>* open = nullptr;
    auto close = [&](size_t at) {
        if (open && *open) (*open)->second = at;
        open = nullptr;
    };
    int depth = 0;
    size_t k = listEnd;
    for (; k < tokens.size(); ++k) {
        const JetToken& t = tokens[k];
        // A ")" that takes the depth below 0 closes the subquery this SELECT stands in, so its
        // clauses end there.
        if (t.IsOperator("(")) ++depth;
        else if (t.IsOperator(")") && --depth < 0) break;
        if (depth > 0) continue;
        if (t.IsWord("UNION")) {
            clauses.inUnion = true;
            break;
        }
        // Must come before the look at tokens[k + 1] below, which would pass the vector's end on
        // the End token.
        if (t.IsOperator(";") || t.Is(JetToken::Type::End) || t.IsWord("PIVOT")) break;
        // With GROUP at 8, BY at 9, one name and HAVING at 11, the range opens as [10, 10) and
        // closes as [10, 11).
        if ((t.IsWord("GROUP") || t.IsWord("ORDER")) && tokens[k + 1].IsWord("BY")) {
            close(k);
            open = t.IsWord("GROUP") ? &clauses.groupBy : &clauses.orderBy;
            *open = TokenRange{k + 2, k + 2};
            ++k;
        } else if (t.IsWord("HAVING")) {
            close(k);
            open = &clauses.having;
            *open = TokenRange{k + 1, k + 1};
        }
    }
    close(k);
    return clauses;
}

// The items of a list [first, end) split at its commas.
std::vector<TokenRange> CommaItems(const GroupTokens& tokens, TokenRange list) {
    // Only commas at depth 0 split: "a, F(b, c)" gives two items.
    std::vector<TokenRange> items;
    int depth = 0;
    size_t start = list.first;
    for (size_t k = list.first; k < list.second; ++k) {
        if (tokens[k].IsOperator("(")) ++depth;
        else if (tokens[k].IsOperator(")")) --depth;
        else if (depth == 0 && tokens[k].IsOperator(",")) {
            items.emplace_back(start, k);
            start = k + 1;
        }
    }
    if (start < list.second) items.emplace_back(start, list.second);
    return items;
}

// A name equals only another name, letter case aside; other tokens must also be of the same type.
bool SameToken(const JetToken& a, const JetToken& b) {
    const bool nameA = IsName(a), nameB = IsName(b);
    if (nameA || nameB) return nameA && nameB && EqualsNoCase(a.text, b.text);
    return a.type == b.type && EqualsNoCase(a.text, b.text);
}

// Whether the tokens at `at` repeat those of `expression`.
bool RepeatsAt(const GroupTokens& tokens, size_t at, size_t end, TokenRange expression) {
    const size_t length = expression.second - expression.first;
    // An empty expression must not match: it would match everywhere with length 0, and the step
    // back by 1 in CheckExpression would then repeat the same token for ever.
    if (length == 0 || at + length > end) return false;
    for (size_t n = 0; n < length; ++n)
        if (!SameToken(tokens[at + n], tokens[expression.first + n])) return false;
    return true;
}

// A column reference: its source as written (empty when none) and its name.
struct ColumnReference {
    std::string source, column;
    size_t end = 0;  // the token after it
};

// The reference that starts at `k`, when it is one of a column: a name standing alone (no
// function's, no keyword or literal word) or source.name; nullopt for anything else, a chain
// with "!" or of more than two names among them.
std::optional<ColumnReference> ReferenceAt(const GroupTokens& tokens, size_t k) {
    const JetToken& t = tokens[k];
    if (!IsName(t) || t.nameOnly || !IsValueToken(t) || tokens[k + 1].IsOperator("(")) return std::nullopt;
    for (const char* literal : {"NULL", "TRUE", "FALSE", "YES", "NO", "EXISTS", "NOT"})
        if (t.IsWord(literal)) return std::nullopt;
    // Looks ahead past the name: "a" ends at k + 1 and "t.a" at k + 3, while a further qualifier
    // after "t.a" gives nullopt.
    if (tokens[k + 1].IsOperator("!")) return std::nullopt;
    if (!tokens[k + 1].IsOperator(".")) return ColumnReference{{}, t.text, k + 1};
    if (!IsName(tokens[k + 2]) || IsQualifier(tokens[k + 3])) return std::nullopt;
    return ColumnReference{t.text, tokens[k + 2].text, k + 3};
}

// Checks one SELECT at a time; groups_ and shape_ describe the one in hand and are set anew by
// Select.
class GroupingCheck {
public:
    GroupingCheck(const GroupTokens& tokens, const std::vector<std::string>& parameters)
        : tokens_(tokens), parameters_(parameters) {}

    void Select(size_t select) {
        const JetSelect shape(tokens_, select);
        const SelectClauses clauses = ClausesOf(tokens_, select, shape.ListEnd());
        std::vector<TokenRange> checked;
        for (const SelectItem& item : shape.Items())
            if (!item.star) checked.emplace_back(item.first, item.end);
        // The ranges are tested in the order added, so a bad column in the list is reported before
        // one in HAVING or ORDER BY.
        if (clauses.having) checked.push_back(*clauses.having);
        if (clauses.orderBy && !clauses.inUnion)
            for (TokenRange key : CommaItems(tokens_, *clauses.orderBy)) checked.push_back(WithoutDirection(key));
        const bool aggregates = std::any_of(checked.begin(), checked.end(), [&](TokenRange r) { return HasAggregate(r); });
        if (!clauses.groupBy && !aggregates) return;
        // With an aggregate but no GROUP BY there are no groups, so SELECT a, Count(*) FROM t is
        // refused for a.
        groups_ = clauses.groupBy ? CommaItems(tokens_, *clauses.groupBy) : std::vector<TokenRange>{};
        shape_ = &shape;
        for (TokenRange range : checked) CheckExpression(range);
        shape_ = nullptr;
    }

private:
    TokenRange WithoutDirection(TokenRange key) const {
        // The direction is not part of the expression and would otherwise be tested as one of its
        // tokens.
        if (key.second > key.first && (tokens_[key.second - 1].IsWord("ASC") || tokens_[key.second - 1].IsWord("DESC")))
            --key.second;
        return key;
    }

    // The "(" is required so that a column that bears an aggregate's name is not taken for a call.
    bool AggregateAt(size_t k) const { return IsAggregateName(tokens_[k]) && tokens_[k + 1].IsOperator("("); }

    bool HasAggregate(TokenRange range) const {
        for (size_t k = range.first; k < range.second; ++k) {
            // An aggregate within a subquery groups the subquery's rows, not this SELECT's.
            if (tokens_[k].IsOperator("(") && tokens_[k + 1].IsWord("SELECT")) k = MatchingClose(tokens_, k);
            else if (AggregateAt(k)) return true;
        }
        return false;
    }

    // Every column of `range` outside aggregates and subqueries must be grouped.
    void CheckExpression(TokenRange range) {
        for (size_t k = range.first; k < range.second; ++k) {
            // Groups are tried first, before their inner tokens can be tested: under GROUP BY
            // Year(d), the four tokens of Year(d) are passed at once and d is never tested alone.
            if (std::any_of(groups_.begin(), groups_.end(), [&](TokenRange g) { return RepeatsAt(tokens_, k, range.second, g); })) {
                k += LongestGroupAt(k, range.second) - 1;
                continue;
            }
            // Check reaches the SELECT inside by itself and tests it against its own groups and
            // sources.
            if (tokens_[k].IsOperator("(") && tokens_[k + 1].IsWord("SELECT")) {
                k = MatchingClose(tokens_, k);
                continue;
            }
            if (AggregateAt(k)) {
                k = MatchingClose(tokens_, k + 1);
                continue;
            }
            const auto reference = ReferenceAt(tokens_, k);
            if (!reference) continue;
            if (IsColumn(*reference) && !Grouped(*reference))
                RaiseJet(err::NotPartOfAggregate, reference->source.empty() ? reference->column
                                                                            : reference->source + "." + reference->column);
            // The loop adds 1, so this lands just after the reference, and the a of "t.a" is not
            // tested again without its source.
            k = reference->end - 1;
        }
    }

    // Several groups can start alike: under GROUP BY a, a + b, the expression a + b matches both,
    // and passing only a would leave b to be refused.
    size_t LongestGroupAt(size_t k, size_t end) const {
        size_t longest = 0;
        for (TokenRange g : groups_)
            if (RepeatsAt(tokens_, k, end, g)) longest = std::max(longest, g.second - g.first);
        return longest;
    }

    bool IsColumn(const ColumnReference& reference) const {
        if (!reference.source.empty()) {
            const auto& sources = shape_->Sources();
            return std::any_of(sources.begin(), sources.end(),
                               [&](const SelectSource& s) { return EqualsNoCase(s.Label(), reference.source); });
        }
        for (const std::string& parameter : parameters_)
            if (JetSql::SameParameter(parameter, reference.column)) return false;
        // An alias needs no test here, since the expression it stands for is tested as an item of
        // the list.
        const auto& items = shape_->Items();
        return std::none_of(items.begin(), items.end(),
                            [&](const SelectItem& item) { return EqualsNoCase(item.alias, reference.column); });
    }

    // A GROUP BY expression that is this column alone, named with or without its source.
    bool Grouped(const ColumnReference& reference) const {
        // The reference must fill the whole group: GROUP BY a + 1 does not group a. Sources are
        // compared only when both are given, so GROUP BY t.a covers a and T.A but not u.a.
        for (TokenRange g : groups_) {
            const auto grouped = ReferenceAt(tokens_, g.first);
            if (!grouped || grouped->end != g.second || !EqualsNoCase(grouped->column, reference.column)) continue;
            if (grouped->source.empty() || reference.source.empty() || EqualsNoCase(grouped->source, reference.source))
                return true;
        }
        return false;
    }

    // Both are references to the caller's vectors, which must outlive this object.
    const GroupTokens& tokens_;
    const std::vector<std::string>& parameters_;
    std::vector<TokenRange> groups_;
    // Points to a local of Select, so IsColumn may be called only while Select tests its ranges.
    const JetSelect* shape_ = nullptr;
};

}  // namespace

void JetGrouping::Check(const std::string& jetSql, const std::vector<std::string>& parameters) {
    const auto tokens = JetLexer::Tokenize(jetSql);
    if (!tokens) return;
    GroupingCheck check(*tokens, parameters);
    // Going over all tokens, not just the first SELECT, reaches subqueries and union members too,
    // an outer SELECT before those inside it.
    for (size_t k = JetSql::StatementStart(*tokens); k < tokens->size(); ++k)
        if ((*tokens)[k].IsWord("SELECT")) check.Select(k);
}

}  // namespace dao
