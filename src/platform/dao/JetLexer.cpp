/*
 * Turns Jet SQL into a flat vector of tokens, turns tokens back into text, and answers small
 * questions about single tokens and about stretches between parentheses. Tokenize walks the text
 * once with an index that the Read functions take by reference and leave just past what they read;
 * nullopt from one of them ends the whole reading. Keyword tests go through JetToken::IsWord, so
 * the nameOnly mark set while reading decides what later counts as a keyword. Going back, Text
 * passes each piece through AppendPiece, which adds a blank where two pieces would otherwise be
 * read differently. Nothing is kept between calls.
 */
#include "platform/dao/JetLexer.h"

#include <cctype>

#include "platform/dao/JetError.h"

namespace dao {

namespace {

// The characters an operator of Jet SQL is made of.
constexpr const char* kOperatorCharacters = "=<>!(),.;*+-/&\\^?:";

// Bytes from 0x80 up count as letters, so a name with UTF-8 letters outside ASCII stays one word.
// The cast matters: isalpha is undefined for a negative char.
bool IsWordStart(char c) {
    return std::isalpha(static_cast<unsigned char>(c)) || c == '_'
           || static_cast<unsigned char>(c) >= 0x80;
}

// The $ is taken so that Mid$ is a single word, which FunctionName can then shorten. It cannot
// begin a word.
bool IsWordChar(char c) {
    return IsWordStart(c) || std::isdigit(static_cast<unsigned char>(c)) || c == '$';
}

// Reads a literal closed by `quote`, where a doubled quote stands for one.
std::optional<std::string> ReadQuoted(std::string_view text, size_t& i, char quote) {
    std::string value;
    ++i;
    while (i < text.size()) {
        // A quote ends the literal unless another follows at once: 'it''s' gives it's, and ''
        // alone gives an empty text.
        if (text[i] == quote) {
            if (i + 1 < text.size() && text[i + 1] == quote) {
                value += quote;
                i += 2;
                continue;
            }
            ++i;
            return value;
        }
        value += text[i++];
    }
    return std::nullopt;
}

// `i` stands on the opening character, so the search starts one further on; otherwise # or a
// backquote would find itself as its own end. The closing character cannot be escaped. On failure
// `i` stays where it was.
std::optional<std::string> ReadUntil(std::string_view text, size_t& i, char close) {
    size_t end = text.find(close, i + 1);
    if (end == std::string_view::npos) return std::nullopt;
    std::string value(text.substr(i + 1, end - i - 1));
    i = end + 1;
    return value;
}

// Where a bracket opened at `open` closes, brackets inside it taken in pairs and quoted text
// skipped; npos when it does not close.
size_t PairedBracketEnd(std::string_view text, size_t open) {
    int depth = 0;
    for (size_t i = open; i < text.size(); ++i) {
        const char c = text[i];
        // A bracket inside a literal must not count. A doubled quote needs no case of its own:
        // 'it''s' is skipped as two literals standing side by side.
        if (c == '\'' || c == '"') {
            i = text.find(c, i + 1);
            if (i == std::string_view::npos) return i;
        } else if (c == '[') {
            ++depth;
        } else if (c == ']' && --depth == 0) {
            // The depth falls only at a "]", and as text[open] is "[" it is already 1 or more
            // there. In "[SELECT [Id] FROM T]" it goes 1, 2, 1, 0, and the last bracket is the
            // answer.
            return i;
        }
    }
    return std::string_view::npos;
}

size_t SkipBlanks(std::string_view text, size_t i) {
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    return i;
}

// A derived table as Access stores a query that selects from a subquery: "[SELECT ...]. AS d"
// (the subquery in brackets, a period, then AS or, after a blank, the alias). A bracket opened
// at `open` that holds a SELECT and is so followed gives the subquery's text, and `next` the
// place after the period; nullopt for anything else ([Order Details].Quantity, a name that only
// begins with the word).
std::optional<std::string_view> StoredDerivedTable(std::string_view text, size_t open, size_t& next) {
    const size_t first = SkipBlanks(text, open + 1);
    // The blank after the word keeps [Selected Items] and [Select] ordinary names. `first` may
    // equal the size of the text; substr then gives an empty view, which matches nothing.
    if (!EqualsNoCase(text.substr(first, 6), "SELECT") || first + 6 >= text.size()
        || !std::isspace(static_cast<unsigned char>(text[first + 6])))
        return std::nullopt;
    const size_t close = PairedBracketEnd(text, open);
    if (close == std::string_view::npos) return std::nullopt;
    const size_t period = SkipBlanks(text, close + 1);
    if (period >= text.size() || text[period] != '.') return std::nullopt;
    const size_t alias = SkipBlanks(text, period + 1);
    // AS must end there, so in "]. Assets" the letters As are not taken for it; Assets is then
    // accepted as an alias through its blank.
    const bool namedAs = EqualsNoCase(text.substr(alias, 2), "AS") && alias + 2 < text.size()
                         && !IsWordChar(text[alias + 2]);
    // Without AS the blank after the period is what tells an alias from a member: "[Select
    // x].Quantity" stays a name and its field.
    const bool aliasAlone = alias > period + 1 && alias < text.size() && (IsWordStart(text[alias]) || text[alias] == '[');
    if (!namedAs && !aliasAlone) return std::nullopt;
    // The period belongs to the stored form alone, so reading goes on behind it and no token is
    // made of it. The result is a view into `text`, not a copy.
    next = period + 1;
    return text.substr(open + 1, close - open - 1);
}

// Appends the tokens of a stored derived table's subquery as the same subquery in parentheses
// ("(SELECT ...)"); false when its text does not split into tokens.
bool AppendSubquery(std::vector<JetToken>& tokens, std::string_view subquery, bool spaceBefore) {
    // Reading the subquery with Tokenize itself also handles a stored derived table nested in it.
    // Nothing is appended until this has succeeded.
    auto inner = JetLexer::Tokenize(subquery);
    if (!inner) return false;
    // The subquery's own End must go, or it would stand in the middle of the outer statement's
    // tokens.
    inner->pop_back();
    if (!inner->empty()) inner->front().spaceBefore = false;
    tokens.push_back(JetToken::Made(JetToken::Type::Operator, "(", spaceBefore));
    tokens.insert(tokens.end(), inner->begin(), inner->end());
    tokens.push_back(JetToken::Made(JetToken::Type::Operator, ")", false));
    return true;
}

std::string ReadNumber(std::string_view text, size_t& i) {
    size_t start = i;
    while (i < text.size() && (std::isdigit(static_cast<unsigned char>(text[i])) || text[i] == '.'))
        ++i;
    // An e belongs to the number only when a digit follows it, with or without a sign: 2e-5 is
    // read whole, while 2else gives 2 and leaves the word else to be read next.
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        size_t j = i + 1;
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
        if (j < text.size() && std::isdigit(static_cast<unsigned char>(text[j]))) {
            i = j;
            while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) ++i;
        }
    }
    return std::string(text.substr(start, i - start));
}

