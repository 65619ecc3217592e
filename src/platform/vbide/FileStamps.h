#pragma once
// What each file of a project held when this program last read or wrote it, so that a save can
// tell that another program (a second IDE, an editor, source control) changed the file since:
// its size and a hash of its bytes. A file may have a second stamp: the bytes of a save of ours
// that ended before it replaced the file, which the next program to open the folder finishes
// (the file then holds what this program wrote, and no other program changed it).
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace vbide {

class FileStamps {
public:
    // The file holds `bytes` now: every other stamp of it goes.
    void Record(const std::filesystem::path& file, std::string_view bytes);
    // The file may also come to hold `bytes`, those of a save of ours that is finished later.
    void Also(const std::filesystem::path& file, std::string_view bytes);
    bool Knows(const std::filesystem::path& file) const;
    // Whether the file now holds other bytes than any recorded; reads it only when a size is the
    // same. A file never recorded, and a file that is gone, count as unchanged: replacing them
    // loses nothing that was read here.
    bool ChangedOnDisk(const std::filesystem::path& file) const;

private:
    struct Stamp {
        std::uintmax_t size = 0;
        std::size_t hash = 0;
    };
    static Stamp Of(std::string_view bytes);
    std::unordered_map<std::string, std::vector<Stamp>> stamps_;
};

}  // namespace vbide
