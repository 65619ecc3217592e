#include "codetools/CompleterLine.h"

#include <algorithm>
#include "host/basStringFunctions.h"
#include "naming/VbIdentifier.h"
#include "platform/vb/Strings.h"

namespace qv {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

bool IsNameCharacter(char c) { return VbIdentifier::IsNameCharacter(c); }

// Blanks around the statement: spaces, and Tabs, which VB reads as blanks too.
std::string_view TrimBlanks(std::string_view text) {
    size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    size_t last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

// Whether `keyword` stands at `pos` as a whole word, not as a member after a dot (`x.Then`).
bool KeywordAt(std::string_view text, size_t pos, std::string_view keyword) {
    const size_t size = keyword.size();
    if (text.size() - pos < size || !CompleterLine::SameKeyword(text.substr(pos, size), keyword)) return false;
    bool startsWord = pos == 0 || (!IsNameCharacter(text[pos - 1]) && text[pos - 1] != '.');
    bool endsWord = pos + size == text.size() || !IsNameCharacter(text[pos + size]);
    return startsWord && endsWord;
}

bool ThenAt(std::string_view text, size_t pos) { return KeywordAt(text, pos, "Then"); }

// What a date literal may hold as the IDE writes it (`#12/31/1999 11:30:00 PM#`): its colons
// separate no statements. `#1: Close #1` is no date: a file number, then a statement.
bool IsDateCharacter(char c) {
    return (c >= '0' && c <= '9') || IsBlank(c) || c == '/' || c == '-' || c == ':' || c == '.' ||
           c == 'A' || c == 'a' || c == 'P' || c == 'p' || c == 'M' || c == 'm';
}

// The end (one past the closing "#") of a date literal that opens at `pos`, or `pos` when none does.
size_t DateLiteralEnd(std::string_view text, size_t pos) {
    size_t close = text.find('#', pos + 1);
    if (close == std::string_view::npos || close == pos + 1) return pos;
    for (size_t inside = pos + 1; inside < close; ++inside)
        if (!IsDateCharacter(text[inside])) return pos;
    return close + 1;
}

// The 0-based positions in `text` where a word or separator of the statement syntax may stand:
// every position outside string and date literals, in order.
template <class Visit>
void ForEachCodePosition(std::string_view text, Visit visit) {
    bool inString = false;
    for (size_t pos = 0; pos < text.size(); ++pos) {
        if (text[pos] == '"') inString = !inString;
        if (inString || text[pos] == '"') continue;
        if (text[pos] == '#') {
            size_t end = DateLiteralEnd(text, pos);
            if (end > pos) {
                pos = end - 1;
                continue;
            }
        }
        if (!visit(pos)) return;
    }
}

// `text` cut at each whole word `keyword` outside literals, the keyword dropped, the parts trimmed
// and blank ones left out.
std::vector<std::string> SplitAtKeyword(std::string_view text, std::string_view keyword) {
    std::vector<std::string> parts;
    size_t start = 0;
    auto add = [&](size_t end) {
        std::string_view part = TrimBlanks(text.substr(start, end - start));
        if (!part.empty()) parts.emplace_back(part);
    };
    ForEachCodePosition(text, [&](size_t pos) {
        if (KeywordAt(text, pos, keyword)) {
            add(pos);
            start = pos + keyword.size();
        }
        return true;
    });
    add(text.size());
    return parts;
}

// "Rem" as a word at `pos`: at the line's start or after a blank or colon, and followed by a
// blank or the end of the line.
bool RemAt(std::string_view line, size_t pos) {
    if (line.size() - pos < 3 || !CompleterLine::SameKeyword(line.substr(pos, 3), "Rem")) return false;
    bool startsWord = pos == 0 || IsBlank(line[pos - 1]) || line[pos - 1] == ':';
    bool endsWord = pos + 3 == line.size() || IsBlank(line[pos + 3]);
    return startsWord && endsWord;
}

// The statement after a label that opens the line: a line number (`10 If x Then`) or a name and a
// colon (`Retry: If x Then`). A reserved word before a colon is a statement (`Do: DoEvents: Loop`).
std::string_view WithoutLabel(std::string_view code) {
    size_t end = 0;
    while (end < code.size() && code[end] >= '0' && code[end] <= '9') ++end;
    if (end > 0 && (end == code.size() || IsBlank(code[end]))) return TrimBlanks(code.substr(end));
    if (code.empty() || !VbIdentifier::IsLetter(code.front())) return code;
    end = 0;
    while (end < code.size() && IsNameCharacter(code[end])) ++end;
    bool colon = end < code.size() && code[end] == ':' && (end + 1 == code.size() || code[end + 1] != '=');
    if (!colon || VbIdentifier::IsReservedWord(code.substr(0, end))) return code;
    return TrimBlanks(code.substr(end + 1));
}

}  // namespace

CompleterLine::CompleterLine(std::string_view line)
    : indent_(basStringFunctions::LeadingSpaces(std::string(line))) {
    std::string_view code = TrimBlanks(line.substr(0, CodeEnd(line)));
    if (CodeEnd(line) < line.size()) {
        while (!code.empty() && (code.back() == ':' || IsBlank(code.back()))) code.remove_suffix(1);
    }
    statement_ = std::string(WithoutLabel(code));
}

size_t CompleterLine::CodeEnd(std::string_view line) {
    bool inString = false;
    for (size_t pos = 0; pos < line.size(); ++pos) {
        char c = line[pos];
        if (c == '"') inString = !inString;
        if (inString) continue;
        if (c == '\'' || ((c == 'R' || c == 'r') && RemAt(line, pos))) return pos;
    }
    return line.size();
}

bool CompleterLine::InStringLiteral(std::string_view line, size_t pos) {
    bool inString = false;
    for (size_t i = 0; i < pos && i < line.size(); ++i)
        if (line[i] == '"') inString = !inString;
    return inString;
}

bool CompleterLine::SameKeyword(std::string_view a, std::string_view b) {
    return vb::StrComp(a, b, vb::CompareMethod::Text) == 0;
}

std::string CompleterLine::Word(int n) const {
    return vb::Trim(basStringFunctions::WordN(statement_, n));
}

bool CompleterLine::FirstWordIs(std::string_view keyword) const {
    return SameKeyword(FirstWord(), keyword);
}

bool CompleterLine::StatementIs(std::string_view text) const { return SameKeyword(statement_, text); }

bool CompleterLine::IsBlockIf() const {
    size_t last = std::string::npos;
    bool inString = false;
    for (size_t pos = 0; pos < statement_.size(); ++pos) {
        if (statement_[pos] == '"') inString = !inString;
        if (!inString && ThenAt(statement_, pos)) last = pos;
    }
    return last != std::string::npos && TrimBlanks(std::string_view(statement_).substr(last + 4)).empty();
}

std::vector<std::string> CompleterLine::Statements() const {
    std::vector<std::string> statements;
    const std::string_view text(statement_);
    size_t start = 0;
    auto add = [&](size_t end) {
        std::string_view part = TrimBlanks(text.substr(start, end - start));
        if (!part.empty()) statements.emplace_back(part);
        start = end + 1;
    };
    ForEachCodePosition(text, [&](size_t pos) {
        // A colon before "=" names an argument (`Open Name:=x`); it separates nothing.
        if (text[pos] == ':' && (pos + 1 == text.size() || text[pos + 1] != '=')) add(pos);
        return true;
    });
    add(text.size());
    return statements;
}

std::vector<BlockStatement> CompleterLine::BlockStatements() const {
    std::vector<BlockStatement> statements;
    const std::vector<std::string> parts = Statements();
    bool inSingleLineIf = false;
    for (size_t index = 0; index < parts.size(); ++index) {
        const bool last = index + 1 == parts.size();
        // After a single-line If the rest of the line is its Then and Else parts.
        if (!inSingleLineIf) {
            AddBlockStatement(parts[index], last, inSingleLineIf, statements);
            continue;
        }
        for (const std::string& part : SplitAtKeyword(parts[index], "Else"))
            AddBlockStatement(part, last, inSingleLineIf, statements);
    }
    return statements;
}

// An If whose Then is followed by anything on the line, a colon and a statement included, is a
// single-line If; what follows its Then is read statement by statement too, so a loop written
// there is seen to open and close.
void CompleterLine::AddBlockStatement(const std::string& statement, bool lastOnLine, bool& inSingleLineIf,
                                      std::vector<BlockStatement>& statements) {
    CompleterLine line(statement);
    size_t then = std::string::npos;
    if (line.FirstWordIs("If"))
        ForEachCodePosition(statement, [&](size_t pos) {
            if (ThenAt(statement, pos)) then = pos;
            return then == std::string::npos;
        });
    const bool blockIf = then != std::string::npos && lastOnLine && TrimBlanks(std::string_view(statement).substr(then + 4)).empty();
    if (then == std::string::npos || blockIf) {
        statements.push_back({statement, inSingleLineIf});
        return;
    }
    inSingleLineIf = true;
    statements.push_back({statement.substr(0, then), true});
    for (const std::string& part : SplitAtKeyword(std::string_view(statement).substr(then + 4), "Else"))
        AddBlockStatement(part, lastOnLine, inSingleLineIf, statements);
}

bool CompleterLine::GoesOn(std::string_view line) {
    if (CodeEnd(line) < line.size()) return false;
    std::string_view code = TrimBlanks(line);
    return code.size() >= 2 && code.back() == '_' && IsBlank(code[code.size() - 2]);
}

std::string CompleterLine::Joined(const std::vector<std::string>& lines) {
    std::string joined;
    for (const std::string& line : lines) {
        std::string_view kept(line);
        if (!joined.empty()) kept = kept.substr(std::min(kept.find_first_not_of(" \t"), kept.size()));
        if (!GoesOn(line)) {
            joined += kept;
            break;
        }
        joined += kept.substr(0, kept.find_last_not_of(" \t"));  // up to the "_", which goes
    }
    return joined;
}

}  // namespace qv
