#include "platform/vbide/FolderReadLock.h"

#include <set>
#include <system_error>

namespace vbide {

namespace fs = std::filesystem;

namespace {

// The real folder of a file (through links), so that a read locks the folder a save locks.
fs::path LockedFolderOf(const fs::path& file) {
    std::error_code ec;
    const fs::path real = fs::weakly_canonical(file, ec);
    return (ec ? fs::absolute(file, ec) : real).parent_path();
}

}  // namespace

FolderReadLock::FolderReadLock(const std::vector<fs::path>& files) {
    std::set<fs::path> folders;
    for (const fs::path& file : files)
        if (!file.empty()) folders.insert(LockedFolderOf(file));
    locks_.reserve(folders.size());
    for (const fs::path& folder : folders) locks_.push_back(shell::FileLock::OnFolder(folder.string()));
}

}  // namespace vbide
