#include "platform/dao/JetFileVersion.h"

#include <sys/stat.h>

#include <ctime>

namespace dao {

namespace {

// More than any tick a Linux file system keeps times of change to.
constexpr std::time_t kSettledSeconds = 2;

}  // namespace

std::optional<JetFileVersion> JetFileVersion::Of(const std::string& nativePath) {
    struct stat st {};
    if (::stat(nativePath.c_str(), &st) != 0) return std::nullopt;
    JetFileVersion version;
    version.key_ = nativePath + '\n' + std::to_string(st.st_dev) + ':' + std::to_string(st.st_ino) + ':'
                   + std::to_string(st.st_size) + ':' + std::to_string(st.st_mtim.tv_sec) + '.'
                   + std::to_string(st.st_mtim.tv_nsec);
    version.settled_ = std::time(nullptr) - st.st_mtim.tv_sec > kSettledSeconds;
    return version;
}

}  // namespace dao
