#pragma once
// The tokens of the three snippet kinds, one expander for all of them. A token is matched
// exactly and case-sensitively, and every occurrence is replaced; each kind replaces its tokens
// in the order below, each step on the result of the one before, then the variable tokens
// (String[Msg] and the like) through the naming convention in force:
//
//   code insert   $PROC$ $PROCTYPE$ $MODULE$ $USER$ $COMPANY$ $DATE$
//   quick code    $VARIABLE$ $CONTROL$ $PROPERTY$ $PROGID$ (per control; the variable tokens
//                 once, over the whole generated text)
//   control code  $VARIABLE$ $CONTROL$ $PROPERTY$
//
// A token its kind does not expand, one written in another letter case, and a variable token
// without its "]" stay as written. Without a naming convention the variable tokens stay too.
#include <map>
#include <string>

namespace qv {

class SnippetTokens {
public:
    enum class Kind { CodeInsert, QuickCode, ControlCode };
    // Token ("$PROC$") to the value it stands for; a token of the kind without a value here
    // becomes "".
    using Values = std::map<std::string, std::string>;

    // The kind's own tokens, then the variable tokens.
    static std::string Expand(Kind kind, std::string text, const Values& values);
    // The kind's own tokens only.
    static std::string ReplaceTokens(Kind kind, std::string text, const Values& values);
    // The variable tokens only; what a failing convention could not expand stays.
    static std::string ExpandVariables(std::string text);

    // "$DATE$": today as "dd-mmm-yyyy", the month in English ("14-Dec-2026").
    static std::string Today();
};

}  // namespace qv
