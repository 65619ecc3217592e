#pragma once
// Finding a file whose name differs in letter case from the name written for it, as Windows
// (and Wine, for the paths of a prefix) finds it: each component of the path is matched exactly
// first, else without regard to case among the entries of its folder. Text is ANSI.
#include <filesystem>

namespace shell::PathNoCase {

// The existing path below `start` that `relative` names under any letter case; an empty path
// when a component has no match. "." is skipped and ".." goes up, as written.
std::filesystem::path Find(const std::filesystem::path& start, const std::filesystem::path& relative);

}  // namespace shell::PathNoCase
