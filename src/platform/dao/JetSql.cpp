#include "platform/dao/JetSql.h"

#include "platform/dao/Constants.h"
#include "platform/dao/JetConcat.h"
#include "platform/dao/FieldType.h"
#include "platform/dao/JetDate.h"
#include "platform/dao/JetError.h"
#include "platform/dao/JetLexer.h"

namespace dao {

namespace {

using Type = JetToken::Type;
using Tokens = std::vector<JetToken>;

Tokens Tokenize(const std::string& sql) {
    auto tokens = JetLexer::Tokenize(sql);
    if (!tokens) RaiseJet(err::SyntaxInQueryExpression, sql);
    return *tokens;
}

std::string QuoteText(const std::string& text) {
    std::string out = "'";
    for (char c : text) {
        if (c == '\'') out += '\'';
        out += c;
    }
    return out + "'";
}

bool IsName(const JetToken& t) { return t.Is(Type::Name) || t.Is(Type::Word); }

bool IsKeyword(const JetToken& t) {
    static const char* const keywords[] = {
        "SELECT", "FROM", "WHERE", "AND", "OR", "NOT", "ORDER", "BY", "GROUP", "HAVING", "AS",
        "ON", "JOIN", "INNER", "LEFT", "RIGHT", "OUTER", "UNION", "ALL", "DISTINCT",
        "DISTINCTROW", "TOP", "INTO", "VALUES", "INSERT", "UPDATE", "DELETE", "SET", "IN", "IS",
        "NULL", "LIKE", "BETWEEN", "ASC", "DESC", "PARAMETERS", "TRANSFORM", "PIVOT", "WITH"};
    if (!t.Is(Type::Word)) return false;
    for (const char* k : keywords)
        if (t.IsWord(k)) return true;
    return false;
}

// The end (exclusive) of a reference that starts with the name at `i`: names joined by "!" or "."
// ([Forms]![Sales by Year Dialog]![BeginningDate]).
size_t ReferenceEnd(const Tokens& tokens, size_t i) {
    size_t end = i + 1;
    while (end + 1 < tokens.size() && (tokens[end].IsOperator("!") || tokens[end].IsOperator("."))
           && IsName(tokens[end + 1]))
        end += 2;
    return end;
}

// A parameter's name as a PARAMETERS clause writes it: a single name as it is, a reference of
// several names with each bracketed ("[Forms]![Dialog]![From]").
std::string ReferenceName(const Tokens& tokens, size_t i, size_t end) {
    if (end == i + 1) return tokens[i].text;
    std::string name;
    for (size_t k = i; k < end; ++k)
        name += tokens[k].Is(Type::Operator) ? tokens[k].text : "[" + tokens[k].text + "]";
    return name;
}

// Index of the token after a PARAMETERS clause (0 when there is none).
size_t SkipParameters(const Tokens& tokens) {
    if (!tokens[0].IsWord("PARAMETERS")) return 0;
    for (size_t i = 1; i < tokens.size(); ++i)
        if (tokens[i].IsOperator(";")) return i + 1;
    RaiseJet(err::SyntaxInQueryExpression, "PARAMETERS");
}

int ParameterType(const std::string& name) {
    static const std::pair<const char*, int> types[] = {
        {"BIT", dbBoolean}, {"YESNO", dbBoolean}, {"BOOLEAN", dbBoolean}, {"BYTE", dbByte},
        {"SHORT", dbInteger}, {"SMALLINT", dbInteger}, {"LONG", dbLong}, {"INTEGER", dbLong},
        {"INT", dbLong}, {"CURRENCY", dbCurrency}, {"MONEY", dbCurrency}, {"IEEESINGLE", dbSingle},
        {"SINGLE", dbSingle}, {"REAL", dbSingle}, {"IEEEDOUBLE", dbDouble}, {"DOUBLE", dbDouble},
        {"FLOAT", dbDouble}, {"DATETIME", dbDate}, {"DATE", dbDate}, {"TIME", dbDate},
        {"TEXT", dbText}, {"CHAR", dbText}, {"VARCHAR", dbText}, {"LONGTEXT", dbMemo},
        {"MEMO", dbMemo}, {"BINARY", dbBinary}, {"LONGBINARY", dbLongBinary},
        {"GUID", dbGUID}, {"VALUE", dbText}};
    for (const auto& [word, type] : types)
        if (EqualsNoCase(name, word)) return type;
    return dbText;
}

bool IsTextTypeWord(const JetToken& t) {
    for (const char* w : {"TEXT", "CHAR", "VARCHAR", "NVARCHAR", "NCHAR", "MEMO", "LONGTEXT",
                          "LONGCHAR", "NOTE", "NTEXT", "CHARACTER", "STRING", "ALPHANUMERIC"})
        if (t.IsWord(w)) return true;
    return false;
}

class Translator {
public:
    Translator(Tokens tokens, const std::vector<std::string>& parameters)
        : tokens_(std::move(tokens)), parameters_(parameters), pieces_(tokens_.size()) {}

