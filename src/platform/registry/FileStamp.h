#pragma once
// What identifies one version of a file on disk, so that a hive file read once is read again
// only when it changed (a new file renamed over it, or an edit in place). The status change time
// is part of it: a copy of the same size put in place with the old modification time (cp -p,
// rsync -t, touch -r) has the old size and modification time but a new status change time.
#include <string>

namespace registry {

struct FileStamp {
    bool exists = false;
    unsigned long long device = 0, inode = 0, size = 0;
    long long modifiedNs = 0, changedNs = 0;

    static FileStamp Of(const std::string& path);
    bool operator==(const FileStamp&) const = default;
};

// The content of a file and the stamp of what was read; raises vb::Error 53 (missing) or 75
// (unreadable) naming the file.
std::string ReadWholeFile(const std::string& path, FileStamp* stamp = nullptr);
// The content of a file of UTF-8 text in the ANSI code page (hive files), as ReadWholeFile.
std::string ReadAnsiFile(const std::string& path, FileStamp* stamp = nullptr);
// File content of UTF-8 text in the ANSI code page.
std::string AnsiOfFileText(std::string content);

}  // namespace registry
