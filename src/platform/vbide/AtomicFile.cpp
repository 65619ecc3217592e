/*
 * Reads whole files and raises file errors with the path and reason in their text. Write passes
 * its single file to SaveTransaction, while Read opens the file itself and has ReadAll fill the
 * string. WriteAll and ReadAll work on descriptors their caller opened and must close, and they
 * report failure by returning false instead of raising.
 */
#include "platform/vbide/AtomicFile.h"

#include <cerrno>
#include <cstring>
#include <string>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/vb/CodePage.h"
#include "platform/vb/Error.h"
#include "platform/vbide/SaveTransaction.h"

namespace vbide {

namespace fs = std::filesystem;

void AtomicFile::RaiseAccessError(const fs::path& path, const std::string& reason) {
    vb::Raise(vb::err::PathFileAccessError,
              vb::ErrorText(vb::err::PathFileAccessError) + ": " + vb::Utf8ToAnsi(path.string()) + " (" + reason + ")");
}

void AtomicFile::RaiseCannotCreateBeside(const fs::path& target, int error) {
    // RaiseAccessError does not return, so only the three permission errors reach the lines that
    // name the folder.
    if (error != EACCES && error != EPERM && error != EROFS) RaiseAccessError(target, std::strerror(error));
    // A bare file name has no parent path; its folder is the current one.
    const fs::path folder = target.parent_path().empty() ? fs::current_path() : target.parent_path();
    RaiseAccessError(target, "its folder " + vb::Utf8ToAnsi(folder.string()) + " may not be written: " + std::strerror(error));
}

bool AtomicFile::WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        // A write may take fewer bytes than asked, so the loop goes on with the rest.
        bytes.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}

void AtomicFile::Write(const fs::path& path, std::string_view bytes) { SaveTransaction::Write({{path, bytes}}); }

std::string AtomicFile::Read(const fs::path& path) {
    std::error_code ec;
    if (!fs::exists(path, ec)) vb::Raise(vb::err::FileNotFound, vb::ErrorText(vb::err::FileNotFound) + ": " + vb::Utf8ToAnsi(path.string()));
    if (fs::is_directory(path, ec)) RaiseAccessError(path, "it is a folder");
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) RaiseAccessError(path, "cannot be opened");
    std::string bytes;
    const bool read = ReadAll(fd, bytes);
    ::close(fd);
    // Raised only after the descriptor is closed, since raising leaves the function.
    if (!read) RaiseAccessError(path, "cannot be read");
    return bytes;
}

bool AtomicFile::ReadAll(int fd, std::string& bytes) {
    // One read into a buffer of the file's size (a project of many files opens at about the speed
    // the files can be read), and one byte more, so that the read that finds the end needs no
    // other buffer.
    struct stat info {};
    bytes.clear();
    // A file of 100 bytes gets a buffer of 101: the first read can fill 100, and the next asks for
    // 1 and gets 0, the end.
    if (::fstat(fd, &info) == 0 && info.st_size > 0) bytes.resize(static_cast<size_t>(info.st_size) + 1);
    size_t filled = 0;
    for (;;) {
        // A read into no space would return 0 and pass for the end of the file, so a full buffer
        // must grow first.
        if (filled == bytes.size()) bytes.resize(bytes.size() + 65536);  // the file grew, or has no size
        const ssize_t got = ::read(fd, bytes.data() + filled, bytes.size() - filled);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return false;
        if (got == 0) break;
        filled += static_cast<size_t>(got);
    }
    // Cuts off the spare bytes that no read filled.
    bytes.resize(filled);
    return true;
}

}  // namespace vbide
