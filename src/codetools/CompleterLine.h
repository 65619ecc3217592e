#pragma once
// A line of code as the completer reads it: its indent, its statement (the line trimmed, without
// a trailing comment) and the statement's words. A comment starts at an apostrophe outside a
// string literal or at the keyword Rem, so `End If ' done` reads as the statement "End If".
// Keywords are compared without regard to letter case, as VB reads them. A statement spread over
// physical lines that end in " _" is read as one line: the lines joined (`Joined`). A label or line
// number before the statement is no part of it: `Retry: If x Then` is the statement "If x Then".
#include <string>
#include <string_view>
#include <vector>

namespace qv {

// One statement of a line as the block counts read it, and whether it belongs to a single-line If
// (`If x Then Exit Do: y = 1` holds "If x", "Exit Do" and "y = 1").
struct BlockStatement {
    std::string text;
    bool inSingleLineIf = false;
};

class CompleterLine {
public:
    explicit CompleterLine(std::string_view line);

    // As many spaces as the line begins with (a Tab ends the count).
    const std::string& Indent() const { return indent_; }
    // The line without its comment (and without a colon that only separated the comment) and
    // without a label before it, its leading and trailing blanks (spaces and Tabs) removed.
    const std::string& Statement() const { return statement_; }
    // Word n (from 1) of the statement, trimmed.
    std::string Word(int n) const;
    std::string FirstWord() const { return Word(1); }
    bool FirstWordIs(std::string_view keyword) const;
    // The statement equals `text`, letter case aside.
    bool StatementIs(std::string_view text) const;
    // "Then" occurs as a whole word outside string literals and nothing follows its last such
    // occurrence: `If x Then Call Strengthen` is a single-line If.
    bool IsBlockIf() const;
    // The statements of the line, split at the colons outside string and date literals (a colon
    // that names an argument, `:=`, splits nothing), each trimmed.
    std::vector<std::string> Statements() const;
    // The statements again, the parts of a single-line If split too: at its Then and at its Else.
    std::vector<BlockStatement> BlockStatements() const;

    // Whether the physical line goes on on the next one: its code ends in " _".
    static bool GoesOn(std::string_view line);
    // Physical lines that make one statement, as one line: each line that goes on loses its "_".
    static std::string Joined(const std::vector<std::string>& lines);

    // Where the code of `line` ends: the 0-based position of its comment, or its length.
    static size_t CodeEnd(std::string_view line);
    // Whether position `pos` of `line` (0-based) lies inside a string literal.
    static bool InStringLiteral(std::string_view line, size_t pos);
    static bool SameKeyword(std::string_view a, std::string_view b);

private:
    static void AddBlockStatement(const std::string& statement, bool lastOnLine, bool& inSingleLineIf,
                                  std::vector<BlockStatement>& statements);

    std::string indent_;
    std::string statement_;
};

}  // namespace qv
