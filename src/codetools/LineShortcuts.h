#pragma once
// The completer's line shortcuts, as pure text rules:
//   - a line ending in "+=", "-=" or " &=" becomes the full assignment ("x +=" gives "x=x+ 1"),
//     with the part to edit next (the 1, or the empty string) to be selected; the left side is
//     all the text before the shortcut ("a(i + 1) +=" gives "a(i + 1)=a(i + 1)+ 1"), and a left
//     side that holds "=" or a string literal is no assignment target, so the line stays as typed;
//   - a line holding "==" right at the caret becomes the assignment with its sides swapped, when
//     it is a plain assignment: the left side is one term (no blank outside its parentheses), so
//     `If a == b Then` stays as typed.
// Neither rule acts on text inside a string literal or a comment.
#include <optional>
#include <span>
#include <string>

namespace qv {

struct ShortcutEnding {
    const char* ending;     // what the line ends with
    const char* tail;       // follows "v=v"
    int selectedChars;      // how many characters at the end of the new line to select
};

class LineShortcuts {
public:
    struct Expansion {
        std::string line;
        int selectedChars = 0;
    };
    struct Swap {
        std::string line;
        long caretColumn = 0;  // 1-based: just before the first "="
    };

    static std::span<const ShortcutEnding> Endings();

    // The full assignment for a line that ends with a shortcut, or nothing.
    static std::optional<Expansion> Expand(const std::string& line);
    // The swapped assignment when a "==" touches the caret column (1-based), or nothing.
    static std::optional<Swap> SwapSides(const std::string& line, long caretColumn);
};

}  // namespace qv
