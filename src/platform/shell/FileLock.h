#pragma once
// The lock that programs sharing a file take around reading it, changing it and writing it
// back, so that one's write never goes over a change of another it did not read. It is an
// exclusive flock on a lock file of its own beside the file, `<file>.lock`, made when missing:
// the file itself is replaced by a rename on every write, so a lock on it would hold the copy
// that is going away. Taking the lock waits while another program holds it; it is released
// when the object goes, and by the system when the program ends, however it ends.
#include <string>

namespace shell {

class FileLock {
public:
    // Locks `path` (a UTF-8 file-system path). Where the lock file cannot be made (a folder that
    // cannot be written) nothing is locked: no program can replace the file there either.
    explicit FileLock(const std::string& path);
    ~FileLock();
    FileLock(FileLock&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;
    FileLock& operator=(FileLock&&) = delete;

    bool Held() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

}  // namespace shell
