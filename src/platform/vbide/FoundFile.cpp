#include "platform/vbide/FoundFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>

#include "platform/dao/Sha256.h"
#include "platform/vbide/AtomicFile.h"

namespace vbide {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kNothing = "-";
constexpr std::size_t kHashDigits = 64;
// How much older than the check a file's time of change must be for no later change to share it:
// far more than any step of the clock file systems stamp with.
constexpr long long kClockStepNanoseconds = 1000000000LL;

long long NanosecondsOf(const struct timespec& time) {
    return static_cast<long long>(time.tv_sec) * 1000000000LL + static_cast<long long>(time.tv_nsec);
}

// Whether the file system of the open file `fd` is a local one, whose times of change this
// machine's kernel stamps by its own clock: ext2/3/4, XFS, Btrfs, tmpfs, F2FS, overlay, bcachefs, ZFS.
bool KeepsChangeTimes(int fd) {
    static constexpr unsigned long kLocal[] = {0xEF53,     0x58465342, 0x9123683E, 0x01021994,
                                               0xF2F52010, 0x794C7630, 0xCA451A4E, 0x2FC12FC1};
    struct statfs system {};
    if (::fstatfs(fd, &system) != 0) return false;
    const auto type = static_cast<unsigned long>(system.f_type) & 0xFFFFFFFFUL;
    return std::find(std::begin(kLocal), std::end(kLocal), type) != std::end(kLocal);
}

// Device, inode, size and time of modification in nanoseconds, or "-".
std::string IdentityLine(const struct stat* info) {
    if (!info) return std::string(kNothing);
    const long long nanoseconds =
        static_cast<long long>(info->st_mtim.tv_sec) * 1000000000LL + static_cast<long long>(info->st_mtim.tv_nsec);
    return std::to_string(info->st_dev) + ' ' + std::to_string(info->st_ino) + ' ' + std::to_string(info->st_size) + ' ' +
           std::to_string(nanoseconds);
}

// The identity line with the time of change and the number of names.
std::string ChangeLine(const struct stat& info) {
    return IdentityLine(&info) + ' ' + std::to_string(NanosecondsOf(info.st_ctim)) + ' ' + std::to_string(info.st_nlink);
}

std::string IdentityLineAt(const fs::path& path) {
    struct stat info {};
    return IdentityLine(::lstat(path.c_str(), &info) == 0 ? &info : nullptr);
}

bool AllOf(std::string_view text, std::string_view allowed) {
    return !text.empty() && text.find_first_not_of(allowed) == std::string_view::npos;
}

}  // namespace

FoundFile FoundFile::At(const fs::path& path) {
    FoundFile found;
    // The stamp and the bytes of one file: read through the file that was stamped.
    struct timespec checked {};
    ::clock_gettime(CLOCK_REALTIME, &checked);
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    struct stat info {};
    if (fd < 0 || ::fstat(fd, &info) != 0) {
        if (fd >= 0) ::close(fd);
        found.stamp_ = IdentityLineAt(path);
        if (::lstat(path.c_str(), &info) == 0) found.names_ = info.st_nlink;
        return found;
    }
    found.stamp_ = IdentityLine(&info);
    found.changed_ = ChangeLine(info);
    found.names_ = info.st_nlink;
    found.settled_ = NanosecondsOf(info.st_ctim) + kClockStepNanoseconds < NanosecondsOf(checked) && KeepsChangeTimes(fd);
    std::string bytes;
    if (S_ISREG(info.st_mode) && AtomicFile::ReadAll(fd, bytes)) found.hash_ = dao::Sha256::Hex(bytes);
    ::close(fd);
    return found;
}

bool FoundFile::StillAt(const fs::path& path) const {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0 || stamp_ == kNothing) return IdentityLineAt(path) == stamp_;
    if (info.st_nlink > names_) return false;  // given another name since
    if (settled_ && ChangeLine(info) == changed_) return true;
    if (hash_.empty()) return IdentityLine(&info) == stamp_;  // not read when found: known by its stamp
    const FoundFile now = At(path);
    return now.hash_ == hash_ && now.names_ <= names_;
}

bool FoundFile::OnlyNamedAgainAt(const fs::path& path) const {
    if (stamp_ == kNothing || hash_.empty()) return false;
    const FoundFile now = At(path);
    return now.names_ > names_ && now.hash_ == hash_;
}

bool FoundFile::Nothing() const { return stamp_ == kNothing; }

std::string FoundFile::Line() const { return stamp_ + (hash_.empty() ? "" : " " + hash_) + '\n'; }

bool FoundFile::IsLine(std::string_view line) {
    const std::size_t hashAt = line.size() > kHashDigits ? line.size() - kHashDigits : 0;
    if (hashAt > 0 && line[hashAt - 1] == ' ' && AllOf(line.substr(hashAt), "0123456789abcdef"))
        line = line.substr(0, hashAt - 1);
    return AllOf(line, "-0123456789 ");
}

bool FoundFile::Holds(std::string_view line, const fs::path& path) {
    if (line.ends_with('\n')) line.remove_suffix(1);
    const std::size_t space = line.rfind(' ');
    const bool hashed = space != std::string_view::npos && line.size() - space - 1 == kHashDigits;
    if (!hashed) return IdentityLineAt(path) == line;
    const FoundFile now = At(path);
    return !now.hash_.empty() && line.substr(space + 1) == now.hash_;
}

}  // namespace vbide
