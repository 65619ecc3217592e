#include "platform/vbide/StagedFile.h"

#include <cerrno>
#include <cstring>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/vbide/AtomicFile.h"

namespace vbide {

namespace fs = std::filesystem;

namespace {

// Takes the disk space of `size` bytes for the file without changing it; true also where the
// file system cannot do that (the write then finds a full disk itself).
bool ReserveSpace(int fd, std::size_t size) {
    if (size == 0 || ::fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, static_cast<off_t>(size)) == 0) return true;
    return errno == EOPNOTSUPP || errno == ENOSYS;
}

fs::path FolderOf(const fs::path& file) { return file.parent_path().empty() ? fs::path(".") : file.parent_path(); }

}  // namespace

StagedFile::StagedFile(const fs::path& target, std::string_view bytes, std::string_view suffix, mode_t newFileMode)
    : target_(target), bytes_(bytes) {
    CheckWritable(target_);
    temporary_ = (FolderOf(target_) / TemporaryName(target_.filename().string(), suffix)).string();
    // The system takes the umask off, as for any file a program makes.
    fd_ = ::open(temporary_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, newFileMode);
    if (fd_ < 0) AtomicFile::RaiseCannotCreateBeside(target_, errno);
    struct stat existing {};
    if (::stat(target_.c_str(), &existing) == 0) TakeOver(existing);
    if (AtomicFile::WriteAll(fd_, bytes) && ::fsync(fd_) == 0) return;
    const int error = errno;
    Drop();
    AtomicFile::RaiseAccessError(target_, std::strerror(error));
}

// The staged file takes the owner, group and permission bits of the file it replaces. Where it
// cannot take the owner, or the file has other names, the file is written in place instead; the
// staged file then still takes the group where it can, so that the group's members can finish a
// save that was killed while it wrote the file.
void StagedFile::TakeOver(const struct stat& existing) {
    struct stat mine {};
    ::fstat(fd_, &mine);
    inPlace_ = existing.st_nlink > 1;
    if ((mine.st_uid != existing.st_uid || mine.st_gid != existing.st_gid) &&
        ::fchown(fd_, existing.st_uid, existing.st_gid) != 0) {
        inPlace_ = true;
        if (::fchown(fd_, static_cast<uid_t>(-1), existing.st_gid) != 0) {
            // Another group: its members are not the file's, and get nothing of the new bytes.
            ::fchmod(fd_, existing.st_mode & 07707);
            return;
        }
    }
    // After the owner: a change of owner takes the set-user-ID bit off.
    ::fchmod(fd_, existing.st_mode & 07777);
}

StagedFile::StagedFile(StagedFile&& other) noexcept
    : target_(std::move(other.target_)),
      bytes_(other.bytes_),
      temporary_(std::move(other.temporary_)),
      inPlace_(other.inPlace_),
      touched_(other.touched_),
      fd_(other.fd_) {
    other.fd_ = -1;
}

StagedFile::~StagedFile() { Drop(); }

void StagedFile::Drop() {
    if (fd_ < 0) return;
    ::unlink(temporary_.c_str());
    Keep();
}

void StagedFile::Keep() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

void StagedFile::Commit() {
    if (inPlace_) {
        WriteInPlace(target_, bytes_, touched_);
        ::unlink(temporary_.c_str());
    } else if (::rename(temporary_.c_str(), target_.c_str()) != 0) {
        AtomicFile::RaiseAccessError(target_, std::strerror(errno));
    }
    touched_ = true;
    Keep();
}

void StagedFile::WriteInPlace(const fs::path& target, std::string_view bytes, bool& touched) {
    const int fd = ::open(target.c_str(), O_WRONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) AtomicFile::RaiseAccessError(target, std::strerror(errno));
    bool written = ReserveSpace(fd, bytes.size());
    if (written) {
        touched = true;
        written = AtomicFile::WriteAll(fd, bytes) && ::ftruncate(fd, static_cast<off_t>(bytes.size())) == 0 && ::fsync(fd) == 0;
    }
    const int error = errno;
    ::close(fd);
    if (!written) AtomicFile::RaiseAccessError(target, std::strerror(error));
}

fs::path StagedFile::Resolve(const fs::path& path) {
    std::error_code ec;
    if (!fs::is_symlink(path, ec)) return path;
    fs::path target = fs::canonical(path, ec);
    if (target.empty()) AtomicFile::RaiseAccessError(path, "the link leads nowhere");
    return target;
}

void StagedFile::CheckWritable(const fs::path& target) {
    struct stat info {};
    if (::stat(target.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return;
    if ((info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) AtomicFile::RaiseAccessError(target, "it is read-only");
    if (::access(target.c_str(), W_OK) != 0) AtomicFile::RaiseAccessError(target, std::strerror(errno));
}

std::string StagedFile::TemporaryName(std::string_view name, std::string_view suffix) {
    return "." + std::string(name) + std::string(suffix);
}

}  // namespace vbide
