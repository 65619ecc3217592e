/*
 * Scans SQL text while passing over quotes and comments as the dialect's flags define them.
 * SkippedTo finds where a quote or comment ends, VisitOutside uses it to walk the text, and the
 * questions about markers, statements and keywords are visitors that return false once they have
 * their answer. Throughout, npos means that a quote or comment was left open, which ends the walk.
 */
#include "platform/ado/SqlDialect.h"

#include <cctype>

#include "platform/ado/ConnectionString.h"

namespace ado {

namespace {

// The cast matters because isalnum is undefined for negative values, which a plain char above 127
// may have.
bool IsNameCharacter(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// The length of the opening "$tag$" of a dollar-quoted text at `at` ("$$" or "$name$" after
// something that is not part of a name); 0 when none starts there.
size_t DollarQuoteTag(const std::string& text, size_t at) {
    if (text[at] != '$') return 0;
    if (at > 0 && IsNameCharacter(text[at - 1])) return 0;
    size_t end = at + 1;
    // A digit cannot come first in a tag, so "$1" opens nothing, while "$a1$" gives 4, both dollar
    // signs counted.
    while (end < text.size() && (std::isalpha(static_cast<unsigned char>(text[end])) || text[end] == '_' ||
                                 (end > at + 1 && std::isdigit(static_cast<unsigned char>(text[end])))))
        ++end;
    return end < text.size() && text[end] == '$' ? end - at + 1 : 0;
}

// The last character of the escape string whose opening quote is at `at` (E'...'): a backslash
// takes the next character as it is, and '' is one quote.
size_t EscapeStringEnd(const std::string& text, size_t at) {
    for (size_t i = at + 1; i < text.size(); ++i) {
        if (text[i] == '\\') {
            ++i;
        } else if (text[i] == '\'') {
            if (i + 1 < text.size() && text[i + 1] == '\'') ++i;
            else return i;
        }
    }
    return std::string::npos;
}

// The last character of the block comment that opens at `at`, counting comments opened inside
// it where they nest.
size_t BlockCommentEnd(const std::string& text, size_t at, bool nested) {
    size_t depth = 0;
    for (size_t i = at; i + 1 < text.size(); ++i) {
        if (text[i] == '/' && text[i + 1] == '*' && (nested || depth == 0)) {
            ++depth;
            ++i;
        } else if (text[i] == '*' && text[i + 1] == '/') {
            if (--depth == 0) return i + 1;
            ++i;
        }
    }
    return std::string::npos;
}

}  // namespace

SqlDialect SqlDialect::OfDbms(const std::string& name) {
    if (SameText(name, "PostgreSQL")) return Postgres();
    if (SameText(name, "SQLite")) return Sqlite();
    return Jet();
}

size_t SqlDialect::SkippedTo(const std::string& text, size_t at) const {
    const char c = text[at];
    // Must come before the plain quote test, which would end E'it\'s' at the quote after the
    // backslash. The E has to stand alone: in TYPE'x' it is the end of a longer name, and the
    // quote is an ordinary one.
    if (c == '\'' && escapeStrings && at > 0 && (text[at - 1] == 'E' || text[at - 1] == 'e') &&
        (at == 1 || !IsNameCharacter(text[at - 2])))
        return EscapeStringEnd(text, at);
    // A doubled quote needs no case of its own: 'it''s' is read as 'it' and then 's', with no
    // character between them to visit.
    if (c == '\'' || c == '"' || (c == '[' && bracketNames) || (c == '`' && backquoteNames))
        return text.find(c == '[' ? ']' : c, at + 1);
    if (const size_t tag = dollarQuotes ? DollarQuoteTag(text, at) : 0) {
        // Searches for the whole tag, so a "$$" inside $a$...$a$ does not end the text.
        const size_t end = text.find(text.substr(at, tag), at + tag);
        return end == std::string::npos ? end : end + tag - 1;
    }
    if (c == '-' && at + 1 < text.size() && text[at + 1] == '-') return text.find('\n', at);
    if (c == '/' && at + 1 < text.size() && text[at + 1] == '*') return BlockCommentEnd(text, at, nestedComments);
    return at;
}

void SqlDialect::VisitOutside(const std::string& text, const std::function<bool(size_t)>& visit) const {
    for (size_t i = 0; i < text.size(); ++i) {
        const size_t end = SkippedTo(text, i);
        if (end == i && !visit(i)) return;
        if (end == std::string::npos) return;  // a quote or comment left open runs to the end
        // Resumes after the closing character, so neither the delimiters nor what they enclose
        // reach the visitor.
        i = end;
    }
}

size_t SqlDialect::ParameterMarkers(const std::string& text) const {
    size_t count = 0;
    VisitOutside(text, [&](size_t at) {
        if (text[at] == '?') ++count;
        return true;
    });
    return count;
}

size_t SqlDialect::StatementEnd(const std::string& text) const {
    size_t end = text.size();
    VisitOutside(text, [&](size_t at) {
        if (text[at] != ';') return true;
        end = at;
        return false;
    });
    return end;
}

bool SqlDialect::IsOneStatement(const std::string& text) const {
    const size_t end = StatementEnd(text);
    bool more = false;
    // The rest begins at the ";" itself, so positions in it are offset by end. "SELECT 1; -- done"
    // is one statement; "SELECT 1; SELECT 2" stops at the second S and is not.
    VisitOutside(text.substr(end), [&](size_t at) {
        more = !std::isspace(static_cast<unsigned char>(text[end + at])) && text[end + at] != ';';
        return !more;
    });
    return !more;
}

bool SqlDialect::HasWord(const std::string& text, const std::string& word) const {
    bool found = false;
    VisitOutside(text, [&](size_t at) {
        // Near the end of the text substr comes out shorter than the word and cannot match, so the
        // index after the word stays within the text.
        found = (at == 0 || !IsNameCharacter(text[at - 1])) && SameText(text.substr(at, word.size()), word) &&
                (at + word.size() == text.size() || !IsNameCharacter(text[at + word.size()]));
        return !found;
    });
    return found;
}

bool SqlDialect::StartsWithWord(const std::string& text, const std::string& word) const {
    size_t first = std::string::npos;
    VisitOutside(text, [&](size_t at) {
        if (std::isspace(static_cast<unsigned char>(text[at])) || text[at] == '(') return true;
        first = at;
        return false;
    });
    // For "(SELECT 1)" first is 1; it stays npos when the text holds only blanks, comments and
    // parentheses.
    if (first == std::string::npos || !SameText(text.substr(first, word.size()), word)) return false;
    return first + word.size() == text.size() || !IsNameCharacter(text[first + word.size()]);
}

}  // namespace ado
