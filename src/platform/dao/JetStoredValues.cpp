#include "platform/dao/JetStoredValues.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <utility>

#include "platform/dao/Constants.h"
#include "platform/dao/FieldType.h"
#include "platform/dao/JetDate.h"
#include "platform/dao/JetExpressionType.h"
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
    // "UPDATE t AS x" or "UPDATE t x": the values may name the table by x.
    const size_t named = start + 2 + (tokens[start + 2].IsWord("AS") ? 1 : 0);
    if (IsName(tokens[named]) && !tokens[named].IsWord("SET")) target.alias = tokens[named].text;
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

// A text literal that the Text or Memo field holds goes as it is written: it needs no conversion.
// Into a Binary field every text goes as its bytes (JetAsField).
bool FitsAsWritten(const StoredTokens& tokens, const Written& value, int type, long size) {
    if ((type != dbText && type != dbMemo) || value.end != value.first + 1 || !tokens[value.first].Is(JetToken::Type::Text))
        return false;
    return type == dbMemo || static_cast<long>(tokens[value.first].text.size()) <= size;
}

// The DAO type the conversion reads `value` as, for a field of `type` (0: as SQLite hands it
// over). A date reaches SQLite as its stored text, and a text may look like one: a text literal
// is a text ('2004-07-14' into a number field is no day count), and an expression of a date or
// Single type written to a Text or Memo field goes as CStr writes it ('7/14/2004', '0.1').
int WrittenType(const StoredTokens& tokens, const Written& value, int type, const JetExpressionType::ColumnType& columnType) {
    const JetToken& first = tokens[value.first];
    const bool text = FieldType::IsText(type);  // where a text is written as it is, whatever it looks like
    if (value.end == value.first + 1 && first.Is(JetToken::Type::Text)) return text ? 0 : dbText;
    // A field (named alone or with its table: D, A.D, [A].[D]) or a declared parameter of a text
    // type gives text too; one of a date or Single type goes to a text field as CStr writes it
    // ('7/14/2004'; '0.1', where the engine holds 0.100000001490116).
    const bool alone = value.end == value.first + 1 && IsName(first);
    const bool withTable = value.end == value.first + 3 && IsName(first) && tokens[value.first + 1].IsOperator(".")
                           && IsName(tokens[value.first + 2]);
    if (alone || withTable) {
        const std::optional<int> named = alone ? columnType({}, first.text)
                                               : columnType(first.text, tokens[value.first + 2].text);
        if (named && ((FieldType::IsText(*named) && !text) || ((*named == dbDate || *named == dbSingle) && text)))
            return *named;
        return 0;
    }
    if (!FieldType::IsText(type) || !JetStoredValues::MayBeDate(tokens, value.first, value.end)) return 0;
    const int typed = JetExpressionType::Of(tokens, value.first, value.end, columnType);
    return typed == dbDate || typed == dbSingle ? typed : 0;
}

// A value read from a join's row ("(SELECT value FROM join WHERE ...)", as JetActionQuery writes
// SET b.col = a.other) is typed as that value over the join's tables: true with the value in
// `item` and the tables in `joined`; false for any other value, which is typed as it is.
bool ReadFromJoin(const StoredTokens& tokens, const Written& value, Written& item, std::optional<std::vector<SelectSource>>& joined) {
    if (value.end < value.first + 3 || !tokens[value.first].IsOperator("(") || !tokens[value.first + 1].IsWord("SELECT")
        || JetSelect::SubqueryEnd(tokens, value.first) + 1 != value.end)
        return false;
    const JetSelect read(tokens, value.first + 1);
    if (read.Items().size() != 1 || read.Items()[0].star) return false;
    joined = read.Sources();
    item = {read.Items()[0].first, read.Items()[0].end, value.field};
    return true;
}

// Where the definition of the column whose DEFAULT is token `at` begins: after the "(" or ","
// of the table's list, or after ADD [COLUMN].
size_t ColumnStart(const StoredTokens& tokens, size_t at) {
    int depth = 0;
    for (size_t i = at; i-- > 0;) {
        const JetToken& t = tokens[i];
        if (t.IsOperator(")")) ++depth;
        else if (t.IsOperator("(") && depth-- == 0) return i + 1;
        else if (depth == 0 && (t.IsOperator(",") || t.IsWord("ADD") || t.IsWord("COLUMN"))) return i + 1;
    }
    return 0;
}

