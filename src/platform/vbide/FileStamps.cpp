#include "platform/vbide/FileStamps.h"

#include <functional>
#include <system_error>

#include "platform/vb/Error.h"
#include "platform/vbide/AtomicFile.h"

namespace vbide {

namespace fs = std::filesystem;

void FileStamps::Record(const fs::path& file, std::string_view bytes) {
    stamps_[file.lexically_normal().string()] = {bytes.size(), std::hash<std::string_view>{}(bytes)};
}

bool FileStamps::ChangedOnDisk(const fs::path& file) const {
    auto stamp = stamps_.find(file.lexically_normal().string());
    if (stamp == stamps_.end()) return false;
    std::error_code ec;
    const std::uintmax_t size = fs::file_size(file, ec);
    if (ec) return false;
    if (size != stamp->second.size) return true;
    try {
        return std::hash<std::string_view>{}(AtomicFile::Read(file)) != stamp->second.hash;
    } catch (const vb::Error&) {
        return false;  // unreadable: the write that follows reports it
    }
}

}  // namespace vbide
