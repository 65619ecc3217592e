#pragma once
// Paths written inside VB project files (`Module=basMain; Module\basMain.bas`,
// `Project=..\lib\lib.vbp`): "\" and "/" both separate; relative paths are taken from the
// project's folder; when the exact name is missing, a name differing only in letter case is
// used, as real projects checked out on Linux often differ in case from their entries.
#include <filesystem>
#include <string>
#include <string_view>

namespace vbide {

class ProjectPath {
public:
    // The file an entry names. A path that exists under no letter case comes back as written
    // (joined to the folder), so that the caller reports it as missing.
    static std::filesystem::path Resolve(const std::filesystem::path& folder, std::string_view entry);
    // The entry to write for `file` in a project kept in `folder`: relative when the file lies
    // beside or under the folder or near it, with "\" separators.
    static std::string EntryFor(const std::filesystem::path& folder, const std::filesystem::path& file);
    // A Windows drive path ("C:\...") or a UNC path, which has no meaning on this system.
    static bool IsWindowsAbsolute(std::string_view entry);
};

}  // namespace vbide