// The field a column's definition at `first` (name, type, maybe its size) declares.
FieldInfo DeclaredField(const StoredTokens& tokens, size_t first) {
    size_t end = first + 2;
    if (tokens[end].IsOperator("(")) {
        while (!tokens[end].Is(JetToken::Type::End) && !tokens[end].IsOperator(")")) ++end;
        ++end;
    }
    FieldInfo field;
    if (IsName(tokens[first + 1])) FieldType::FromDeclared(JetLexer::Text(tokens, first + 1, end), field);
    return field;
}

// The value of the literal at `at` (a sign before a number taken with it) and the token after
// it; nullopt for what is no single literal (an expression, a function, Null).
std::optional<Value> Literal(const StoredTokens& tokens, size_t at, size_t& end) {
    const bool signed_ = IsSign(tokens[at]) && tokens[at + 1].Is(JetToken::Type::Number);
    const JetToken& t = tokens[at + (signed_ ? 1 : 0)];
    end = at + (signed_ ? 2 : 1);
    if (t.Is(JetToken::Type::Number))
        return JetTextConversion::ToNumber((tokens[at].IsOperator("-") && signed_ ? "-" : "") + t.text);
    if (t.Is(JetToken::Type::Text)) return Value(t.text);
    if (t.Is(JetToken::Type::Date)) {
        if (auto date = JetDate::FromLiteral(t.text)) return Value::Date(*date);
    }
    // True and Yes are -1 in Jet SQL, False and No 0.
    if (t.IsWord("TRUE") || t.IsWord("YES")) return Value(-1);
    if (t.IsWord("FALSE") || t.IsWord("NO")) return Value(0);
    return std::nullopt;
}

// The literal SQLite keeps for `stored`, a value in the form its field holds.
JetToken StoredLiteral(const Value& stored, bool spaceBefore) {
    using Type = JetToken::Type;
    switch (stored.GetKind()) {
    case Value::Kind::String: return JetToken::Made(Type::Text, stored.AsString(), spaceBefore);
    case Value::Kind::Date: return JetToken::Made(Type::Text, JetDate::ToStorage(stored.AsDate()), spaceBefore);
    case Value::Kind::Binary: {
        static const char kHex[] = "0123456789ABCDEF";
        std::string blob = "X'";
        for (unsigned char byte : stored.Bytes()) blob += std::string{kHex[byte >> 4], kHex[byte & 15]};
        return JetToken::Made(Type::Number, blob + "'", spaceBefore);  // SQLite's blob literal, written as it is
    }
    case Value::Kind::Boolean: case Value::Kind::Byte: case Value::Kind::Integer: case Value::Kind::Long:
        return JetToken::Made(Type::Number, std::to_string(stored.AsLong()), spaceBefore);
    default: {
        char digits[32];
        const auto end = std::to_chars(digits, digits + sizeof digits, stored.AsDouble()).ptr;
        return JetToken::Made(Type::Number, std::string(digits, end), spaceBefore);
    }
    }
}

// `value` as a field of `field`'s type and size holds it, refused as a statement's value is
// (3163 too long, 6 Overflow, 3464 no value of the type); nullopt for a field of another type.
std::optional<Value> AsFieldHolds(const Value& value, const FieldInfo& field) {
    if (FieldType::IsText(field.type)) return FieldType::AsText(value, 0, field.type == dbText ? field.size : 0);
    if ((field.type == dbBinary || field.type == dbLongBinary) && value.IsText()) {
        // A text's bytes, as a statement writes them (JetAsField).
        const Value bytes = Value::Binary(value.Utf8());
        FieldType::RequireFits(bytes, field.type, field.type == dbBinary ? field.size : 0);
        return bytes;
    }
    if (!JetTextConversion::IsNumberType(field.type) && !JetTextConversion::IsDateType(field.type)) return std::nullopt;
    if (value.IsText() && JetTextConversion::KeepsDigits(field.type)) return JetTextConversion::ToNumber(value.AsString());
    return JetTextConversion::ToField(value, field.type);
}

// Each DEFAULT of a CREATE TABLE or ALTER TABLE ... ADD [COLUMN] that is a literal: what every
// row added without the field (and, for a field added, every row there) is given, so it is
// held as the field's type holds it, or the statement is refused as a statement writing it
// would be. A literal the field holds as it is written stays.
void FitDefaults(StoredTokens& tokens, size_t start) {
    for (size_t k = start; k + 1 < tokens.size(); ++k) {
        if (!tokens[k].IsWord("DEFAULT")) continue;
        size_t end = 0;
        const std::optional<Value> literal = Literal(tokens, k + 1, end);
        if (!literal) continue;
        const std::optional<Value> stored = AsFieldHolds(*literal, DeclaredField(tokens, ColumnStart(tokens, k)));
        if (!stored) continue;
        const bool asWritten = stored->IsText() ? literal->IsText() && stored->AsString() == literal->AsString()
                                                : !literal->IsText() && literal->GetKind() != Value::Kind::Date
                                                      && literal->AsDouble() == stored->AsDouble();
        if (asWritten) continue;
        tokens[k + 1] = StoredLiteral(*stored, true);
        tokens.erase(tokens.begin() + static_cast<long>(k + 2), tokens.begin() + static_cast<long>(end));
    }
}

}  // namespace

