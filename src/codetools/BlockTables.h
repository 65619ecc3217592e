#pragma once
// The completer's knowledge of block statements, as data: the openers it closes on Enter (in the
// order their first words are tried) and, for each block kind, what counts as an opener and as a
// closer when a scope is checked for balance.
#include <span>
#include <string>
#include <string_view>

namespace qv {

class CompleterLine;

// How a kind's closer is recognised: the whole statement, or its first word.
enum class CloserMatch { Statement, FirstWord };

struct BlockKind {
    const char* kind;        // "IF", "WHILE", ...
    const char* opener;      // first word of an opener
    bool openerNeedsBlockIf;
    const char* closer;      // the closing statement or first word
    CloserMatch closerMatch;
};

// Which test tells that an opener's block is closed already.
enum class ClosedTest { Balance, ForNext };

struct BlockOpener {
    const char* firstWord;
    bool needsBlockIf;
    ClosedTest closedTest;
    const char* kind;        // the BlockKind for ClosedTest::Balance
    // The text inserted after the indent: "{indent}" stands for the opener's indent, "{word}" for
    // its first word as typed, "{var}" for a For loop's variable; "\t" and "\r\n" are themselves.
    const char* text;
    const char* keys;        // sent to the code window afterwards
    int keysCounted;         // keystrokes those keys stand for
};

class BlockTables {
public:
    static std::span<const BlockOpener> Openers();
    static std::span<const BlockKind> Kinds();

    // The opener row whose first word the line starts with (letter case aside), or nullptr.
    static const BlockOpener* OpenerFor(const CompleterLine& line);
    // The kind row of that name, or nullptr.
    static const BlockKind* Kind(std::string_view kind);
    static bool IsOpener(const BlockKind& kind, const CompleterLine& line);
    static bool IsCloser(const BlockKind& kind, const CompleterLine& line);

    // The row's text with its placeholders filled in.
    static std::string ClosingText(const BlockOpener& opener, const std::string& indent,
                                   const std::string& word, const std::string& variable);
};

}  // namespace qv
