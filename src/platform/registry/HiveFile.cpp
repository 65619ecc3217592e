#include "platform/registry/HiveFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string_view>
#include <utility>

#include "platform/registry/RegFileReader.h"
#include "platform/registry/RegFileWriter.h"
#include "platform/vb/CodePage.h"
#include "platform/vb/Error.h"
#include "platform/vbide/SaveTransaction.h"

namespace registry {

namespace {

std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

[[noreturn]] void RaiseWriteError(const std::string& path, int error) {
    vb::Raise(error == EACCES || error == EPERM || error == EROFS ? vb::err::PermissionDenied
                                                                  : vb::err::PathFileAccessError,
              "Cannot write registry file " + path + ": " + std::strerror(error));
}

void MakeFolders(const std::string& folder) {
    if (folder.empty() || folder == "/" || folder == ".") return;
    struct stat st {};
    if (::stat(folder.c_str(), &st) == 0) return;
    MakeFolders(FolderOf(folder));
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) RaiseWriteError(folder, errno);
}

// Writes `text` over `path` whole or not at all (a SaveTransaction): a file reached through a
// symbolic link is replaced where it lives and the link stays; a new file is the user's alone; a
// write killed halfway is undone by the next write in the folder, which removes only what that
// write's record names.
void ReplaceFile(const std::string& path, const std::string& text) {
    MakeFolders(FolderOf(path));
    vbide::SaveTransaction::Write({{path, text, 0600}});
    // The rename itself is made lasting too: the folder that holds the file is synced.
    std::error_code ignored;
    const std::string folder = std::filesystem::weakly_canonical(path, ignored).parent_path().string();
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
}

// Finishes or undoes a write of the file that ended halfway (a killed program), before the file
// is read for a change: every record of ours in its folder is finished or undone.
void FinishEndedWrites(const std::string& path) {
    try {
        vbide::SaveTransaction::Recover({path});
    } catch (const vb::Error&) {  // the write that follows tries again, and says why it fails
    }
}

// The file's bytes and the stamp of what was read; no bytes and no stamp when it is missing.
std::string ReadHiveBytes(const std::string& path, FileStamp& stamp) {
    stamp = FileStamp::Of(path);
    return stamp.exists ? ReadWholeFile(path, &stamp) : std::string();
}

}  // namespace

HiveFile::HiveFile(std::string path, std::string rootName)
    : path_(std::move(path)), rootName_(std::move(rootName)), root_(std::make_unique<Key>(rootName_)) {}

HiveFile::Content HiveFile::Content::Of(const FileStamp& stamp, std::string_view bytes) {
    return {stamp.exists, bytes.size(), std::hash<std::string_view>{}(bytes)};
}

void HiveFile::Load(const FileStamp& stamp, std::string bytes) {
    loaded_ = false;
    content_ = Content::Of(stamp, bytes);
    root_ = stamp.exists ? Parse(path_, rootName_, AnsiOfFileText(std::move(bytes))) : std::make_unique<Key>(rootName_);
    stamp_ = stamp;
    loaded_ = true;
    ++generation_;
}

void HiveFile::Refresh() {
    if (loaded_ && FileStamp::Of(path_) == stamp_) return;
    FileStamp read;
    std::string bytes = ReadHiveBytes(path_, read);
    Load(read, std::move(bytes));
}

shell::FileLock HiveFile::LockForChange() {
    try {
        MakeFolders(FolderOf(path_));
    } catch (const vb::Error&) {  // nothing to lock: the write, if one follows, says why
    }
    shell::FileLock lock(path_);
    FinishEndedWrites(path_);
    FileStamp read;
    std::string bytes = ReadHiveBytes(path_, read);
    if (loaded_ && Content::Of(read, bytes) == content_)
        stamp_ = read;
    else
        Load(read, std::move(bytes));
    return lock;
}

void HiveFile::Save() {
    if (!loaded_ || FileStamp::Of(path_) != stamp_) {
        loaded_ = false;
        vb::Raise(vb::err::PathFileAccessError,
                  "Registry file " + path_ + " was changed by another program; the change was not saved");
    }
    ++generation_;
    const std::string bytes = vb::AnsiToUtf8(RegFileWriter::Write(rootName_, *root_));
    try {
        ReplaceFile(path_, bytes);
    } catch (...) {
        loaded_ = false;  // memory holds a change the file lacks: read the file again next time
        throw;
    }
    stamp_ = FileStamp::Of(path_);
    content_ = Content::Of(stamp_, bytes);
}

std::unique_ptr<Key> HiveFile::Parse(const std::string& fileName, const std::string& rootName,
                                     std::string_view text) {
    RegFileReader reader(fileName, text);
    if (!reader.Strict()) reader.Fail(1, "a Wine registry file cannot serve as a hive file (its first line must be REGEDIT4)");
    auto root = std::make_unique<Key>(rootName);
    for (const RegFileReader::Section& section : reader.Sections()) {
        std::vector<std::string> path = SplitKeyPath(section.path);
        if (path.empty() || !SameName(path.front(), rootName))
            reader.Fail(section.line, "the key " + section.path + " is not below " + rootName);
        Key* key = root.get();
        for (std::size_t i = 1; i < path.size(); ++i) key = &key->CreateSubKey(path[i]);
        for (const Value& value : section.values) key->SetValue(value);
    }
    return root;
}

}  // namespace registry
