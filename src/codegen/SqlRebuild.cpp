#include "codegen/SqlRebuild.h"

#include <vector>

#include "codegen/CodeLines.h"
#include "naming/basNaming.h"
#include "platform/vb/ErrorTrap.h"
#include "platform/vb/Strings.h"

namespace qv {

namespace {

// A piece of the statement: text of the top-level string literal, or a Visual Basic expression
// between two of its literal parts.
struct Piece {
    bool literal;
    std::string text;
};

// Where the expression that starts at `pos` ends: at the first double quote outside parentheses
// and outside the expression's own string literals.
std::size_t ExpressionEnd(const std::string& s, std::size_t pos) {
    int depth = 0;
    while (pos < s.size()) {
        const char c = s[pos];
        if (c == '"') {
            if (depth == 0) return pos;
            // A literal inside the expression, "" standing for one quote.
            for (++pos; pos < s.size(); ++pos) {
                if (s[pos] != '"') continue;
                if (pos + 1 < s.size() && s[pos + 1] == '"') ++pos;
                else break;
            }
        } else if (c == '(') {
            ++depth;
        } else if (c == ')' && depth > 0) {
            --depth;
        }
        ++pos;
    }
    return pos;
}

std::vector<Piece> Pieces(const std::string& s) {
    std::vector<Piece> pieces{{true, {}}};
    for (std::size_t pos = 0; pos < s.size();) {
        if (s[pos] != '"') {
            pieces.back().text += s[pos++];
        } else if (pos + 1 < s.size() && s[pos + 1] == '"') {
            pieces.back().text += "\"\"";
            pos += 2;
        } else {
            // The literal closes: an expression follows up to the quote that reopens it.
            const std::size_t end = ExpressionEnd(s, pos + 1);
            pieces.push_back({false, s.substr(pos, std::min(end + 1, s.size()) - pos)});
            pieces.push_back({true, {}});
            pos = end + 1;
        }
    }
    return pieces;
}

// Steps 3 to 9 on one literal part: the breaks are carriage returns until the last two steps.
std::string Broken(std::string s, const std::string& lineBreak) {
    s = vb::Replace(s, "\r", " \r");
    for (const char* keyword :
         {"INNER JOIN", "LEFT JOIN", "RIGHT JOIN", "WHERE", "GROUP BY", " AND ", "FROM "})
        s = vb::Replace(s, keyword, std::string("\r") + keyword);
    for (const char* keyword : {"SELECT", "PARAMETERS", "INSERT INTO", "ORDER BY"})
        s = vb::Replace(s, std::string(keyword) + " ", std::string(keyword) + "\r ");
    s = vb::Replace(s, "\r\r", "\r");
    s = vb::Replace(s, ",\r", ", " + lineBreak);
    s = vb::Replace(s, "\r", lineBreak);
    return vb::Replace(s, ", ", "," + lineBreak + " ");
}

}  // namespace

std::string SqlRebuild::Lines(CodeDialect dialect, const std::string& statement, bool doubleQuotes,
                              CodeSections& sections) {
    std::string lines;
    vb::ErrorTrap trap(DialectForm(dialect), "CodeRecreateSQL");
    trap([&] { sections.Declare(basNaming::SQLVariable(true)); });
    trap([&] { lines = Lines(statement, doubleQuotes, basNaming::SQLVariable(false)); });
    return trap.Cancelled() ? std::string() : lines;
}

std::string SqlRebuild::Lines(const std::string& statement, bool doubleQuotes,
                              const std::string& sqlVariable) {
    // A line feed alone (a view's text as SQLite keeps it) is a line break like CR LF: dropping
    // it would run the words of two lines together.
    std::string s = vb::Replace(vb::Replace(statement, "\r\n", "\r"), "\n", "\r");
    if (s.ends_with('\r')) s.pop_back();
    if (doubleQuotes) s = vb::Replace(s, "\"", "\"\"");
    const std::string lineBreak = "\"\r\n" + sqlVariable + " = " + sqlVariable + " & \"";
    std::string converted;
    for (const Piece& piece : Pieces(s))
        converted += piece.literal ? Broken(piece.text, lineBreak) : piece.text;
    return CodeLines::Line({sqlVariable, " = \"\""}) +
           CodeLines::Line({sqlVariable, " = ", sqlVariable, " & \"", converted, "\""});
}

}  // namespace qv
