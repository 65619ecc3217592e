#include "platform/vbide/StagedFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <set>

#include "platform/vb/CodePage.h"
#include "platform/vbide/AtomicFile.h"
#include "platform/vbide/FileObstacle.h"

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

// The names of the extended attributes (ACLs among them) of a file, by its path or open.
std::set<std::string> AttributeNames(const fs::path* path, int fd) {
    std::string list;
    for (;;) {
        const ssize_t size = path ? ::llistxattr(path->c_str(), nullptr, 0) : ::flistxattr(fd, nullptr, 0);
        if (size <= 0) return {};
        list.resize(static_cast<std::size_t>(size));
        const ssize_t got = path ? ::llistxattr(path->c_str(), list.data(), list.size()) : ::flistxattr(fd, list.data(), list.size());
        if (got >= 0) {
            list.resize(static_cast<std::size_t>(got));
            break;
        }
        if (errno != ERANGE) return {};
    }
    std::set<std::string> names;
    for (std::size_t at = 0; at < list.size();) {
        const std::size_t end = list.find('\0', at);
        names.insert(list.substr(at, end - at));
        at = end == std::string::npos ? list.size() : end + 1;
    }
    return names;
}

// Gives the open file `to` the extended attributes of `from` (its ACL entries, the user's
// attributes), and no others; false when one cannot be given or taken.
bool CopyAttributes(const fs::path& from, int to) {
    const std::set<std::string> names = AttributeNames(&from, -1);
    for (const std::string& name : names) {
        std::string value;
        ssize_t size = ::lgetxattr(from.c_str(), name.c_str(), nullptr, 0);
        if (size < 0) return false;
        value.resize(static_cast<std::size_t>(size));
        size = ::lgetxattr(from.c_str(), name.c_str(), value.data(), value.size());
        if (size < 0 || ::fsetxattr(to, name.c_str(), value.data(), static_cast<std::size_t>(size), 0) != 0) return false;
    }
    // What the new file got from its folder (a default ACL) and the file has not.
    for (const std::string& name : AttributeNames(nullptr, to))
        if (!names.contains(name) && ::fremovexattr(to, name.c_str()) != 0 && errno != ENODATA) return false;
    return true;
}

// Writes `bytes` to the new file `path`, flushed, readable by its owner only (it is a copy of the
// user's file kept for a moment); false with errno set when it cannot, and nothing is left.
bool WriteNewFile(const fs::path& path, std::string_view bytes) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    const bool written = AtomicFile::WriteAll(fd, bytes) && ::fsync(fd) == 0;
    const int error = errno;
    ::close(fd);
    if (!written) ::unlink(path.c_str());
    errno = error;
    return written;
}

// Gives `to` the bytes of `from`: a second name of the same file where `copy` is false and the file
// system allows it, else a copy; true also where `from` is not there (nothing to keep).
bool KeepAs(const fs::path& from, const fs::path& to, bool copy) {
    if (!copy && ::link(from.c_str(), to.c_str()) == 0) return true;
    if (!copy && errno == ENOENT) return true;
    if (!copy && errno == EEXIST) return false;
    std::string bytes;
    const int fd = ::open(from.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return errno == ENOENT;
    const bool read = AtomicFile::ReadAll(fd, bytes);
    ::close(fd);
    return read && WriteNewFile(to, bytes);
}

bool IsPlainFile(const fs::path& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

void RaiseUnless(bool done, const fs::path& target) {
    if (!done) AtomicFile::RaiseAccessError(target, std::strerror(errno));
}

}  // namespace

StagedFile::StagedFile(const fs::path& target, std::string_view bytes, std::string_view suffix, mode_t newFileMode,
                       const Maker& make)
    : target_(target), bytes_(bytes) {
    CheckWritable(target_);
    temporary_ = (FolderOf(target_) / TemporaryName(target_.filename().string(), suffix)).string();
    // The system takes the umask off, as for any file a program makes.
    fd_ = ::open(temporary_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, newFileMode);
    if (fd_ < 0) AtomicFile::RaiseCannotCreateBeside(target_, errno);
    struct stat existing {};
    if (::stat(target_.c_str(), &existing) == 0) TakeOver(existing);
    if (make) {
        try {
            make(temporary_);
        } catch (...) {
            Drop();
            throw;
        }
        if (::fsync(fd_) == 0) return;
    } else if (AtomicFile::WriteAll(fd_, bytes) && ::fsync(fd_) == 0) {
        return;
    }
    const int error = errno;
    Drop();
    AtomicFile::RaiseAccessError(target_, std::strerror(error));
}

// The staged file takes the owner, group, extended attributes (ACL entries among them) and
// permission bits of the file it replaces. Where it cannot take the owner or an attribute, the
// file has other names, or it is mounted over its name, the file is written in place instead; the
// staged file then still takes the group where it can, so that the group's members can finish a
// save that was killed while it wrote the file.
void StagedFile::TakeOver(const struct stat& existing) {
    struct stat mine {}, folder {};
    ::fstat(fd_, &mine);
    inPlace_ = existing.st_nlink > 1 || (::stat(FolderOf(target_).c_str(), &folder) == 0 && folder.st_dev != existing.st_dev);
    if ((mine.st_uid != existing.st_uid || mine.st_gid != existing.st_gid) &&
        ::fchown(fd_, existing.st_uid, existing.st_gid) != 0) {
        inPlace_ = true;
        if (::fchown(fd_, static_cast<uid_t>(-1), existing.st_gid) != 0) {
            // Another group: its members are not the file's, and get nothing of the new bytes.
            ::fchmod(fd_, existing.st_mode & 07707);
            return;
        }
    }
    if (!inPlace_ && !CopyAttributes(target_, fd_)) inPlace_ = true;
    // After the owner: a change of owner takes the set-user-ID bit off.
    ::fchmod(fd_, existing.st_mode & 07777);
}

StagedFile::StagedFile(StagedFile&& other) noexcept
    : target_(std::move(other.target_)),
      bytes_(other.bytes_),
      temporary_(std::move(other.temporary_)),
      inPlace_(other.inPlace_),
      touched_(other.touched_),
      keptPrevious_(other.keptPrevious_),
      fd_(other.fd_) {
    other.fd_ = -1;
}

StagedFile::~StagedFile() { Drop(); }

bool StagedFile::Discard() {
    if (keptPrevious_ && !touched_) DropPrevious();
    return Drop();
}

bool StagedFile::Drop() {
    if (fd_ < 0) return true;
    const bool removed = ::unlink(temporary_.c_str()) == 0;
    Keep();
    return removed;
}

void StagedFile::Keep() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

fs::path StagedFile::SetAside() {
    Keep();
    return SetAside(temporary_);
}

fs::path StagedFile::SetAside(const fs::path& staged) { return MoveAside(staged, staged); }

fs::path StagedFile::MoveAside(const fs::path& from, const fs::path& staged) {
    const fs::path visible = staged.parent_path() / staged.filename().string().substr(1);
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, visible.c_str(), RENAME_NOREPLACE) == 0) return visible;
    if (errno == EINVAL && ::link(from.c_str(), visible.c_str()) == 0) {
        ::unlink(from.c_str());
        return visible;
    }
    return from;
}

