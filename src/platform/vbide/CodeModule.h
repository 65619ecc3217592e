#pragma once
// The code of a component as the IDE shows it: the lines after the hidden description block and
// `Attribute` lines. Lines count from 1. Errors follow the IDE: 9 for a line outside the module,
// 5 for an invalid argument, 35 for a procedure the module lacks.
//
// The procedure index (extents, declarations, members) is built on first use and kept up to date
// across edits at the cost of what they change, so neither repeated ProcOfLine or Members calls
// nor typing re-reads the module. Every edit keeps the hidden attribute lines of the members
// around it behind their declarations (see MemberAttributes).
//
// The text of a module read from a file stays in the one buffer it was read into; only lines
// given new text hold text of their own. A module read from a project's file is split into lines
// when it is first used: a project opens at about the speed its files are read, and the modules
// nobody looks at cost nothing more.
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/vbide/Enums.h"
#include "platform/vbide/LineStore.h"
#include "platform/vbide/Members.h"
#include "platform/vbide/ProcedureIndex.h"
#include "platform/vbide/SourceLine.h"

namespace vbide {

class CodePane;
class LineWriter;
class VBComponent;

class CodeModule : public std::enable_shared_from_this<CodeModule> {
public:
    // `lines` point into `bytes` or hold their own text. `parent` may be nullptr for a module
    // that stands alone (tests, tools).
    CodeModule(std::shared_ptr<const std::string> bytes, std::vector<CodeLine> lines, Eol eol,
               VBComponent* parent = nullptr);
    // A module made from text, split at its line breaks (CR LF unless the text uses LF alone).
    // A module whose code lines start at `codeStart` in `bytes`, split when first used.
    CodeModule(std::shared_ptr<const std::string> bytes, size_t codeStart, Eol eol, VBComponent* parent);
    static std::shared_ptr<CodeModule> FromText(std::string_view text);
    ~CodeModule();

    VBComponent* Parent() const { return parent_; }
    // The component's name ("" for a module that stands alone).
    std::string Name() const;

    long CountOfLines() const { return static_cast<long>(Store().size()); }
    long CountOfDeclarationLines() const;
    // `count` lines from `start`, joined by CR LF; a range running past the end stops there.
    std::string Lines(long start, long count) const;
    // The texts of the same lines, one for one, read where they are: valid until the module
    // next changes.
    std::vector<std::string_view> LineTexts(long start, long count) const;

    // Inserts the text's lines ahead of `line`; a line past the end appends.
    void InsertLines(long line, std::string_view text);
    void DeleteLines(long start, long count = 1);
    void ReplaceLine(long line, std::string_view text);
    // Replaces `count` lines from `start` by `lines` in one edit (the code window's Enter, joins
    // and selections go through here): the first lines keep the endings of those they replace,
    // and hidden attribute lines stay with their members' declarations.
    void ReplaceLines(long start, long count, std::vector<std::string> lines);
    // Gives the lines from `start` the texts in `texts`, one for one, in place: each line keeps
    // its ending and its hidden attribute lines, the line count stays, and a line whose text is
    // unchanged is not touched. The procedure index is updated at an edit's cost (kept when the
    // changed lines stay plain lines of one body). Error 9 when the run passes the end.
    // The texts may point into the module's own lines (as LineTexts gives them). A new text that
    // lies in `block`, or in the block of text its line's present text lies in, stays where it
    // is and the line keeps that block; the others are copied into one new block. So changes to
    // many lines cost one allocation, or none.
    void ReplaceTexts(long start, std::span<const std::string_view> texts,
                      std::shared_ptr<const std::string> block = nullptr);
    // Inserts the text ahead of the first procedure (its comment lines included), or at the end
    // of a module without procedures.
    void AddFromString(std::string_view text);

    // Finds `target` between the two positions. A start column below 1 means the line's start;
    // an end line below 1 (or past the end) the module's last line; an end column below 1 the
    // end of the line. On success the four positions hold the match, the end column being the
    // column after its last character.
    bool Find(std::string_view target, long& startLine, long& startColumn, long& endLine,
              long& endColumn, bool wholeWord = false, bool matchCase = false,
              bool patternSearch = false) const;

    // Name of the procedure holding the line ("" outside every procedure) and its kind.
    std::string ProcOfLine(long line, ProcKind& kind) const;
    long ProcStartLine(std::string_view name, ProcKind kind) const;
    long ProcBodyLine(std::string_view name, ProcKind kind) const;
    long ProcCountLines(std::string_view name, ProcKind kind) const;

    std::shared_ptr<const vbide::Members> Members() const;
    std::shared_ptr<vbide::CodePane> CodePane();

    // The code lines with their hidden attribute lines, for writing the file.
    void Write(LineWriter& writer) const;
    // Changes made since the module was read or last saved.
    bool Changed() const { return changed_; }
    void ClearChanged() { changed_ = false; }
    // Called by the component when it is removed: the module no longer reaches it.
    void Detach() { parent_ = nullptr; }

private:
    // The lines, split from the bytes first if that has not been done yet.
    LineStore& Store() const;
    const ProcedureIndex& Index() const;
    ProcedureExtent Procedure(std::string_view name, ProcKind kind) const;
    void CheckLine(long line) const;
    // The one edit every change goes through: `removed` lines from `first` become `texts`.
    void Splice(long first, long removed, std::vector<std::string> texts);

    static constexpr size_t AlreadySplit = static_cast<size_t>(-1);

    std::shared_ptr<const std::string> bytes_;
    mutable LineStore lines_;
    mutable size_t unsplit_ = AlreadySplit;  // where the code starts in bytes_ while not yet split
    Eol eol_;
    VBComponent* parent_;
    bool changed_ = false;
    mutable std::unique_ptr<ProcedureIndex> index_;
    mutable std::shared_ptr<const vbide::Members> members_;
    std::shared_ptr<vbide::CodePane> pane_;
};

}  // namespace vbide
