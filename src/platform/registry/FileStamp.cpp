#include "platform/registry/FileStamp.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/vb/Error.h"

namespace registry {

namespace {

FileStamp StampOf(const struct stat& st) {
    FileStamp stamp;
    stamp.exists = true;
    stamp.device = st.st_dev;
    stamp.inode = st.st_ino;
    stamp.size = static_cast<unsigned long long>(st.st_size);
    stamp.modifiedNs = static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
    return stamp;
}

}  // namespace

FileStamp FileStamp::Of(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return {};
    return StampOf(st);
}

std::string ReadWholeFile(const std::string& path, FileStamp* stamp) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        const int error = errno;
        vb::Raise(error == ENOENT ? vb::err::FileNotFound : vb::err::PathFileAccessError,
                  "Cannot read " + path + ": " + std::strerror(error));
    }
    struct stat st {};
    std::string content;
    bool ok = ::fstat(fd, &st) == 0;
    if (ok && st.st_size > 0) content.reserve(static_cast<std::size_t>(st.st_size));
    char buffer[65536];
    while (ok) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            ok = n == 0;
            break;
        }
        content.append(buffer, static_cast<std::size_t>(n));
    }
    const int error = errno;
    ::close(fd);
    if (!ok) vb::Raise(vb::err::PathFileAccessError, "Cannot read " + path + ": " + std::strerror(error));
    if (stamp) *stamp = StampOf(st);
    return content;
}

}  // namespace registry
