#include "platform/dao/JetInsertSelect.h"

#include "platform/dao/Constants.h"
#include "platform/dao/FieldType.h"
#include "platform/dao/JetError.h"
#include "platform/dao/JetLexer.h"
#include "platform/dao/JetSelect.h"
#include "platform/dao/JetSql.h"
#include "platform/dao/JetStoredValues.h"

namespace dao {

namespace {

// The token of the target's name of an INSERT INTO target SELECT without a list of fields; 0
// when the statement is none.
size_t InsertTarget(const std::vector<JetToken>& tokens) {
    const size_t start = JetSql::StatementStart(tokens);
    if (!tokens[start].IsWord("INSERT") || !tokens[start + 1].IsWord("INTO") || !IsName(tokens[start + 2]))
        return 0;
    return tokens[start + 3].IsWord("SELECT") ? start + 2 : 0;
}

// The names of the list of fields whose "(" is token `open`, each item's last name ("t.[f]" is
// f), and the token after its ")"; nullopt when an item is no name.
std::optional<std::vector<std::string>> ListedFields(const std::vector<JetToken>& tokens, size_t open, size_t& after) {
    std::vector<std::string> fields;
    for (size_t i = open + 1; i < tokens.size(); ++i) {
        const JetToken& t = tokens[i];
        if (!t.IsOperator(",") && !t.IsOperator(")")) continue;
        if (!IsName(tokens[i - 1])) return std::nullopt;
        fields.push_back(tokens[i - 1].text);
        if (t.IsOperator(")")) {
            after = i + 1;
            return fields;
        }
    }
    return std::nullopt;
}

// The name of the row source's `n`th column (from 1) in Converted's statement.
std::string RowColumn(size_t n) { return "qv_" + std::to_string(n); }

// The conversion of the row's `column` for the field `f`. A text that a Text field holds, read
// from no field or a text one, a text read from no field or a text field's value into a Memo
// field, and a value of no more bytes than a Binary field holds, are written as they are
// without calling it: what calls a function a row costs most of a copy's time. SQLite's
// length() counts a text's characters, each one byte in the code page, and a value's bytes made
// a blob, as the conversion's checks count them.
std::string ConvertedValue(const std::string& column, const JetInsertSelect::TypedField& f) {
    const std::string call = JetStoredValues::Call(column, f.type, f.size, f.from);
    const std::string size = std::to_string(f.size);
    if (f.type == dbMemo && f.from != 0) return FieldType::IsText(f.from) ? column : call;
    if (f.type == dbMemo) return "CASE WHEN typeof(" + column + ") = 'text' THEN " + column + " ELSE " + call + " END";
    if (f.type == dbBinary && f.size > 0)  // bytes that fit go as they are; a text goes as its bytes
        return "CASE WHEN typeof(" + column + ") = 'blob' AND length(" + column + ") <= " + size + " THEN " + column
               + " ELSE " + call + " END";
    if (f.type != dbText || f.size <= 0 || (f.from != 0 && !FieldType::IsText(f.from))) return call;
    return "CASE WHEN typeof(" + column + ") = 'text' AND length(" + column + ") <= " + size + " THEN " + column
           + " ELSE " + call + " END";
}

}  // namespace

std::optional<JetInsertSelect::Statement> JetInsertSelect::FindListed(const std::string& jetSql) {
    auto tokens = JetLexer::Tokenize(jetSql);
    if (!tokens) return std::nullopt;
    const size_t start = JetSql::StatementStart(*tokens);
    if (!(*tokens)[start].IsWord("INSERT") || !(*tokens)[start + 1].IsWord("INTO") || !IsName((*tokens)[start + 2])
        || !(*tokens)[start + 3].IsOperator("("))
        return std::nullopt;
    size_t select = 0;
    auto fields = ListedFields(*tokens, start + 3, select);
    if (!fields || !(*tokens)[select].IsWord("SELECT")) return std::nullopt;
    Statement statement;
    statement.target = (*tokens)[start + 2].text;
    statement.select = JetLexer::Text(*tokens, 0, start) + " " + JetLexer::Text(*tokens, select, tokens->size());
    statement.fields = std::move(*fields);
    return statement;
}

std::vector<JetInsertSelect::ColumnValue> JetInsertSelect::ColumnValues(const std::string& select) {
    const auto tokens = JetLexer::Tokenize(select);
    if (!tokens) return {};
    for (const JetToken& t : *tokens)
        if (t.IsWord("UNION")) return {};
    const size_t at = JetSelect::FindSelect(*tokens);
    if (at == std::string::npos) return {};
    const JetSelect shape(*tokens, at);
    std::vector<ColumnValue> values;
    for (const SelectItem& item : shape.Items()) {
        if (item.star) return {};
        values.push_back(item.end == item.first + 1 && (*tokens)[item.first].Is(JetToken::Type::Text) ? ColumnValue::Text
                         : JetStoredValues::MayBeDate(*tokens, item.first, item.end)               ? ColumnValue::Any
                                                                                                   : ColumnValue::NoDate);
    }
    return values;
}

std::string JetInsertSelect::Converted(const std::string& table, const std::vector<TypedField>& fields,
                                       const std::string& select) {
    std::string rows = select;
    while (!rows.empty() && (rows.back() == ';' || rows.back() == ' ' || rows.back() == '\n')) rows.pop_back();
    std::string columns, written, values;
    for (size_t i = 0; i < fields.size(); ++i) {
        const std::string comma = i ? ", " : "";
        const std::string column = RowColumn(i + 1);
        columns += comma + column;
        written += comma + JetSql::Quote(fields[i].name);
        const JetInsertSelect::TypedField& f = fields[i];
        // Into a text field, a value of a field of another type goes as its text (a date as the
        // general date), which is a conversion even where the size is no limit.
        const bool asText = FieldType::IsText(f.type) && f.from != 0 && !FieldType::IsText(f.from);
        const bool converted = JetStoredValues::Converts(f.type, f.size) || asText;
        values += comma + (converted ? ConvertedValue(column, f) : column);
    }
    return "WITH qv_rows (" + columns + ") AS (" + rows + ") INSERT INTO " + JetSql::Quote(table) + " (" + written
           + ") SELECT " + values + " FROM qv_rows";
}

std::optional<JetInsertSelect::Statement> JetInsertSelect::Find(const std::string& jetSql) {
    auto tokens = JetLexer::Tokenize(jetSql);
    if (!tokens) return std::nullopt;
    const size_t target = InsertTarget(*tokens);
    if (target == 0) return std::nullopt;
    const size_t start = JetSql::StatementStart(*tokens);
    Statement statement;
    statement.target = (*tokens)[target].text;
    statement.select = JetLexer::Text(*tokens, 0, start) + " " + JetLexer::Text(*tokens, target + 1, tokens->size());
    return statement;
}

std::string JetInsertSelect::Named(const std::string& jetSql, const std::vector<std::string>& columns,
                                   const std::vector<std::string>& fields) {
    auto tokens = JetLexer::Tokenize(jetSql);
    const size_t target = tokens ? InsertTarget(*tokens) : 0;
    if (target == 0) return jetSql;
    std::string list;
    for (const std::string& column : columns) {
        const std::string* field = nullptr;
        for (const std::string& f : fields)
            if (EqualsNoCase(f, column)) field = &f;
        if (!field) RaiseJet(err::UnknownInsertField, column);
        list += (list.empty() ? "[" : ", [") + *field + "]";
    }
    return JetLexer::Text(*tokens, 0, target + 1) + " (" + list + ") " + JetLexer::Text(*tokens, target + 1, tokens->size());
}

}  // namespace dao