// The pairs are tried first, or <= would come out as < and then =. At the last character substr
// gives one character, which equals no pair.
std::string ReadOperator(std::string_view text, size_t& i) {
    static const char* twoChar[] = {"<=", ">=", "<>", "!="};
    for (const char* op : twoChar) {
        if (text.substr(i, 2) == op) {
            i += 2;
            return op;
        }
    }
    return std::string(1, text[i++]);
}

// WITH OWNERACCESS OPTION, which a saved query may end with, only lets users run the query with
// its owner's permissions; there are no permissions here, so it is read as if it were not there.
void DropOwnerAccess(std::vector<JetToken>& tokens) {
    // The bound is written as i + 2 so that a list shorter than three tokens does not make the
    // unsigned size wrap around.
    for (size_t i = 0; i + 2 < tokens.size(); ++i) {
        if (!tokens[i].IsWord("WITH") || !tokens[i + 1].IsWord("OWNERACCESS") || !tokens[i + 2].IsWord("OPTION"))
            continue;
        tokens.erase(tokens.begin() + static_cast<long>(i), tokens.begin() + static_cast<long>(i) + 3);
        // The token that moved up gets a blank so that it stays apart from the one before the
        // dropped words.
        if (i < tokens.size()) tokens[i].spaceBefore = true;
    }
}

}  // namespace

// The reverse of ReadQuoted for double quotes: a"b becomes "a""b".
std::string DoubleQuoted(std::string_view text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"') out += '"';
        out += c;
    }
    return out + "\"";
}

bool EndsWord(char c) {
    return std::isspace(static_cast<unsigned char>(c)) || std::string_view(kOperatorCharacters).find(c) != std::string_view::npos
           || std::string_view("[]`'\"#").find(c) != std::string_view::npos;
}

// Only the two characters at the seam are looked at, so the cost does not grow with the text
// already written.
bool RunsTogether(std::string_view before, std::string_view after) {
    if (before.empty() || after.empty()) return false;
    const char pair[] = {before.back(), after.front()};
    if (IsWordChar(pair[0]) && IsWordChar(pair[1])) return true;
    static constexpr std::string_view kOneToken[] = {"--", "/*", "''", "\"\"", "<>", "<=", ">=", "<<", ">>",
                                                     "||", "==", "!=", "->"};
    // `pair` has no closing zero, so its length must be given.
    for (std::string_view joined : kOneToken)
        if (joined == std::string_view(pair, 2)) return true;
    return false;
}

