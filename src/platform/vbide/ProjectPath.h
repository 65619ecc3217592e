#pragma once
// Paths written inside VB project files (`Module=basMain; Module\basMain.bas`,
// `Project=..\lib\lib.vbp`): "\" and "/" both separate; relative paths are taken from the
// project's folder; when the exact name is missing, a name differing only in letter case is
// used, as real projects checked out on Linux often differ in case from their entries.
//
// VB6 writes the names in the project's code page (`Module=modX; M\xf3dulos\C\xe1lculo.bas`),
// while a checkout or an unzip on Linux names the files in UTF-8 (`Módulos/Cálculo.bas`): an
// entry is looked up as written, then in UTF-8, then (an entry a Linux editor wrote in UTF-8 for
// files named in the code page's bytes) in the code page. The entry itself stays as written;
// a new one is written in the code page, as VB6 reads it.
#include <filesystem>
#include <string>
#include <string_view>

namespace vbide {

class ProjectPath {
public:
    // The file an entry names. A path that exists under no spelling and no letter case comes
    // back as written (joined to the folder), so that the caller reports it as missing.
    static std::filesystem::path Resolve(const std::filesystem::path& folder, std::string_view entry);
    // The entry to write for `file` in a project kept in `folder`: relative when the file lies
    // beside or under the folder or near it, with "\" separators, in the code page.
    static std::string EntryFor(const std::filesystem::path& folder, const std::filesystem::path& file);
    // A file system name as a VB6 file writes it: in the code page when it converts there and
    // back unchanged; as it is otherwise (already the code page's bytes, or a character the page
    // lacks, which "?" would lose).
    static std::string EntryText(std::string_view fileSystemName);
    // Two spellings of one file name: equal as written or with one of them read from the code
    // page into UTF-8 (a form's lines written by VB6 and by a program on Linux), letter case aside.
    static bool SameName(std::string_view a, std::string_view b);
    // A Windows drive path ("C:\...") or a UNC path, which has no meaning on this system.
    static bool IsWindowsAbsolute(std::string_view entry);
};

}  // namespace vbide
