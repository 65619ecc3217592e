#pragma once
// A line of code as the completer reads it: its indent, its statement (the line trimmed, without
// a trailing comment) and the statement's words. A comment starts at an apostrophe outside a
// string literal or at the keyword Rem, so `End If ' done` reads as the statement "End If".
// Keywords are compared without regard to letter case, as VB reads them.
#include <string>
#include <string_view>

namespace qv {

class CompleterLine {
public:
    explicit CompleterLine(std::string_view line);

    // As many spaces as the line begins with (a Tab ends the count).
    const std::string& Indent() const { return indent_; }
    // The line without its comment (and without a colon that only separated the comment), its
    // leading and trailing blanks (spaces and Tabs) removed.
    const std::string& Statement() const { return statement_; }
    // Word n (from 1) of the statement, trimmed.
    std::string Word(int n) const;
    std::string FirstWord() const { return Word(1); }
    bool FirstWordIs(std::string_view keyword) const;
    // The statement equals `text`, letter case aside.
    bool StatementIs(std::string_view text) const;
    // "Then" (any case, also inside a longer word) occurs and only blanks follow its last
    // occurrence.
    bool IsBlockIf() const;

    // Where the code of `line` ends: the 0-based position of its comment, or its length.
    static size_t CodeEnd(std::string_view line);
    // Whether position `pos` of `line` (0-based) lies inside a string literal.
    static bool InStringLiteral(std::string_view line, size_t pos);
    static bool SameKeyword(std::string_view a, std::string_view b);

private:
    std::string indent_;
    std::string statement_;
};

}  // namespace qv
