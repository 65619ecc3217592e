#pragma once
// How an engine's SQL text quotes and comments, so that a scan of it for "?" markers, the ";"
// between statements and its keywords skips exactly what the engine skips.
//
// Every engine reads '...' as a string ('' inside it as one quote), "..." as a name, -- to the end
// of the line and /* ... */ as comments. Beyond those:
// - [name] is a name in Jet SQL, SQLite and SQL Server; elsewhere (PostgreSQL) brackets build and
//   index arrays (ARRAY[?], a[?], a[?:?]), so what is inside them is read like any other text;
// - `name` is a name in Jet SQL, SQLite and MySQL;
// - $$...$$ and $tag$...$tag$ are PostgreSQL's dollar-quoted texts (a function's body);
// - E'...' is PostgreSQL's escape string, in which a backslash takes the next character as it
//   is (E'it\'s');
// - PostgreSQL nests block comments: /* a /* b */ c */ is one comment.
// A quote or comment left open runs to the end of the text.
#include <cstddef>
#include <functional>
#include <string>

namespace ado {

struct SqlDialect {
    bool bracketNames = true;
    bool backquoteNames = true;
    bool dollarQuotes = true;
    bool escapeStrings = false;
    bool nestedComments = false;

    // Jet SQL, and any engine a provider says nothing about: every quote the project's callers
    // have written.
    static SqlDialect Jet() { return {}; }
    static SqlDialect Sqlite() { return {true, true, false, false, false}; }
    static SqlDialect Postgres() { return {false, false, true, true, true}; }
    // The dialect of the engine an ODBC driver names (SQL_DBMS_NAME).
    static SqlDialect OfDbms(const std::string& name);

    // Calls `visit` with the position of each character of `text` that stands outside quotes and
    // comments, in order, until it returns false.
    void VisitOutside(const std::string& text, const std::function<bool(size_t)>& visit) const;
    // The number of "?" markers of `text` outside quotes and comments.
    size_t ParameterMarkers(const std::string& text) const;
    // Where the first statement of `text` ends: its first ";" outside quotes and comments, or the
    // text's length.
    size_t StatementEnd(const std::string& text) const;
    // Whether `text` holds one statement: nothing but blanks, ";" and comments after it.
    bool IsOneStatement(const std::string& text) const;
    // Whether `text` holds keyword `word` (letters only) outside quotes and comments, as a word of
    // its own.
    bool HasWord(const std::string& text, const std::string& word) const;
    // Whether the first word of `text`, after blanks, comments and opening parentheses, is `word`.
    bool StartsWithWord(const std::string& text, const std::string& word) const;
    // Whether `text` is a SELECT ... INTO, which makes a table of its rows.
    bool IsSelectInto(const std::string& text) const { return StartsWithWord(text, "SELECT") && HasWord(text, "INTO"); }

private:
    // Where the quote or comment that opens at `at` ends (its last character); `at` itself when
    // none opens there, npos when it runs to the end of the text.
    size_t SkippedTo(const std::string& text, size_t at) const;
};

}  // namespace ado
