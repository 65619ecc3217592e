#include "platform/shell/FileLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace shell {

FileLock::FileLock(const std::string& path) {
    // Opened for reading only: flock needs no more, and closing it then tells no folder watch
    // that a file was written. Opened without waiting: a lock file that is no plain file (a FIFO
    // would hold the open until a writer comes, a device) locks nothing, as one that cannot be
    // made, and the program goes on.
    const int fd = ::open((path + ".lock").c_str(), O_RDONLY | O_CREAT | O_CLOEXEC | O_NONBLOCK | O_NOCTTY, 0600);
    if (fd < 0) return;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return;
    }
    Lock(fd);
}

FileLock FileLock::OnFolder(const std::string& folder) {
    FileLock lock;
    lock.Lock(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    return lock;
}

void FileLock::Lock(int fd) {
    if (fd < 0) return;
    int locked = 0;
    do {
        locked = ::flock(fd, LOCK_EX);
    } while (locked != 0 && errno == EINTR);
    if (locked != 0) {
        ::close(fd);
        return;
    }
    fd_ = fd;
}

FileLock::~FileLock() {
    if (fd_ >= 0) ::close(fd_);
}

}  // namespace shell
