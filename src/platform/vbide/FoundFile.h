#pragma once
// What a save found at the path of a file it replaces, taken under the folder's lock when the file
// is checked: the file's device, inode, size, times and number of names, and a hash of its bytes.
//
// Just before the file is replaced, the save asks whether the file is still the one found: another
// program takes no lock of ours (an editor, `git checkout`, `cp`, a sync tool). A change is known
// by what the file holds: a file whose bytes are the ones found is unchanged, whatever its times,
// inode or mode say (`touch`, `chmod`, an editor's save of the same bytes by a rename); a file
// given another name meanwhile (a hard link, whose other name would keep the old bytes once the
// file is replaced) counts as changed.
//
// The bytes are read again only where they may differ. Times alone cannot say they do not:
// `cp -p`, `touch -r` and `rsync -t` set the time of modification back after writing. The time
// of change (ctime) no program can set: the kernel moves it to the present at every write, rename
// or change of attributes. So where device, inode, size, both times and the number of names are
// those found, the bytes are the ones found, provided that a change after the check could not get
// the same ctime: the ctime found is older than the check by more than the clock's step (file
// systems stamp with a coarse clock, ticks of up to 10 ms), and the file system is one whose ctimes
// this machine's kernel keeps (a local one: on a network or FUSE file system, or FAT, another
// clock or none stamps). Otherwise the bytes are hashed and compared. Only a clock set back by
// more than a second between the check and the replace could defeat that.
//
// A save's record keeps device, inode, size, time of modification and hash in one line, so that
// the program that finishes a save which ended halfway knows the file by its bytes, which a copy of
// the folder keeps (`cp -a`, `rsync -a`, a backup restored, a move to another disk) where device
// and inode do not. A line of an earlier version has no hash: the file is then known by the four,
// as before.
#include <filesystem>
#include <string>
#include <string_view>

namespace vbide {

class FoundFile {
public:
    // The file at `path` now, not through a symbolic link; "nothing" when there is none.
    static FoundFile At(const std::filesystem::path& path);
    // Whether `path` still holds the file found (or still nothing): its bytes, under no more names.
    bool StillAt(const std::filesystem::path& path) const;
    // Whether `path` holds the file found under another name more (a hard link made since), its
    // bytes the ones found: what changed is a new name for the same file, not what it holds.
    bool OnlyNamedAgainAt(const std::filesystem::path& path) const;
    // Whether nothing was found at the path.
    bool Nothing() const;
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
    std::string stamp_;    // "-", or device, inode, size and time
    std::string hash_;     // "" when nothing or unreadable
    std::string changed_;  // the stamp with the time of change and the number of names
    bool settled_ = false;  // a later change cannot leave `changed_` as it is
    unsigned long names_ = 0;
};

}  // namespace vbide
