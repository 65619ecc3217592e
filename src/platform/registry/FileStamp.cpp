/*
 * Reads files whole and records which version was read, so that a caller can compare a kept stamp
 * with FileStamp::Of later. Both stamps are built by StampOf and thus compare field by field. Hive
 * text passes through ReadWholeFile and then AnsiOfFileText.
 */
#include "platform/registry/FileStamp.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/vb/CodePage.h"
#include "platform/vb/Error.h"

namespace registry {

namespace {

long long Nanoseconds(const struct timespec& time) {
    return static_cast<long long>(time.tv_sec) * 1000000000LL + time.tv_nsec;
}

FileStamp StampOf(const struct stat& st) {
    FileStamp stamp;
    stamp.exists = true;
    stamp.device = st.st_dev;
    stamp.inode = st.st_ino;
    stamp.size = static_cast<unsigned long long>(st.st_size);
    stamp.modifiedNs = Nanoseconds(st.st_mtim);
    stamp.changedNs = Nanoseconds(st.st_ctim);
    return stamp;
}

}  // namespace

FileStamp FileStamp::Of(const std::string& path) {
    struct stat st {};
    // Any failure, not just a missing file, gives the empty stamp, so two failed looks compare
    // equal. Links are followed.
    if (::stat(path.c_str(), &st) != 0) return {};
    return StampOf(st);
}

std::string ReadWholeFile(const std::string& path, FileStamp* stamp) {
    // Opened without waiting: a FIFO would hold the open until a writer comes.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        // Saved at once, as building the message may change errno.
        const int error = errno;
        vb::Raise(error == ENOENT ? vb::err::FileNotFound : vb::err::PathFileAccessError,
                  "Cannot read " + path + ": " + std::strerror(error));
    }
    struct stat st {};
    std::string content;
    // Taken from the open descriptor and before the read: a rename can't pair the stamp with
    // another file, and a later write shows up as a difference from this stamp.
    bool ok = ::fstat(fd, &st) == 0;
    if (ok && !S_ISREG(st.st_mode)) {
        ::close(fd);
        vb::Raise(vb::err::PathFileAccessError, "Cannot read " + path + ": it is not a plain file");
    }
    // Read straight into the string, sized from the file and grown should the file grow.
    std::size_t size = 0;
    // The spare byte lets the end be found without doubling the buffer: for 100 bytes, one read
    // fills 100 of 101 and the next returns 0. A file reporting size 0 is still read.
    content.resize(ok && st.st_size > 0 ? static_cast<std::size_t>(st.st_size) + 1 : 65536);
    while (ok) {
        // Room is made before each read, since a read of zero bytes returns 0 and would pass for
        // the end.
        if (size == content.size()) content.resize(content.size() * 2);
        const ssize_t n = ::read(fd, content.data() + size, content.size() - size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            ok = n == 0;
            break;
        }
        size += static_cast<std::size_t>(n);
    }
    // Kept before close, which may set errno itself.
    const int error = errno;
    content.resize(size);
    ::close(fd);
    if (!ok) vb::Raise(vb::err::PathFileAccessError, "Cannot read " + path + ": " + std::strerror(error));
    if (stamp) *stamp = StampOf(st);
    return content;
}

std::string ReadAnsiFile(const std::string& path, FileStamp* stamp) { return AnsiOfFileText(ReadWholeFile(path, stamp)); }

std::string AnsiOfFileText(std::string content) {
    // Text in ASCII reads the same in every page: most hive files are, and are taken as read.
    unsigned char high = 0;
    // The bytes are ORed together, so the top bit ends up set if a single byte has it.
    for (const char c : content) high |= static_cast<unsigned char>(c);
    if (high < 0x80) return content;
    return vb::Utf8ToAnsi(content);
}

}  // namespace registry