// The first piece gets no blank even when `space` asks for one, so the text never begins with one
// on that account.
void AppendPiece(std::string& out, std::string_view piece, bool space) {
    if (!out.empty() && (space || RunsTogether(out, piece))) out += ' ';
    out += piece;
}

// The spelling is made uniform: a backquoted name comes back in brackets, and 'it''s' as "it's".
// An `end` beyond the tokens is cut to their number.
std::string JetLexer::Text(const std::vector<JetToken>& tokens, size_t first, size_t end) {
    std::string out;
    for (size_t i = first; i < end && i < tokens.size(); ++i) {
        const JetToken& t = tokens[i];
        switch (t.type) {
        case JetToken::Type::Name: AppendPiece(out, "[" + t.text + "]", t.spaceBefore); break;
        case JetToken::Type::Text: AppendPiece(out, DoubleQuoted(t.text), t.spaceBefore); break;
        case JetToken::Type::Date: AppendPiece(out, "#" + t.text + "#", t.spaceBefore); break;
        case JetToken::Type::End: break;
        default: AppendPiece(out, t.text, t.spaceBefore); break;
        }
    }
    return out;
}

// Compares byte by byte with tolower, which follows the C locale; in the default one only A-Z are
// folded.
bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i]))
            != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

std::string FunctionName(const JetToken& t) {
    std::string name = t.text;
    if (name.size() > 1 && name.back() == '$') name.pop_back();
    return name;
}

bool IsClauseWord(const JetToken& t) {
    static const char* const words[] = {
        "SELECT", "FROM", "WHERE", "AND", "OR", "NOT", "XOR", "EQV", "IMP", "ORDER", "BY",
        "GROUP", "HAVING", "AS", "ON", "JOIN", "INNER", "LEFT", "RIGHT", "OUTER", "UNION", "ALL",
        "DISTINCT", "DISTINCTROW", "TOP", "INTO", "VALUES", "INSERT", "UPDATE", "DELETE", "SET",
        "IN", "IS", "LIKE", "BETWEEN", "ASC", "DESC", "PARAMETERS", "TRANSFORM", "PIVOT", "WITH"};
    // A bracketed [Order] is a Name and so never a clause word.
    if (t.type != JetToken::Type::Word) return false;
    for (const char* w : words)
        if (t.IsWord(w)) return true;
    return false;
}

bool IsName(const JetToken& t) { return t.Is(JetToken::Type::Name) || t.Is(JetToken::Type::Word); }

// Looks at the word alone, not at whether a "(" follows; a caller that needs a call must check
// that itself.
bool IsAggregateName(const JetToken& t) {
    for (const char* w : {"COUNT", "SUM", "AVG", "MIN", "MAX", "FIRST", "LAST", "STDEV", "STDEVP", "VAR", "VARP"})
        if (t.IsWord(w)) return true;
    return false;
}

bool IsSign(const JetToken& t) { return t.IsOperator("+") || t.IsOperator("-"); }

bool IsQualifier(const JetToken& t) { return t.IsOperator(".") || t.IsOperator("!"); }

// tokens[open] must be the "(" itself, since the depth starts at 0, and `last` must not exceed the
// number of tokens.
size_t ClosingParenthesis(const std::vector<JetToken>& tokens, size_t open, size_t last) {
    int depth = 0;
    for (size_t i = open; i < last; ++i) {
        if (tokens[i].IsOperator("(")) ++depth;
        if (tokens[i].IsOperator(")") && --depth == 0) return i;
    }
    return last;
}

// There is at least one piece, and pieces may be empty: "f(a, b), c" split at "," gives f(a, b)
// and c, an empty range gives one empty piece.
std::vector<std::pair<size_t, size_t>> OuterPieces(const std::vector<JetToken>& tokens, size_t first, size_t end,
                                                   const char* separator) {
    std::vector<std::pair<size_t, size_t>> pieces;
    int depth = 0;
    size_t from = first;
    for (size_t i = first; i < end; ++i) {
        if (tokens[i].IsOperator("(")) ++depth;
        else if (tokens[i].IsOperator(")")) --depth;
        else if (depth == 0 && (tokens[i].IsOperator(separator) || tokens[i].IsWord(separator))) {
            pieces.emplace_back(from, i);
            from = i + 1;
        }
    }
    pieces.emplace_back(from, end);
    return pieces;
}

