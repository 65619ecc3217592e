#pragma once
// Writing a file so that a failure never leaves it half-written: the bytes go to a temporary
// file in the same folder, which then replaces the target in one rename (a StagedFile). An
// existing file keeps its permission bits, and a symbolic link keeps pointing at the file.
// Raises error 75 (with the path and the reason) when the write fails or the file is read-only;
// the target is then as it was.
#include <filesystem>
#include <string>
#include <string_view>

namespace vbide {

class AtomicFile {
public:
    static void Write(const std::filesystem::path& path, std::string_view bytes);
    // Reads a whole file; error 53 when it does not exist, 75 when it cannot be read.
    static std::string Read(const std::filesystem::path& path);
    // Error 75, "Path/File access error: PATH (reason)".
    [[noreturn]] static void RaiseAccessError(const std::filesystem::path& path, const std::string& reason);
};

}  // namespace vbide
