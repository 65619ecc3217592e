#pragma once
// Splits Jet SQL and criteria text into tokens: words, [bracketed names] (or `names` in
// backquotes, which are the same), 'text' and "text" literals, numbers, #date# literals and
// operators. Whitespace between tokens is remembered so that text can be put back together.
// A derived table as Access stores it, "[SELECT ...]. AS d" (a bracket holding a SELECT, its own
// brackets in pairs, then a period and AS or an alias), is read as "(SELECT ...) AS d".
#include <optional>
#include <string>
#include <utility>
#include <string_view>
#include <vector>

namespace dao {

struct JetToken {
    enum class Type { Word, Name, Text, Number, Date, Operator, End };
    Type type = Type::End;
    std::string text;    // the word, the name without brackets, the literal's value, the operator
    bool spaceBefore = false;
    // A word or [name] that can only be a name where it stands: after "name." or "name!" (a
    // field's or a control's), after AS (an alias) or after INTO (a table), so that Items.Order
    // and "AS Order" end no clause, "INTO Check (" calls no function, and [Orders].[Customer]
    // is no name standing alone.
    bool nameOnly = false;

    // A token the translation writes itself.
    static JetToken Made(Type type, std::string text, bool spaceBefore) {
        JetToken t;
        t.type = type;
        t.text = std::move(text);
        t.spaceBefore = spaceBefore;
        return t;
    }

    bool Is(Type t) const { return type == t; }
    // A bare word equal to `word` without regard to case (never one that is a name only).
    bool IsWord(std::string_view word) const;
    bool IsOperator(std::string_view op) const { return type == Type::Operator && text == op; }
};

class JetLexer {
public:
    // The tokens of `text`, ending with an End token; nullopt when a quote, bracket or # is left
    // open or a character belongs to no token. WITH OWNERACCESS OPTION, which concerns only
    // permissions, is left out.
    static std::optional<std::vector<JetToken>> Tokenize(std::string_view text);
    // The tokens [first, end) written back as Jet SQL, blanks where they stood: names in
    // brackets, text literals in double quotes, dates between #.
    static std::string Text(const std::vector<JetToken>& tokens, size_t first, size_t end);
};

// `text` as a Jet text literal in double quotes (a quote in it doubled).
std::string DoubleQuoted(std::string_view text);

// Whether `after`, written right behind `before` with no blank between, would be read as other
// tokens than the two: a word, number or parameter running into the next (DELETE FROM, once a
// rewrite drops the "*" Jet read between them; "2000AND", which Jet splits at the word) or two
// signs SQLite reads as one ("--" begins a comment there, "''" continues a literal).
bool RunsTogether(std::string_view before, std::string_view after);
// Appends `piece` to `out`, after a blank where `space` says or where the two would run together.
void AppendPiece(std::string& out, std::string_view piece, bool space);

// Whether `c` ends a word of Jet SQL where it stands, a blank following or not: a blank, an
// operator, a bracket, a quote or a date's #.
bool EndsWord(char c);
bool EqualsNoCase(std::string_view a, std::string_view b);
// A function's name without the "$" of its form that gives a String (Mid$, Format$, Left$):
// one function serves both.
std::string FunctionName(const JetToken& t);

// A word of Jet SQL that is no value and ends an operand of the arithmetic operators: clause
// keywords and the logical and comparison operators (SELECT, FROM, AND, NOT, LIKE, IS, ...).
bool IsClauseWord(const JetToken& t);
// A token that is a value on its own: a literal, a [name], or a word that is neither a clause
// word nor Mod (a column, Null, True, a function's name).
bool IsValueToken(const JetToken& t);
// A token that can name a table, a column or a query: a word or a [name].
bool IsName(const JetToken& t);
// The name of one of Jet's aggregate functions (Count, Sum, Avg, Min, Max, First, Last,
// StDev, StDevP, Var, VarP).
bool IsAggregateName(const JetToken& t);
// A sign: + or -.
bool IsSign(const JetToken& t);
// What joins a name to the name of its member: . or !.
bool IsQualifier(const JetToken& t);
// The ")" that closes the "(" at `open` among `tokens` before `last`; `last` when none does.
size_t ClosingParenthesis(const std::vector<JetToken>& tokens, size_t open, size_t last);
// The pieces of [first, end) of `tokens` that lie between `separator`s (an operator or a word)
// outside parentheses, each as its [first, end): the items of a list (","), the terms of a
// condition ("AND").
std::vector<std::pair<size_t, size_t>> OuterPieces(const std::vector<JetToken>& tokens, size_t first, size_t end,
                                                   const char* separator);
// A comparison sign: =, <>, <, >, <= or >=.
bool IsComparisonOperator(const JetToken& t);
// The tokens of `text`, a piece of Jet SQL a rewrite writes itself, without their End and with a
// blank before the first; a syntax error (3075) when it is no Jet SQL.
std::vector<JetToken> WrittenTokens(const std::string& text);

}  // namespace dao
