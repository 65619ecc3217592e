#pragma once
// A component file (.bas, .cls, .frm, .ctl, .dsr, .pag, .dob) split the way the IDE reads it:
//   - the description block: `VERSION ...`, `Object = ...` lines and the `Begin ... End` (or
//     `BEGIN ... END`) tree, kept as opaque bytes exactly as read;
//   - the module's `Attribute` lines (VB_Name, VB_Ext_KEY ...), hidden from the code;
//   - the code lines, each with the hidden `Attribute` lines that follow it (procedure and
//     variable attributes).
// Writing the parts back in order gives the file's bytes unchanged.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/vbide/LineStore.h"
#include "platform/vbide/SourceLine.h"

namespace vbide {

struct ComponentSource {
    std::shared_ptr<const std::string> bytes;  // the file as read; code lines point into it
    std::string header;                  // description block, raw bytes; empty for a .bas file
    std::vector<SourceLine> attributes;  // module attribute lines
    std::vector<CodeLine> code;          // empty while the code is left unsplit
    size_t codeStart = 0;                // where the code lines start in `bytes`
    bool codeUnsplit = false;            // `code` is left for SplitCode(bytes from codeStart)
    Eol eol = Eol::CrLf;                 // the file's usual ending, for lines added later

    // Parses a file's bytes. Returns nothing and sets `error` to a message a user understands
    // when the bytes are not VB source or the description block is cut short. A file without a
    // description (a standard module) may lack its `Attribute VB_Name` line when `mayBeUnnamed`:
    // the IDE then names the module from the project file's entry, and Name() is "".
    static std::optional<ComponentSource> Parse(std::string bytes, std::string& error, bool mayBeUnnamed = false);
    // The same, but the code lines are left in the bytes, for SplitCode when they are needed.
    static std::optional<ComponentSource> ParseLeavingCode(std::string bytes, std::string& error,
                                                           bool mayBeUnnamed = false);
    // The code lines of a file's code part (from `codeStart`), each with its hidden lines.
    static std::vector<CodeLine> SplitCode(std::string_view code);

    std::string Serialize() const;
    // The name given by `Attribute VB_Name = "..."`, "" when there is none.
    std::string Name() const;
};

// Writes code lines with their hidden lines, in file order; runs of lines as read go out as the
// bytes they were read from.
void WriteCodeLines(LineWriter& writer, const std::vector<CodeLine>& code);
void WriteCodeLines(LineWriter& writer, const LineStore& code);

// True for a hidden attribute line: `Attribute VB_x = ...` or `Attribute Member.VB_x = ...`.
bool IsAttributeLine(std::string_view text);
// The member an attribute line names (`Con` in `Attribute Con.VB_VarHelpID = -1`), "" for a
// module attribute.
std::string_view AttributeMember(std::string_view text);

}  // namespace vbide
