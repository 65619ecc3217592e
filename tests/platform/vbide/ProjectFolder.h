#pragma once
// A private copy of the project fixtures in a temporary folder, and a snapshot of its files
// (bytes and inode) to tell which files a save rewrote.
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

namespace vbide::test {

struct FileState {
    std::string bytes;
    ino_t inode = 0;
    bool operator==(const FileState&) const = default;
};

class ProjectFolder {
public:
    explicit ProjectFolder(const std::string& fixtures = "vbide") {
        root_ = std::filesystem::temp_directory_path() /
                ("qv-vbide-" + std::to_string(::getpid()) + "-" + std::to_string(counter_++));
        std::filesystem::remove_all(root_);
        std::filesystem::copy(std::filesystem::path(QV_FIXTURES) / fixtures, root_,
                              std::filesystem::copy_options::recursive);
    }
    ~ProjectFolder() {
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }
    ProjectFolder(const ProjectFolder&) = delete;
    ProjectFolder& operator=(const ProjectFolder&) = delete;

    const std::filesystem::path& Root() const { return root_; }
    std::filesystem::path operator/(const std::string& relative) const { return root_ / relative; }

    static std::string Read(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream buffer;
        buffer << in.rdbuf();
        return buffer.str();
    }

    // Every file under the folder, by path relative to it.
    std::map<std::string, FileState> Snapshot() const {
        std::map<std::string, FileState> files;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root_)) {
            if (!entry.is_regular_file()) continue;
            struct stat info {};
            ::stat(entry.path().c_str(), &info);
            files[entry.path().lexically_relative(root_).string()] = {Read(entry.path()), info.st_ino};
        }
        return files;
    }

    // The files whose bytes or inode differ between two snapshots, or that appear in one only.
    static std::vector<std::string> Changed(const std::map<std::string, FileState>& before,
                                            const std::map<std::string, FileState>& after) {
        std::vector<std::string> changed;
        for (const auto& [name, state] : after) {
            auto it = before.find(name);
            if (it == before.end() || !(it->second == state)) changed.push_back(name);
        }
        for (const auto& [name, state] : before)
            if (!after.count(name)) changed.push_back(name);
        return changed;
    }

private:
    static inline int counter_ = 0;
    std::filesystem::path root_;
};

}  // namespace vbide::test
