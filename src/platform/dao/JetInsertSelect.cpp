#include "platform/dao/JetInsertSelect.h"

#include "platform/dao/JetError.h"
#include "platform/dao/JetLexer.h"
#include "platform/dao/JetSql.h"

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

}  // namespace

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
