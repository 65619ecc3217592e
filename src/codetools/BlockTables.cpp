/*
 * Recognises block statements and counts how many a line opens and closes, driven by two constant
 * tables. OpenerFor walks the opener rows, finds each row's kind and lets OpeningWord decide
 * whether the line starts such a block. Opened and Closed instead take the line apart with
 * CompleterLine::BlockStatements and read each piece as a line of its own. The class keeps no
 * state, and the spans and pointers it hands out refer to the static tables.
 */
#include "codetools/BlockTables.h"

#include <algorithm>
#include <array>

#include "codetools/CompleterLine.h"
#include "platform/vb/Strings.h"

namespace qv {

namespace {

// Each kind here must have a row in kKinds with the same spelling, letter case included, because
// OpenerFor dereferences the lookup without a null test. The Select row counts 6 keystrokes: one
// for {tab} and five for "case " with its blank.
constexpr std::array<BlockOpener, 8> kOpeners{{
    {"If", "IF", "end if", "{tab}", 1},
    {"While", "WHILE", "wend", "{tab}", 1},
    {"Do", "DO", "loop", "{tab}", 1},
    {"Select", "SELECT", "\tcase else\r\n{indent}end select", "{tab}case ", 6},
    {"With", "WITH", "End With", "{tab}", 1},
    {"For", "FOR", "Next {var}", "{tab}", 1},
    {"Enum", "ENUM", "End {word}", "{tab}", 1},
    {"Type", "TYPE", "End {word}", "{tab}", 1},
}};

// Loop and Next are matched by first word because more may follow them, as in `Loop Until x` or
// `Next i`; the End forms must be the whole statement.
constexpr std::array<BlockKind, 8> kKinds{{
    {"IF", "If", true, false, false, "End If", "EndIf", CloserMatch::Statement, false},
    {"WHILE", "While", false, false, false, "Wend", nullptr, CloserMatch::FirstWord, false},
    {"DO", "Do", false, false, true, "Loop", nullptr, CloserMatch::FirstWord, false},
    {"SELECT", "Select", false, false, false, "End Select", nullptr, CloserMatch::Statement, false},
    {"WITH", "With", false, false, false, "End With", nullptr, CloserMatch::Statement, false},
    {"FOR", "For", false, false, false, "Next", nullptr, CloserMatch::FirstWord, true},
    {"TYPE", "Type", false, true, false, "End Type", nullptr, CloserMatch::Statement, false},
    {"ENUM", "Enum", false, true, false, "End Enum", nullptr, CloserMatch::Statement, false},
}};

constexpr std::array<const char*, 2> kAccessWords{{"Public", "Private"}};

bool IsAccessWord(const std::string& word) {
    return std::any_of(kAccessWords.begin(), kAccessWords.end(),
                       [&](const char* access) { return CompleterLine::SameKeyword(word, access); });
}

// Whether the word after a keyword makes the keyword a name: `Type As Long`, `Next = 2`.
bool NamesAVariable(const std::string& nextWord) {
    // Only the first character is compared with "=", so `=2` written without a blank counts as
    // well.
    return CompleterLine::SameKeyword(nextWord, "As") || (!nextWord.empty() && nextWord.front() == '=');
}

// keywordWord is the keyword's 1-based position; standsAlone is the answer when nothing follows
// it.
bool KeywordFollowedBy(const CompleterLine& line, int keywordWord, bool standsAlone) {
    std::string next = line.Word(keywordWord + 1);
    if (next.empty()) return standsAlone;
    return !NamesAVariable(next);
}

bool IsCloserStatement(const BlockKind& kind, const CompleterLine& line) {
    auto matches = [&](const char* closer) {
        if (kind.closerMatch == CloserMatch::Statement) return line.StatementIs(closer);
        // Passing true accepts a bare `Loop` or `Next`, while `Next = 2` is still refused as an
        // assignment.
        return line.FirstWordIs(closer) && KeywordFollowedBy(line, 1, true);
    };
    return matches(kind.closer) || (kind.alsoCloser && matches(kind.alsoCloser));
}

// The blocks a closing statement closes: one, or one for each variable a Next names ("Next j, i"
// closes two; a bare "Next" closes one all the same).
long ClosedByStatement(const BlockKind& kind, const CompleterLine& statement) {
    if (!IsCloserStatement(kind, statement)) return 0;
    if (!kind.closerPerVariable) return 1;
    // Only the text after the keyword is searched: `Next j, i` leaves " j, i", whose one comma
    // gives 1 + 1 = 2.
    std::string rest = statement.Statement().substr(statement.FirstWord().size());
    return 1 + static_cast<long>(std::count(rest.begin(), rest.end(), ','));
}

// Whether the kind counts the statement: an If block is neither opened nor closed inside a
// single-line If.
bool Counts(const BlockKind& kind, const BlockStatement& statement) {
    return !(kind.openerNeedsBlockIf && statement.inSingleLineIf);
}

}  // namespace

std::span<const BlockOpener> BlockTables::Openers() { return kOpeners; }
std::span<const BlockKind> BlockTables::Kinds() { return kKinds; }

// Tests only how the line starts, not where its Then stands, so `If x Then y = 1` yields the If
// row too.
const BlockOpener* BlockTables::OpenerFor(const CompleterLine& line) {
    for (const BlockOpener& opener : kOpeners)
        if (!OpeningWord(*Kind(opener.kind), line).empty()) return &opener;
    return nullptr;
}

const BlockKind* BlockTables::Kind(std::string_view kind) {
    for (const BlockKind& row : kKinds)
        if (kind == row.kind) return &row;
    return nullptr;
}

std::string BlockTables::OpeningWord(const BlockKind& kind, const CompleterLine& line) {
    int keyword = 1;
    // With `Private Type tPoint` the keyword is word 2, so the word checked after it is word 3;
    // `Public x` falls through to the first-word test and gives "".
    if (kind.openerAfterAccess && IsAccessWord(line.FirstWord()) &&
        CompleterLine::SameKeyword(line.Word(2), kind.opener))
        keyword = 2;
    else if (!line.FirstWordIs(kind.opener))
        return "";
    return KeywordFollowedBy(line, keyword, kind.openerStandsAlone) ? line.Word(keyword) : "";
}

long BlockTables::Opened(const BlockKind& kind, const CompleterLine& line) {
    long opened = 0;
    for (const BlockStatement& statement : line.BlockStatements()) {
        if (!Counts(kind, statement)) continue;
        // For the Do kind, `If x Then Exit Do: Loop` is read as "If x", "Exit Do" and "Loop": none
        // opens a loop, and Closed finds one closer.
        CompleterLine read(statement.text);
        if (!OpeningWord(kind, read).empty() && (!kind.openerNeedsBlockIf || read.IsBlockIf())) ++opened;
    }
    return opened;
}

long BlockTables::Closed(const BlockKind& kind, const CompleterLine& line) {
    long closed = 0;
    for (const BlockStatement& statement : line.BlockStatements())
        if (Counts(kind, statement)) closed += ClosedByStatement(kind, CompleterLine(statement.text));
    return closed;
}

std::string BlockTables::ClosingText(const BlockOpener& opener, const std::string& indent,
                                     const std::string& word, const std::string& variable) {
    // For Select with an indent of four blanks the result is a tab and "case else", a line break,
    // then four blanks and "end select".
    std::string text = vb::Replace(opener.text, "{indent}", indent);
    text = vb::Replace(text, "{word}", word);
    return vb::Replace(text, "{var}", variable);
}

}  // namespace qv
