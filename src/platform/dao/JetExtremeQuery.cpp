#include "platform/dao/JetExtremeQuery.h"

#include <optional>
#include <string>

#include "platform/dao/Constants.h"
#include "platform/dao/JetExtremeSearch.h"
#include "platform/dao/JetSelect.h"
#include "platform/dao/JetSql.h"

namespace dao {

namespace {

using ExtremeTokens = std::vector<JetToken>;

struct ExtremeItem {
    std::string field;
    bool greatest;
};

// Max(field), Max(source.field) or the same of Min, in tokens [first, end); nullopt otherwise.
std::optional<ExtremeItem> ExtremeOf(const ExtremeTokens& t, const SelectItem& item, const std::string& label) {
    const size_t n = item.end - item.first;
    if (n != 4 && n != 6) return std::nullopt;
    const JetToken& function = t[item.first];
    if (!(function.IsWord("MAX") || function.IsWord("MIN")) || !t[item.first + 1].IsOperator("(")
        || !t[item.end - 1].IsOperator(")") || !IsName(t[item.end - 2]))
        return std::nullopt;
    if (n == 6 && !(IsName(t[item.first + 2]) && EqualsNoCase(t[item.first + 2].text, label)
                    && IsQualifier(t[item.first + 3])))
        return std::nullopt;
    return ExtremeItem{t[item.end - 2].text, function.IsWord("MAX")};
}

// The token after the FROM clause that names `source` alone.
size_t AfterSource(const ExtremeTokens& t, const SelectSource& source) {
    size_t k = source.at + 1;
    if (t[k].IsWord("AS")) k += 2;
    else if (!source.alias.empty()) k += 1;
    return k;
}

// Where the statement ends, at token `k` or after its WHERE clause there; nullopt when another
// clause follows.
std::optional<size_t> StatementEnd(const ExtremeTokens& t, size_t k) {
    if (t[k].IsWord("WHERE"))
        while (!t[k].Is(JetToken::Type::End) && !t[k].IsOperator(";") && !t[k].IsWord("GROUP")
               && !t[k].IsWord("HAVING") && !t[k].IsWord("ORDER") && !t[k].IsWord("UNION"))
            ++k;
    if (t[k].IsOperator(";") && t[k + 1].Is(JetToken::Type::End)) return k;
    if (t[k].Is(JetToken::Type::End)) return k;
    return std::nullopt;
}

// Whether the WHERE condition in tokens [first, end) reads nothing but the fields of its one
// source, literals, operators and functions: no parameter (a name that is no field, a "?"), no
// subquery. Only such a condition is handed to the index search, which runs it on its own.
bool ConditionOnFieldsAlone(const ExtremeTokens& t, size_t first, size_t end, const std::vector<SelectSource>& sources,
                            const TranslationContext& context) {
    if (!context.isField) return false;
    for (size_t i = first; i < end; ++i) {
        const JetToken& token = t[i];
        if (token.IsOperator("?") || token.IsWord("SELECT")) return false;
        if (!IsName(token) || IsClauseWord(token) || t[i + 1].IsOperator("(")) continue;
        if (IsQualifier(t[i + 1]) && EqualsNoCase(token.text, sources.front().Label())) continue;
        bool literal = false;
        for (const char* word : {"NULL", "TRUE", "FALSE", "YES", "NO", "ON", "OFF"}) literal = literal || token.IsWord(word);
        if (!literal && !context.isField(sources, token.text)) return false;
    }
    return true;
}

// The WHERE condition in tokens [first, end) as SQLite's text over the rows of the source of
// tokens [sourceFirst, sourceEnd): the translation of "SELECT 1 FROM source WHERE (condition)"
// past that of "SELECT 1 FROM source". nullopt where the translation is not of that shape or
// takes parameters.
std::optional<std::string> TranslatedCondition(const ExtremeTokens& t, size_t sourceFirst, size_t sourceEnd,
                                               size_t first, size_t end, const TranslationContext& context) {
    const std::string select = "SELECT 1 FROM " + JetLexer::Text(t, sourceFirst, sourceEnd);
    const TranslatedSql rows = JetSql::Translate(select, {}, ParameterStyle::Marker, context);
    const TranslatedSql filtered =
        JetSql::Translate(select + " WHERE (" + JetLexer::Text(t, first, end) + ")", {}, ParameterStyle::Marker, context);
    const std::string where = rows.sql + " WHERE ";
    if (!rows.parameterNames.empty() || !filtered.parameterNames.empty() || filtered.sql.rfind(where, 0) != 0)
        return std::nullopt;
    return filtered.sql.substr(where.size());
}

}  // namespace

void JetExtremeQuery::Rewrite(ExtremeTokens& tokens, size_t start, const TranslationContext& context) {
    if (!context.servedByIndex || !context.columnType || !tokens[start].IsWord("SELECT")) return;
    const size_t list = tokens[start + 1].IsWord("ALL") ? start + 2 : start + 1;
    const JetSelect shape(tokens, start);
    if (shape.Items().empty() || shape.Sources().size() != 1 || !shape.DerivedTables().empty()) return;
    const SelectSource& source = shape.Sources().front();
    if (!tokens[shape.ListEnd()].IsWord("FROM") || source.at != shape.ListEnd() + 1 || source.nested
        || shape.Items().front().first != list)
        return;
    const size_t afterSource = AfterSource(tokens, source);
    const auto end = StatementEnd(tokens, afterSource);
    if (!end) return;
    std::string field;
    std::vector<bool> greatest;
    for (const SelectItem& item : shape.Items()) {
        const auto extreme = ExtremeOf(tokens, item, source.Label());
        if (!extreme || (!field.empty() && !EqualsNoCase(field, extreme->field))) return;
        field = extreme->field;
        greatest.push_back(extreme->greatest);
    }
    const auto type = context.columnType(shape.Sources(), "", field);
    if (!type || (*type != dbText && *type != dbMemo) || !context.servedByIndex(source.name, field)) return;
    // The rows the extremes are taken from: all of them, or those of the WHERE clause.
    std::string condition;
    if (afterSource != *end) {
        if (!ConditionOnFieldsAlone(tokens, afterSource + 1, *end, shape.Sources(), context)) return;
        const auto translated = TranslatedCondition(tokens, source.at, afterSource, afterSource + 1, *end, context);
        if (!translated) return;
        condition = ", " + JetSql::QuoteText(source.Label()) + ", " + JetSql::QuoteText(*translated);
    }
    std::string rows;
    for (bool g : greatest)
        rows += (rows.empty() ? "" : ", ") + std::string(JetExtremeSearch::kRowFunction) + "("
                + JetSql::QuoteText(source.name) + ", " + JetSql::QuoteText(field) + ", " + (g ? "1" : "0") + condition
                + ")";
    JetToken where;
    where.type = JetToken::Type::Operator;
    where.text = "WHERE rowid IN (" + rows + ")";
    where.spaceBefore = true;
    tokens.erase(tokens.begin() + static_cast<long>(afterSource), tokens.begin() + static_cast<long>(*end));
    tokens.insert(tokens.begin() + static_cast<long>(afterSource), where);
}

}  // namespace dao
