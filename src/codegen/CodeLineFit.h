#pragma once
// Generated code held to what the Visual Basic 6 IDE loads: no physical line longer than 1023
// characters, no statement going on over more than 24 " _" continuation lines. Every code
// generator passes its finished text through here; a statement within both limits comes back
// byte for byte as it was, so only the statements the IDE would refuse change.
//
// A statement too long for its line is written again (indent kept, continuation lines one tab
// further in):
//   - over " _" continuation lines, its tokens packed up to the limit (a procedure header gets
//     several parameters a line). A break falls between two tokens, after a comma or around an
//     operator where the line has one, else at any blank past the statement's first two words,
//     never inside a string or date literal. A string literal too long for what is left of a
//     line is cut into literals joined by " & " (in parentheses beside an arithmetic operator,
//     which binds closer than "&"), each cut between characters, never inside a doubled quote;
//   - where that would take more than 24 continuations and the statement is `X = X & a & b ...`
//     or `X = a & b ...` (X a plain variable the right side names nowhere else), as several
//     statements `X = X & ...` in order, each within the limits: the SQL a wizard builds is
//     still the same text;
//   - a comment too long for its line goes on as further comment lines below the statement,
//     cut at a blank where it has one.
// A statement that fits no way (a call of more than 25 full lines) is left as it is; Fits tells
// a generator beforehand, so that it writes such a statement otherwise.
#include <cstddef>
#include <string>
#include <string_view>

namespace qv {

class CodeLineFit {
public:
    static constexpr std::size_t MaximumLine = 1023;
    static constexpr int MaximumContinuations = 24;

    // `code`, lines ending in CR LF (the last one may lack it), every statement within the limits.
    static std::string Fitted(const std::string& code);
    // Whether `code` (any number of statements) has every statement within the limits once
    // fitted.
    static bool Fits(const std::string& code);
};

}  // namespace qv
