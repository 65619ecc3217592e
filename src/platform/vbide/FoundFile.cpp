#include "platform/vbide/FoundFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/dao/Sha256.h"
#include "platform/vbide/AtomicFile.h"

namespace vbide {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kNothing = "-";
constexpr std::size_t kHashDigits = 64;

// Device, inode, size and time of modification in nanoseconds, or "-".
std::string IdentityLine(const struct stat* info) {
    if (!info) return std::string(kNothing);
    const long long nanoseconds =
        static_cast<long long>(info->st_mtim.tv_sec) * 1000000000LL + static_cast<long long>(info->st_mtim.tv_nsec);
    return std::to_string(info->st_dev) + ' ' + std::to_string(info->st_ino) + ' ' + std::to_string(info->st_size) + ' ' +
           std::to_string(nanoseconds);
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
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    struct stat info {};
    if (fd < 0 || ::fstat(fd, &info) != 0) {
        if (fd >= 0) ::close(fd);
        found.stamp_ = IdentityLineAt(path);
        return found;
    }
    found.stamp_ = IdentityLine(&info);
    std::string bytes;
    if (S_ISREG(info.st_mode) && AtomicFile::ReadAll(fd, bytes)) found.hash_ = dao::Sha256::Hex(bytes);
    ::close(fd);
    return found;
}

bool FoundFile::StillAt(const fs::path& path) const { return IdentityLineAt(path) == stamp_; }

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
