#pragma once
// The line-by-line renaming of a component's source text when it is copied under a new name:
// the component's name where it stands as a whole identifier (in code, on the Begin line, in the
// VB_Name attribute), never inside a longer name, a string or a comment; and the references to
// its stash file, whose name is matched in any letter case.
#include <optional>
#include <string>
#include <string_view>

namespace qv::FormCopyText {

// The line with every whole identifier `oldName` (exact case) outside strings and comments
// replaced by `newName`; an `Attribute VB_Name = "..."` line gets the new name in its quotes.
std::string RenameIdentifier(std::string_view line, std::string_view oldName, std::string_view newName);

// The line with every occurrence of the stash file name `oldStash` (any letter case) replaced
// by `newStash`; nothing when the line does not name it.
std::optional<std::string> RenameStash(std::string_view line, std::string_view oldStash, std::string_view newStash);

}  // namespace qv::FormCopyText
