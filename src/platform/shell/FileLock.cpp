#include "platform/shell/FileLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace shell {

FileLock::FileLock(const std::string& path) {
    const std::string lockPath = path + ".lock";
    // Opened for reading only: flock needs no more, and closing it then tells no folder watch
    // that a file was written. Opened without waiting: a lock file that is no plain file (a FIFO
    // would hold the open until a writer comes, a device) locks nothing, as one that cannot be
    // made, and the program goes on.
    fd_ = ::open(lockPath.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC | O_NONBLOCK | O_NOCTTY, 0600);
    if (fd_ < 0) return;
    struct stat info {};
    if (::fstat(fd_, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd_);
        fd_ = -1;
        return;
    }
    int locked = 0;
    do {
        locked = ::flock(fd_, LOCK_EX);
    } while (locked != 0 && errno == EINTR);
    if (locked != 0) {
        ::close(fd_);
        fd_ = -1;
    }
}

FileLock::~FileLock() {
    if (fd_ >= 0) ::close(fd_);
}

}  // namespace shell
