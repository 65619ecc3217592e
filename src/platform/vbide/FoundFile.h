#pragma once
// What a save found at the path of a file it replaces, taken under the folder's lock when the file
// is checked: the file's device, inode, size and time of modification, and a hash of its bytes.
//
// Just before the file is replaced, the save compares the first four with the file there then:
// another program takes no lock of ours (an editor, `git checkout`, `cp`, a sync tool), and one
// that replaced the file (a rename gives another inode) or wrote into it (another size or time)
// after the check changes them. A change of mode or attributes does not count.
//
// A save's record keeps all five in one line, so that the program that finishes a save which
// ended halfway knows the file by its bytes, which a copy of the folder keeps (`cp -a`,
// `rsync -a`, a backup restored, a move to another disk) where device and inode do not. A line of
// an earlier version has no hash: the file is then known by the four, as before.
#include <filesystem>
#include <string>
#include <string_view>

namespace vbide {

class FoundFile {
public:
    // The file at `path` now, not through a symbolic link; "nothing" when there is none.
    static FoundFile At(const std::filesystem::path& path);
    // Whether `path` is still the file found (or still nothing): its device, inode, size and time.
    bool StillAt(const std::filesystem::path& path) const;
    // The record's line, with its line end: "-" for nothing, else "DEVICE INODE SIZE TIME HASH"
    // (the time in nanoseconds, the hash SHA-256 in hex; without it where the file could not be
    // read).
    std::string Line() const;
    // Whether `line` (without its line end) is a line Line gives, or an earlier version's.
    static bool IsLine(std::string_view line);
    // Whether `path` holds the file that `line` (with its line end) says was found: the same
    // bytes where the line has their hash, else the same device, inode, size and time.
    static bool Holds(std::string_view line, const std::filesystem::path& path);

private:
    std::string stamp_;  // "-", or device, inode, size and time
    std::string hash_;   // "" when nothing or unreadable
};

}  // namespace vbide
