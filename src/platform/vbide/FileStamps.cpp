/*
 * Keeps a list of stamps per file path, in memory, and compares the disk with it. Record starts
 * the list afresh and Also lengthens it, so an Also made before a Record is lost. ChangedOnDisk is
 * content with a match on any stamp in the list.
 */
#include "platform/vbide/FileStamps.h"

#include <algorithm>
#include <functional>
#include <system_error>

#include "platform/vb/Error.h"
#include "platform/vbide/AtomicFile.h"

namespace vbide {

namespace fs = std::filesystem;

FileStamps::Stamp FileStamps::Of(std::string_view bytes) { return {bytes.size(), std::hash<std::string_view>{}(bytes)}; }

void FileStamps::Record(const fs::path& file, std::string_view bytes) {
    // Normalizing is textual: "a/./b.frm" and "a/b.frm" share a key, but a link and its target do
    // not.
    stamps_[file.lexically_normal().string()] = {Of(bytes)};
}

void FileStamps::Also(const fs::path& file, std::string_view bytes) {
    stamps_[file.lexically_normal().string()].push_back(Of(bytes));
}

bool FileStamps::Knows(const fs::path& file) const { return stamps_.contains(file.lexically_normal().string()); }

bool FileStamps::ChangedOnDisk(const fs::path& file) const {
    auto stamps = stamps_.find(file.lexically_normal().string());
    if (stamps == stamps_.end()) return false;
    std::error_code ec;
    const std::uintmax_t size = fs::file_size(file, ec);
    if (ec) return false;
    const auto sameSize = [&](const Stamp& stamp) { return stamp.size == size; };
    // A size found in no stamp, say 120 bytes against 100 and 110, proves a change without
    // reading.
    if (std::none_of(stamps->second.begin(), stamps->second.end(), sameSize)) return true;
    try {
        const std::size_t hash = std::hash<std::string_view>{}(AtomicFile::Read(file));
        return std::none_of(stamps->second.begin(), stamps->second.end(),
                            [&](const Stamp& stamp) { return sameSize(stamp) && stamp.hash == hash; });
    } catch (const vb::Error&) {
        return false;  // unreadable: the write that follows reports it
    }
}

}  // namespace vbide
