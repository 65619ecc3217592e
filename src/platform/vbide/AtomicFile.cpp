#include "platform/vbide/AtomicFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/vb/Error.h"

namespace vbide {

namespace fs = std::filesystem;

namespace {

[[noreturn]] void Fail(const fs::path& path, const std::string& reason) {
    vb::Raise(vb::err::PathFileAccessError,
              vb::ErrorText(vb::err::PathFileAccessError) + ": " + path.string() + " (" + reason + ")");
}

bool WriteAll(int fd, std::string_view bytes) {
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

}  // namespace

void AtomicFile::Write(const fs::path& link, std::string_view bytes) {
    // A file reached through a symbolic link is replaced where it lives; the link stays.
    std::error_code ec;
    const fs::path path = fs::is_symlink(link, ec) ? fs::canonical(link, ec) : link;
    if (path.empty()) Fail(link, "the link leads nowhere");
    fs::path folder = path.parent_path().empty() ? fs::path(".") : path.parent_path();
    std::string pattern = (folder / ("." + path.filename().string() + ".XXXXXX")).string();
    int fd = ::mkstemp(pattern.data());
    if (fd < 0) Fail(path, std::strerror(errno));
    struct stat existing {};
    if (::stat(path.c_str(), &existing) == 0) ::fchmod(fd, existing.st_mode & 07777);
    else ::fchmod(fd, 0644);
    bool ok = WriteAll(fd, bytes) && ::fsync(fd) == 0;
    int savedErrno = errno;
    ok = ::close(fd) == 0 && ok;
    if (ok && ::rename(pattern.c_str(), path.c_str()) == 0) return;
    if (ok) savedErrno = errno;
    ::unlink(pattern.c_str());
    Fail(path, std::strerror(savedErrno));
}

std::string AtomicFile::Read(const fs::path& path) {
    std::error_code ec;
    if (!fs::exists(path, ec)) vb::Raise(vb::err::FileNotFound, vb::ErrorText(vb::err::FileNotFound) + ": " + path.string());
    if (fs::is_directory(path, ec)) Fail(path, "it is a folder");
    // One read into a buffer of the file's size: a project of many files opens at about the
    // speed the files can be read.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) Fail(path, "cannot be opened");
    struct stat info {};
    std::string bytes;
    // One byte more than the size, so that the read that finds the end needs no other buffer.
    if (::fstat(fd, &info) == 0 && info.st_size > 0) bytes.resize(static_cast<size_t>(info.st_size) + 1);
    size_t filled = 0;
    for (;;) {
        if (filled == bytes.size()) bytes.resize(bytes.size() + 65536);  // the file grew, or has no size
        ssize_t got = ::read(fd, bytes.data() + filled, bytes.size() - filled);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            ::close(fd);
            Fail(path, "cannot be read");
        }
        if (got == 0) break;
        filled += static_cast<size_t>(got);
    }
    ::close(fd);
    bytes.resize(filled);
    return bytes;
}

}  // namespace vbide
