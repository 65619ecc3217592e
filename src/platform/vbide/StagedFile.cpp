#include "platform/vbide/StagedFile.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/vbide/AnsiText.h"
#include "platform/vbide/AtomicFile.h"

namespace vbide {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kRandomPart = "XXXXXX";

bool WriteEvery(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}

// A new temporary file beside `target`, locked for as long as it stays open. A cleaner may
// remove a file between its creation and its lock; another one is made then.
int CreateLocked(const fs::path& folder, const fs::path& target, std::string& temporary) {
    for (;;) {
        std::string name = (folder / ("." + target.filename().string() + "." + std::string(kRandomPart))).string();
        int fd = ::mkostemp(name.data(), O_CLOEXEC);
        if (fd < 0) AtomicFile::RaiseAccessError(target, std::strerror(errno));
        while (::flock(fd, LOCK_EX) != 0 && errno == EINTR) {
        }
        struct stat info {};
        if (::fstat(fd, &info) == 0 && info.st_nlink > 0) {
            temporary = std::move(name);
            return fd;
        }
        ::close(fd);
    }
}

// `.NAME.XXXXXX` for one of `names`.
bool IsTemporaryOf(std::string_view file, const std::vector<std::string>& names) {
    const size_t suffix = 1 + kRandomPart.size();
    if (file.size() <= 1 + suffix || file.front() != '.' || file[file.size() - suffix] != '.') return false;
    for (char c : file.substr(file.size() - kRandomPart.size()))
        if (!std::isalnum(static_cast<unsigned char>(c))) return false;
    const std::string_view name = file.substr(1, file.size() - 1 - suffix);
    for (const std::string& wanted : names)
        if (EqualsNoCase(name, wanted)) return true;
    return false;
}

// Removes a temporary file no running save holds.
void RemoveUnheld(const fs::path& file) {
    int fd = ::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return;
    struct stat info {};
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0)
        ::unlink(file.c_str());
    ::close(fd);
}

}  // namespace

StagedFile::StagedFile(const fs::path& link, std::string_view bytes, mode_t newFileMode) {
    // A file reached through a symbolic link is replaced where it lives; the link stays.
    std::error_code ec;
    target_ = fs::is_symlink(link, ec) ? fs::canonical(link, ec) : link;
    if (target_.empty()) AtomicFile::RaiseAccessError(link, "the link leads nowhere");
    CheckWritable(target_);
    const fs::path folder = target_.parent_path().empty() ? fs::path(".") : target_.parent_path();
    RemoveLeftovers(folder, {target_.filename().string()});
    fd_ = CreateLocked(folder, target_, temporary_);
    struct stat existing {};
    ::fchmod(fd_, ::stat(target_.c_str(), &existing) == 0 ? existing.st_mode & 07777 : newFileMode);
    if (WriteEvery(fd_, bytes) && ::fsync(fd_) == 0) return;
    const int error = errno;
    Drop();
    AtomicFile::RaiseAccessError(target_, std::strerror(error));
}

StagedFile::StagedFile(StagedFile&& other) noexcept
    : target_(std::move(other.target_)), temporary_(std::move(other.temporary_)), fd_(other.fd_) {
    other.fd_ = -1;
}

StagedFile::~StagedFile() { Drop(); }

void StagedFile::Drop() {
    if (fd_ < 0) return;
    ::unlink(temporary_.c_str());
    ::close(fd_);
    fd_ = -1;
}

void StagedFile::Commit() {
    if (::rename(temporary_.c_str(), target_.c_str()) != 0) {
        const int error = errno;
        Drop();
        AtomicFile::RaiseAccessError(target_, std::strerror(error));
    }
    ::close(fd_);
    fd_ = -1;
}

void StagedFile::CheckWritable(const fs::path& target) {
    struct stat info {};
    if (::stat(target.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return;
    if ((info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) AtomicFile::RaiseAccessError(target, "it is read-only");
    if (::access(target.c_str(), W_OK) != 0) AtomicFile::RaiseAccessError(target, std::strerror(errno));
}

void StagedFile::RemoveLeftovers(const fs::path& folder, const std::vector<std::string>& names) {
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (IsTemporaryOf(it->path().filename().string(), names)) RemoveUnheld(it->path());
}

}  // namespace vbide
