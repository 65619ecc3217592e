#include "platform/dao/JetActionQuery.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/dao/JetError.h"

namespace dao {

namespace {

using ActionTokens = std::vector<JetToken>;
using FieldSet = std::pair<std::string, std::string>;  // the table as written ("" when none), the field

void Append(ActionTokens& out, const ActionTokens& tokens, size_t first, size_t end) {
    out.insert(out.end(), tokens.begin() + static_cast<long>(first), tokens.begin() + static_cast<long>(end));
}

void Append(ActionTokens& out, const ActionTokens& more) { Append(out, more, 0, more.size()); }

std::string Bracketed(const std::string& name) { return "[" + name + "]"; }

// The first token in [from, end) outside parentheses that is the word `word`; `end` when none.
size_t OuterWord(const ActionTokens& tokens, size_t from, size_t end, const char* word) {
    int depth = 0;
    for (size_t i = from; i < end; ++i) {
        if (tokens[i].IsOperator("(")) ++depth;
        else if (tokens[i].IsOperator(")")) --depth;
        else if (depth == 0 && tokens[i].IsWord(word)) return i;
    }
    return end;
}

// Where the statement that begins at `from` ends: its closing ";" or the End token.
size_t ActionStatementEnd(const ActionTokens& tokens, size_t from) {
    int depth = 0;
    for (size_t i = from; i < tokens.size(); ++i) {
        const JetToken& t = tokens[i];
        if (t.IsOperator("(")) ++depth;
        else if (t.IsOperator(")")) --depth;
        if (t.Is(JetToken::Type::End) || (depth == 0 && t.IsOperator(";"))) return i;
    }
    return tokens.size() - 1;
}

// The tables, queries and derived tables of the FROM clause whose tokens are [first, end); a
// derived table has no name, only its alias.
std::vector<SelectSource> SourcesOf(const ActionTokens& tokens, size_t first, size_t end) {
    ActionTokens select = WrittenTokens("SELECT * FROM");
    Append(select, tokens, first, end);
    select.push_back(JetToken{});
    JetSelect shape(select, 0);
    std::vector<SelectSource> sources = shape.Sources();
    for (const DerivedTable& derived : shape.DerivedTables()) {
        SelectSource source;
        source.alias = derived.alias;
        source.at = derived.select;
        sources.push_back(std::move(source));
    }
    return sources;
}

const SelectSource* FindSource(const std::vector<SelectSource>& sources, const std::string& label) {
    for (const auto& s : sources)
        if (EqualsNoCase(s.Label(), label)) return &s;
    return nullptr;
}

// The one table [first, end) an UPDATE or DELETE names, its alias written after AS, which SQLite
// wants there: "a t" as "a AS t".
void AppendTable(ActionTokens& out, const ActionTokens& tokens, size_t first, size_t end) {
    Append(out, tokens, first, end);
    const bool bareAlias = end == first + 2 && IsName(tokens[first]) && IsName(tokens[first + 1])
                           && !IsClauseWord(tokens[first + 1]);
    if (bareAlias) out.insert(out.end() - 1, JetToken::Made(JetToken::Type::Word, "AS", true));
}

// The condition that keeps a statement over one table of a join to the records that take part
// in a row of the join meeting its WHERE: "[record].rowid IN (SELECT [label].rowid FROM join
// WHERE ...)", `record` the name the statement gives the table, `label` the join's. The join is
// [joinFirst, joinEnd), the WHERE clause [where, end).
ActionTokens RecordsOfJoin(const ActionTokens& tokens, const std::string& record, const std::string& label,
                           size_t joinFirst, size_t joinEnd, size_t where, size_t end) {
    ActionTokens out = WrittenTokens(Bracketed(record) + ".rowid IN (SELECT " + Bracketed(label) + ".rowid FROM");
    Append(out, tokens, joinFirst, joinEnd);
    Append(out, tokens, where, end);
    Append(out, WrittenTokens(")"));
    return out;
}

// The SET list [set, where) with each field set written without its table (SQLite takes no
// table there); `fields` gets each field set.
ActionTokens UnqualifiedSetList(const ActionTokens& tokens, size_t set, size_t where, std::vector<FieldSet>& fields) {
    ActionTokens out;
    int depth = 0;
    for (size_t i = set; i < where; ++i) {
        const JetToken& t = tokens[i];
        const bool itemStart = i == set + 1 || (depth == 0 && tokens[i - 1].IsOperator(","));
        if (t.IsOperator("(")) ++depth;
        else if (t.IsOperator(")")) --depth;
        if (itemStart && IsName(t) && i + 3 < where && IsQualifier(tokens[i + 1]) && IsName(tokens[i + 2])
            && tokens[i + 3].IsOperator("=")) {
            fields.emplace_back(t.text, tokens[i + 2].text);
            JetToken field = tokens[i + 2];
            field.spaceBefore = t.spaceBefore;
            out.push_back(field);
            i += 2;
            continue;
        }
        if (itemStart && IsName(t)) fields.emplace_back(std::string(), t.text);
        out.push_back(t);
    }
    return out;
}

// The one source of a join whose fields an UPDATE sets: named with the field, or the one table
// that has a field of the name. Fields of two tables, or none found, are refused as Jet refuses
// a query it cannot update.
const SelectSource& SetSource(const std::vector<SelectSource>& sources, const std::vector<FieldSet>& fields,
                              const JetSelect::FieldTest& isField) {
    const SelectSource* target = nullptr;
    for (const auto& [table, field] : fields) {
        const SelectSource* source = table.empty() ? nullptr : FindSource(sources, table);
        for (const auto& s : sources)
            if (table.empty() && isField && isField({s}, field)) source = source ? nullptr : &s;
        if (!source || (target && target != source)) RaiseJet(err::NotUpdatableQuery);
        target = source;
    }
    if (!target) RaiseJet(err::NotUpdatableQuery);
    return *target;
}

// The join [first, end) as "SELECT * FROM <join>", each saved query and derived table of it put
// as its table where the context can tell; a join that reads a query Jet cannot update (one
// that groups, aggregates, is DISTINCT or a union) is refused, whatever the UPDATE sets.
std::string JoinAsTables(const ActionTokens& tokens, size_t first, size_t end, const TranslationContext& context) {
    std::string join = "SELECT * FROM " + JetLexer::Text(tokens, first, end);
    if (!context.joinTables) return join;
    auto tables = context.joinTables(join);
    if (!tables) RaiseJet(err::NotUpdatableQuery);
    return *tables;
}

// Whether a value of the SET list reads a table of the join other than the one set: a field
// named with that table's label, or named alone where only another table has a field of the name.
bool ReadsOtherSources(const ActionTokens& list, const std::vector<SelectSource>& sources,
                       const SelectSource& target, const JetSelect::FieldTest& isField) {
    for (size_t i = 1; i < list.size(); ++i) {
        if (!IsName(list[i]) || IsQualifier(list[i - 1])) continue;
        if (i + 1 < list.size() && IsQualifier(list[i + 1])) {
            const SelectSource* source = FindSource(sources, list[i].text);
            if (source && source != &target) return true;
        } else if (isField && !(i + 1 < list.size() && list[i + 1].IsOperator("(")) && !isField({target}, list[i].text)
                   && isField(sources, list[i].text)) {
            return true;
        }
    }
    return false;
}

// The name the record set is known by in an UPDATE whose values are read from the join: apart
// from the join's own names, which the values' subqueries read.
constexpr const char* kSetRecord = "qv_set_record";

// The SET list (from its SET on, each field without its table) with each value read from the
// join's row of the record set: "field = (SELECT value FROM join WHERE [label].rowid =
// [qv_set_record].rowid)". The join is [joinFirst, joinEnd) of `tokens`.
ActionTokens ValuesReadFromJoin(const ActionTokens& list, const ActionTokens& tokens, size_t joinFirst,
                                size_t joinEnd, const std::string& label) {
    ActionTokens out(list.begin(), list.begin() + 1);  // SET
    for (size_t item = 1; item < list.size();) {
        size_t end = item;
        for (int depth = 0; end < list.size() && !(depth == 0 && list[end].IsOperator(",")); ++end) {
            if (list[end].IsOperator("(")) ++depth;
            else if (list[end].IsOperator(")")) --depth;
        }
        if (item + 2 >= end || !list[item + 1].IsOperator("="))
            RaiseJet(err::SyntaxInQueryExpression, JetLexer::Text(list, item, end));
        Append(out, list, item, item + 2);  // field =
        Append(out, WrittenTokens("(SELECT"));
        const size_t value = out.size();
        Append(out, list, item + 2, end);
        out[value].spaceBefore = true;
        Append(out, WrittenTokens("FROM"));
        Append(out, tokens, joinFirst, joinEnd);
        Append(out, WrittenTokens("WHERE " + Bracketed(label) + ".rowid = " + Bracketed(kSetRecord) + ".rowid)"));
        if (end < list.size()) out.push_back(list[end]);  // ","
        item = end + 1;
    }
    return out;
}

// The UPDATE over the join [start + 1, set) from its table on, after `out`'s UPDATE: of the one
// table `target` whose fields the SET `list` sets, of the records that take part in a row of the
// join meeting the WHERE [where, end).
void UpdateOverJoin(ActionTokens& out, const ActionTokens& tokens, size_t start, size_t set, size_t where,
                    size_t end, const ActionTokens& list, const SelectSource& target,
                    const std::vector<SelectSource>& sources, const TranslationContext& context) {
    const std::string join = JoinAsTables(tokens, start + 1, set, context);
    if (target.name.empty()) RaiseJet(err::NotUpdatableQuery);  // a derived table: no table of its own
    if (!ReadsOtherSources(list, sources, target, context.isField)) {
        Append(out, WrittenTokens(Bracketed(target.name) + (target.alias.empty() ? "" : " AS " + Bracketed(target.alias))));
        Append(out, list);
        Append(out, WrittenTokens("WHERE"));
        Append(out, RecordsOfJoin(tokens, target.Label(), target.Label(), start + 1, set, where, end));
    } else {
        // SQLite's UPDATE sees only the table it sets: each value is read from the join.
        if (!context.joinUpdatable || !context.joinUpdatable(join)) RaiseJet(err::NotUpdatableQuery);
        Append(out, WrittenTokens(Bracketed(target.name) + " AS " + Bracketed(kSetRecord)));
        Append(out, ValuesReadFromJoin(list, tokens, start + 1, set, target.Label()));
        Append(out, WrittenTokens("WHERE"));
        Append(out, RecordsOfJoin(tokens, kSetRecord, target.Label(), start + 1, set, where, end));
    }
    Append(out, tokens, end, tokens.size());
}

// The terms ANDed at the top of the condition [first, end), a term wholly in parentheses read
// for the terms inside it (as the designer writes "WHERE (((a.k)=[b].[k]))").
void ConditionTerms(const ActionTokens& tokens, size_t first, size_t end, std::vector<std::pair<size_t, size_t>>& terms) {
    for (const auto& [from, to] : OuterPieces(tokens, first, end, "AND")) {
        if (to > from + 1 && tokens[from].IsOperator("(") && ClosingParenthesis(tokens, from, to) == to - 1)
            ConditionTerms(tokens, from + 1, to - 1, terms);
        else
            terms.emplace_back(from, to);
    }
}

// A term [first, end) of the form "x.f = y.g", parentheses around either side allowed
// ("(a.k)=[b].[k]"): its seven tokens without the parentheses; nullopt for any other term.
std::optional<ActionTokens> FieldComparison(const ActionTokens& tokens, size_t first, size_t end) {
    ActionTokens bare;
    for (size_t i = first; i < end; ++i)
        if (!tokens[i].IsOperator("(") && !tokens[i].IsOperator(")")) bare.push_back(tokens[i]);
    if (bare.size() != 7 || !bare[3].IsOperator("=")) return std::nullopt;
    for (size_t side : {0, 4})
        if (!IsName(bare[side]) || !IsQualifier(bare[side + 1]) || !IsName(bare[side + 2])) return std::nullopt;
    bare[0].spaceBefore = true;
    return bare;
}

// A term of a WHERE that joins two tables listed with commas: the tables' places in the list
// and the comparison.
struct ListedLink {
    size_t left = 0, right = 0;
    ActionTokens comparison;
};

std::vector<ListedLink> LinksOfWhere(const ActionTokens& tokens, size_t where, size_t end,
                                     const std::vector<std::string>& labels) {
    auto itemOf = [&](const std::string& label) {
        size_t k = 0;
        while (k < labels.size() && !EqualsNoCase(labels[k], label)) ++k;
        return k;
    };
    std::vector<std::pair<size_t, size_t>> terms;
    ConditionTerms(tokens, where + 1, end, terms);
    std::vector<ListedLink> links;
    for (const auto& [from, to] : terms) {
        auto comparison = FieldComparison(tokens, from, to);
        if (!comparison) continue;
        ListedLink link{itemOf((*comparison)[0].text), itemOf((*comparison)[4].text), std::move(*comparison)};
        if (link.left < labels.size() && link.right < labels.size() && link.left != link.right)
            links.push_back(std::move(link));
    }
    return links;
}

// An UPDATE of tables listed with commas ("UPDATE a, b SET ... WHERE a.k = b.k") over the inner
// join its WHERE makes: each table joined to those before it by the terms ANDed in the WHERE that
// compare a field of it with a field of one of them ("UPDATE (a INNER JOIN b ON a.k = b.k) ...",
// the WHERE kept as it is). A list whose WHERE does not join every table is left as it is.
void JoinListedTables(ActionTokens& tokens, size_t start) {
    const size_t end = ActionStatementEnd(tokens, start);
    const size_t set = OuterWord(tokens, start + 1, end, "SET");
    const auto items = OuterPieces(tokens, start + 1, set, ",");
    const size_t where = OuterWord(tokens, set, end, "WHERE");
    if (set == end || items.size() < 2 || where == end || OuterWord(tokens, start + 1, set, "JOIN") != set) return;
    std::vector<std::string> labels;
    for (const auto& [from, to] : items) {
        const auto sources = SourcesOf(tokens, from, to);
        if (sources.size() != 1) return;
        labels.push_back(sources.front().Label());
    }
    const std::vector<ListedLink> links = LinksOfWhere(tokens, where, end, labels);
    std::vector<bool> joined(items.size(), false);
    joined[0] = true;
    ActionTokens join;
    Append(join, tokens, items[0].first, items[0].second);
    for (size_t round = 1; round < items.size(); ++round) {
        ActionTokens on = WrittenTokens("ON");
        size_t next = items.size();
        for (const ListedLink& link : links) {
            if (joined[link.left] == joined[link.right]) continue;
            const size_t other = joined[link.left] ? link.right : link.left;
            if (next != items.size() && other != next) continue;
            if (next == other) Append(on, WrittenTokens("AND"));
            next = other;
            Append(on, link.comparison);
        }
        if (next == items.size()) return;  // a table the WHERE joins to none before it
        joined[next] = true;
        if (round > 1) {
            join.insert(join.begin(), JetToken::Made(JetToken::Type::Operator, "(", true));
            join.push_back(JetToken::Made(JetToken::Type::Operator, ")", false));
        }
        Append(join, WrittenTokens("INNER JOIN"));
        Append(join, tokens, items[next].first, items[next].second);
        Append(join, on);
    }
    ActionTokens out(tokens.begin(), tokens.begin() + static_cast<long>(start) + 1);  // to UPDATE
    Append(out, join);
    Append(out, tokens, set, tokens.size());
    tokens = std::move(out);
}

void RewriteUpdate(ActionTokens& tokens, size_t start, const TranslationContext& context) {
    // UPDATE DISTINCTROW (as older designers write an update over a join) writes each record
    // once, as every UPDATE here does.
    if (start + 1 < tokens.size() && tokens[start + 1].IsWord("DISTINCTROW"))
        tokens.erase(tokens.begin() + static_cast<long>(start) + 1);
    JoinListedTables(tokens, start);
    const size_t end = ActionStatementEnd(tokens, start);
    const size_t set = OuterWord(tokens, start + 1, end, "SET");
    if (set == end) return;
    const size_t where = OuterWord(tokens, set, end, "WHERE");
    std::vector<FieldSet> fields;
    ActionTokens list = UnqualifiedSetList(tokens, set, where, fields);
    const auto sources = SourcesOf(tokens, start + 1, set);
    ActionTokens out(tokens.begin(), tokens.begin() + static_cast<long>(start) + 1);  // to UPDATE
    if (sources.size() < 2) {
        AppendTable(out, tokens, start + 1, set);
        Append(out, list);
        Append(out, tokens, where, tokens.size());
    } else {
        UpdateOverJoin(out, tokens, start, set, where, end, list, SetSource(sources, fields, context.isField),
                       sources, context);
    }
    tokens = std::move(out);
}

// The table whose records DELETE's list names with "table.*" (DELETE Detail.*, Orders.Closed
// FROM ...); 3128 when it names none or two.
std::string DeletedTable(const ActionTokens& tokens, size_t first, size_t end) {
    std::string label;
    for (size_t i = first; i + 2 < end; ++i) {
        if (!IsName(tokens[i]) || !IsQualifier(tokens[i + 1]) || !tokens[i + 2].IsOperator("*")) continue;
        if (!label.empty() && !EqualsNoCase(label, tokens[i].text)) RaiseJet(err::DeleteTableUnspecified);
        label = tokens[i].text;
    }
    if (label.empty()) RaiseJet(err::DeleteTableUnspecified);
    return label;
}

void RewriteDelete(ActionTokens& tokens, size_t start) {
    const size_t end = ActionStatementEnd(tokens, start);
    const size_t from = OuterWord(tokens, start + 1, end, "FROM");
    if (from == end) return;
    const size_t where = OuterWord(tokens, from, end, "WHERE");
    const auto sources = SourcesOf(tokens, from + 1, where);
    if (sources.size() < 2) {
        ActionTokens out(tokens.begin(), tokens.begin() + static_cast<long>(start) + 1);  // to DELETE, the list dropped
        Append(out, tokens, from, from + 1);
        AppendTable(out, tokens, from + 1, where);
        Append(out, tokens, where, tokens.size());
        tokens = std::move(out);
        return;
    }
    const std::string label = DeletedTable(tokens, start + 1, from);
    const SelectSource* target = FindSource(sources, label);
    if (!target) RaiseJet(err::DeleteTableUnspecified);
    ActionTokens out(tokens.begin(), tokens.begin() + static_cast<long>(start) + 1);  // to DELETE
    // The table is deleted from by its name; the join knows it by its alias when it has one.
    Append(out, WrittenTokens("FROM " + Bracketed(target->name) + " WHERE"));
    Append(out, RecordsOfJoin(tokens, target->name, label, from + 1, where, where, end));
    Append(out, tokens, end, tokens.size());
    tokens = std::move(out);
}

}  // namespace

void JetActionQuery::Rewrite(std::vector<JetToken>& tokens, size_t start, const TranslationContext& context) {
    if (tokens[start].IsWord("UPDATE")) RewriteUpdate(tokens, start, context);
    else if (tokens[start].IsWord("DELETE")) RewriteDelete(tokens, start);
}

std::optional<std::string> JetActionQuery::TakeMakeTable(std::vector<JetToken>& tokens, size_t start) {
    if (!tokens[start].IsWord("SELECT")) return std::nullopt;
    const size_t end = ActionStatementEnd(tokens, start);
    const size_t into = OuterWord(tokens, start + 1, end, "INTO");
    if (into == end || into + 1 >= end || !IsName(tokens[into + 1])
        || OuterWord(tokens, start + 1, end, "FROM") < into)
        return std::nullopt;
    std::string table = tokens[into + 1].text;
    tokens.erase(tokens.begin() + static_cast<long>(into), tokens.begin() + static_cast<long>(into) + 2);
    return table;
}

}  // namespace dao
