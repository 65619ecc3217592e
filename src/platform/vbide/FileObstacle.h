#pragma once
// What would stop this user from changing a file or a folder the way a save that ended halfway is
// finished or undone, found before anything is changed, by the rules the system itself applies:
//   - a folder gets, renames and loses names only where this user may write it (its permission
//     bits for this user, a read-only file system) and where it is neither immutable nor
//     append-only (`chattr +i`, `chattr +a`);
//   - a file is renamed over, renamed away or removed only where it is neither immutable nor
//     append-only, and, in a folder marked sticky (a shared folder, mode 1777), only by the
//     file's owner, the folder's owner, or a user who may act on any user's file (root);
//   - a file is written in place only where this user may write it and it is neither immutable
//     nor append-only.
// Each says where the obstacle is (the file or the folder), why, and what must happen for it to
// go; nothing where there is none.
#include <filesystem>
#include <string>

namespace vbide {

class FileObstacle {
public:
    // None.
    FileObstacle() = default;
    // The obstacle to making, renaming and removing files in `folder`.
    static FileObstacle ToChangeFolder(const std::filesystem::path& folder);
    // The obstacle to renaming `file` away, or renaming another file over it, or removing it, in
    // its folder (the folder's own obstacles apart); none where nothing is there.
    static FileObstacle ToRename(const std::filesystem::path& file);
    // The obstacle to writing the file `file` in place; none where nothing is there.
    static FileObstacle ToWrite(const std::filesystem::path& file);
    // The file system's flags of `path` (append-only, immutable); 0 where they cannot be read.
    static int Flags(const std::filesystem::path& path);

    explicit operator bool() const { return !where_.empty(); }
    const std::filesystem::path& Where() const { return where_; }
    // What stands in the way: "/p/Modulos may not be written here (Permission denied)".
    std::string Text() const { return where_.string() + " " + why_; }
    // How the obstacle goes, to follow "Open the project ": "as a user who may write that folder,
    // or once it may be written".
    const std::string& Remedy() const { return remedy_; }

private:
    FileObstacle(std::filesystem::path where, std::string why, std::string remedy);
    // The obstacle of an immutable or append-only `path`, described as `what` ("file", "folder").
    static FileObstacle OfFlags(const std::filesystem::path& path, const char* what);

    std::filesystem::path where_;
    std::string why_;
    std::string remedy_;
};

}  // namespace vbide
