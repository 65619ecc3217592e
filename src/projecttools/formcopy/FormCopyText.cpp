/*
 * Replaces names in single lines of Visual Basic source and returns the changed text.
 * RenameIdentifier works on whole identifiers in code and leaves string literals and comments
 * alone, except for the quoted name of an Attribute VB_Name line. RenameStash replaces a piece of
 * text wherever it occurs, in any letter case, and returns no value when there is none. Nothing is
 * kept between calls, so each line is judged by itself.
 */
#include "projecttools/formcopy/FormCopyText.h"

#include "platform/vbide/AnsiText.h"

namespace qv::FormCopyText {

namespace {

bool WholeAt(std::string_view line, std::size_t at, std::size_t length) {
    const bool startsWord = at == 0 || !vbide::IsIdentifierChar(line[at - 1]);
    const bool endsWord = at + length >= line.size() || !vbide::IsIdentifierChar(line[at + length]);
    return startsWord && endsWord;
}

}  // namespace

std::string RenameIdentifier(std::string_view line, std::string_view oldName, std::string_view newName) {
    if (oldName.empty()) return std::string(line);
    const std::string_view trimmed = vbide::TrimBlanks(line);
    // The name stands in quotes here, where the scan below would skip it. It is replaced only if
    // the whole quoted text equals the old name.
    if (vbide::StartsWithNoCase(trimmed, "Attribute VB_Name")) {
        const std::size_t open = line.find('"');
        const std::size_t close = open == std::string_view::npos ? open : line.find('"', open + 1);
        if (close != std::string_view::npos && line.substr(open + 1, close - open - 1) == oldName)
            return std::string(line.substr(0, open + 1)) + std::string(newName) + std::string(line.substr(close));
        return std::string(line);
    }
    std::string out;
    bool inString = false;
    for (std::size_t i = 0; i < line.size();) {
        const char c = line[i];
        if (!inString && c == '\'') {
            out += line.substr(i);
            break;
        }
        // A doubled quote inside a literal flips the flag twice, so the scan is still inside the
        // string afterwards.
        if (c == '"') inString = !inString;
        if (!inString && line.compare(i, oldName.size(), oldName) == 0 && WholeAt(line, i, oldName.size())) {
            out += newName;
            i += oldName.size();
            continue;
        }
        // A name that merely begins here is copied whole, so a longer name is never cut.
        if (!inString && vbide::IsIdentifierChar(c) && (i == 0 || !vbide::IsIdentifierChar(line[i - 1]))) {
            std::size_t end = i;
            while (end < line.size() && vbide::IsIdentifierChar(line[end])) ++end;
            out += line.substr(i, end - i);
            i = end;
            continue;
        }
        out += c;
        ++i;
    }
    return out;
}

std::optional<std::string> RenameStash(std::string_view line, std::string_view oldStash, std::string_view newStash) {
    if (oldStash.empty()) return std::nullopt;
    // Positions found in the lowered copy are used to cut the original line, so both must have the
    // same length.
    const std::string lower = vbide::ToLowerAnsi(line);
    const std::string find = vbide::ToLowerAnsi(oldStash);
    std::size_t at = lower.find(find);
    if (at == std::string::npos) return std::nullopt;
    std::string out;
    std::size_t from = 0;
    for (; at != std::string::npos; at = lower.find(find, from)) {
        out += line.substr(from, at - from);
        out += newStash;
        // The search goes on behind the match in the old text, so inserted text is not searched
        // again: "ab-AB" with "ab" changed to "abab" gives "abab-abab".
        from = at + find.size();
    }
    out += line.substr(from);
    return out;
}

}  // namespace qv::FormCopyText
