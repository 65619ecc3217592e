#include "platform/dao/JetSelect.h"

#include <algorithm>
#include <map>
#include <memory>
#include <unordered_map>

namespace dao {

namespace {

using Type = JetToken::Type;
using Tokens = std::vector<JetToken>;

bool IsSeparator(const JetToken& t) { return t.IsOperator(".") || t.IsOperator("!"); }

bool IsAnyWord(const JetToken& t, std::initializer_list<const char*> words) {
    for (const char* w : words)
        if (t.IsWord(w)) return true;
    return false;
}

// Words that end a FROM clause or a select list at their own level.
bool EndsClause(const JetToken& t) {
    return t.Is(Type::End) || t.IsOperator(";")
           || IsAnyWord(t, {"WHERE", "GROUP", "HAVING", "ORDER", "UNION", "PIVOT", "WITH", "IN"});
}

// A name standing alone in an expression: no function's, no source's (source.column), no
// field's after its source (source.column's column), and no keyword or literal word.
bool IsBareName(const Tokens& tokens, size_t k) {
    const JetToken& t = tokens[k];
    if (!IsName(t) || t.nameOnly || IsClauseWord(t)
        || IsAnyWord(t, {"NULL", "MOD", "TRUE", "FALSE", "YES", "NO", "EXISTS"}))
        return false;
    const JetToken& next = tokens[k + 1];
    return !IsSeparator(next) && !next.IsOperator("(");
}

// The end of the subquery whose "(" is at `open` (the closing parenthesis); `open` itself
// when no SELECT follows it.
size_t EndOfSubquery(const Tokens& tokens, size_t open) {
    if (!tokens[open].IsOperator("(") || !tokens[open + 1].IsWord("SELECT")) return open;
    return ClosingParenthesis(tokens, open, tokens.size() - 1);
}

// Expansions of aliases within one item, more than any real list makes: a guard against
// aliases that name each other.
constexpr int kMaxAliasExpansions = 64;

}  // namespace

JetSelect::JetSelect(const Tokens& tokens, size_t select) : tokens_(tokens) {
    size_t i = select + 1;
    while (IsAnyWord(tokens_[i], {"ALL", "DISTINCT", "DISTINCTROW"})) ++i;
    if (tokens_[i].IsWord("TOP") && tokens_[i + 1].Is(Type::Number)) {
        i += 2;
        if (tokens_[i].IsWord("PERCENT")) ++i;
    }
    ReadList(i);
    size_t from = listEnd_;
    if (tokens_[from].IsWord("INTO")) {
        while (!tokens_[from].Is(Type::End) && !tokens_[from].IsWord("FROM")) ++from;
    }
    if (tokens_[from].IsWord("FROM")) ReadSources(from + 1);
    AssignNames();
}

size_t JetSelect::ClausesEnd(const Tokens& tokens, size_t from, bool& grouped) {
    int depth = 0;
    for (size_t i = from; i < tokens.size(); ++i) {
        const JetToken& t = tokens[i];
        if (t.IsOperator("(")) ++depth;
        else if (t.IsOperator(")") && --depth < 0) return i;
        if (depth > 0) continue;
        if (t.IsWord("GROUP") || t.IsWord("HAVING")) grouped = true;
        if (t.IsWord("ORDER") || t.IsWord("UNION") || t.IsOperator(";") || t.Is(JetToken::Type::End)) return i;
    }
    return tokens.size() - 1;
}

size_t JetSelect::FindSelect(const Tokens& tokens) {
    int depth = 0;
    for (size_t i = 0; i < tokens.size(); ++i) {
        if (tokens[i].IsOperator("(")) ++depth;
        else if (tokens[i].IsOperator(")")) --depth;
        else if (depth == 0 && tokens[i].IsWord("SELECT")) return i;
    }
    return std::string::npos;
}

void JetSelect::ReadList(size_t first) {
    int depth = 0;
    size_t start = first;
    auto finish = [&](size_t end) {
        if (end <= start) return;
        SelectItem item;
        item.first = start;
        item.end = end;
        if (end - start >= 2 && tokens_[end - 2].IsWord("AS") && IsName(tokens_[end - 1])) {
            item.alias = tokens_[end - 1].text;
            item.end = end - 2;
        }
        size_t n = item.end - item.first;
        const JetToken* t = &tokens_[item.first];
        if (n == 1 && t[0].IsOperator("*")) {
            item.star = true;
        } else if (n == 3 && IsName(t[0]) && IsSeparator(t[1]) && t[2].IsOperator("*")) {
            item.star = true;
            item.source = t[0].text;
        } else if (n == 1 && IsName(t[0])) {
            item.column = t[0].text;
        } else if (n == 3 && IsName(t[0]) && IsSeparator(t[1]) && IsName(t[2])) {
            item.source = t[0].text;
            item.column = t[2].text;
        }
        items_.push_back(std::move(item));
    };
    size_t i = first;
    for (; i < tokens_.size(); ++i) {
        const JetToken& t = tokens_[i];
        if (t.IsOperator("(")) {
            ++depth;
        } else if (t.IsOperator(")")) {
            if (depth == 0) break;
            --depth;
        } else if (depth == 0 && (t.IsWord("FROM") || t.IsWord("INTO") || EndsClause(t))) {
            // IN ends nothing inside a list: "x In (1, 2)" is an expression.
            if (!t.IsWord("IN")) break;
        } else if (depth == 0 && t.IsOperator(",")) {
            finish(i);
            start = i + 1;
        }
    }
    finish(i);
    listEnd_ = i;
}

void JetSelect::ReadSources(size_t from) {
    int depth = 0;
    bool expectName = true;
    for (size_t i = from; i < tokens_.size(); ++i) {
        const JetToken& t = tokens_[i];
        if (t.IsOperator("(")) {
            if (tokens_[i + 1].IsWord("SELECT")) {  // a subquery: skip it
                const size_t select = i + 1;
                int inner = 0;
                for (; i < tokens_.size(); ++i) {
                    if (tokens_[i].IsOperator("(")) ++inner;
                    else if (tokens_[i].IsOperator(")") && --inner == 0) break;
                }
                // "(SELECT ...) AS d" or "(SELECT ...) d", as a table's alias.
                const bool as = i + 2 < tokens_.size() && tokens_[i + 1].IsWord("AS") && IsName(tokens_[i + 2]);
                const bool bare = i + 1 < tokens_.size() && IsName(tokens_[i + 1]) && !IsClauseWord(tokens_[i + 1]);
                const std::string alias = as ? tokens_[i + 2].text : bare ? tokens_[i + 1].text : std::string();
                if (!alias.empty() || expectName) derived_.push_back({alias, select, i});
                expectName = false;
                continue;
            }
            ++depth;
            expectName = true;
            continue;
        }
        if (t.IsOperator(")")) {
            if (depth == 0) return;
            --depth;
            continue;
        }
        if (depth == 0 && EndsClause(t)) return;
        if (t.IsOperator(",") || t.IsWord("JOIN")) {
            expectName = true;
            continue;
        }
        if (t.IsWord("ON")) {
            expectName = false;
            continue;
        }
        if (expectName && IsName(t) && !IsAnyWord(t, {"INNER", "LEFT", "RIGHT", "OUTER"})) {
            SelectSource source{t.text, {}, i, depth > 0};
            size_t next = i + 1;
            if (tokens_[next].IsWord("AS") && IsName(tokens_[next + 1])) {
                source.alias = tokens_[next + 1].text;
                i = next + 1;
            } else if (IsName(tokens_[next]) && !IsAnyWord(tokens_[next], {"INNER", "LEFT", "RIGHT", "JOIN", "ON", "IN"})
                       && !EndsClause(tokens_[next])) {
                source.alias = tokens_[next].text;
                i = next;
            }
            sources_.push_back(std::move(source));
            expectName = false;
        }
    }
}

void JetSelect::AssignNames() {
    std::map<std::string, int> columns;  // plain references by column name, upper case
    auto upper = [](std::string s) {
        for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        return s;
    };
    for (const auto& item : items_)
        if (item.alias.empty() && !item.column.empty()) ++columns[upper(item.column)];
    int expressions = 0;
    for (auto& item : items_) {
        if (item.star) continue;
        if (!item.alias.empty()) item.name = item.alias;
        else if (item.column.empty()) item.name = "Expr" + std::to_string(1000 + expressions++);
        else if (columns[upper(item.column)] > 1 && !item.source.empty()) item.name = item.source + "." + item.column;
        else item.name = item.column;
    }
}

std::optional<std::vector<bool>> JetSelect::ShownSources() const {
    std::vector<bool> shown(sources_.size(), false);
    auto mark = [&](const std::string& label) {
        for (size_t i = 0; i < sources_.size(); ++i)
            if (EqualsNoCase(sources_[i].Label(), label)) shown[i] = true;
    };
    for (const auto& item : items_) {
        if (item.star) {
            if (item.source.empty()) shown.assign(sources_.size(), true);
            else mark(item.source);
            continue;
        }
        for (size_t k = item.first; k < item.end; ++k) {
            k = EndOfSubquery(tokens_, k);
            if (IsName(tokens_[k]) && !tokens_[k].nameOnly && IsSeparator(tokens_[k + 1])) mark(tokens_[k].text);
            else if (IsBareName(tokens_, k)) return std::nullopt;
        }
    }
    return shown;
}

namespace {

// An alias as a key of the list's aliases, letter case aside.
std::string AliasKey(std::string alias) {
    for (char& c : alias) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return alias;
}

// The items of a list by alias (the first of each alias), so that a name is looked up once, not
// against every item: a list's aliases cost what its length costs.
using AliasIndex = std::unordered_map<std::string, size_t>;
AliasIndex IndexAliases(const JetSelect& select) {
    AliasIndex index;
    for (size_t n = 0; n < select.Items().size(); ++n)
        if (!select.Items()[n].alias.empty()) index.emplace(AliasKey(select.Items()[n].alias), n);
    return index;
}

// The first name of item `self`'s expression that is another item's alias, with that item;
// nullopt when there is none.
std::optional<std::pair<size_t, size_t>> AliasReference(const Tokens& tokens, const JetSelect& select, const AliasIndex& aliases,
                                                        size_t self, const JetSelect::FieldTest& isField) {
    const std::vector<SelectItem>& items = select.Items();
    auto namesItself = [&](const SelectItem& item) {
        for (size_t k = item.first; k < item.end; ++k)
            if (IsBareName(tokens, k) && EqualsNoCase(tokens[k].text, item.alias)) return true;
        return false;
    };
    const SelectItem& item = items[self];
    for (size_t k = item.first; k < item.end; ++k) {
        k = EndOfSubquery(tokens, k);
        if (!IsBareName(tokens, k)) continue;
        const auto found = aliases.find(AliasKey(tokens[k].text));
        if (found == aliases.end() || found->second == self) continue;
        const SelectItem& target = items[found->second];
        if (namesItself(target) || (isField && isField(select.Sources(), target.alias))) continue;
        return std::make_pair(k, found->second);
    }
    return std::nullopt;
}

}  // namespace

void JetSelect::ExpandAliases(Tokens& tokens, const FieldTest& isField) {
    // Every SELECT, from the last, so that a longer list moves none still to be read. The list is
    // read again only after an expansion has moved its tokens.
    for (size_t s = tokens.size(); s-- > 0;) {
        if (!tokens[s].IsWord("SELECT")) continue;
        auto select = std::make_unique<JetSelect>(tokens, s);
        AliasIndex aliases = IndexAliases(*select);
        if (aliases.empty()) continue;
        int expansions = 0;
        for (size_t n = 0; n < select->Items().size();) {
            auto reference = AliasReference(tokens, *select, aliases, n, isField);
            if (!reference || ++expansions > kMaxAliasExpansions) {
                ++n;
                expansions = 0;
                continue;
            }
            const SelectItem& target = select->Items()[reference->second];
            Tokens expression{{Type::Operator, "(", tokens[reference->first].spaceBefore}};
            expression.insert(expression.end(), tokens.begin() + static_cast<long>(target.first),
                              tokens.begin() + static_cast<long>(target.end));
            if (expression.size() > 1) expression[1].spaceBefore = false;
            expression.push_back({Type::Operator, ")", false});
            const auto at = tokens.begin() + static_cast<long>(reference->first);
            tokens.insert(tokens.erase(at), expression.begin(), expression.end());
            select = std::make_unique<JetSelect>(tokens, s);
            aliases = IndexAliases(*select);
        }
    }
}

void JetSelect::NameColumns(Tokens& tokens) {
    // The "AS [name]" each list needs, found in the tokens as they are (a subquery's aliases move
    // no item of the list around it), then put in with one pass.
    std::vector<std::pair<size_t, std::string>> aliases;  // the token each goes before, the name
    for (size_t s = 0; s < tokens.size(); ++s) {
        if (!tokens[s].IsWord("SELECT")) continue;
        JetSelect select(tokens, s);
        for (const auto& item : select.Items()) {
            if (item.star || !item.alias.empty() || item.name.empty()) continue;
            if (item.name == item.column && item.source.empty()) continue;
            aliases.emplace_back(item.end, item.name);
        }
    }
    if (aliases.empty()) return;
    std::stable_sort(aliases.begin(), aliases.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    Tokens named;
    named.reserve(tokens.size() + 2 * aliases.size());
    size_t next = 0;
    for (size_t i = 0; i < tokens.size(); ++i) {
        for (; next < aliases.size() && aliases[next].first == i; ++next) {
            named.push_back({Type::Word, "AS", true});
            named.push_back({Type::Name, aliases[next].second, true});
        }
        named.push_back(std::move(tokens[i]));
    }
    tokens = std::move(named);
}

size_t JetSelect::SubqueryEnd(const std::vector<JetToken>& tokens, size_t open) { return EndOfSubquery(tokens, open); }

}  // namespace dao
