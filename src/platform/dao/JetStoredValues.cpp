#include "platform/dao/JetStoredValues.h"

#include <optional>
#include <utility>

#include "platform/dao/Constants.h"
#include "platform/dao/JetSelect.h"
#include "platform/dao/JetTextConversion.h"

namespace dao {

namespace {

using StoredTokens = std::vector<JetToken>;

// A value written: tokens [first, end), and the field it goes to.
struct Written {
    size_t first = 0, end = 0;
    std::string field;
};

// The token after [from, ...) at which the depth-0 list item starting at `from` ends: a ","
// or ")" outside parentheses, a clause word (WHERE), ";" or the End.
size_t ItemEnd(const StoredTokens& tokens, size_t from) {
    int depth = 0;
    for (size_t i = from; i < tokens.size(); ++i) {
        const JetToken& t = tokens[i];
        if (t.Is(JetToken::Type::End) || (depth == 0 && (t.IsOperator(",") || t.IsOperator(";")))) return i;
        if (t.IsOperator("(")) ++depth;
        else if (t.IsOperator(")") && depth-- == 0) return i;
        else if (depth == 0 && t.IsWord("WHERE")) return i;
    }
    return tokens.size() - 1;
}

// The items of the parenthesised list whose "(" is token `open`, each [first, end).
std::vector<std::pair<size_t, size_t>> ListItems(const StoredTokens& tokens, size_t open) {
    std::vector<std::pair<size_t, size_t>> items;
    if (!tokens[open].IsOperator("(")) return items;
    for (size_t k = open + 1;;) {
        const size_t end = ItemEnd(tokens, k);
        items.emplace_back(k, end);
        if (!tokens[end].IsOperator(",")) return items;
        k = end + 1;
    }
}

// The field a list item or an assignment's left side names: its last name ("t.[f]" is f).
std::string FieldNamed(const StoredTokens& tokens, size_t first, size_t end) {
    return end > first && IsName(tokens[end - 1]) ? tokens[end - 1].text : std::string();
}

// INSERT INTO t (f1, f2) VALUES (v1, v2), or INSERT INTO t VALUES (v1, v2) for the table's
// fields in their order: each value with its field. An INSERT with a SELECT gives none.
std::vector<Written> InsertedValues(const StoredTokens& tokens, size_t start, const TranslationContext& context,
                                    SelectSource& target) {
    if (start + 3 >= tokens.size() || !tokens[start + 1].IsWord("INTO") || !IsName(tokens[start + 2])) return {};
    target.name = tokens[start + 2].text;
    std::vector<std::string> fields;
    size_t values = start + 3;
    if (tokens[values].IsOperator("(")) {
        const auto listed = ListItems(tokens, values);
        for (const auto& [first, end] : listed) fields.push_back(FieldNamed(tokens, first, end));
        values = listed.back().second + 1;  // past the list's ")"
    } else if (context.fieldNames) {
        fields = context.fieldNames(target.name);
    }
    if (!tokens[values].IsWord("VALUES")) return {};
    const auto items = ListItems(tokens, values + 1);
    std::vector<Written> written;
    for (size_t k = 0; k < items.size() && k < fields.size(); ++k)
        written.push_back({items[k].first, items[k].second, fields[k]});
    return written;
}

// UPDATE t SET f1 = v1, t.f2 = v2 WHERE ...: each value with its field.
std::vector<Written> UpdatedValues(const StoredTokens& tokens, size_t start, SelectSource& target) {
    if (!IsName(tokens[start + 1])) return {};
    target.name = tokens[start + 1].text;
    size_t set = start + 2;
    while (set < tokens.size() && !tokens[set].Is(JetToken::Type::End) && !tokens[set].IsWord("SET")) ++set;
    if (set >= tokens.size() || !tokens[set].IsWord("SET")) return {};
    std::vector<Written> written;
    for (size_t k = set + 1;;) {
        size_t equals = k;
        while (equals < tokens.size() && IsName(tokens[equals])) equals += IsQualifier(tokens[equals + 1]) ? 2 : 1;
        if (equals >= tokens.size() || !tokens[equals].IsOperator("=")) return written;
        const size_t end = ItemEnd(tokens, equals + 1);
        written.push_back({equals + 1, end, FieldNamed(tokens, k, equals)});
        if (!tokens[end].IsOperator(",")) return written;
        k = end + 1;
    }
}

// A text literal that the Text field holds goes as it is written: it needs no conversion.
bool FitsAsWritten(const StoredTokens& tokens, const Written& value, int type, long size) {
    return type == dbText && value.end == value.first + 1 && tokens[value.first].Is(JetToken::Type::Text)
           && static_cast<long>(tokens[value.first].text.size()) <= size;
}

}  // namespace

bool JetStoredValues::Converts(int type, long size) {
    return JetTextConversion::IsNumberType(type) || JetTextConversion::IsDateType(type) || (type == dbText && size > 0);
}

std::string JetStoredValues::Call(const std::string& value, int type, long size, int from) {
    return std::string(kAsField) + "(" + value + ", " + std::to_string(type) + ", " + std::to_string(size)
           + (from ? ", " + std::to_string(from) : std::string()) + ")";
}

void JetStoredValues::Rewrite(StoredTokens& tokens, size_t start, const TranslationContext& context) {
    const JetComparisons::ColumnType& columnType = context.columnType;
    if (start >= tokens.size() || !columnType) return;
    SelectSource target;
    std::vector<Written> written;
    if (tokens[start].IsWord("INSERT")) written = InsertedValues(tokens, start, context, target);
    else if (tokens[start].IsWord("UPDATE")) written = UpdatedValues(tokens, start, target);
    // From the last value back, so that the positions of earlier ones stay where they were.
    for (auto it = written.rbegin(); it != written.rend(); ++it) {
        if (it->field.empty() || it->end <= it->first) continue;
        const std::optional<int> type = columnType({target}, "", it->field);
        const long size = type == dbText && context.textSize ? context.textSize(target.name, it->field) : 0;
        if (!type || !Converts(*type, size) || FitsAsWritten(tokens, *it, *type, size)) continue;
        const StoredTokens closing{JetToken::Made(JetToken::Type::Operator, ",", false),
                                   JetToken::Made(JetToken::Type::Number, std::to_string(*type), true),
                                   JetToken::Made(JetToken::Type::Operator, ",", false),
                                   JetToken::Made(JetToken::Type::Number, std::to_string(size), true),
                                   JetToken::Made(JetToken::Type::Operator, ")", false)};
        tokens.insert(tokens.begin() + static_cast<long>(it->end), closing.begin(), closing.end());
        const StoredTokens opening{JetToken::Made(JetToken::Type::Word, kAsField, tokens[it->first].spaceBefore),
                                   JetToken::Made(JetToken::Type::Operator, "(", false)};
        tokens[it->first].spaceBefore = false;
        tokens.insert(tokens.begin() + static_cast<long>(it->first), opening.begin(), opening.end());
    }
}

}  // namespace dao
