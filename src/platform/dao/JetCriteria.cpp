/*
 * Decides whether a row held in memory meets a criteria text by letting SQLite evaluate it as the
 * WHERE of a SELECT that has no FROM. The constructor checks the text, translates it with the
 * fields' names as parameters, prepares the statement once and notes which field feeds each
 * marker. Matches then binds a row's values and steps the statement, so a row must hold its values
 * in the order of the fields given to the constructor.
 */
#include "platform/dao/JetCriteria.h"

#include <sqlite3.h>

#include <utility>

#include "platform/dao/JetError.h"
#include "platform/dao/JetLexer.h"
#include "platform/vb/CodePage.h"
#include "platform/vb/Error.h"

namespace dao {

namespace {

// The words that would end a WHERE's expression where they stand outside parentheses.
bool EndsCondition(const JetToken& t) {
    // LEFT and RIGHT give false because they also name text functions; a join written with them is
    // still refused at its JOIN.
    for (const char* word : {"SELECT", "FROM", "WHERE", "GROUP", "HAVING", "ORDER", "UNION", "INTO", "PARAMETERS",
                             "TRANSFORM", "PIVOT", "PROCEDURE", "INNER", "LEFT", "RIGHT", "JOIN", "ON"})
        if (t.IsWord(word)) return !(t.IsWord("LEFT") || t.IsWord("RIGHT"));
    return t.IsOperator(";");
}

// The parameter names the criteria's fields are bound by, each with its field: every field's
// name, and every chain of names the criteria writes whose last part is one ([Orders].[Amount]).
std::vector<std::pair<std::string, size_t>> FieldNames(const std::string& criteria, const std::vector<FieldInfo>& fields) {
    std::vector<std::pair<std::string, size_t>> names;
    // Plain names go in first, and lookups take the first match, so of two fields with one name
    // the earlier wins.
    for (size_t f = 0; f < fields.size(); ++f) names.emplace_back(fields[f].name, f);
    for (const auto& [dotted, written] : JetSql::NameChains(criteria)) {
        const size_t dot = dotted.rfind('.');
        if (dot == std::string::npos) continue;
        for (size_t f = 0; f < fields.size(); ++f)
            if (EqualsNoCase(fields[f].name, dotted.substr(dot + 1))) names.emplace_back(written, f);
    }
    return names;
}

}  // namespace

void JetCriteria::RequireOneExpression(const std::string& criteria) {
    auto tokens = JetLexer::Tokenize(criteria);
    // Empty criteria hold only the End token and are refused here.
    if (!tokens || tokens->front().Is(JetToken::Type::End)) RaiseJet(err::SyntaxInCriteria);
    int depth = 0;
    for (size_t i = 0; i < tokens->size(); ++i) {
        const JetToken& t = (*tokens)[i];
        if (t.IsOperator("(")) ++depth;
        // The depth may not dip below zero even if it evens out later: "a = 1) OR (b = 2" fails at
        // its first parenthesis.
        if (t.IsOperator(")") && --depth < 0) RaiseJet(err::SyntaxInCriteria);
        const bool call = i + 1 < tokens->size() && (*tokens)[i + 1].IsOperator("(");
        // Inside parentheses these words are allowed, so a subquery passes.
        if (depth == 0 && EndsCondition(t) && !call) RaiseJet(err::SyntaxInCriteria);
        if (t.IsOperator(";")) RaiseJet(err::SyntaxInCriteria);
    }
    if (depth != 0) RaiseJet(err::SyntaxInCriteria);
}

JetCriteria::JetCriteria(sqlite3* db, const std::string& criteria, const std::vector<FieldInfo>& fields,
                         TranslationContext context) {
    RequireOneExpression(criteria);
    const auto names = FieldNames(criteria, fields);
    auto fieldOf = [&](const std::string& name) -> const FieldInfo* {
        for (const auto& [parameter, f] : names)
            if (JetSql::SameParameter(parameter, name)) return &fields[f];
        return nullptr;
    };
    context.columnType = [&](const std::vector<SelectSource>&, const std::string& source,
                             const std::string& column) -> std::optional<int> {
        const FieldInfo* field = fieldOf(source.empty() ? column : source + "." + column);
        // Orders.Amount is tried whole, then as Amount alone.
        if (!field && !source.empty()) field = fieldOf(column);
        if (field) return field->type;
        return std::nullopt;
    };
    std::vector<std::string> parameters;
    for (const auto& [parameter, f] : names) parameters.push_back(parameter);
    TranslatedSql t;
    try {
        t = JetSql::Translate("SELECT 1 WHERE " + criteria, parameters, ParameterStyle::Marker, context);
    } catch (const vb::Error& error) {
        if (error.Number() == err::SyntaxInQueryExpression) RaiseJet(err::SyntaxInCriteria);
        throw;
    }
    try {
        statement_ = std::make_unique<SqliteStatement>(db, t.sql, criteria);
    } catch (const vb::Error& error) {
        const std::string message = vb::Utf8ToAnsi(sqlite3_errmsg(db));
        const std::string prefix = "no such column: ";
        // With no FROM, a name that is no field reaches SQLite as an unknown column; the text
        // after the prefix is that name.
        if (message.rfind(prefix, 0) == 0) RaiseJet(err::UnknownFieldName, message.substr(prefix.size()));
        if (error.Number() == err::SyntaxInQueryExpression) RaiseJet(err::SyntaxInCriteria);
        throw;
    }
    for (const std::string& name : t.parameterNames)
        for (const auto& [parameter, f] : names)
            if (JetSql::SameParameter(parameter, name)) {
                // bound_[i] is the field for marker i + 1, as SQLite numbers markers from 1.
                bound_.push_back(f);
                break;
            }
}

bool JetCriteria::Matches(const std::vector<Value>& row) {
    // SQLite refuses to bind to a statement that is still running, as one would be after a failed
    // step.
    statement_->Reset();
    for (size_t i = 0; i < bound_.size(); ++i) statement_->Bind(static_cast<int>(i + 1), row[bound_[i]]);
    // A row comes back only when the condition is true; false and Null both give none.
    const bool met = statement_->Step();
    statement_->Reset();  // a subquery of the criteria holds no lock between rows
    return met;
}

}  // namespace dao
