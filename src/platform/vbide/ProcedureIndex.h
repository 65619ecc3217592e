#pragma once
// Where each procedure of a code module lies, built in one pass over its lines.
//
// The IDE's rules: a procedure starts at the first of the blank and comment lines right above
// its declaration and runs up to the line before the next procedure's start; the last one runs
// to the end of the module. Everything above the first procedure's start is the declarations
// section. Continuation lines belong to the statement they continue, so a declaration spread over
// several lines has its first line as the body line.
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/vbide/Enums.h"
#include "platform/vbide/Member.h"
#include "platform/vbide/SourceLine.h"

namespace vbide {

struct ProcedureExtent {
    std::string name;
    ProcKind kind = ProcKind::Proc;
    vbide::Scope scope = vbide::Scope::Public;
    long startLine = 0;  // first line, comments above the declaration included
    long bodyLine = 0;   // the declaration's first line
    long countLines = 0;
    long endLine = 0;    // the line of its End statement; 0 when it has none
};

class ProcedureIndex {
public:
    explicit ProcedureIndex(const std::vector<CodeLine>& lines);

    long CountOfDeclarationLines() const { return declarationLines_; }
    const std::vector<ProcedureExtent>& Procedures() const { return procedures_; }
    // The first procedure of that name (any letter case) and kind, or nullptr.
    const ProcedureExtent* Find(std::string_view name, ProcKind kind) const;
    // The procedure whose extent holds the 1-based line, or nullptr.
    const ProcedureExtent* AtLine(long line) const;
    // Module-level declarations and procedures in line order; a property once.
    const std::vector<Member>& MemberList() const { return members_; }

    // Typing inside a procedure moves the procedures below it and changes nothing else, so such
    // an edit updates the index instead of rebuilding it. `InsideBody` tells whether lines `first`
    // to `last` of `lines` (none when last < first: an insertion ahead of `first`) lie in the body
    // of one procedure, between its declaration and its End line, are `PlainLines` and follow a
    // line that does not go on; `PlainLines` neither end a procedure nor go on on the next line.
    // After such an edit, whose new lines are plain too, `Shift` moves what follows by `delta`.
    bool InsideBody(const std::vector<CodeLine>& lines, long first, long last) const;
    static bool PlainLines(const std::vector<CodeLine>& lines, long first, long last);
    void Shift(long first, long delta);

private:
    void AddDeclarations(const class CodeStatement& statement, long line,
                         std::unordered_set<std::string>& seen);
    void AddProcedureMembers();
    static std::string Key(std::string_view name, ProcKind kind);

    long declarationLines_ = 0;
    std::vector<ProcedureExtent> procedures_;
    std::unordered_map<std::string, size_t> byName_;
    std::vector<Member> members_;
};

}  // namespace vbide
