#pragma once
// The six sections a generator and its blocks write into while one piece of code is generated,
// and the placeholders of the generated body they replace. Cleared at the start of every
// generation, merged once after the generator has returned.
//
//   constants       field constants and object declarations    -> "$CONSTANTS$" and its CR LF
//   objectsClose    "X.Close" lines, the last opened first     -> "$OBJECTSCLOSE$" (its CR LF stays)
//   objectsNothing  "Set X = Nothing" lines, likewise          -> "$OBJECTSNOTHING$" (its CR LF stays)
//   before          set-up lines                                -> directly ahead of the body
//   after           closing lines                               -> directly after the body
//   declarations    variable declarations                       -> first of all
#include <string>

namespace qv {

class CodeSections {
public:
    std::string constants;
    std::string objectsClose;
    std::string objectsNothing;
    std::string before;
    std::string after;
    std::string declarations;

    void Clear();
    // An object the generated code opened: its close and release lines go in front of the
    // earlier ones, so objects close in the reverse order of their opening. No indent.
    void Opened(const std::string& objectName);
    // A whole line (without its CR LF) appended to the declarations.
    void Declare(const std::string& line);

    // The body with the placeholders replaced: every "$CONSTANTS$" with the CR LF that follows it,
    // then every "$OBJECTSCLOSE$", then every "$OBJECTSNOTHING$" (case-sensitive).
    std::string MergePlaceholders(const std::string& body) const;
    // The declarations to put ahead of `text`: each name declared once, and no name that `text`
    // declares itself (the inline "Dim" of a find query or an INSERT block). Comment lines stay.
    std::string DeclarationsFor(const std::string& text) const;
};

}  // namespace qv
