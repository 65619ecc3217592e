#pragma once
// One logical line of VB code (continuation lines already joined), read far enough to tell what
// the IDE needs for its procedure and member lists: blank or comment, a procedure declaration, the
// end of a procedure, the start or end of a Type or Enum block, and the names a module-level
// declaration introduces (variables, constants, events, Declare statements).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/vbide/Enums.h"

namespace vbide {

struct ProcedureDeclaration {
    std::string name;  // without a type-suffix character
    ProcKind kind = ProcKind::Proc;
    Scope scope = Scope::Public;
    bool isStatic = false;
};

struct DeclaredName {
    std::string name;
    MemberType type = MemberType::Variable;
    Scope scope = Scope::Private;
};

class CodeStatement {
public:
    explicit CodeStatement(std::string_view logicalLine);

    // Nothing but blanks and a comment (a `'` or `Rem` comment).
    bool IsBlank() const { return tokens_.empty(); }
    // The procedure the statement declares. Read alone, a statement cannot tell a member of a
    // Type block from a declaration; readers of a module follow blocks with TypeEnumBlocks.
    std::optional<ProcedureDeclaration> Procedure() const;
    // Its last statement is End Sub, End Function or End Property: `End Sub`, `x = 1: End Sub`,
    // or a whole procedure on one line (`Property Get P() As Long: P = m: End Property`).
    bool EndsProcedure() const;
    // A conditional-compilation line: `#If`, `#ElseIf`, `#Else`, `#End If`, `#Const`.
    bool IsDirective() const;
    // The names the statement declares: a procedure's, or those of a declaration.
    bool Declares(std::string_view name) const;
    bool OpensTypeOrEnum() const;
    bool ClosesTypeOrEnum() const;
    std::vector<DeclaredName> Declarations() const;

private:
    enum class TokenKind { Word, String, Number, Punct };
    struct Token {
        std::string_view text;
        TokenKind kind;
    };

    bool WordAt(size_t index, std::string_view word) const;
    bool IsWord(size_t index) const;
    // Skips Public/Private/Friend/Global/Dim/Static from `index`; returns the first other index.
    size_t SkipModifiers(size_t index, Scope& scope, bool& isStatic, bool& any) const;
    void AddNameList(size_t from, MemberType type, Scope scope, std::vector<DeclaredName>& names) const;

    std::vector<Token> tokens_;
};

// True when a physical line goes on on the next line: it ends in a blank and an underscore.
// Inline: edits of many lines ask it of every line.
inline bool ContinuesOnNextLine(std::string_view line) {
    // Read from the end: most lines end in something else than a blank or "_".
    size_t end = line.size();
    while (end > 0 && (line[end - 1] == ' ' || line[end - 1] == '\t')) --end;
    if (end < 2 || line[end - 1] != '_') return false;
    const char before = line[end - 2];
    return before == ' ' || before == '\t';
}
// The line without its continuation underscore.
std::string_view WithoutContinuation(std::string_view line);

}  // namespace vbide