fs::path StagedFile::PreviousName(const fs::path& staged) { return staged.string() + ".old"; }

fs::path StagedFile::CommittedName(const fs::path& staged) { return staged.string() + ".new"; }

void StagedFile::CommitKeepingPrevious() {
    keptPrevious_ = true;
    // A file written in place keeps no bytes of before: they are copied first. What the commit
    // puts there is a copy too, not a second name: another program writing into the file (`cp`)
    // would write into that name as well.
    RaiseUnless(KeepAs(target_, PreviousName(temporary_), inPlace_), target_);
    RaiseUnless(KeepAs(temporary_, CommittedName(temporary_), true), target_);
    Commit();
}

fs::path StagedFile::PutBack() { return PutBack(temporary_, target_, inPlace_); }

fs::path StagedFile::SetAsideCommitted() { return SetAsideCommitted(temporary_); }

void StagedFile::DropPrevious() { DropPrevious(temporary_); }

// The file of before goes back first: ended there, the save's copy is still found by its name
// (CommittedName), and the file in place, which is not that copy, is kept.
fs::path StagedFile::PutBack(const fs::path& staged, const fs::path& target, bool inPlace) {
    const fs::path previous = PreviousName(staged);
    if (!IsPlainFile(previous)) {
        RaiseUnless(::unlink(target.c_str()) == 0 || errno == ENOENT, target);
    } else if (inPlace) {
        bool touched = false;
        WriteInPlace(target, AtomicFile::Read(previous), touched);
        ::unlink(previous.c_str());
    } else {
        RaiseUnless(::rename(previous.c_str(), target.c_str()) == 0, target);
    }
    return MoveAside(CommittedName(staged), staged);
}

fs::path StagedFile::SetAsideCommitted(const fs::path& staged) {
    ::unlink(PreviousName(staged).c_str());
    return MoveAside(CommittedName(staged), staged);
}

void StagedFile::DropPrevious(const fs::path& staged) {
    for (const fs::path& kept : {PreviousName(staged), CommittedName(staged)})
        if (IsPlainFile(kept)) ::unlink(kept.c_str());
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
    const int flags = FileObstacle::Flags(target);
    if (flags & FS_IMMUTABLE_FL) AtomicFile::RaiseAccessError(target, "it is immutable");
    if (flags & FS_APPEND_FL) AtomicFile::RaiseAccessError(target, "it is append-only: it may be added to, not replaced");
    if (::access(target.c_str(), W_OK) != 0) AtomicFile::RaiseAccessError(target, std::strerror(errno));
}

void StagedFile::CheckFolder(const fs::path& folder, const fs::path& first) {
    const int flags = FileObstacle::Flags(folder);
    if (flags & FS_IMMUTABLE_FL)
        AtomicFile::RaiseAccessError(first, "its folder " + vb::Utf8ToAnsi(folder.string()) + " is immutable");
    if (flags & FS_APPEND_FL)
        AtomicFile::RaiseAccessError(first, "its folder " + vb::Utf8ToAnsi(folder.string()) +
                                                " is append-only: files may be added to it, not replaced or removed");
}

std::string StagedFile::TemporaryName(std::string_view name, std::string_view suffix) {
    return "." + std::string(name) + std::string(suffix);
}

}  // namespace vbide
