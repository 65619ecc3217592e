#pragma once
// The locks of the folders some files live in, held while those files are read as one. Every
// save of this program holds the lock of each folder it writes in while it checks and replaces
// files there (SaveTransaction), so files read under these locks all come from one save: never
// one save's form with another's companion. Each folder is the real folder of its file (through
// links), the one a save of that file locks; the locks are taken in the order of their paths, as
// a save takes them, so that a reader and a save never wait for each other in a circle.
#include <filesystem>
#include <vector>

#include "platform/shell/FileLock.h"

namespace vbide {

class FolderReadLock {
public:
    // Locks the folders of `files` (empty paths are passed over), waiting while a save holds one.
    explicit FolderReadLock(const std::vector<std::filesystem::path>& files);

private:
    std::vector<shell::FileLock> locks_;
};

}  // namespace vbide