    TranslatedSql Run() {
        size_t start = SkipParameters(tokens_);
        ddl_ = tokens_[start].IsWord("CREATE") && tokens_[start + 1].IsWord("TABLE");
        index_ = tokens_[start].IsWord("CREATE")
                 && (tokens_[start + 1].IsWord("INDEX")
                     || (tokens_[start + 1].IsWord("UNIQUE") && tokens_[start + 2].IsWord("INDEX")));
        if (index_) return TranslateIndex(start);
        std::string limit;
        for (size_t i = start; i < tokens_.size() && !tokens_[i].Is(Type::End); ++i) {
            const JetToken& t = tokens_[i];
            if (t.IsWord("TOP") && i > start && i + 1 < tokens_.size()
                && tokens_[i + 1].Is(Type::Number)
                && (tokens_[i - 1].IsWord("SELECT") || tokens_[i - 1].IsWord("DISTINCT")
                    || tokens_[i - 1].IsWord("DISTINCTROW"))) {
                limit = tokens_[++i].text;
                continue;
            }
            if (t.IsOperator(";") && RestIsEmpty(i + 1)) break;
            if (i < skipUntil_) continue;
            current_ = i;
            Emit(t, i);
        }
        out_.sql = JetConcat::Join(tokens_, pieces_);
        if (!limit.empty()) out_.sql += " LIMIT " + limit;
        return out_;
    }

private:
    bool RestIsEmpty(size_t i) const {
        for (; i < tokens_.size(); ++i)
            if (!tokens_[i].Is(Type::End) && !tokens_[i].IsOperator(";")) return false;
        return true;
    }

    // Appends to what the current token becomes.
    void Put(const std::string& text, bool space) {
        SqlPiece& piece = pieces_[current_];
        if (piece.text.empty()) piece.spaceBefore = space;
        else if (space) piece.text += ' ';
        piece.text += text;
    }

    int ParameterIndex(const std::string& name) {
        bool known = false;
        for (const auto& p : parameters_) known = known || JetSql::SameParameter(p, name);
        if (!known) return 0;
        for (size_t k = 0; k < out_.parameterNames.size(); ++k)
            if (JetSql::SameParameter(out_.parameterNames[k], name)) return static_cast<int>(k + 1);
        out_.parameterNames.push_back(name);
        return static_cast<int>(out_.parameterNames.size());
    }

    void Emit(const JetToken& t, size_t i) {
        bool space = t.spaceBefore;
        const JetToken* prev = i > 0 ? &tokens_[i - 1] : nullptr;
        switch (t.type) {
        case Type::Name:
        case Type::Word: {
            bool qualified = prev && (prev->IsOperator(".") || prev->IsOperator("!"));
            // A parameter named by a reference to a form's control is one parameter, however
            // many names it joins.
            if (const size_t end = ReferenceEnd(tokens_, i); !qualified && end > i + 1) {
                if (int n = ParameterIndex(ReferenceName(tokens_, i, end))) {
                    Put("?" + std::to_string(n), space);
                    skipUntil_ = end;
                    return;
                }
            }
            if (!qualified && !IsKeyword(t)
                && !(i + 1 < tokens_.size() && tokens_[i + 1].IsOperator("."))) {
                if (int n = ParameterIndex(t.text)) {
                    Put("?" + std::to_string(n), space);
                    return;
                }
            }
            if (t.Is(Type::Name)) {
                Put(JetSql::Quote(t.text), space);
            } else if (t.IsWord("TRUE") || t.IsWord("YES")) {
                Put("-1", space);
            } else if (t.IsWord("FALSE") || t.IsWord("NO")) {
                Put("0", space);
            } else if ((t.IsWord("LEFT") || t.IsWord("RIGHT")) && tokens_[i + 1].IsOperator("(")) {
                Put(t.IsWord("LEFT") ? "JetLeft" : "JetRight", space);  // SQLite keeps LEFT/RIGHT as keywords
            } else if (t.IsWord("DISTINCTROW")) {
                Put("DISTINCT", space);
            } else if (ddl_ && (t.IsWord("COUNTER") || t.IsWord("AUTOINCREMENT"))) {
                Put("INTEGER PRIMARY KEY AUTOINCREMENT", space);
                SkipColumnPrimaryKey(i);
            } else if (ddl_ && IsTextTypeWord(t)) {
                Put(t.IsWord("MEMO") ? "LONGTEXT" : t.text, space);
                size_t j = i + 1;
                if (tokens_[j].IsOperator("(")) {
                    pendingCollate_ = true;  // after the closing parenthesis of the size
                } else {
                    Put("COLLATE NOCASE", true);
                }
            } else if (ddl_ && (t.IsWord("YESNO") || t.IsWord("BIT") || t.IsWord("LOGICAL"))) {
                Put("BOOLEAN", space);
            } else {
                Put(t.text, space);
            }
            return;
        }
        case Type::Text:
            if (prev && prev->IsWord("LIKE")) {
                Put(QuoteText(JetSql::LikePattern(t.text)) + " ESCAPE '\\'", space);
            } else {
                Put(QuoteText(t.text), space);
            }
            return;
        case Type::Date: {
            auto date = JetDate::FromLiteral(t.text);
            if (!date) RaiseJet(err::SyntaxInQueryExpression, "#" + t.text + "#");
            Put(QuoteText(JetDate::ToStorage(*date)), space);
            return;
        }
        case Type::Number: Put(t.text, space); return;
        case Type::Operator:
            if (t.text == "&") Put("||", space);
            else if (t.text == "!") Put(".", space);
            else Put(t.text, space);
            if (pendingCollate_ && t.text == ")") {
                Put("COLLATE NOCASE", true);
                pendingCollate_ = false;
            }
            return;
        case Type::End: return;
        }
    }

