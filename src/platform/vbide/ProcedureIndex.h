#pragma once
// Where each procedure of a code module lies, built in one pass over its lines and kept up to
// date across edits.
//
// The IDE's rules: a procedure ends at its End line; a line that declares a procedure and ends
// with its End statement (`Property Get P() As Long: P = m: End Property`) is the whole procedure. It starts at the first of the blank,
// comment and conditional-compilation lines (`#If`, `#Const` ...) right above its declaration
// that follow the previous procedure's End line, and it runs up to the line before the next
// procedure's start; the last one runs to the end of the module. Above the first procedure, only
// blank and comment lines belong to it: everything before them is the declarations section.
// Continuation lines belong to the statement they continue, so a declaration spread over several
// lines has its first line as the body line. Code between two procedures (not valid VB) stays
// with the procedure above it. The members of a Type or Enum block in the declarations are never
// procedures, whatever their names (`sUB As Long`): the block runs to its End Type or End Enum
// (see TypeEnumBlocks).
//
// An edit updates the index in proportion to what it changes. One inside a procedure's body that
// neither ends it nor goes on on the next line moves the procedures below and nothing else.
// Any other re-reads from the End line of the last procedure that ends above the edit (from the
// top when none does) to the first End line below the edit that the old index had too: from
// there on nothing can differ but the line numbers. Line numbers below an edit move by one
// pending offset, so repeated edits in one place move no other procedure.
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/vbide/Enums.h"
#include "platform/vbide/LineStore.h"
#include "platform/vbide/Member.h"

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
    explicit ProcedureIndex(const LineStore& lines);

    long CountOfDeclarationLines() const;
    // The first procedure of that name (any letter case) and kind.
    std::optional<ProcedureExtent> Find(std::string_view name, ProcKind kind) const;
    // The procedure whose extent holds the 1-based line.
    std::optional<ProcedureExtent> AtLine(long line) const;
    // Module-level declarations and procedures in line order; a property once.
    const std::vector<Member>& MemberList() const;

    // Before an edit that replaces `removed` lines from `first`: whether it stays inside the body
    // of one procedure, touching only lines that neither end it nor go on on the next line.
    bool InsideBody(const LineStore& lines, long first, long removed) const;
    // The same, the caller having found out whether any of the lines goes on on the next line.
    // Inside a body that is all a line can do besides being plain: a line that is a statement of
    // its own and ends the procedure is the procedure's end, and one that follows a continued
    // line is either in the range after it or has the line before the range continued, which
    // WithinBody refuses. So a large edit reads each line's end, not its words.
    bool InsideBodyUnlessContinued(const LineStore& lines, long first, long removed, bool continued) const;
    // After the edit: `inserted` lines replaced them. `insideBody` is what InsideBody said before.
    void Update(const LineStore& lines, long first, long removed, long inserted, bool insideBody);
    // The same, the caller having found out whether the inserted lines are plain.
    void Update(const LineStore& lines, long first, long removed, long inserted, bool insideBody,
                bool insertedPlain);

    // Neither ends a procedure nor goes on on the next line.
    static bool PlainLine(std::string_view text);
    static bool PlainLines(const LineStore& lines, long first, long last);

private:
    struct Entry {
        std::string name;
        ProcKind kind;
        vbide::Scope scope;
        long startLine, bodyLine, endLine;
        bool hasEnd;
    };
    struct Scan;

    // Reads from the line after `after` (the End line of procedure `kept - 1`, or 0), keeping
    // the entries ahead of `kept`; stops at the first End line past `editEnd` that the old index
    // had at `End - delta`, and joins the old entries after it.
    void Reread(const LineStore& lines, size_t kept, long after, long editEnd, long delta);
    // InsideBody but for the test of the lines themselves.
    bool WithinBody(const LineStore& lines, long first, long removed) const;
    // Line numbers as they are now; entries from `pendingFrom_` on are stored `pendingBy_` short.
    long Offset(size_t i) const { return i >= pendingFrom_ ? pendingBy_ : 0; }
    long StartOf(size_t i) const { return entries_[i].startLine + Offset(i); }
    long EndOf(size_t i) const { return entries_[i].hasEnd ? entries_[i].endLine + Offset(i) : 0; }
    ProcedureExtent Extent(size_t i) const;
    // Index of the procedure whose extent holds the line, or nothing.
    std::optional<size_t> IndexAt(long line) const;
    // Moves entries from `from` on by `delta`.
    void Shift(size_t from, long delta);
    void ApplyPending();
    static std::string Key(std::string_view name, ProcKind kind);

    long lineCount_ = 0;
    std::vector<Entry> entries_;
    size_t pendingFrom_ = 0;
    long pendingBy_ = 0;
    std::vector<Member> declarations_;
    mutable std::unordered_map<std::string, size_t> byName_;  // empty until a Find needs it
    mutable std::vector<Member> members_;
    mutable bool membersBuilt_ = false;
};

}  // namespace vbide
