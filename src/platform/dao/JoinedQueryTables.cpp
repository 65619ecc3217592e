/*
 * Rewrites the text of a join so that saved queries and derived tables in it give way to the
 * single table each one reads. Every such source is first resolved to its table and a list of
 * field-to-column pairs, through nested saved queries if need be. A second walk over the same
 * tokens then puts the tables in and renames the qualified fields. One source that cannot be
 * resolved makes the whole result nullopt.
 */
#include "platform/dao/JoinedQueryTables.h"

#include <map>

#include "platform/dao/JetSql.h"

namespace dao {

namespace {

// Saved queries over saved queries, more than any real file stacks: a guard against a query
// that reads itself.
constexpr int kMaxQueryDepth = 8;

JetToken NameToken(const std::string& name, bool spaceBefore) {
    return JetToken::Made(JetToken::Type::Name, name, spaceBefore);
}

}  // namespace

std::optional<JoinedQueryTables::QueryTable> JoinedQueryTables::TableOf(const std::string& select, int depth) const {
    const auto parts = JetSql::UpdatableTableParts(select);
    auto tokens = JetLexer::Tokenize(select);
    // A query that reads itself goes down through depths 0 to 8 and is refused at 9, which fails
    // every level above it.
    if (depth > kMaxQueryDepth || !parts || parts->size() != 1 || !tokens) return std::nullopt;
    QueryTable query;
    const JetSelect shape(*tokens, JetSelect::FindSelect(*tokens));
    for (const SelectItem& item : shape.Items()) {
        if (item.star) query.everyColumn = true;
        else query.shown.emplace_back(item.alias.empty() ? item.column : item.alias, item.column);
    }
    const auto savedSql = savedQuerySql_(parts->front());
    if (!savedSql) {
        query.table = parts->front();
        return query;
    }
    // A query over a saved query: its fields are that query's, which show its table's columns.
    const auto inner = TableOf(*savedSql, depth + 1);
    if (!inner) return std::nullopt;
    for (auto& [field, column] : query.shown) column = ColumnOf(*inner, column);
    // The query's own fields stay ahead of those the star brings in, and ColumnOf takes the first
    // match. This must run before the next line, which may clear everyColumn: "SELECT *" over
    // "SELECT Id AS Nr" shows just Nr, from Id.
    if (query.everyColumn) query.shown.insert(query.shown.end(), inner->shown.begin(), inner->shown.end());
    query.everyColumn = query.everyColumn && inner->everyColumn;
    query.table = inner->table;
    return query;
}

// Names are matched without regard to case; a field the query does not show gives an empty string,
// unless a star lets it through under its own name.
std::string JoinedQueryTables::ColumnOf(const QueryTable& query, const std::string& field) {
    if (field.empty()) return field;
    for (const auto& [name, column] : query.shown)
        if (EqualsNoCase(name, field)) return column;
    return query.everyColumn ? field : std::string();
}

std::optional<std::string> JoinedQueryTables::AsTables(const std::string& joinSelect) const {
    auto lexed = JetLexer::Tokenize(joinSelect);
    const size_t select = lexed ? JetSelect::FindSelect(*lexed) : std::string::npos;
    if (select == std::string::npos) return std::nullopt;
    const std::vector<JetToken>& tokens = *lexed;
    const JetSelect shape(tokens, select);
    // What replaces tokens [first, end): a query's name or a derived table by the query's table.
    struct Replacement {
        size_t end;
        std::vector<JetToken> with;
    };
    std::map<size_t, Replacement> replaced;
    std::vector<std::pair<std::string, QueryTable>> labels;  // each query's label, its table
    auto putTable = [&](size_t first, size_t end, const std::string& label, bool named, const std::string& sql) {
        auto query = updatable_(sql) ? TableOf(sql, 0) : std::nullopt;
        if (!query) return false;
        Replacement r{end, {NameToken(query->table, tokens[first].spaceBefore)}};
        // With no alias of its own, the source keeps its old name as one, so that qualifiers
        // elsewhere still fit: "FROM Q" becomes "FROM T AS Q".
        if (!named && !label.empty()) r.with.insert(r.with.end(), {JetToken::Made(JetToken::Type::Word, "AS", true), NameToken(label, true)});
        replaced.emplace(first, std::move(r));
        labels.emplace_back(label, std::move(*query));
        return true;
    };
    for (const SelectSource& source : shape.Sources()) {
        const auto sql = savedQuerySql_(source.name);
        if (sql && !putTable(source.at, source.at + 1, source.Label(), !source.alias.empty(), *sql)) return std::nullopt;
    }
    for (const DerivedTable& derived : shape.DerivedTables()) {
        // The span takes in both parentheses; the alias after them stays in the text, hence `true`
        // for named.
        if (!putTable(derived.select - 1, derived.close + 1, derived.alias, true,
                      JetLexer::Text(tokens, derived.select, derived.close)))
            return std::nullopt;
    }
    // The pointer leads into `labels`, which must not grow from here on.
    auto queryOf = [&](const JetToken& label) -> const QueryTable* {
        for (const auto& [name, query] : labels)
            if (IsName(label) && EqualsNoCase(name, label.text)) return &query;
        return nullptr;
    };
    std::vector<JetToken> out;
    for (size_t i = 0; i < tokens.size(); ++i) {
        if (const auto r = replaced.find(i); r != replaced.end()) {
            out.insert(out.end(), r->second.with.begin(), r->second.with.end());
            // The loop's own ++i then lands on `end`, so nothing inside a replaced derived table
            // is copied or renamed.
            i = r->second.end - 1;
            continue;
        }
        out.push_back(tokens[i]);
        const QueryTable* query = i + 2 < tokens.size() && IsQualifier(tokens[i + 1]) ? queryOf(tokens[i]) : nullptr;
        // Anything but a name after the qualifier, such as the star in "Q.*", is copied unchanged
        // by the next rounds.
        if (query && IsName(tokens[i + 2])) {
            out.push_back(tokens[i + 1]);
            out.push_back(NameToken(ColumnOf(*query, tokens[i + 2].text), tokens[i + 2].spaceBefore));
            i += 2;
        }
    }
    return JetLexer::Text(out, 0, out.size());
}

}  // namespace dao