bool JetStoredValues::MayBeDate(const StoredTokens& tokens, size_t first, size_t end) {
    bool named = false;
    int depth = 0;
    for (size_t i = first; i < end; ++i) {
        const JetToken& t = tokens[i];
        if (t.IsOperator("(")) ++depth;
        else if (t.IsOperator(")")) --depth;
        else if (depth == 0 && t.IsOperator("&")) return false;
        named = named || t.Is(JetToken::Type::Date) || (IsName(t) && !t.IsWord("NULL"));
    }
    return named;
}

bool JetStoredValues::Converts(int type, long size) {
    return JetTextConversion::IsNumberType(type) || JetTextConversion::IsDateType(type) || (type == dbText && size > 0)
           || type == dbMemo || type == dbBinary || type == dbLongBinary;
}

std::string JetStoredValues::Call(const std::string& value, int type, long size, int from) {
    return std::string(kAsField) + "(" + value + ", " + std::to_string(type) + ", " + std::to_string(size)
           + (from ? ", " + std::to_string(from) : std::string()) + ")";
}

void JetStoredValues::Rewrite(StoredTokens& tokens, size_t start, const TranslationContext& context,
                              const JetComparisons::ColumnType& valueType) {
    const JetComparisons::ColumnType& columnType = context.columnType;
    if (start + 3 < tokens.size() && tokens[start + 1].IsWord("TABLE")
        && (tokens[start].IsWord("CREATE") || (tokens[start].IsWord("ALTER") && tokens[start + 3].IsWord("ADD"))))
        return FitDefaults(tokens, start);
    if (start >= tokens.size() || !columnType) return;
    SelectSource target;
    std::vector<Written> written;
    if (tokens[start].IsWord("INSERT")) written = InsertedValues(tokens, start, context, target);
    else if (tokens[start].IsWord("UPDATE")) written = UpdatedValues(tokens, start, target);
    // The names a value reads: an UPDATE's own fields; VALUES reads none.
    const std::vector<SelectSource> sources = tokens[start].IsWord("UPDATE") ? std::vector<SelectSource>{target}
                                                                             : std::vector<SelectSource>{};
    // From the last value back, so that the positions of earlier ones stay where they were.
    for (auto it = written.rbegin(); it != written.rend(); ++it) {
        if (it->field.empty() || it->end <= it->first) continue;
        const std::optional<int> type = columnType({target}, "", it->field);
        const bool sized = (type == dbText || type == dbBinary) && context.textSize;
        const long size = sized ? context.textSize(target.name, it->field) : 0;
        if (!type || !Converts(*type, size) || FitsAsWritten(tokens, *it, *type, size)) continue;
        StoredTokens closing{JetToken::Made(JetToken::Type::Operator, ",", false),
                             JetToken::Made(JetToken::Type::Number, std::to_string(*type), true),
                             JetToken::Made(JetToken::Type::Operator, ",", false),
                             JetToken::Made(JetToken::Type::Number, std::to_string(size), true)};
        std::optional<std::vector<SelectSource>> joined;
        Written item;
        const Written& typed = ReadFromJoin(tokens, *it, item, joined) ? item : *it;
        const std::vector<SelectSource>& reads = joined ? *joined : sources;
        // Two references: the lookup stays within std::function's own storage, no allocation a value.
        if (const int from = WrittenType(tokens, typed, *type, [&reads, &valueType](const std::string& source, const std::string& column) {
                return valueType(reads, source, column);
            })) {
            closing.push_back(JetToken::Made(JetToken::Type::Operator, ",", false));
            closing.push_back(JetToken::Made(JetToken::Type::Number, std::to_string(from), true));
        }
        closing.push_back(JetToken::Made(JetToken::Type::Operator, ")", false));
        tokens.insert(tokens.begin() + static_cast<long>(it->end), closing.begin(), closing.end());
        const StoredTokens opening{JetToken::Made(JetToken::Type::Word, kAsField, tokens[it->first].spaceBefore),
                                   JetToken::Made(JetToken::Type::Operator, "(", false)};
        tokens[it->first].spaceBefore = false;
        tokens.insert(tokens.begin() + static_cast<long>(it->first), opening.begin(), opening.end());
    }
}

}  // namespace dao