    // An AutoNumber column is already the key: a PRIMARY KEY constraint of its own is dropped
    // (its tokens are skipped by marking them emitted).
    void SkipColumnPrimaryKey(size_t i) {
        size_t j = i + 1;
        if (tokens_[j].IsWord("CONSTRAINT")) j += 2;
        if (tokens_[j].IsWord("PRIMARY") && tokens_[j + 1].IsWord("KEY")) skipUntil_ = j + 2;
    }

    // CREATE [UNIQUE] INDEX name ON table (columns) [WITH PRIMARY | DISALLOW NULL | IGNORE NULL]:
    // index names belong to their table, so the SQLite name is "table.name".
    TranslatedSql TranslateIndex(size_t start) {
        size_t i = start + 1;
        bool unique = tokens_[i].IsWord("UNIQUE");
        if (unique) ++i;
        ++i;  // INDEX
        const JetToken& name = tokens_[i++];
        if (!IsName(name) || !tokens_[i++].IsWord("ON") || !IsName(tokens_[i]))
            RaiseJet(err::InvalidSqlStatement);
        std::string table = tokens_[i++].text;
        std::string columns;
        for (; i < tokens_.size() && !tokens_[i].Is(Type::End); ++i) {
            if (tokens_[i].IsWord("WITH")) {
                for (size_t j = i + 1; j < tokens_.size(); ++j)
                    if (tokens_[j].IsWord("PRIMARY")) unique = true;
                break;
            }
            if (tokens_[i].IsOperator(";")) break;
            const JetToken& t = tokens_[i];
            std::string text = t.Is(Type::Name) || (t.Is(Type::Word) && !t.IsWord("ASC")
                                                    && !t.IsWord("DESC"))
                                   ? JetSql::Quote(t.text) + " COLLATE NOCASE"
                                   : t.text;
            if (t.Is(Type::Name) || t.Is(Type::Word)) {
                if (t.IsWord("ASC") || t.IsWord("DESC")) text = t.text;
            }
            columns += (t.spaceBefore && !columns.empty() ? " " : "") + text;
        }
        out_.sql = std::string("CREATE ") + (unique ? "UNIQUE " : "") + "INDEX "
                   + JetSql::Quote(table + "." + name.text) + " ON " + JetSql::Quote(table) + " "
                   + columns;
        return out_;
    }

