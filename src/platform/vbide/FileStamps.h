#pragma once
// What each file of a project held when this program last read or wrote it, so that a save can
// tell that another program (a second IDE, an editor, source control) changed the file since:
// its size and a hash of its bytes. A file never read or written here, and a file that is gone,
// count as unchanged: replacing them loses nothing.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>

namespace vbide {

class FileStamps {
public:
    void Record(const std::filesystem::path& file, std::string_view bytes);
    // Whether the file now holds other bytes than recorded; reads it only when its size is the same.
    bool ChangedOnDisk(const std::filesystem::path& file) const;

private:
    struct Stamp {
        std::uintmax_t size = 0;
        std::size_t hash = 0;
    };
    std::unordered_map<std::string, Stamp> stamps_;
};

}  // namespace vbide
