#pragma once
// One root of the registry kept in its own REGEDIT4 file (UTF-8 on disk, ANSI in memory).
// The file is read when first needed and again whenever it changed on disk since it was last
// read or written (another program, or the user's editor); a missing file is an empty root.
// Writes go to a temporary file beside it that is then renamed over it, so the file is always
// either the old or the new content. Programs sharing the file change it under its lock
// (LockForChange): each reads what the others wrote and applies its own change, key by key, to
// that, so no write goes over another. A file that does not parse raises vb::Error 321 naming
// the file and the line, every time it is used, and is never written over.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/registry/FileStamp.h"
#include "platform/registry/Key.h"
#include "platform/shell/FileLock.h"

namespace registry {

class HiveFile {
public:
    HiveFile(std::string path, std::string rootName);

    const std::string& Path() const { return path_; }
    const std::string& RootName() const { return rootName_; }

    // Reads the file when it was not read yet or changed on disk. Raises the parse error.
    void Refresh();
    // Whether memory holds the file as last read or written (false after a failed write).
    bool Loaded() const { return loaded_; }
    // The root key as last read (Refresh first).
    Key& Tree() { return *root_; }
    // Takes the file's lock, to be held while the keys in memory are changed and saved, and
    // reads the file again when its bytes are not those memory holds: a change then goes onto
    // what the file holds now. (A stamp alone can miss a change: a file written twice within the
    // clock's tick, at the same size, can get the same inode number back.) Raises the parse error.
    shell::FileLock LockForChange();
    // Writes the root to the file (under LockForChange). Raises vb::Error 70 or 75 naming the
    // file when it cannot be written, or when it was changed on disk since it was read; the file
    // is then left as it was and the next Refresh reads it again.
    void Save();
    // Changes whenever the root was read or written.
    std::uint64_t Generation() const { return generation_; }

    // Parses hive text (ANSI) of this root; `fileName` names it in errors.
    static std::unique_ptr<Key> Parse(const std::string& fileName, const std::string& rootName,
                                      std::string_view text);

private:
    // What identifies the bytes of one version of the file.
    struct Content {
        bool exists = false;
        std::size_t size = 0;
        std::size_t hash = 0;

        static Content Of(const FileStamp& stamp, std::string_view bytes);
        bool operator==(const Content&) const = default;
    };

    // Takes `bytes` (as the file holds them, UTF-8) read with `stamp` into memory.
    void Load(const FileStamp& stamp, std::string bytes);

    std::string path_;
    std::string rootName_;
    std::unique_ptr<Key> root_;
    FileStamp stamp_;
    Content content_;
    bool loaded_ = false;
    std::uint64_t generation_ = 0;
};

}  // namespace registry
