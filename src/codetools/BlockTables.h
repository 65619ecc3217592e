#pragma once
// The completer's knowledge of block statements, as data: the openers it closes on Enter (in the
// order their first words are tried) and, for each block kind, what counts as an opener and as a
// closer when a scope is checked for balance. Every kind is counted statement by statement: a line
// may open and close several blocks of a kind (`Do While i < n: i = i + 1: Loop` opens one loop
// and closes it; `With x: .z = 1: End With` likewise; `Next j, i` closes two), so the tables count
// rather than answer yes or no. A block If opens only where Then ends the line; the statements of
// a single-line If (`If x Then Exit Do: Loop`) count for the loops, never for If.
//
// VB lets keywords stand as names in some places: a field of a Type (`Type As Long`), a member
// after a dot (`.Type = 1`, `x.Then`), a label (`For:`). A keyword followed by "As" or "=" is such
// a name, neither opener nor closer; so is a keyword that needs more words and has none.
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
    bool openerAfterAccess;  // the opener may follow "Public" or "Private" ("Private Type")
    bool openerStandsAlone;  // the opener's keyword is a whole statement ("Do"); the others need
                             // more words, so `For:` on its own is a label, not a loop
    const char* closer;      // the closing statement or first word
    const char* alsoCloser;  // another spelling of the closer ("EndIf"), or nullptr
    CloserMatch closerMatch;
    // A closer closes one block for each of its comma-separated variables (`Next j, i`).
    bool closerPerVariable;
};

struct BlockOpener {
    const char* firstWord;
    const char* kind;        // the BlockKind whose balance tells whether it is closed
    // The text inserted after the indent: "{indent}" stands for the opener's indent, "{word}" for
    // its keyword as typed, "{var}" for a For loop's variable; "\t" and "\r\n" are themselves.
    const char* text;
    const char* keys;        // sent to the code window afterwards
    int keysCounted;         // keystrokes those keys stand for
};

class BlockTables {
public:
    static std::span<const BlockOpener> Openers();
    static std::span<const BlockKind> Kinds();

    // The opener row whose keyword the line starts with (after "Public" or "Private" where the
    // kind allows it; letter case aside), or nullptr.
    static const BlockOpener* OpenerFor(const CompleterLine& line);
    // The kind row of that name, or nullptr.
    static const BlockKind* Kind(std::string_view kind);
    // The opener's keyword as typed on the line ("Type" of "Private Type tPoint"), or "" when the
    // line is no opener of the kind.
    static std::string OpeningWord(const BlockKind& kind, const CompleterLine& line);
    // How many blocks of the kind the line opens, and how many it closes.
    static long Opened(const BlockKind& kind, const CompleterLine& line);
    static long Closed(const BlockKind& kind, const CompleterLine& line);

    // The row's text with its placeholders filled in.
    static std::string ClosingText(const BlockOpener& opener, const std::string& indent,
                                   const std::string& word, const std::string& variable);
};

}  // namespace qv
