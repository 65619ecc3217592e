#include "platform/dao/JetFileVersion.h"

#include <sys/stat.h>

#include <ctime>

namespace dao {

namespace {

// More than any tick a Linux file system keeps times of change to.
constexpr std::time_t kSettledSeconds = 2;

std::string TimeText(const struct timespec& time) {
    return std::to_string(time.tv_sec) + '.' + std::to_string(time.tv_nsec);
}

}  // namespace

std::optional<JetFileVersion> JetFileVersion::Of(const std::string& nativePath) {
    struct stat st {};
    if (::stat(nativePath.c_str(), &st) != 0) return std::nullopt;
    JetFileVersion version;
    // The modification time can be set back (cp -p, rsync -t, touch -r); the status change time
    // cannot, and every write, rename onto the name or time set back moves it on.
    version.key_ = nativePath + '\n' + std::to_string(st.st_dev) + ':' + std::to_string(st.st_ino) + ':'
                   + std::to_string(st.st_size) + ':' + TimeText(st.st_mtim) + ':' + TimeText(st.st_ctim);
    version.settled_ = std::time(nullptr) - st.st_ctim.tv_sec > kSettledSeconds;
    return version;
}

}  // namespace dao