bool IsComparisonOperator(const JetToken& t) {
    for (const char* op : {"=", "<>", "<", ">", "<=", ">="})
        if (t.IsOperator(op)) return true;
    return false;
}

std::vector<JetToken> WrittenTokens(const std::string& text) {
    auto tokens = JetLexer::Tokenize(text);
    if (!tokens) RaiseJet(err::SyntaxInQueryExpression, text);
    // Without its End the piece can be put among the tokens of a larger statement.
    tokens->pop_back();
    tokens->front().spaceBefore = true;
    return *tokens;
}

bool IsValueToken(const JetToken& t) {
    switch (t.type) {
    case JetToken::Type::Text:
    case JetToken::Type::Number:
    case JetToken::Type::Date:
    case JetToken::Type::Name: return true;
    // A keyword marked nameOnly passes as a value, as Order does in Items.Order. MOD is tested
    // here because IsClauseWord does not list it.
    case JetToken::Type::Word: return !IsClauseWord(t) && !t.IsWord("MOD");
    default: return false;
    }
}

bool JetToken::IsWord(std::string_view word) const {
    return type == Type::Word && !nameOnly && EqualsNoCase(text, word);
}

std::optional<std::vector<JetToken>> JetLexer::Tokenize(std::string_view text) {
    std::vector<JetToken> tokens;
    size_t i = 0;
    bool space = false;
    while (i < text.size()) {
        char c = text[i];
        if (std::isspace(static_cast<unsigned char>(c))) {
            space = true;
            ++i;
            continue;
        }
        if (size_t next = 0; c == '[') {
            // Tried before the plain name, because ReadUntil would stop at the first "]" inside
            // the subquery.
            if (auto subquery = StoredDerivedTable(text, i, next)) {
                if (!AppendSubquery(tokens, *subquery, space)) return std::nullopt;
                i = next;
                // The dropped period may have been the only thing between bracket and alias, so a
                // blank is recorded for the next token.
                space = true;
                continue;
            }
        }
        JetToken token;
        token.spaceBefore = space;
        space = false;
        if (c == '\'' || c == '"') {
            auto value = ReadQuoted(text, i, c);
            if (!value) return std::nullopt;
            token.type = JetToken::Type::Text;
            token.text = *value;
        } else if (c == '[') {
            auto value = ReadUntil(text, i, ']');
            // An opening bracket inside a name means an earlier one was not closed, as in "[Qty,
            // [Price]", so the text is refused.
            if (!value || value->find('[') != std::string::npos) return std::nullopt;
            token.type = JetToken::Type::Name;
            token.text = *value;
        } else if (c == '`') {
            // `name`, as SQL written for ODBC quotes a name: read as [name] is.
            auto value = ReadUntil(text, i, '`');
            if (!value) return std::nullopt;
            token.type = JetToken::Type::Name;
            token.text = *value;
        } else if (c == '#') {
            auto value = ReadUntil(text, i, '#');
            if (!value) return std::nullopt;
            token.type = JetToken::Type::Date;
            token.text = *value;
        } else if (std::isdigit(static_cast<unsigned char>(c))
                   || (c == '.' && i + 1 < text.size()
                       && std::isdigit(static_cast<unsigned char>(text[i + 1])))) {
            // This branch has to come before the operators, since .5 begins with a period that
            // would otherwise be read as one.
            token.type = JetToken::Type::Number;
            token.text = ReadNumber(text, i);
        } else if (IsWordStart(c)) {
            size_t start = i;
            while (i < text.size() && IsWordChar(text[i])) ++i;
            token.type = JetToken::Type::Word;
            token.text = std::string(text.substr(start, i - start));
        } else if (std::string_view(kOperatorCharacters).find(c) != std::string_view::npos) {
            token.type = JetToken::Type::Operator;
            token.text = ReadOperator(text, i);
        } else {
            return std::nullopt;
        }
        const size_t n = tokens.size();
        // Judged from the tokens already stored, so it must come before the push. In A.B.C both B
        // and C are marked, A is not. In T.As Order the As is itself marked, so it fails IsWord
        // and Order stays a keyword.
        token.nameOnly = IsName(token) && ((n >= 2 && IsQualifier(tokens[n - 1]) && IsName(tokens[n - 2]))
                                           || (n >= 1 && (tokens[n - 1].IsWord("AS") || tokens[n - 1].IsWord("INTO"))));
        tokens.push_back(std::move(token));
    }
    JetToken end;
    end.spaceBefore = space;
    tokens.push_back(end);
    // Runs once the marks are set, so a name spelled WITH after a period or AS is left alone, and
    // after End is added, so a token still follows whatever is removed.
    DropOwnerAccess(tokens);
    return tokens;
}

}  // namespace dao
