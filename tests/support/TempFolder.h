#pragma once
// Test helper: a new empty folder under the system's temporary folder (or, asked for, on the
// memory file system where the machine has one: files that are flushed at every write cost
// nothing there), removed with everything in it when the object goes.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace qvtest {

class TempFolder {
public:
    TempFolder() : TempFolder(std::filesystem::temp_directory_path()) {}
    struct InMemory {};
    explicit TempFolder(InMemory) : TempFolder(MemoryOrTemporary()) {}

    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& Path() const { return path_; }
    std::string File(const std::string& name) const { return path_ + "/" + name; }

    void Write(const std::string& name, const std::string& content) const {
        std::ofstream(File(name), std::ios::binary) << content;
    }
    std::string Read(const std::string& name) const { return ReadFile(File(name)); }
    static std::string ReadFile(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

private:
    explicit TempFolder(const std::filesystem::path& parent) {
        std::string pattern = (parent / "qvtest-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) std::abort();
        path_ = pattern;
    }
    static std::filesystem::path MemoryOrTemporary() {
        std::error_code ec;
        return std::filesystem::is_directory("/dev/shm", ec) && ::access("/dev/shm", W_OK) == 0 ? std::filesystem::path("/dev/shm")
                                                                                                 : std::filesystem::temp_directory_path();
    }

    std::string path_;
};

}  // namespace qvtest
