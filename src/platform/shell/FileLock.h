#pragma once
// The lock that programs sharing a file take around reading it, changing it and writing it
// back, so that one's write never goes over a change of another it did not read. It is an
// exclusive flock on a lock file of its own beside the file, `<file>.lock`, made when missing:
// the file itself is replaced by a rename on every write, so a lock on it would hold the copy
// that is going away. Taking the lock waits while another program holds it; it is released
// when the object goes, and by the system when the program ends, however it ends.
//
// A save of project files locks their folder instead (OnFolder): an exclusive flock on the
// folder itself, held over the whole save (the check that no other program changed a file, the
// writing of the new bytes, the replacing of the files), so that a save leaves no lock file of
// its own in the user's folder. Two objects of one program lock one folder against each other
// too: a save takes the lock of each of its folders once, all before its first check, in the
// order of their paths, so that two saves never wait for each other in a circle.
#include <string>

namespace shell {

class FileLock {
public:
    // Locks `path` (a UTF-8 file-system path). Where the lock file cannot be made (a folder that
    // cannot be written) nothing is locked: no program can replace the file there either.
    explicit FileLock(const std::string& path);
    // Locks the folder `folder`. A folder that cannot be opened for reading is not locked: no
    // program can list it to find what a save leaves there either.
    static FileLock OnFolder(const std::string& folder);
    ~FileLock();
    FileLock(FileLock&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;
    FileLock& operator=(FileLock&&) = delete;

    bool Held() const { return fd_ >= 0; }

private:
    FileLock() = default;
    // Takes the lock on the open `fd`, waiting while another holds it; closes it on failure.
    void Lock(int fd);

    int fd_ = -1;
};

}  // namespace shell
