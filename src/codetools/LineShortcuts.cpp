#include "codetools/LineShortcuts.h"

#include <array>
#include <string_view>

#include "codetools/CompleterLine.h"
#include "host/basStringFunctions.h"
#include "platform/vb/Strings.h"

namespace qv {

namespace {

constexpr std::array<ShortcutEnding, 3> kEndings{{
    {"+=", "+ 1", 1},
    {"-=", "- 1", 1},
    {" &=", " & \"\"", 2},
}};

bool EndsWith(std::string_view text, std::string_view ending) {
    return text.size() >= ending.size() && text.substr(text.size() - ending.size()) == ending;
}

// The ending stands in code: no comment before it and not inside a string literal.
bool EndingInCode(const std::string& line, std::string_view ending) {
    size_t start = line.size() - ending.size();
    return CompleterLine::CodeEnd(line) == line.size() && !CompleterLine::InStringLiteral(line, start);
}

// Whether a shortcut's left side can be assigned to: no "=" and no string literal in it.
bool AssignableLeftSide(const std::string& left) { return left.find_first_of("=\"") == std::string::npos; }

// A plain assignment's left side is one term: with what stands in parentheses left out, it holds
// no blank ("rs!Name", "a(i + 1)"; not "If a").
bool OneTerm(const std::string& left) {
    int depth = 0;
    for (char c : left) {
        if (c == '(') ++depth;
        if (c == ')' && depth > 0) --depth;
        if (depth == 0 && (c == ' ' || c == '\t')) return false;
    }
    return true;
}

// The 0-based position of a "==" whose characters include the one before the caret or the one
// at it, in code; npos when there is none.
size_t EqualsAtCaret(const std::string& line, long caretColumn) {
    size_t codeEnd = CompleterLine::CodeEnd(line);
    for (long start : {caretColumn - 3, caretColumn - 2}) {
        if (start < 0) continue;
        auto pos = static_cast<size_t>(start);
        if (pos + 2 > codeEnd || line.compare(pos, 2, "==") != 0) continue;
        if (!CompleterLine::InStringLiteral(line, pos)) return pos;
    }
    return std::string::npos;
}

}  // namespace

std::span<const ShortcutEnding> LineShortcuts::Endings() { return kEndings; }

std::optional<LineShortcuts::Expansion> LineShortcuts::Expand(const std::string& line) {
    for (const ShortcutEnding& row : kEndings) {
        if (!EndsWith(line, row.ending)) continue;
        if (!EndingInCode(line, row.ending)) return std::nullopt;
        std::string v = vb::Trim(line.substr(0, line.size() - std::string_view(row.ending).size()));
        if (!AssignableLeftSide(v)) return std::nullopt;
        return Expansion{basStringFunctions::LeadingSpaces(line) + v + "=" + v + row.tail,
                         row.selectedChars};
    }
    return std::nullopt;
}

std::optional<LineShortcuts::Swap> LineShortcuts::SwapSides(const std::string& line,
                                                            long caretColumn) {
    size_t at = EqualsAtCaret(line, caretColumn);
    if (at == std::string::npos) return std::nullopt;
    size_t codeEnd = CompleterLine::CodeEnd(line);
    std::string left = vb::Trim(line.substr(0, at));
    std::string right = vb::Trim(line.substr(at + 2, codeEnd - at - 2));
    if (left.empty() || right.empty() || !OneTerm(left)) return std::nullopt;
    std::string swapped = basStringFunctions::LeadingSpaces(line) + right + " = " + left;
    if (codeEnd < line.size()) swapped += " " + line.substr(codeEnd);
    return Swap{swapped, static_cast<long>(swapped.find('=')) + 1};
}

}  // namespace qv
