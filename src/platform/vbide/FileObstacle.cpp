/*
 * Explains why a file or folder cannot be changed, by asking the system beforehand rather than
 * trying the change. Each To... check runs its tests in turn and returns the first obstacle found:
 * the place, the reason and the remedy. An empty obstacle means none was found, which is also the
 * answer for a file that does not exist. The immutable and append-only flags are tested apart from
 * permissions, since they stop even root.
 */
#include "platform/vbide/FileObstacle.h"

#include <cerrno>
#include <cstring>
#include <utility>

#include <fcntl.h>
#include <linux/capability.h>
#include <linux/fs.h>
#include <pwd.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace vbide {

namespace fs = std::filesystem;

namespace {

// Whether this user may rename and remove any user's files in a folder marked sticky: the
// capability that lets the system skip ownership checks (root has it).
bool MayActOnAnyOwnersFile() {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3] = {};
    // If the capabilities cannot be read, being root decides instead.
    if (::syscall(SYS_capget, &header, data) != 0) return ::geteuid() == 0;
    // Capabilities are spread over 32-bit words: CAP_FOWNER is 3, so it is bit 3 (mask 8) of word
    // 0.
    return (data[CAP_TO_INDEX(CAP_FOWNER)].effective & CAP_TO_MASK(CAP_FOWNER)) != 0;
}

// A user as a message names them: their login name, else their number.
std::string UserName(uid_t uid) {
    const passwd* user = ::getpwuid(uid);
    return user ? std::string(user->pw_name) : "user " + std::to_string(uid);
}

}  // namespace

FileObstacle::FileObstacle(fs::path where, std::string why, std::string remedy)
    : where_(std::move(where)), why_(std::move(why)), remedy_(std::move(remedy)) {}

int FileObstacle::Flags(const fs::path& path) {
    // O_NONBLOCK keeps the open from waiting on a pipe, and O_NOFOLLOW makes it fail on a symbolic
    // link. A result of 0 therefore means either no flags or flags that could not be read.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return 0;
    int flags = 0;
    if (::ioctl(fd, FS_IOC_GETFLAGS, &flags) != 0) flags = 0;
    ::close(fd);
    return flags;
}

FileObstacle FileObstacle::OfFlags(const fs::path& path, const char* what) {
    const int flags = Flags(path);
    if (flags & FS_IMMUTABLE_FL)
        return {path, std::string("may not be changed: the ") + what + " is immutable",
                "once it is no longer immutable (chattr -i, by root)"};
    if (flags & FS_APPEND_FL)
        return {path, std::string("may not be changed: the ") + what + " is append-only",
                "once it is no longer append-only (chattr -a, by root)"};
    return {};
}

FileObstacle FileObstacle::ToChangeFolder(const fs::path& folder) {
    // Changing a folder's entries takes both write and search permission. AT_EACCESS tests the
    // effective user, the one the real operation would run as.
    if (::faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) != 0)
        return {folder, std::string("may not be written here (") + std::strerror(errno) + ")",
                "as a user who may write that folder, or once it may be written"};
    return OfFlags(folder, "folder");
}

FileObstacle FileObstacle::ToRename(const fs::path& file) {
    struct stat info {}, folder {};
    if (::lstat(file.c_str(), &info) != 0) return {};
    if (FileObstacle flagged = OfFlags(file, "file")) return flagged;
    const fs::path parent = file.parent_path().empty() ? fs::path(".") : file.parent_path();
    // Without the sticky bit, the file's owner does not matter to a rename; the folder's
    // permissions decide, and ToChangeFolder tests those.
    if (::stat(parent.c_str(), &folder) != 0 || !(folder.st_mode & S_ISVTX)) return {};
    const uid_t me = ::geteuid();
    if (info.st_uid == me || folder.st_uid == me || MayActOnAnyOwnersFile()) return {};
    // Names a shared owner once: file and folder both ann's give "as ann or root", a folder of
    // bob's gives "as ann, bob or root".
    const std::string owners = UserName(info.st_uid) + (folder.st_uid == info.st_uid ? "" : ", " + UserName(folder.st_uid));
    return {file,
            "may not be replaced or removed here: it is " + UserName(info.st_uid) + "'s, in a folder marked sticky, where only " +
                "the file's owner, the folder's (" + UserName(folder.st_uid) + ") or root may",
            "as " + owners + " or root"};
}

FileObstacle FileObstacle::ToWrite(const fs::path& file) {
    struct stat info {};
    if (::lstat(file.c_str(), &info) != 0) return {};
    if (::faccessat(AT_FDCWD, file.c_str(), W_OK, AT_EACCESS) != 0)
        return {file, std::string("may not be written here (") + std::strerror(errno) + ")",
                "as a user who may write that file, or once it may be written"};
    return OfFlags(file, "file");
}

}  // namespace vbide
