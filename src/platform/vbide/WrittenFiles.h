#pragma once
// The bytes this IDE itself last wrote to each file, and the project that wrote them. Two projects
// of a group may list one file (a module a client and a server share), each holding a copy of its
// own: when one has saved its copy, the file no longer holds what the other read, and yet no other
// program changed it. A save asks here who did, so that it names the conflict for what it is:
// the file was also changed in that project.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/vbide/FileStamps.h"

namespace vbide {

class WrittenFiles {
public:
    void Record(const std::filesystem::path& file, std::string_view bytes, const std::string& project);
    // The project whose save the file holds now, when what it holds is what this IDE last wrote to it.
    std::optional<std::string> WriterOf(const std::filesystem::path& file) const;

private:
    // One key for every spelling of a path to the file (a folder reached through a link, "..").
    static std::string Key(const std::filesystem::path& file);

    FileStamps stamps_;
    std::unordered_map<std::string, std::string> writers_;
};

}  // namespace vbide