    Tokens tokens_;
    std::vector<std::string> parameters_;
    TranslatedSql out_;
    std::vector<SqlPiece> pieces_;  // what each token became, put together at the end
    size_t current_ = 0;
    bool ddl_ = false;
    bool index_ = false;
    bool pendingCollate_ = false;
    size_t skipUntil_ = 0;
};

}  // namespace

std::string JetSql::Quote(const std::string& name) {
    std::string out = "\"";
    for (char c : name) {
        if (c == '"') out += '"';
        out += c;
    }
    return out + "\"";
}

std::string JetSql::LikePattern(const std::string& pattern) {
    std::string out;
    for (size_t i = 0; i < pattern.size(); ++i) {
        char c = pattern[i];
        if (c == '*') {
            out += '%';
        } else if (c == '?') {
            out += '_';
        } else if (c == '%' || c == '_' || c == '\\') {
            out += '\\';
            out += c;
        } else if (c == '[' && i + 2 < pattern.size() && pattern[i + 2] == ']') {
            char literal = pattern[i + 1];  // [*], [?] and [#] stand for the character itself
            if (literal == '%' || literal == '_' || literal == '\\') out += '\\';
            out += literal;
            i += 2;
        } else {
            out += c;
        }
    }
    return out;
}

TranslatedSql JetSql::Translate(const std::string& jetSql,
                                const std::vector<std::string>& parameters) {
    Tokens tokens = Tokenize(jetSql);
    std::vector<std::string> names = parameters;
    for (const auto& p : Parameters(jetSql)) names.push_back(p.name);
    return Translator(std::move(tokens), names).Run();
}

bool JetSql::SameParameter(std::string_view a, std::string_view b) {
    auto plain = [](std::string_view name) {
        std::string text(name);
        std::erase_if(text, [](char c) { return c == '[' || c == ']'; });
        return text;
    };
    return EqualsNoCase(plain(a), plain(b));
}

std::vector<ParameterInfo> JetSql::Parameters(const std::string& jetSql) {
    Tokens tokens = Tokenize(jetSql);
    std::vector<ParameterInfo> out;
    size_t end = SkipParameters(tokens);
    size_t i = 1;
    while (i + 1 < end) {
        ParameterInfo p;
        if (!IsName(tokens[i])) RaiseJet(err::SyntaxInQueryExpression, "PARAMETERS");
        const size_t end = ReferenceEnd(tokens, i);
        p.name = ReferenceName(tokens, i, end);
        i = end;
        p.type = dbText;
        if (IsName(tokens[i]) && !tokens[i].IsOperator(",")) {
            p.type = ParameterType(tokens[i++].text);
            if (tokens[i].IsOperator("(")) {
                while (i < end && !tokens[i].IsOperator(")")) ++i;
                ++i;
            }
        }
        out.push_back(p);
        if (tokens[i].IsOperator(",")) ++i;
        else break;
    }
    return out;
}

int JetSql::QueryType(const std::string& jetSql) {
    Tokens tokens = Tokenize(jetSql);
    size_t i = SkipParameters(tokens);
    const JetToken& first = tokens[i];
    if (first.IsWord("TRANSFORM")) return dbQCrosstab;
    if (first.IsWord("DELETE")) return dbQDelete;
    if (first.IsWord("UPDATE")) return dbQUpdate;
    if (first.IsWord("INSERT")) return dbQAppend;
    if (first.IsWord("CREATE") || first.IsWord("ALTER") || first.IsWord("DROP")) return dbQDDL;
    if (first.IsWord("PROCEDURE")) return dbQProcedure;
    bool select = first.IsWord("SELECT") || first.IsOperator("(");
    if (!select) return dbQSelect;
    int depth = 0;
    bool into = false;
    for (size_t j = i; j < tokens.size(); ++j) {
        const JetToken& t = tokens[j];
        if (t.IsOperator("(")) ++depth;
        else if (t.IsOperator(")")) --depth;
        else if (depth == 0 && t.IsWord("UNION")) return dbQSetOperation;
        else if (depth == 0 && t.IsWord("INTO")) into = true;
    }
    return into ? dbQMakeTable : dbQSelect;
}

std::optional<std::string> JetSql::UpdatableTable(const std::string& jetSql) {
    auto maybe = JetLexer::Tokenize(jetSql);
    if (!maybe) return std::nullopt;
    const Tokens& tokens = *maybe;
    size_t i = SkipParameters(tokens);
    if (!tokens[i].IsWord("SELECT")) return std::nullopt;
    std::optional<std::string> table;
    int depth = 0;
    for (size_t j = i + 1; j < tokens.size(); ++j) {
        const JetToken& t = tokens[j];
        if (t.IsOperator("(")) ++depth;
        if (t.IsOperator(")")) --depth;
        for (const char* w : {"DISTINCT", "DISTINCTROW", "GROUP", "UNION", "JOIN", "HAVING",
                              "COUNT", "SUM", "AVG", "MIN", "MAX", "FIRST", "LAST", "TOP",
                              "INTO", "TRANSFORM"})
            if (t.IsWord(w)) return std::nullopt;
        if (depth == 0 && t.IsWord("FROM")) {
            const JetToken& name = tokens[j + 1];
            if (!IsName(name)) return std::nullopt;
            const JetToken& after = tokens[j + 2];
            bool ends = after.Is(Type::End) || after.IsOperator(";") || after.IsWord("WHERE")
                        || after.IsWord("ORDER");
            if (!ends) return std::nullopt;
            table = name.text;
        }
    }
    return table;
}

}  // namespace dao
