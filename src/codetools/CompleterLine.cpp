#include "codetools/CompleterLine.h"

#include "naming/basStringFunctions.h"
#include "platform/vb/Strings.h"

namespace qv {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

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

}  // namespace

CompleterLine::CompleterLine(std::string_view line)
    : indent_(basStringFunctions::LeadingSpaces(std::string(line))) {
    std::string_view code = TrimBlanks(line.substr(0, CodeEnd(line)));
    if (CodeEnd(line) < line.size()) {
        while (!code.empty() && (code.back() == ':' || IsBlank(code.back()))) code.remove_suffix(1);
    }
    statement_ = std::string(code);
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
    long last = vb::InStrRev(statement_, "Then", -1, vb::CompareMethod::Text);
    return last > 0 && vb::Trim(statement_.substr(static_cast<size_t>(last) + 3)).empty();
}

}  // namespace qv
