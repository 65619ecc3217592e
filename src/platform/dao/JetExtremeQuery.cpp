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

// Where the statement ends, when its FROM clause names `source` alone and nothing follows.
std::optional<size_t> EndAfterSource(const ExtremeTokens& t, const SelectSource& source) {
    size_t k = source.at + 1;
    if (t[k].IsWord("AS")) k += 2;
    else if (!source.alias.empty()) k += 1;
    if (t[k].IsOperator(";") && t[k + 1].Is(JetToken::Type::End)) return k;
    if (t[k].Is(JetToken::Type::End)) return k;
    return std::nullopt;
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
    const auto end = EndAfterSource(tokens, source);
    if (!end) return;
    std::string field, rows;
    for (const SelectItem& item : shape.Items()) {
        const auto extreme = ExtremeOf(tokens, item, source.Label());
        if (!extreme || (!field.empty() && !EqualsNoCase(field, extreme->field))) return;
        field = extreme->field;
        rows += (rows.empty() ? "" : ", ") + std::string(JetExtremeSearch::kRowFunction) + "("
                + JetSql::QuoteText(source.name) + ", " + JetSql::QuoteText(field) + ", "
                + (extreme->greatest ? "1" : "0") + ")";
    }
    const auto type = context.columnType(shape.Sources(), "", field);
    if (!type || (*type != dbText && *type != dbMemo) || !context.servedByIndex(source.name, field)) return;
    JetToken where;
    where.type = JetToken::Type::Operator;
    where.text = "WHERE rowid IN (" + rows + ")";
    where.spaceBefore = true;
    tokens.insert(tokens.begin() + static_cast<long>(*end), where);
}

}  // namespace dao
