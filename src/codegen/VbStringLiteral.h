#pragma once
// A text written as a Visual Basic string expression. Characters that may stand inside a source
// line go between quotes, each quote doubled; a character that cannot (a CR or LF, NUL, any other
// character below 32 but TAB) becomes a term of its own: vbCr, vbLf, vbNullChar or Chr$(n). The
// quoted runs and the terms are joined by " & ". TAB and the characters from 127 up stay inside
// the quotes, as the project's code page has them.
//
// The IDE refuses a source line longer than 1023 characters, so callers ask for the expression
// cut into pieces of a given width: each piece is an expression of its own, the cuts fall between
// characters of the text (never inside a doubled quote or a term), and the pieces joined by " & "
// evaluate to the text. An empty text is the one piece "".
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

class VbStringLiteral {
public:
    // The narrowest width every character fits in ("vbNullChar", Chr$(31), a doubled quote).
    static constexpr std::size_t MinimumWidth = 12;

    explicit VbStringLiteral(std::string_view text) : text_(text) {}

    // The whole expression as one piece.
    std::string Expression() const;
    // The expression in pieces: the first at most `firstWidth` characters long, every other at
    // most `width` (both at least MinimumWidth, else the result is empty).
    std::vector<std::string> Pieces(std::size_t firstWidth, std::size_t width) const;

private:
    std::string_view text_;
};

}  // namespace qv
