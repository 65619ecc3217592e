/*
 * Puts together the CR LF-ended lines, lists and literals of generated Visual Basic code, and
 * flattens or trims text that goes into it; nothing is kept between calls.
 */
#include "codegen/CodeLines.h"

#include "codegen/VbStringLiteral.h"

namespace qv {

std::string CodeLines::Line(int tabs, std::initializer_list<std::string_view> parts) {
    std::string line(static_cast<std::size_t>(tabs > 0 ? tabs : 0), '\t');
    for (std::string_view part : parts) line += part;
    line += CrLf;
    return line;
}

std::string CodeLines::List(const std::vector<std::string>& items, std::string_view separator) {
    std::string list;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i > 0) list += separator;
        list += items[i];
    }
    return list;
}

std::string CodeLines::StringLiteral(std::string_view text) { return VbStringLiteral(text).Expression(); }

std::string CodeLines::OneLine(std::string text) {
    std::string line;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Stepping over the CR of a pair leaves its LF to give the blank, so "a", CR LF, "b"
        // becomes "a b" with one blank.
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        line += text[i] == '\r' || text[i] == '\n' ? ' ' : text[i];
    }
    return line;
}

std::string CodeLines::TrimLineBreaks(std::string text) {
    std::size_t start = 0;
    while (text.compare(start, CrLf.size(), CrLf) == 0) start += CrLf.size();
    std::size_t end = text.size();
    // Counting from start keeps one pair from being trimmed twice: for a lone CR LF, start and end
    // are both 2 and the result is empty.
    while (end >= start + CrLf.size() && text.compare(end - CrLf.size(), CrLf.size(), CrLf) == 0)
        end -= CrLf.size();
    return text.substr(start, end - start);
}

}  // namespace qv
