#pragma once
// The IDE's list of recently used project files, kept where the IDE keeps it: the values "1",
// "2", ... of HKEY_CURRENT_USER "Software\Microsoft\Visual Basic\6.0\RecentFiles", newest first.
// A project opened or saved under a new name becomes "1" and the others move down; a path is
// listed once (a Windows path, as a Wine prefix's IDE writes it, compared without regard to
// case; a Linux path exactly); at most MaxFiles are kept. A registry that can't be written
// leaves the list as it was.
#include <string>
#include <vector>

namespace vbide::RecentFiles {

inline constexpr const char* KeyPath = "Software\\Microsoft\\Visual Basic\\6.0\\RecentFiles";
inline constexpr std::size_t MaxFiles = 8;

void Add(const std::string& path);
// The list as stored, "1" first, up to the first missing or empty value.
std::vector<std::string> Read();
// True when the two paths name the same entry of the list.
bool SamePath(const std::string& a, const std::string& b);

}  // namespace vbide::RecentFiles
