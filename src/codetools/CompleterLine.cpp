#include "codetools/CompleterLine.h"

#include <algorithm>
#include "host/basStringFunctions.h"
#include "naming/VbIdentifier.h"
#include "platform/vb/Strings.h"

namespace qv {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

bool IsNameCharacter(char c) { return VbIdentifier::IsNameCharacter(c); }

// Whether "Then" stands at `pos` as a whole word, not as a member after a dot (`x.Then`).
bool ThenAt(std::string_view text, size_t pos) {
    if (text.size() - pos < 4 || !CompleterLine::SameKeyword(text.substr(pos, 4), "Then")) return false;
    bool startsWord = pos == 0 || (!IsNameCharacter(text[pos - 1]) && text[pos - 1] != '.');
    bool endsWord = pos + 4 == text.size() || !IsNameCharacter(text[pos + 4]);
    return startsWord && endsWord;
}

// "Rem" as a word at `pos`: at the line's start or after a blank or colon, and followed by a
// blank or the end of the line.
bool RemAt(std::string_view line, size_t pos) {
    if (line.size() - pos < 3 || !CompleterLine::SameKeyword(line.substr(pos, 3), "Rem")) return false;
    bool startsWord = pos == 0 || IsBlank(line[pos - 1]) || line[pos - 1] == ':';
    bool endsWord = pos + 3 == line.size() || IsBlank(line[pos + 3]);
    return startsWord && endsWord;
}

// Blanks around the statement: spaces, and Tabs, which VB reads as blanks too.
std::string_view TrimBlanks(std::string_view text) {
    size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    size_t last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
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
    bool inString = false;
    size_t start = 0;
    for (size_t pos = 0; pos <= statement_.size(); ++pos) {
        if (pos < statement_.size() && statement_[pos] == '"') inString = !inString;
        if (pos < statement_.size() && (inString || statement_[pos] != ':')) continue;
        std::string_view part = TrimBlanks(std::string_view(statement_).substr(start, pos - start));
        if (!part.empty()) statements.emplace_back(part);
        start = pos + 1;
    }
    return statements;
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
